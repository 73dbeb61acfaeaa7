/*
 * Spell_Effect turns the caster's Casting_Spell into a TCast whose dice are rolled once; for the
 * player it logs the cast, raises challenge events 8 and 3 and deducts the mana before
 * Run_Spell_Effect picks the effect by name. Spell_Roll sums Level draws, so a level of 0 gives 0.
 */
#include "spells/spell_effect.hpp"

#include "combat/combat_rules.hpp"
#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "items/damage_types.hpp"
#include "spells/spell_effects.hpp"

int Spell_Roll(TInventory_State& G, const TSpell& s) {
    int v = 0;
    for (int i = 0; i < s.Level; ++i) v += G.Random.Rand(s.MinVal, s.MaxVal);
    return v;
}

void Spell_Effect(TInventory_State& G, TEntity& caster) {
    // The local copy keeps the record alive after Casting_Spell is reset below.
    const std::shared_ptr<TSpell> spell = caster.Casting_Spell;
    if (spell) {
        TCast cast{G, caster, *spell, Is_Player(G, caster), Spell_Roll(G, *spell)};
        if (cast.By_Player) {
            Add_Message(G, "Casting " + spell->Name + ", Level " + std::to_string(spell->Level) + "...", 5);
            G.Seam().Challenge_Event(8);
            G.Seam().Challenge_Event(3);
            caster.Current_MP -= spell->Mana_Cost(spell->Level, caster.Effect[EFFECT_MANA_FORTIFIED] != 0);
        }
        if (!Run_Spell_Effect(cast)) Add_Message(G, "ERROR casting " + spell->Name, 2);
    }
    // Every way out clears the cast and its targets, refusals included, so
    // that nothing stays blocked behind a spell that has ended.
    caster.Casting_Spell.reset();
    caster.Target_Entity.reset();
    caster.Target_Object.reset();
}
