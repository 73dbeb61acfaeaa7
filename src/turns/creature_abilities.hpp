#pragma once
// The special abilities creatures use instead of a plain attack (breath,
// spit, sonic blast, screech, battlecry, death gaze, summoning).

#include "inventory/inventory_state.hpp"

// c uses its ability against t; false when the ability has nothing to do
// (out of reach, an unknown code), so that c attacks as usual.
bool Use_Special_Ability(TInventory_State& G, TEntity& c, TEntity& t);
