// Saving and loading a game with 20 visited maps in the map cache: the save
// writes the records and the current map and swaps a flushed copy of the cache
// in as the slot; the load clears the game, copies the slot back and enters the
// saved map. The "ratio" counter compares each with merely copying the same
// files on the same disk, measured in the same run.

#include "busy_map.hpp"
#include "maps/map_load.hpp"
#include "saves/save_game.hpp"
#include "session/game.hpp"
#include "session/saved_games.hpp"
#include "support/headless_platform.hpp"
#include "world/map_files.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int Visited_Maps = 20;

struct TSave_Bench : THeadless_Platform {
    fs::path Folder = fs::temp_directory_path() / ("kael3_bench_saves_" + std::to_string(::getpid()));
    std::unique_ptr<TGame> G;

    TSave_Bench() {
        Make_Bench_Folder(Folder);
        Write_Busy_Map(Folder / "maps", "5050");
        G = std::make_unique<TGame>(Platform());
        G->Maps_Path = (Folder / "maps/").string();
        G->Data_Path = (Folder / "data/").string();
        G->Gfx_Path = (Folder / "gfx/").string();
        G->Game_System.SavePath = (Folder / "save/").string();
        for (int n = 1; n <= SLOT_COUNT; ++n) fs::create_directories(Folder / "save" / Slot_Name(n));
        Load_Map(*G, "5050", 0, 0);
        G->Player->Current_HP = G->Player->GROSS_HP = 40;
        // Nineteen more visited maps: the current one's cache files under other names.
        Save_Map_Cache(*G);
        for (int m = 1; m < Visited_Maps; ++m)
            for (const char* ext : {".map", ".ent", ".opq"})
                fs::copy_file(Folder / "save/tmp" / ("5050" + std::string(ext)),
                              Folder / "save/tmp" / (std::to_string(4000 + m) + ext));
    }
    ~TSave_Bench() {
        G.reset();
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }

    // Copying every file of a folder into "copy", as plain copies.
    double Copy_Seconds(const fs::path& from) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& f : fs::directory_iterator(from))
            fs::copy_file(f.path(), Folder / "copy" / f.path().filename(), fs::copy_options::overwrite_existing);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

double Seconds_Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double work, double copy) {
    const double n = double(state.iterations());
    state.counters["copy_ms"] = benchmark::Counter(copy * 1000.0 / n);
    state.counters["ratio"] = benchmark::Counter(copy > 0 ? work / copy : 0.0);
}

void BM_Save_Game(benchmark::State& state) {
    TSave_Bench b;
    double work = 0, copy = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (Save_Game_To_Slot(*b.G, 2, "Bench") != 1) std::abort();
        work += Seconds_Since(start);
        state.PauseTiming();
        copy += b.Copy_Seconds(b.Folder / "save/tmp");
        state.ResumeTiming();
    }
    Report(state, work, copy);
}

void BM_Load_Game(benchmark::State& state) {
    TSave_Bench b;
    if (Save_Game_To_Slot(*b.G, 2, "Bench") != 1) std::abort();
    double work = 0, copy = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (Load_Slot(*b.G, 2) != 1) std::abort();
        work += Seconds_Since(start);
        state.PauseTiming();
        copy += b.Copy_Seconds(b.Folder / "save/slot2");
        state.ResumeTiming();
    }
    Report(state, work, copy);
}

} // namespace

BENCHMARK(BM_Save_Game)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load_Game)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
