#pragma once
// The creatures' phase: once a turn, after the player has acted, every
// creature's conditions run down, it notices the player by sight or sound,
// chooses or keeps a target, and attacks, chases, flees, wanders or goes
// home. The phase ends with End_Round.

#include "inventory/inventory_state.hpp"

void Creature_Phase(TInventory_State& G);

// Chooses c's target: the player when c is hostile and perceives him, or
// the nearest creature it may fight. Nothing when nothing is in reach.
void Find_Target(TInventory_State& G, TEntity& c);

// Sets or clears the player's hidden-in-shadow bit from the cover around
// him, his skill and the light; returns the hiding score.
int Check_HideInShadow(TInventory_State& G);
