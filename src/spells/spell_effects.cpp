/*
 * Harm goes through Trauma, credited to the player only when By_Player; Run_Spell_Effect stops at
 * the first family that knows the name.
 */
#include "spells/spell_effects.hpp"

#include "combat/trauma.hpp"

void TCast::Harm(TEntity& victim, int amount, int type) const {
    Trauma(G, victim, amount, type, By_Player ? 1 : 0, 1);
}

bool TCast::Exposed() const {
    return G.Seam().Tile_Is_Exposed(Spell.Target_Tile);
}

bool Run_Spell_Effect(TCast& cast) {
    return Damage_Spell(cast) || Healing_Spell(cast) || Condition_Spell(cast) || Travel_Spell(cast) ||
           Control_Spell(cast) || Craft_Spell(cast);
}
