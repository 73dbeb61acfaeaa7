// The spells that bind, frighten, stun, poison or draw creatures: Entangle,
// Dazzling Flare, Turn Undead, Toxic Element, Sonic Blast and Graven Idol.

#include "combat/combat_rules.hpp"
#include "core/messages.hpp"
#include "creatures/create_entity.hpp"
#include "items/damage_types.hpp"
#include "platform/clock.hpp"
#include "spells/charm.hpp"
#include "spells/spell_effect.hpp"
#include "spells/spell_effects.hpp"

#include <algorithm>
#include <string_view>

namespace {

// Creatures with this blood type ignore Dazzling Flare.
constexpr int BLOOD_UNDEAD_SPIRIT = 4; // unmoved by frights
// The FleeCond value Turn Undead requires.
constexpr int FLEE_UNDEAD = 2;
constexpr int IDOL_KIND = 149, IDOL_SPECIES = 99;

void Entangle(TCast& c, TEntity& t) {
    c.G.Seam().Sound_At("SFX_Entangle", t.Tile);
    c.G.Seam().Create_FX("Flare", t.Tile, 2);
    // Power test by integer division: a 40-HP target needs level 4 (40 / 12 = 3), then stays held
    // 16 turns. At 72 HP the bar is 6, which no level exceeds.
    if (c.L() > t.MAX_HP / 12) {
        t.Effect[EFFECT_ENTANGLED] = 4 * c.L();
        Add_Message(c.G, "Weeds and tanglebrush ensnare your target's legs, temporarily binding them!", 5);
        t.Target_Entity.reset();
        t.Action = ACTION_HELD;
    } else if (t.MAX_HP >= 72) {
        Add_Message(c.G, "This target is too powerful to become entangled.", 2);
    } else {
        Add_Message(c.G,
                    "Target was not entangled, but it appears they may be affected if the spell were cast at a higher "
                    "level.",
                    1);
    }
}

void Dazzling_Flare(TCast& c, TEntity& t) {
    c.G.Seam().Create_FX("Port", t.Tile, 0);
    c.G.Seam().Sound_At("SFX_Chimes", t.Tile);
    if (t.BloodType == BLOOD_UNDEAD_SPIRIT) {
        Add_Message(c.G, "This entity does not seem to be affected by this spell.", 5);
        return;
    }
    // The roll's ceiling grows with level: level 3 rolls 1..30, so a resistance of 30 or more
    // always resists.
    if (c.G.Random.Rand(1, 10 * c.L()) > t.NET_MAG_RESIST) {
        // Tougher targets flee for less time, never under 1: Duration 8 against 45 HP gives 8 - 4
        // = 4.
        t.Effect[EFFECT_SCARED] = std::max(1, c.Spell.Duration - t.MAX_HP / 10);
        Add_Message(c.G, "[Save vs Magick FAIL!] " + t.Name + " flees in terror at this display of magick!", 5);
    } else {
        Add_Message(c.G, "[Save vs Magick SUCCESS!] " + t.Name + " has resisted the frightening effects of this spell.",
                    1);
    }
}

void Turn_Undead(TCast& c, TEntity& t) {
    auto& seam = c.G.Seam();
    if (t.FleeCond != FLEE_UNDEAD) {
        Add_Message(c.G, "This spell has no effect on this creature.", 1);
        seam.Play_Sound("SFX_Spellfail");
        return;
    }
    // Below level 6, a roll under 7 - L saves: at level 1, rolls 1 to 5 save (half); at level 5,
    // only 1 saves. Level 6 allows no save.
    if (c.L() < MAX_SPELL_LEVEL && c.G.Random.Rand(1, 10) < 7 - c.L()) {
        Add_Message(c.G,
                    "[Save vs. Magick SUCCESS!] The " + t.Name +
                        " successfully avoided the effects of this spell. Casting at a higher level will reduce their "
                        "ability to reject your magick.",
                    2);
        seam.Play_Sound("SFX_Negative");
        return;
    }
    Add_Message(c.G, "[Save vs. Magick FAILED!] The " + t.Name + " flees!", 5);
    seam.Play_Sound("SFX_Level2");
    seam.Create_FX("Flare Burst", c.Caster.Tile, 1);
    // Only levels 4 to 6 add damage, each with its own range.
    if (c.L() == 4) c.Harm(t, c.G.Random.Rand(5, 10), DAMAGE_MAGICK);
    if (c.L() == 5) c.Harm(t, c.G.Random.Rand(8, 18), DAMAGE_MAGICK);
    if (c.L() == 6) c.Harm(t, c.G.Random.Rand(15, 25), DAMAGE_MAGICK);
    t.Effect[EFFECT_SCARED] = c.Spell.Duration * c.L();
    seam.Create_FX("Flare", t.Tile, 2);
}

void Toxic_Element(TCast& c, TEntity& t) {
    Apply_Effect(c.G, t, EFFECT_POISONED, 0, c.D());
    // A creature at Alignment 1, the value Charm sets, turns to 2 when the player poisons it.
    if (t.Alignment == 1 && c.By_Player) t.Alignment = 2;
    c.G.Seam().Create_FX("Colored Smoke", t.Tile, 1);
    c.G.Seam().Sound_At("SFX_Poison", t.Tile);
}

void Sonic_Blast(TCast& c) {
    auto& seam = c.G.Seam();
    seam.Play_Sound("SonicBlast");
    seam.Create_FX("Sonic", c.Caster.Tile, c.L());
    static constexpr int radius[] = {100, 125, 150, 175, 200, 250};
    // Radius grows with level, from 100 at level 1 to 250 at level 6. Out-of-range levels are
    // clamped first.
    const int r = radius[size_t(std::clamp(c.L(), 1, MAX_SPELL_LEVEL) - 1)];
    // The loop walks a copy, so changes made to Entity_List while it runs do not affect this pass.
    const std::vector<std::shared_ptr<TEntity>> near = c.G.Entity_List;
    for (const auto& e : near) {
        // Creatures already stunned are skipped, so they get neither a new stun nor a message.
        if (!e || e->Dist_To_Player > r || e->Action == ACTION_STUNNED) continue;
        // The hit-point cap is 15 per level minus 1..5. At level 2 it is 25 to 29, and a creature
        // under it must still fail a resistance roll.
        if (e->MAX_HP <= 15 * c.L() - c.G.Random.Rand(1, 5) && c.G.Random.Rand(1, 100) > e->NET_MAG_RESIST) {
            const int s = c.G.Random.Rand(1, 3);
            e->Effect[EFFECT_STUNNED] = s + 1;
            e->Action = ACTION_STUNNED;
            // Only levels 5 and 6 add a little damage to the stun.
            if (c.L() > 4) c.Harm(*e, c.G.Random.Rand(1, 3), DAMAGE_MAGICK);
            Add_Message(c.G,
                        "[Save vs Magick FAILED!] " + e->Name + " has been stunned for " + std::to_string(s) +
                            (s == 1 ? " round!" : " rounds!"),
                        5);
            seam.Create_FX("Stunned", e->Tile, 0);
            e->Event_Point = c.G.Clock.Ticks_60();
        } else {
            Add_Message(c.G, "[Save vs Magick SUCCESS!] " + e->Name + " has resisted being stunned.", 1);
        }
    }
}

// A decoy on the free tile nearest the player, which every creature near
// turns on.
void Graven_Idol(TCast& c) {
    // Idol hit points by cast level, from 1 at level 1 to 60 at level 6.
    static constexpr int hit_points[] = {1, 5, 10, 20, 35, 60};
    const int t = Find_Free_Tile(c.G.Map_Tiles, c.G.Player->Tile);
    auto idol = Create_Entity(c.G, IDOL_KIND, t);
    if (!idol) return; // the creature table has no idol: the message named it
    idol->MAX_HP = idol->Current_HP = hit_points[size_t(std::clamp(c.L(), 1, MAX_SPELL_LEVEL) - 1)];
    idol->Species = IDOL_SPECIES;
    // Every creature closer than 600 to the player is retargeted. The idol joins the list only
    // after this loop, so it is never its own target.
    for (const auto& e : c.G.Entity_List)
        if (e && e->Dist_To_Player < 600) e->Target_Entity = idol;
    c.G.Entity_List.push_back(idol);
    Add_Message(c.G, "You have crafted a Graven Idol!", 4);
    c.G.Seam().Create_FX("Port", t, 0);
    c.G.Seam().Create_FX("Spirit Rise", t, 0);
    c.G.Seam().Sound_At("idol_create", t);
}

} // namespace

// Sonic Blast and Graven Idol act around the player; the other five act on the cast's target.
// Returns false only for names outside this group.
bool Control_Spell(TCast& c) {
    const std::string_view name = c.Spell.Name;
    if (name == "Sonic Blast") {
        Sonic_Blast(c);
        return true;
    }
    if (name == "Graven Idol") {
        Graven_Idol(c);
        return true;
    }
    void (*on_target)(TCast&, TEntity&) = nullptr;
    if (name == "Entangle") on_target = Entangle;
    if (name == "Dazzling Flare") on_target = Dazzling_Flare;
    if (name == "Turn Undead") on_target = Turn_Undead;
    if (name == "Toxic Element") on_target = Toxic_Element;
    // A lambda with no captures converts to the plain function pointer, so Charm fits the same
    // call shape as the others.
    if (name == "Charm") on_target = [](TCast& cast, TEntity& t) { Charm(cast.G, t, cast.L(), cast.Spell.Duration); };
    if (!on_target) return false;
    // A target that has gone meanwhile (killed, vanished) takes nothing.
    if (auto target = c.Target()) on_target(c, *target);
    return true;
}
