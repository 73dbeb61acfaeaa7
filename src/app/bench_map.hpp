#pragma once
// The whole-frame benchmark on a real map (kael3 --bench-frames N): a busy
// corner of the world with creatures, trees, walls, water and fog, the message
// log full, drawn by the game's renderer without vsync; with an empty frame and
// a fill-rate reference in the same run.

#include <ostream>

struct TGame;

namespace app {

// Loads the bench map into a started game, then draws `frames` frames of each
// kind, interleaved, and prints one line:
// frame_ms=<median> empty_ms=<median> fill_ms=<median> draw_calls=<per frame>
// cpu_us=<median CPU microseconds to build a map frame, before it is handed to the driver>.
// With a screenshot file set in the game's harness, the scene is saved there too.
// Returns the number of map frames measured (0 when frames < 1 or no map loads).
int Run_Bench_Map(TGame& G, int frames, std::ostream& out);

} // namespace app
