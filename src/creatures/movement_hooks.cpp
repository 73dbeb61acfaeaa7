#include "creatures/movement_hooks.hpp"

#include "core/game.hpp"
#include "world/map_load.hpp"

// Until the sound engine exists, steps are silent.
void Movement_Sound_At(TGame&, const std::string&, int) {}
void Movement_Deny_Sound(TGame&) {}
void Movement_Footstep(TGame&, int) {}

// Until map effects exist, splashes show nothing.
void Movement_FX(TGame&, const std::string&, int, int) {}

// Until the script interpreter exists, scripts do nothing.
void Movement_Run_Script(TGame&, const std::string&, int, int, int) {}

// Until traps and object use exist: plates stay quiet, doors stay shut.
void Movement_Spring_Trap(TGame&, const std::shared_ptr<TTInfo>&, TEntity&) {}
void Movement_Open_Door(TGame&, int) {}

// No game window can be open yet.
bool Movement_Window_Open(const TGame&) {
    return false;
}

// Without the trap question the player goes on.
bool Movement_Confirm_Trap_Step(TGame&, int) {
    return true;
}

void Movement_Catch_Disease(TGame&, int) {}

void Movement_Map_Transition(TGame& G, int edge) {
    Map_Transition(G, edge);
}

void Movement_Chart_Area(TGame&) {}
void Movement_Tile_Seed(TGame&, int) {}
void Movement_Clear_Pointer(TGame&) {}
