#pragma once
// Starting a game.

#include <string>

struct TGame;

// The names of the ready-made heroes of --quickstart.
const char* const* Quickstart_Heroes();
bool Is_Quickstart_Hero(const std::string& name);
// The ready-made hero of a class (1 to 5); the fighter for any other.
const char* Quickstart_Hero_Of_Class(int class_number);

// Starts a new game with a ready-made hero on the first map, without menus.
// Returns 1 when the map was loaded.
// Sets the world clock to turn `turn` (testing: a game that starts at dusk);
// the weather's next event keeps its distance.
void Set_World_Clock(TGame& G, int turn);

// Weather of this kind (1 to 4) in full fall, its sky already dark (testing).
void Weather_Under_Way(TGame& G, int kind);

int Quick_Start(TGame& G, const std::string& hero);
// The same on another map, on its entry tile (tile 0) or on the given tile.
int Quick_Start(TGame& G, const std::string& hero, const std::string& map, int tile);
