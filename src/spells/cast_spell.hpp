#pragma once
// The player's attempt to cast a spell at what the pointer is over.

#include "inventory/inventory_state.hpp"

#include <memory>
#include <string>

struct TTInfo;

// What the pointer is over when the player casts.
struct TSpell_Aim {
    int Zone = 1;                      // the screen zone (1: the map)
    std::shared_ptr<TEntity> Creature; // the creature under the pointer
    std::shared_ptr<TTInfo> Object;    // the map object under the pointer
    int X = 0, Y = 0;                  // the pointer on the screen
};

// Checks the target, the line of sight, the skill, the mana and the load in
// the hands, then starts the CAST action; every refusal says why (the last
// failing test decides) and clears the cast and its targets. Always 0.
int Cast_Spell(TInventory_State& G, const std::string& name, int level, int slot, const TSpell_Aim& aim);
