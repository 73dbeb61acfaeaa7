#pragma once
// Loading maps, leaving them into the map cache, and walking from one grid map
// to its neighbour.

#include <string>
#include <vector>

struct TCreatures_State;

// Arrival codes after leaving a map across one of its edges.
constexpr int ARRIVAL_FROM_NORTH = -1; // left across the north edge: arrive on the south edge
constexpr int ARRIVAL_FROM_EAST = -2;
constexpr int ARRIVAL_FROM_SOUTH = -3;
constexpr int ARRIVAL_FROM_WEST = -4;

constexpr const char* NOTHING_MORE_MESSAGE =
    "There is nothing more in this direction. Turn back- your fate awaits elsewhere.";

// Loads map `name` (from the cache when it was visited, else from the data
// pack) and places the player. arrival: a tile (> 0), 0 (the entry tile, or the
// player's own position when a saved game is loaded), or an ARRIVAL_ code.
// transition 1: the player travels from the current map, which is cached
// first; 0: a game is started or loaded. A tile given with transition 0 puts
// the player there instead of the entry tile (test starts).
// Returns 1 when the map was loaded. On 0 nothing changed: no such map (the
// player is told), a name that is not a plain map name, a damaged file (a
// message names it), or a cache write that failed.
int Load_Map(TCreatures_State& G, const std::string& name, int arrival, int transition);

// Writes the current map into the cache (".opq", ".ent", ".map", and ".fir"
// while something burns; a stale ".fir" is removed). 1 when written; 0 with a
// message when a file could not be written.
int Save_Map_Cache(TCreatures_State& G);

// Loads the neighbouring grid map across edge 1 north, 2 east, 3 south, 4 west.
int Map_Transition(TCreatures_State& G, int direction);

// The name of the grid map beyond an edge of `name` (unpadded: "509"), and the
// arrival code for it; empty when no map can have that name.
std::string Neighbour_Map_Name(const std::string& name, int direction, int& arrival);

// All 200 x 200 pixels of the automap picture become transparent black.
void Clear_Automap(TCreatures_State& G);

// SavePath + "tmp/".
std::string Map_Cache_Folder(const TCreatures_State& G);
// The maps stored in the cache, sorted.
std::vector<std::string> Cached_Map_Names(const TCreatures_State& G);
