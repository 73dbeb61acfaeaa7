#pragma once
// The turn upkeep: the world advances by whole turns of one minute.

struct TInventory_State;

// Advances the world by n turns (n >= 1): the clock by n, every other upkeep
// step once.
void World_Turn(TInventory_State& G, int n);
