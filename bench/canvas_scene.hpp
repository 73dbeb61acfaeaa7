#pragma once
// The canvas on its own: a busy synthetic scene (3,000 sprites from several
// sheets, 800 glyphs), an empty frame and a fill-rate reference, drawn without
// vsync. The game's own --bench-frames draws a real map instead.

#include "platform/canvas.hpp"

#include <memory>
#include <ostream>

namespace app {

// The scene's pictures, font and sprite list, made once: drawing it again
// places nothing new in the canvas's atlas, so every run measures batching alone.
class Bench_Scene {
  public:
    Bench_Scene();
    ~Bench_Scene();
    // Draws `frames` frames of each kind, interleaved; prints and returns as
    // Run_Bench_Frames does.
    int Run(platform::Canvas& canvas, int frames, std::ostream& out);

  private:
    struct Assets;
    std::unique_ptr<Assets> A;
};

// A scene made for the call: draws `frames` frames of each kind, interleaved, and prints one line:
// frame_ms=<median> empty_ms=<median> fill_ms=<median> draw_calls=<per frame>
// cpu_us=<median CPU microseconds spent building a scene frame>.
// Returns the number of scene frames measured (0 when frames < 1).
int Run_Bench_Frames(platform::Canvas& canvas, int frames, std::ostream& out);

} // namespace app
