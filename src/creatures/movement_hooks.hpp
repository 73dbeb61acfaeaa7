#pragma once
// What a step touches outside the creatures: sounds, map effects, scripts,
// traps, doors, windows, the map edge and charting. Each is one small
// function here so that walking works before those systems exist; as each
// system lands, its function below is pointed at it (movement_hooks.cpp).

#include <memory>
#include <string>

struct TGame;
struct TEntity;
struct TTInfo;

// A positional sound effect at a tile (the sound engine's Play_Sound_At).
void Movement_Sound_At(TGame& G, const std::string& name, int tile);
// The refusal notice sound (Deny_Sound).
void Movement_Deny_Sound(TGame& G);
// The player's footstep: slot of Step_Sounds (the sound engine plays it).
void Movement_Footstep(TGame& G, int slot);
// A named map effect on a tile (Create_FX), e.g. "Footsplash" variant 0..2.
void Movement_FX(TGame& G, const std::string& name, int tile, int variant);
// Runs a script line (Run_Script).
void Movement_Run_Script(TGame& G, const std::string& script, int tile, int slot, int interactive);
// Springs the trap of a pressure plate on a creature (Spring_Trap).
void Movement_Spring_Trap(TGame& G, const std::shared_ptr<TTInfo>& object, TEntity& victim);
// A creature opens an unlocked door in its way (object action 8).
void Movement_Open_Door(TGame& G, int tile);
// Is a game window (inventory, conversation, container...) open?
bool Movement_Window_Open(const TGame& G);
// The player is about to step onto a plate whose trap he has found: true to go on.
bool Movement_Confirm_Trap_Step(TGame& G, int tile);
// The player catches a disease (Catch_Disease).
void Movement_Catch_Disease(TGame& G, int disease);
// The player walks off the map: edge 1 north, 2 east, 3 south, 4 west (Map_Transition).
void Movement_Map_Transition(TGame& G, int edge);
// Charts the area around the player (Chart_Area(0)).
void Movement_Chart_Area(TGame& G);
// Reseeds the random generator for a tile under the "Not-random" rule (TSystem.SetSeed).
void Movement_Tile_Seed(TGame& G, int tile);
// Forgets the pointer's click (the pointer's ClearMouse).
void Movement_Clear_Pointer(TGame& G);
