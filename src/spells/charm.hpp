#pragma once
// Charming a creature: a spell of the given level may turn it to the
// player's side for a number of turns.

#include "inventory/inventory_state.hpp"

// A spell of the given level tries to charm c for a number of turns.
void Charm(TInventory_State& G, TEntity& c, int level, int duration);
