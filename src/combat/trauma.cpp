/*
 * Deals one wound to any entity and plays out its results. Trauma builds a TWound, and Mark sets
 * which marks the damage type leaves. Bodily_Rules, which hands elemental types to
 * Elemental_Rules, applies saves, immunities and halving, and may end the wound. A surviving wound
 * plays its hit sound, lowers Current_HP and shows the amount. Player_Wounded or Creature_Wounded
 * then reports the wound; a creature goes on to Creature_Reacts while it lives or to Creature_Dies
 * once it falls below 1 HP.
 */
#include "combat/trauma.hpp"

#include "combat/actions.hpp"
#include "combat/kills.hpp"
#include "items/damage_types.hpp"
#include "world/tile_stains.hpp"

#include <algorithm>
#include <string>

namespace {

// One wound on its way: the amount left after saves and resistances, the
// word that ends the injury line and the marks of its damage type.
struct TWound {
    TInventory_State& G;
    TEntity& V;
    // The amount, halved in place by a resistance.
    int A;
    int Type;
    bool Player;
    std::string Word = "physical injury";
    bool No_Blood = false; // no blood, gore or stain
    bool Quiet = false;    // no flinch and no pain sound
};

void Say(TWound& w, const std::string& text, int colour) {
    Add_Message(w.G, text, colour);
}
void Visual(TWound& w, const std::string& name, int variant) {
    w.G.Seam().Create_FX(name, w.V.Tile, variant);
}
void Sound(TWound& w, const std::string& name) {
    w.G.Seam().Sound_At(name, w.V.Tile);
}

// A saving throw against a resistance: the roll must fall below it.
bool Save(TWound& w, int resistance, const std::string& family, const std::string& what) {
    // Resistance 30 saves on rolls 1 to 29, which is 29 in 100; a resistance of 1 or less never
    // saves.
    if (w.G.Random.Rand(1, 100) >= resistance) return false;
    Say(w, "[Save vs. " + family + ": SUCCESS!] " + w.V.Name + " incurred no " + what + " damage.", 5);
    return true;
}

// A creature's immunity (the wound ends) or resistance (half the amount) to
// one code. false when the wound ends here.
bool Resist(TWound& w, int code, const std::string& immune, const std::string& resistant) {
    if (w.V.NPC_Immunity == code) {
        Say(w, immune, 1);
        return false;
    }
    if (w.V.NPC_Resistance == code) {
        Say(w, resistant, 1);
        // Integer halving: 7 becomes 3 and 1 becomes 0.
        w.A /= 2;
    }
    return true;
}

bool Elemental_Rules(TWound& w) {
    TEntity& V = w.V;
    const std::string& n = V.Name;
    switch (w.Type) {
    case DAMAGE_FIRE:
        w.Word = "fire damage";
        // The fire effect shows only when the save fails; an immune creature still shows it.
        if (Save(w, V.NET_ELM_RESIST, "Element", "fire")) return false;
        Visual(w, "FireDamage", 0);
        return Resist(w, 1, n + " is immune to fire!", n + " is resistant to fire! [50% damage reduction]");
    case DAMAGE_FREEZE:
        w.Word = "freezing damage";
        // Creatures face only immunity and resistance to cold, while the player faces only the
        // save.
        if (!w.Player)
            return Resist(w, 2, n + " is immune to cold! No freezing damage!",
                          n + " is resistant to cold! [50% freezing damage reduction]");
        if (Save(w, V.NET_ELM_RESIST, "Element", "freezing")) return false;
        Visual(w, "FreezeDamage", 0);
        return true;
    case DAMAGE_ELECTRIC:
        w.Word = "electric damage";
        // The shock effect and sound play before the save, so they show even when it succeeds.
        Visual(w, "Electric", 0);
        Sound(w, "2_shock");
        if (Save(w, V.NET_ELM_RESIST, "Element", "electric")) return false;
        return Resist(w, 4, n + " is immune to electricity! No Damage!",
                      n + " is resistant to electricity! [50% damage reduction]");
    case DAMAGE_MAGICK:
        w.Word = "magick damage";
        Visual(w, "MagSparks", 0);
        Sound(w, "energy");
        if (Save(w, V.NET_MAG_RESIST, "Magick", "magick")) return false;
        return Resist(w, 5, n + " is immune to damage from magick!",
                      "   " + n + " is resistant to damage from magick! [50% reduction of damage]");
    // Plasma has no save, immunity or resistance.
    case DAMAGE_PLASMA:
        w.Word = "plasma damage";
        Visual(w, "MagSparks", 0);
        Sound(w, "energy");
        return true;
    default:
        return true;
    }
}

bool Bodily_Rules(TWound& w) {
    const std::string& n = w.V.Name;
    switch (w.Type) {
    case DAMAGE_FLESH:
        if (Save(w, w.V.NET_MAG_RESIST, "Magick", "flesh")) return false;
        w.Word = "torn flesh";
        return true;
    case DAMAGE_POISON:
        w.Word = "trauma from poison";
        return Resist(w, 6, n + " is immune to poison.",
                      "   " + n + " is resistant to poison weapons! [50% reduction of effect]");
    case DAMAGE_HUNGER:
        w.Word = "trauma from starvation";
        return true;
    case DAMAGE_DEHYDRATE:
        w.Word = "trauma from dehydration";
        return true;
    case DAMAGE_PETRIFY:
        w.Word = "trauma as your internal organs turn to stone";
        return true;
    case DAMAGE_PIERCE:
        return Resist(w, 8, n + " is immune to piercing weapons! No damage!",
                      "   " + n + " is resistant to piercing weapons! [50% damage reduction]");
    case DAMAGE_ARROW:
        return Resist(w, 8, n + " is immune to arrows! No damage!",
                      n + " is resistant to arrows weapons! [50% damage reduction]");
    case DAMAGE_SLASH:
        return Resist(w, 9, n + " is immune to slashing weapons! No damage!",
                      n + " is resistant to slashing weapons! [50% damage reduction]");
    case DAMAGE_BLUDGEON:
        return Resist(w, 11, n + " is immune to bludgeoning weapons! No damage!",
                      n + " is resistant to bludgeoning weapons! [50% damage reduction]");
    default:
        // Cleave, bite, gore and any other unlisted type reach Elemental_Rules and pass unchanged.
        return Elemental_Rules(w);
    }
}

// The marks of a damage type: what it does not spill and what it does not sting.
void Mark(TWound& w) {
    switch (w.Type) {
    case DAMAGE_POISON:
    case DAMAGE_HUNGER:
    case DAMAGE_DEHYDRATE:
        w.Quiet = true;
        w.No_Blood = true;
        break;
    case DAMAGE_FIRE:
    case DAMAGE_FREEZE:
    case DAMAGE_ELECTRIC:
    case DAMAGE_MAGICK:
    case DAMAGE_PLASMA:
    case DAMAGE_PETRIFY:
        w.No_Blood = true;
        break;
    default:
        break;
    }
}

// The sound of the blow landing, by damage type; uniform among the choices.
void Hit_Sound(TWound& w) {
    auto pick = [&](std::initializer_list<const char*> names) {
        // Each name in the list is equally likely: Rand(0, size-1) gives an index into it.
        const int k = w.G.Random.Rand(0, int(names.size()) - 1);
        Sound(w, *(names.begin() + k));
    };
    switch (w.Type) {
    case DAMAGE_SLASH:
        return pick({"deep_hit", "combat_hit2", "combat_hit3"});
    case DAMAGE_CLEAVE:
        return pick({"combat_hit1", "combat_hit2", "combat_hit3"});
    case DAMAGE_BLUDGEON:
        return pick({"combat_hit5", "combat_hit6"});
    case DAMAGE_ARROW:
        return Sound(w, "combat_arrow_hit");
    case DAMAGE_PIERCE:
        return pick({"deep_hit", "pierce_hit"});
    case DAMAGE_BITE:
        return Sound(w, "bite_hit");
    case DAMAGE_GORE:
        return Sound(w, "pierce_hit");
    case DAMAGE_FIRE:
        return Sound(w, "damage_fire");
    case DAMAGE_FREEZE:
        return Sound(w, "SFX_Freeze");
    case DAMAGE_FLESH:
        return Sound(w, "SFX_Entangle");
    default:
        return;
    }
}

void Player_Wounded(TWound& w, const std::string& unit) {
    TInventory_State& G = w.G;
    TEntity& P = w.V;
    Say(w, P.Name + " suffers " + std::to_string(w.A) + unit + w.Word + ".", 2);
    if (!w.No_Blood) {
        Visual(w, "Blood", 1);
        Blood_Stain(G.Map_Tiles, P.Tile);
        // The gore effect needs the player driven below -5 HP.
        if (P.Current_HP < -5) Visual(w, "Gibs", 1);
    }
    if (P.Current_HP > 0 && !w.Quiet) {
        const bool male = P.Sex == 1;
        const int k = G.Random.Rand(0, 1);
        G.Seam().Play_Sound(male ? (k ? "SFX_Hurt2" : "SFX_Hurt1") : (k ? "SFX_Hurt5" : "SFX_Hurt4"));
        // The hurt reaction replaces only an idle action, so it never interrupts a running one.
        if (P.Action == ACTION_IDLE) SetAction(G, P, ACTION_HIT);
    }
    AdjHeartBeat(G);
    // God mode puts a fallen player back to 1 HP, after the heartbeat has already been set for the
    // lower value.
    if (G.Game_System.GodMode && P.Current_HP <= 0) P.Current_HP = 1;
}

// A creature still standing after the wound: panic, anger, fear of fire.
void Creature_Reacts(TWound& w, int by_player) {
    TInventory_State& G = w.G;
    TEntity& V = w.V;
    // A creature below a fifth of its health with FleeCond 0 panics 1 time in 10; with MAX_HP 50
    // that means 9 HP or less.
    if (float(V.Current_HP) < 0.2f * float(V.MAX_HP) && V.FleeCond == 0 && G.Random.Rand(1, 10) == 1) {
        Say(w, V.Name + " is critically injured and attempts to flee!", 5);
        V.Effect[EFFECT_SCARED] = 50;
        Visual(w, "Sparkles", 1);
    }
    if (by_player) {
        // Any creature with Alignment above 0 marks the player aggressive when he wounds it, but
        // only Alignment 1 is turned hostile. A creature that stays put starts walking only when
        // FrameCount exceeds 16.
        if (V.Alignment > 0) G.Player->Set_Flag(PFLAG_AGGRESSION);
        if (V.Alignment == 1) {
            V.Alignment = 2;
            if (V.Mobility == MOBILITY_STAYS && V.FrameCount > 16) V.Mobility = MOBILITY_WALKS;
        }
    }
    // Only the living can run from the flames.
    if (w.Type == DAMAGE_FIRE && V.FleeCond == 3 && G.Random.Rand(1, 4) == 1) {
        Say(w, V.Name + " is frightened by the fire and flees!", 5);
        V.Effect[EFFECT_SCARED] = 20;
        Visual(w, "Sparkles", 1);
    }
}

void Creature_Dies(TWound& w, int by_player, int by_spell) {
    TInventory_State& G = w.G;
    TEntity& V = w.V;
    TSystem& S = G.Game_System;
    if (!V.SND_DIE.empty()) Sound(w, V.SND_DIE);
    SetAction(G, V, ACTION_DYING);
    V.Target_Entity.reset();
    if (w.Type == DAMAGE_PLASMA) {
        Visual(w, "Vaporize", 0);
        Sound(w, "vaporize");
    } else if (V.BloodType > 0) {
        Visual(w, "Gibs", V.BloodType);
    }
    // Every death goes through Peaceful_Kill_Check; experience, the kill counters and
    // Player_Kill_Checks follow only for the player's kills.
    Peaceful_Kill_Check(G, V);
    if (!by_player) return;
    G.Seam().Gain_Experience(V.Award_XP);
    G.Player->Target_Entity.reset();
    // Counter 2 counts every kill by the player. Counters 3 and 5 count arrow and portcullis
    // kills, and counter 4 counts kills by spell.
    S.GameStats[2] += 1;
    if (w.Type == DAMAGE_ARROW) S.GameStats[3] += 1;
    if (w.Type == DAMAGE_PORTCULIS) S.GameStats[5] += 1;
    if (by_spell) S.GameStats[4] += 1;
    Player_Kill_Checks(G);
}

void Creature_Wounded(TWound& w, const std::string& unit, int by_player, int by_spell) {
    TInventory_State& G = w.G;
    TEntity& V = w.V;
    const bool dies = V.Current_HP < 1;
    Say(w, V.Name + " suffers " + std::to_string(w.A) + unit + w.Word + (dies ? " and dies!" : "."), 4);
    if (!dies) Creature_Reacts(w, by_player);
    // Counter 1 keeps the largest single wound the player has dealt with damage types DAMAGE_ARROW
    // through DAMAGE_SLASH in enum order, spells excluded.
    if (w.Type >= DAMAGE_ARROW && w.Type <= DAMAGE_SLASH && by_player && !by_spell)
        G.Game_System.GameStats[1] = std::max(G.Game_System.GameStats[1], w.A);
    // Fire and poison wounds draw no hurt sound or flinch, and neither does a killing wound.
    if (w.Type != DAMAGE_FIRE && w.Type != DAMAGE_POISON && !dies) {
        if (!V.SND_HURT.empty()) Sound(w, V.SND_HURT);
        if (V.Action == ACTION_IDLE) SetAction(G, V, ACTION_HIT);
    }
    if (!w.No_Blood) {
        Visual(w, "Blood", V.BloodType);
        if (V.BloodType == 1) Blood_Stain(G.Map_Tiles, V.Tile);
    }
    if (dies) Creature_Dies(w, by_player, by_spell);
}

} // namespace

void Trauma(TInventory_State& G, TEntity& victim, int amount, int type, int by_player, int by_spell) {
    // The victim counts as the player only when it is the very entity G.Player points to.
    const bool player = &victim == G.Player.get();
    // In god mode the player's blows always deal 500.
    if (G.Game_System.GodMode && by_player) amount = 500;
    // The dying and the dead feel nothing more.
    if (victim.Action == ACTION_DYING || (!player && victim.Action == ACTION_DEATH)) return;
    TWound w{G, victim, amount, type, player};
    // The unit word follows the amount as passed, before any save or halving.
    const std::string unit = amount == 1 ? " point of " : " points of ";
    Mark(w);
    // A false result means a save or an immunity took the whole wound: no sound, no HP loss and no
    // report.
    if (!Bodily_Rules(w)) return;
    Hit_Sound(w);
    // Current_HP may go below zero here.
    victim.Current_HP -= w.A;
    Visual(w, "Floatie", w.A);
    if (player)
        Player_Wounded(w, unit);
    else
        Creature_Wounded(w, unit, by_player, by_spell);
}
