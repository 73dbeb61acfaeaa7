#pragma once
// The turn upkeep: the world advances by whole turns of one minute.

struct TCreatures_State;

// Advances the world by n turns (n >= 1): the clock by n, every other upkeep
// step once.
void World_Turn(TCreatures_State& G, int n);
