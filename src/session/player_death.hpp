#pragma once
// The player's death, noticed at the top of every frame of the game loop.
// Until the closing screens exist, a notice stands in for the death screen,
// and a new game with the ready-made hero of the same class follows on the
// first map, loaded afresh.

#include <string>

struct TGame;

// The notice of the player's death.
constexpr const char* DEATH_NOTICE = "Press any key to continue.";

// 0 while the player lives. Otherwise: the death cry, the notice (in the log
// and in a message window), then the new game; 1 once it has begun.
int Player_Death_Check(TGame& G);

// Clears what a game leaves behind before the next begins: the windows, the
// belongings, the player, the map's creatures, objects and fires, the map
// cache, the game's record (the session's settings stay), the heartbeat and
// what the pointer was over.
void Reset_Game_State(TGame& G);
