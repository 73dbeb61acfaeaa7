#pragma once
// The effects of the spells by name, for Spell_Effect.

#include "inventory/inventory_state.hpp"
#include "spells/spell_table.hpp"

#include <memory>

struct TTInfo;

// One cast as its effect sees it.
struct TCast {
    TInventory_State& G;
    TEntity& Caster;
    const TSpell& Spell;
    bool By_Player;
    int V; // the dice, rolled once at the start

    int L() const { return Spell.Level; }
    int D() const { return Spell.Level * Spell.Duration; }
    std::shared_ptr<TEntity> Target() const { return Caster.Target_Entity.lock(); }
    std::shared_ptr<TTInfo> Object() const { return Caster.Target_Object.lock(); }
    // Harm to a creature by this cast.
    void Harm(TEntity& victim, int amount, int type) const;
    // Whether weather reaches the cast's target tile.
    bool Exposed() const;
};

// Carries out the effect of the cast's spell; false for a name no effect knows.
bool Run_Spell_Effect(TCast& cast);

// The families, each true when it knew the name.
bool Damage_Spell(TCast& cast);
bool Condition_Spell(TCast& cast);
bool Healing_Spell(TCast& cast);
bool Travel_Spell(TCast& cast);
bool Control_Spell(TCast& cast);
bool Craft_Spell(TCast& cast);
