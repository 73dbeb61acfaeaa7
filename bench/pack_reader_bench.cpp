// Reading the data pack's members: libzip's reader against our table-driven
// reader of the same traditional encryption, over the same members, and both
// against a plain read of the same bytes from files on the same disk. The
// counters give megabytes a second and each reader's time as a multiple of
// the plain read, measured in the same run.

#include "platform/files.hpp"
#include "platform/password.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct TPack {
    platform::Files Files;
    std::vector<std::string> Members;
    fs::path Plain = fs::temp_directory_path() / ("kael3_bench_pack_" + std::to_string(::getpid()));
    size_t Bytes = 0;

    bool Open() {
        const fs::path pack = fs::path(KAEL3_BINARY_DIR) / "datapak";
        if (!fs::exists(pack)) return false;
        Files.Register_Archive("datapak", pack.string(), platform::Datapak_Password());
        Members = Files.List_Members("zip::datapak//");
        fs::create_directories(Plain);
        for (size_t i = 0; i < Members.size(); ++i) {
            auto bytes = Files.Read("zip::datapak//" + Members[i]);
            if (!bytes) return false;
            Bytes += bytes->size();
            platform::Files::Write_File((Plain / std::to_string(i)).string(), *bytes, nullptr, false);
        }
        return !Members.empty();
    }
    ~TPack() {
        std::error_code ec;
        fs::remove_all(Plain, ec);
    }

    double Read_All(bool table) {
        Files.Use_Table_Reader(table);
        const auto start = Clock::now();
        for (const std::string& m : Members) benchmark::DoNotOptimize(Files.Read("zip::datapak//" + m));
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    double Read_Plain() {
        const auto start = Clock::now();
        for (size_t i = 0; i < Members.size(); ++i)
            benchmark::DoNotOptimize(Files.Read((Plain / std::to_string(i)).string()));
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

void BM_Pack_Reader(benchmark::State& state) {
    TPack pack;
    if (!pack.Open()) {
        state.SkipWithError("the data pack is not built");
        return;
    }
    double table = 0, library = 0, plain = 0;
    for (auto _ : state) {
        // Taking turns, so that the machine's noise hits the three alike.
        table += pack.Read_All(true);
        library += pack.Read_All(false);
        plain += pack.Read_Plain();
    }
    const double mb = double(pack.Bytes) * double(state.iterations()) / 1e6;
    state.counters["members"] = double(pack.Members.size());
    state.counters["table_MBps"] = mb / table;
    state.counters["libzip_MBps"] = mb / library;
    state.counters["plain_MBps"] = mb / plain;
    state.counters["table_vs_plain"] = table / plain;
    state.counters["libzip_vs_plain"] = library / plain;
    state.counters["libzip_vs_table"] = library / table;
}

} // namespace

BENCHMARK(BM_Pack_Reader)->Unit(benchmark::kMillisecond)->Iterations(5);
