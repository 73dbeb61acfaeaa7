#pragma once
struct TGame;
// The creatures' phase: every creature chooses its action for the turn, then
// the phase ends with End_Round.
void Creature_Phase(TGame& G);
