// Forging 100,000 random items of mixed kinds from the shipped item table:
// items per second, and the median time of one forge.

#include "core/random.hpp"
#include "items/forge.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr int ITEMS_PER_RUN = 100000;

std::unique_ptr<TMaster_Items> Shipped_Items() {
    std::ifstream in(std::string(KAEL3_SOURCE_DIR) + "/content/data/general_items.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto master = std::make_unique<TMaster_Items>();
    master->Read(text.str());
    return master;
}

// The n-th item of a run: every kind in turn, levels 1 to 10, wear on and off.
TItem Forge_Nth(const TMaster_Items& master, TRandom& random, int n) {
    const int level = 1 + n % 10;
    const int rules = n % 4 == 0 ? 0 : RULE_ITEM_WEAR;
    return Forge_Kind(master, random, static_cast<size_t>(n) % Forge_Kinds.size(), level, rules);
}

void BM_Forge_Mixed(benchmark::State& state) {
    const auto master = Shipped_Items();
    TRandom random;
    random.SetSeed(42);
    for (auto _ : state)
        for (int n = 0; n < ITEMS_PER_RUN; ++n) benchmark::DoNotOptimize(Forge_Nth(*master, random, n));
    state.SetItemsProcessed(state.iterations() * ITEMS_PER_RUN);
}
BENCHMARK(BM_Forge_Mixed)->Unit(benchmark::kMillisecond);

// Each forge timed on its own; the median leaves out the rare long searches.
void BM_Forge_Median(benchmark::State& state) {
    const auto master = Shipped_Items();
    TRandom random;
    random.SetSeed(43);
    std::vector<double> micros(ITEMS_PER_RUN);
    for (auto _ : state) {
        for (int n = 0; n < ITEMS_PER_RUN; ++n) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(Forge_Nth(*master, random, n));
            micros[static_cast<size_t>(n)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
    }
    std::nth_element(micros.begin(), micros.begin() + ITEMS_PER_RUN / 2, micros.end());
    state.counters["median_us"] = micros[ITEMS_PER_RUN / 2];
    std::nth_element(micros.begin(), micros.begin() + ITEMS_PER_RUN * 99 / 100, micros.end());
    state.counters["p99_us"] = micros[ITEMS_PER_RUN * 99 / 100];
    state.SetItemsProcessed(state.iterations() * ITEMS_PER_RUN);
}
BENCHMARK(BM_Forge_Median)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
