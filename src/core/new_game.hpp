#pragma once
// Starting a game.

#include <string>

struct TGame;

// The names of the ready-made heroes of --quickstart.
const char* const* Quickstart_Heroes();
bool Is_Quickstart_Hero(const std::string& name);

// Starts a new game with a ready-made hero on the first map, without menus.
void Quick_Start(TGame& G, const std::string& hero);
