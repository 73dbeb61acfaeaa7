#pragma once
// A cast as a timed action (CAST): the caster's frames, the casting sound,
// the point-blank interruption, the projectile of the bolt spells, and the
// effect once it lands. Creatures choose their spell by their ability.

#include "inventory/inventory_state.hpp"
#include "spells/spell_table.hpp"

// A new record of the named spell from the game's table, or null (no table,
// a name it does not hold, a level outside 1..6).
std::shared_ptr<TSpell> Fetch_Spell(const TInventory_State& G, const std::string& name, int level);

// The spell a casting creature casts, by its Ability, made its Casting_Spell
// aimed at its Target_Tile; with no spell for its ability, none.
void NPC_Choose_Spell(TInventory_State& G, TEntity& c);

// One tick of a running CAST action, t ticks after it began: the player's or
// a creature's timeline. A cast with no spell record ends at once.
void Casting_Step(TInventory_State& G, TEntity& E, int t);
