#pragma once
// Hitches as the player feels them (kael3 --bench-hitches N): in one run, the
// median ordinary frame of a real map, then map changes including every
// picture they load, cold (a first visit, nothing decoded) and warm (a map
// visited before), and frames on which a screenshot is taken, each with its
// ratio to the ordinary frame. Printed as one line of name=value pairs.

#include <ostream>

struct TGame;

namespace app {

// Runs after start-up; `rounds` rounds over the maps 5050, 5049, 4949 and
// weeping_mountain: each is entered cold, left for the next one in the list and
// entered again warm. Screenshots go to the game's saved-games folder and are
// removed afterwards. Returns false when no map could be loaded.
bool Run_Bench_Hitches(TGame& G, int rounds, std::ostream& out);

} // namespace app
