#pragma once
// What a spell does when its cast completes.

#include "inventory/inventory_state.hpp"
#include "spells/spell_table.hpp"

// Mana Fortified: while it lasts the player's spells cost half.
constexpr int EFFECT_MANA_FORTIFIED = 25;

// The dice of a cast: Level draws of MinVal..MaxVal.
int Spell_Roll(TInventory_State& G, const TSpell& s);

// Carries out the caster's Casting_Spell: the player pays its mana and the
// log names the cast, then the effect by the spell's name, then the cast and
// the caster's targets are cleared, on every way out. Nothing without a
// spell record; a target that has gone meanwhile is skipped. Damage counts
// as the player's only when the player cast it.
void Spell_Effect(TInventory_State& G, TEntity& caster);
