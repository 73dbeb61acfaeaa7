#pragma once
// Timed actions: an attack, a flinch or a death is a state of the being
// (Action, ActionStage, Event_Point), started by SetAction and played on,
// stage by stage, once a displayed frame.

#include "inventory/inventory_state.hpp"

// How far a timed action has come (ActionStage): just started, the sound
// of the swing played, the blow struck, the missile in flight, the missile
// arrived, finished and waiting to return to IDLE.
constexpr int STAGE_STARTED = 1, STAGE_SOUND = 2, STAGE_STRUCK = 3, STAGE_IN_FLIGHT = 9, STAGE_ARRIVED = 10,
              STAGE_DONE = 11;

// Starts action a now: Action = a, ActionStage = 1, Event_Point = this tick.
void SetAction(TCore_State& G, TEntity& E, int action);

// Once a frame, in both phases: the stages of the player's and every
// creature's running action, missiles launched and landing, the blows
// struck, dying creatures removed. The player's round ends with his action.
void Update_Actions(TInventory_State& G);
