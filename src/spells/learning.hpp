#pragma once
// Spells the player learns (scrolls, scripts) and casts without aiming (scripts).

#include "inventory/inventory_state.hpp"

#include <string>

// The table index of a spell name as a script writes it: the exact name,
// else the first that matches it ignoring case ("Portal Set" and "Portal
// Recall" are "Portal"); 0 when none.
int Spell_Index(const TInventory_State& G, const std::string& name);

// The player learns the spell from a scroll if his skill, his mind and the
// room left in it allow; every failing test is told. True when learned; the
// spell is then put on the first free quick-spell key.
bool Learn_Spell(TInventory_State& G, const std::string& name);

// A script casts the spell at once as the player: the casting message, the
// challenge events and the mana apply (the mana may go below 0); no skill
// test, target or casting time. A name or level the table lacks does nothing.
void Script_Cast(TInventory_State& G, const std::string& name, int level);
