#pragma once
// The player's side of the timed actions.

#include "inventory/inventory_state.hpp"

// The stages of the player's running action at tick now.
void Player_Actions(TInventory_State& G, int now);

// The action is over: the player is ready again (a feat of one blow spent,
// the aim at an object dropped) and his round ends.
void Finish_Player_Action(TInventory_State& G);

// The throw of the weapon in hand (thrown weapons and flasks), with the
// volley of the feat (throw.cpp).
void Throw(TInventory_State& G, TEntity& P, int t, int now);
