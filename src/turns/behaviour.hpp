#pragma once
struct TCreatures_State;
// The creatures' phase: every creature chooses its action for the turn, then
// the phase ends with End_Round.
void Creature_Phase(TCreatures_State& G);
