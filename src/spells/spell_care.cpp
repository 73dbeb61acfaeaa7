// The spells that heal, cure and guard the caster: healing, cures, and the
// conditions a spell starts on its caster.

#include "combat/combat_rules.hpp"
#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "spells/spell_effect.hpp"
#include "spells/spell_effects.hpp"
#include "stats/stats.hpp"

#include <string_view>

namespace {

// The caster flag Dehex checks before it tries to lift a curse.
constexpr int FLAG_CURSED = 6;
constexpr int AXIOM_ATHEIST = 1;

// Cure Ailments clears the ailments a cast of this level reaches, counting them.
void Cure_Ailments(TCast& c) {
    // Higher levels reach more ailments: level 1 checks flag 7, level 3 checks 7 to 9, and level 6
    // adds 10, 11, 3, 1 and 2. Only flags actually set are counted.
    int cured = 0;
    auto cure = [&](int bit) {
        if (!c.Caster.Has_Flag(bit)) return;
        c.Caster.Clear_Flag(bit);
        ++cured;
    };
    cure(7);
    if (c.L() > 1) cure(8);
    if (c.L() > 2) cure(9);
    if (c.L() > 3) cure(10);
    if (c.L() > 4) cure(11);
    if (c.L() > 5) {
        cure(3);
        cure(1);
        cure(2);
    }
    if (cured == 1)
        Add_Message(c.G, "The power of this spell cured an ailment that plagued your body.", 4);
    else if (cured > 1)
        Add_Message(c.G, "The power of this spell cured ailments that were plaguing your body.", 4);
    else
        Add_Message(c.G, "This spell offered no benefit to you. Try casting at a higher level.", 1);
    c.G.Seam().Create_FX("Divine Light", c.Caster.Tile, 0);
    c.G.Seam().Create_FX("Blast", c.Caster.Tile, 0);
    c.G.Seam().Play_Sound("SFX_Bless");
    // Stats are refreshed only for the player's own cast.
    if (c.By_Player) Update_Stats(c.G);
}

void Dehex(TCast& c) {
    if (!c.Caster.Has_Flag(FLAG_CURSED)) {
        Add_Message(c.G, "You are not currently cursed or hexed. This spell has no effect on you.", 5);
        return;
    }
    // A cast below level 6 fails against a caster at or above below[L - 1]. A level-2 cast fails
    // from caster level 5, and a level-6 cast always lifts the curse.
    static constexpr int below[] = {3, 5, 7, 9, 11};
    if (c.L() < MAX_SPELL_LEVEL && c.Caster.Current_Level >= below[size_t(c.L() - 1)]) {
        Add_Message(c.G, "The curse was too strong. You must cast this spell at a higher level to be effective.", 1);
        c.G.Seam().Play_Sound("sfx_negative");
        return;
    }
    Remove_Curse(c.G, c.Caster);
}

struct TCondition_Spell {
    std::string_view Name;
    int Effect;
    bool Level;          // the condition's level is the cast's level (else 0)
    bool Turns_By_Level; // the turns are Level x Duration (else Duration)
};

// Matched by exact name, first row first. Rows with Level false apply the condition at level 0.
constexpr TCondition_Spell Condition_Spells[] = {
    {"Cat's Eyes", 11, false, true},
    {"Chameleon", 1, false, true},
    {"Dense Nimbus", 9, true, true},
    {"Element Armor", 23, true, false},
    {"Enchanted Weapon", 10, false, true},
    {"Enkindled Weapon", 22, true, false},
    {"Gravedigger's Flame", 12, false, true},
    {"Guiding Light", 27, false, true},
    {"Haste", 14, false, true},
    {"Invisibility", 16, false, true},
    {"Leatherskin", 17, true, true},
    {"Nimbleness", 18, true, false},
    {"Ogre Strength", 15, true, false},
    {"Predator Sight", 24, false, true},
    {"Protection From Curses", 2, true, true},
    {"Stoneskin", 20, true, true},
};

} // namespace

// Returns true for each name it handles, even when the spell found nothing to cure; false only for
// names outside this group.
bool Healing_Spell(TCast& c) {
    const std::string_view name = c.Spell.Name;
    if (name == "Divine Heal") {
        const int v = Spell_Roll(c.G, c.Spell);
        c.G.Seam().Create_FX("Divine Light", c.Caster.Tile, 0);
        Add_Message(c.G, "You are bathed in divine light which heals you " + std::to_string(v) + " Hit Points.", 4);
        Heal(c.G, c.Caster, v, 0);
        c.G.Seam().Play_Sound("SFX_Bless");
    } else if (name == "Detox") {
        Cure_Poison(c.G, c.Caster, c.L());
    } else if (name == "Cure Disease") {
        Cure_Disease(c.G, c.Caster, c.L());
    } else if (name == "Cure Ailments") {
        Cure_Ailments(c);
    } else if (name == "Dehex") {
        Dehex(c);
    } else {
        return false;
    }
    return true;
}

bool Condition_Spell(TCast& c) {
    const std::string_view name = c.Spell.Name;
    if (name == "Bless") {
        // The spell still counts as handled, so an atheist's Bless is spent with no effect.
        if (c.Caster.Axiom == AXIOM_ATHEIST) {
            c.G.Seam().Play_Sound("SFX_negative");
            Add_Message(c.G, "Blessings have no effect on Atheistic persons.", 1);
        } else {
            Apply_Effect(c.G, c.Caster, 13, c.L(), c.Spell.Duration);
        }
        return true;
    }
    if (name == "Reveal Map") {
        // A duration of 0 is passed here; the charting uses the cast level.
        Apply_Effect(c.G, c.Caster, 19, c.L(), 0);
        c.G.Seam().Chart_Area(c.L());
        return true;
    }
    for (const TCondition_Spell& s : Condition_Spells) {
        if (s.Name != name) continue;
        // With Turns_By_Level, Haste lasts c.D() turns; Element Armor always lasts the spell's
        // base Duration.
        Apply_Effect(c.G, c.Caster, s.Effect, s.Level ? c.L() : 0, s.Turns_By_Level ? c.D() : c.Spell.Duration);
        return true;
    }
    return false;
}
