// Batching cost of the canvas alone, on the recording canvas (no GPU): the
// synthetic scene must stay in a handful of draw calls and well under 300 us.

#include "canvas_scene.hpp"

#include <benchmark/benchmark.h>
#include <sstream>
#include <string>

// The scene's pictures are made once, outside the timed loop: every iteration
// draws the same pictures from the same atlas pages, so the draw-call figure
// does not depend on how many iterations run.
static void BM_Canvas_Synthetic_Scene(benchmark::State& state) {
    auto canvas = platform::Create_Recording_Canvas();
    app::Bench_Scene scene;
    std::string last;
    for (auto _ : state) {
        std::ostringstream line;
        scene.Run(*canvas, 20, line);
        last = line.str();
    }
    // The scene's own line: draw calls and median batching time per frame.
    if (!last.empty() && last.back() == '\n') last.pop_back();
    state.SetLabel(last);
}
BENCHMARK(BM_Canvas_Synthetic_Scene)->Unit(benchmark::kMillisecond);
