#pragma once
// Rounds and turns: the single switch between the player's and the creatures'
// phases, waiting, and passing a turn.

struct TInventory_State;

// Ends one round of the side whose phase it is.
void End_Round(TInventory_State& G);

// How far the player's action can be heard: F is the armour factor (1, 1.15
// light, 1.3 heavy), S the net Move Silently skill, A the net attribute 2.
// Actions without a row leave the range as it was (returns `current`).
int Noise_Range(int action, float F, int S, int A, int current);

// The armour factor of the player's worn body armour.
float Armour_Noise_Factor(const TInventory_State& G);

// Waiting (Skip_Turns > 0), once a frame.
void Update_Waiting(TInventory_State& G);

// The pass-turn key, with its 10-tick pacing.
void Pass_Turn(TInventory_State& G);

// The player's look at his own tile and the eight around it: traps under his
// feet, pressure plates, proximity fixtures, spotting hidden traps.
// Check_Hide_In_Shadows re-checks whether he hides in the shadows.
void AreaCheck(TInventory_State& G);
void Check_Hide_In_Shadows(TInventory_State& G);
