// Leaving a map for its neighbour: the old map written into the cache, the new
// one read (tiles, objects with their contents, creatures, automap picture).
// The "ratio" counter compares it with merely copying the arriving map's files
// on the same disk, measured in the same run.

#include "busy_map.hpp"
#include "maps/map_load.hpp"
#include "session/game.hpp"
#include "support/headless_platform.hpp"
#include "world/map_files.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TBench_World : THeadless_Platform {
    // A world of two synthetic maps; or, with pack_maps, the compiled maps 5050
    // and 5049 with the real creature table and pictures of the build.
    fs::path Folder = fs::temp_directory_path() / ("kael3_bench_maps_" + std::to_string(::getpid()));
    std::unique_ptr<TGame> G;

    explicit TBench_World(bool pack_maps = false) {
        Make_Bench_Folder(Folder);
        Write_Busy_Map(Folder / "maps", "5050");
        Write_Busy_Map(Folder / "maps", "5049");
        G = std::make_unique<TGame>(Platform());
        G->Maps_Path = (Folder / "maps/").string();
        G->Data_Path = (Folder / "data/").string();
        G->Gfx_Path = (Folder / "gfx/").string();
        if (pack_maps) {
            const fs::path staging = fs::path(KAEL3_BINARY_DIR) / "staging";
            G->Maps_Path = (staging / "maps/").string();
            G->Data_Path = (fs::path(KAEL3_SOURCE_DIR) / "content/data/").string();
            G->Gfx_Path = (staging / "gfx/").string();
        }
        G->Game_System.SavePath = (Folder / "save/").string();
        Load_Map(*G, "5050", 0, 0);
    }
    ~TBench_World() {
        G.reset();
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }

    // One step off the edge: north from 5050, south from 5049.
    void Cross() {
        TEntity& P = *G->Player;
        const bool north = G->Map.Map_File_Name == "5050";
        G->Map_Tiles[size_t(P.Tile)].Clear_Flag(TILE_OCCUPIED);
        P.Set_Tile(north ? 150 : 19950);
        if (Map_Transition(*G, north ? 1 : 3) != 1) std::abort();
        ++G->Game_System.TGTurns;
    }

    // Copying the files of the map the player arrives on.
    double Copy_Seconds(const std::string& name) {
        const auto start = std::chrono::steady_clock::now();
        for (const char* ext : {".map", ".ent", ".opq"}) {
            const fs::path from = Folder / "save/tmp" / (name + ext);
            fs::copy_file(from, Folder / "copy" / (name + ext), fs::copy_options::overwrite_existing);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_Map_Transition(benchmark::State& state) {
    const bool pack_maps = state.range(0) >= 1;
    // With 2, no picture is kept between crossings: every one is decoded again.
    const bool cold_pictures = state.range(0) == 2;
    if (pack_maps && !fs::exists(fs::path(KAEL3_BINARY_DIR) / "staging/maps/5049.map")) {
        state.SkipWithError("the compiled maps are not built");
        return;
    }
    TBench_World w(pack_maps);
    w.Cross(); // both maps are in the cache from here on
    w.Cross();
    double cross = 0, copy = 0;
    for (auto _ : state) {
        if (cold_pictures) w.G->Picture_Cache.Clear();
        const auto start = std::chrono::steady_clock::now();
        w.Cross();
        cross += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        copy += w.Copy_Seconds(w.G->Map.Map_File_Name);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["copy_ms"] = benchmark::Counter(copy * 1000.0 / n);
    state.counters["ratio"] = benchmark::Counter(copy > 0 ? cross / copy : 0.0);
}

} // namespace

// Argument 0: synthetic busy maps; 1: the compiled maps of the pack (5050, 5049)
// with the real creature table and sprite sheets, which stay decoded from one
// visit to the next; 2: the same, every picture decoded on every crossing.
BENCHMARK(BM_Map_Transition)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
