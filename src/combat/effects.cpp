// The conditions a blow can bring. The remaining conditions (blessings,
// light spells, hastes) and their countdown come with the effect rules.

#include "combat/combat_rules.hpp"
#include "core/messages.hpp"
#include "core/seam.hpp"
#include "stats/stats.hpp"

#include <array>
#include <string>

namespace {

constexpr int FLAG_CURSED = 6;
constexpr int EFFECT_PROTECTION = EFFECT_CHARMED; // the player's protection from curses

const std::array<const char*, 5> Disease_Name = {"Tapeworms", "Deadman's Thirst", "Bloodboil", "Brain Mold",
                                                 "The Shambles"};

void Poison(TInventory_State& G, TEntity& E, int turns) {
    if (G.Random.Rand(1, 100) <= E.NET_TOX_RESIST) {
        Add_Message(G, "[Save vs Toxins: SUCCESS!] " + E.Name + " has resisted the effects of the toxin!", 4);
        return;
    }
    if (E.Effect[EFFECT_POISONED] <= 0) {
        Add_Message(G, "[Save vs Toxins: FAILED!] " + E.Name + " has been poisoned!", 2);
        E.Effect_Level[EFFECT_POISONED] = 1;
    } else {
        E.Effect_Level[EFFECT_POISONED] += 1;
        Add_Message(G,
                    "[Save vs Toxins: FAILED!] " + E.Name + " has been further poisoned! [Poison x" +
                        std::to_string(E.Effect_Level[EFFECT_POISONED]) + "]",
                    2);
    }
    E.Effect[EFFECT_POISONED] = std::max(0, E.Effect[EFFECT_POISONED]) + turns;
    if (int64_t(E.Effect[EFFECT_POISONED]) * E.Effect_Level[EFFECT_POISONED] > E.MAX_HP)
        Add_Message(G, E.Name + " is mortally poisoned...", 2);
    G.Seam().Create_FX("Colored Mist", E.Tile, 8);
}

} // namespace

void Apply_Effect(TInventory_State& G, TEntity& E, int i, int level, int turns) {
    if (i < 1 || i > EFFECT_COUNT) return;
    switch (i) {
    case EFFECT_POISONED:
        Poison(G, E, turns);
        break;
    case EFFECT_TRIPPED:
        E.Effect[i] = 1;
        Add_Message(G, E.Name + " is off-balance for one round.", 3);
        G.Seam().Create_FX("Stunned", E.Tile, 0);
        G.Seam().Sound_At("sfx_slip", E.Tile);
        break;
    case EFFECT_BLIND:
        E.Effect[i] = turns;
        Add_Message(G, "You have been temporarily blinded by a toxic spray!", 3);
        break;
    default:
        E.Effect[i] = turns;
        break;
    }
    if (level > -1 && Is_Player(G, E)) Update_Stats(G);
}

void Remove_Effect(TInventory_State& G, TEntity& E, int i) {
    if (i < 1 || i > EFFECT_COUNT) return;
    if (i == EFFECT_HASTE) {
        E.RoundsPerTurn = 1;
        E.Effect[EFFECT_HASTE] = 0;
    } else if (i == EFFECT_POISONED) {
        Add_Message(G, "Your body has successfully neutralized the poisons in your bloodstream.", 4);
        return;
    }
    if (Is_Player(G, E)) Update_Stats(G);
}

void Curse(TInventory_State& G, TEntity& E) {
    const int r = E.Axiom == 3 ? G.Random.Rand(1, 75) : G.Random.Rand(1, 50);
    if (E.Axiom == 1) {
        Add_Message(
            G, "A curse was placed upon you, however as an atheist you find the idea absurd and suffer no effect.", 5);
    } else if (E.Effect[EFFECT_PROTECTION] > 0) {
        Add_Message(G, "A curse was placed upon you, but was rebuked by Protection From Curses!", 5);
    } else if (r > E.NET_ATT[6]) {
        G.Seam().Play_Sound("Cursed");
        G.Seam().Create_FX("Shower", E.Tile, 1);
        Add_Message(G, "[Wisdom check: FAILED!] You have been cursed!!", 2);
        E.Set_Flag(FLAG_CURSED);
        if (Is_Player(G, E)) {
            G.Seam().Challenge_Event(9);
            Update_Stats(G);
        }
    } else {
        Add_Message(G, "[Wisdom check: SUCCESS!] Your Wisdom is strong and you have avoided being cursed!", 5);
    }
}

void Catch_Disease(TInventory_State& G, TEntity& E, int n) {
    if (n >= 1 && n <= 30 && E.Has_Flag(n)) return;
    if (!Is_Player(G, E)) {
        G.Seam().Create_FX("Colored Smoke", E.Tile, 2);
        G.Seam().Sound_At("SFX_Disease", E.Tile);
        return;
    }
    if (n < 7 || n > 11) n = 0;
    if (n == 0) {
        const int level = E.Current_Level;
        if (level > 3) n = G.Random.Rand(7, 8);
        if (level > 6) n = G.Random.Rand(8, 9);
        if (level > 9) n = G.Random.Rand(9, 10);
        if (level > 12) n = G.Random.Rand(10, 11);
        // Too young a hero for any: nothing happens.
        if (n == 0 || E.Has_Flag(n)) return;
    }
    const std::string name = Disease_Name[size_t(n - 7)];
    if (G.Random.Rand(1, 100) < E.NET_DIS_RESIST) {
        Add_Message(G, "[Save vs Disease: SUCCESS!] You have successfully avoided " + name + ".", 4);
        return;
    }
    Add_Message(G, "[Save vs Disease: FAILED!] You have caught '" + name + "'!", 2);
    E.Set_Flag(n);
    G.Seam().Create_FX("Colored Smoke", E.Tile, 2);
    G.Seam().Play_Sound("SFX_Disease");
    G.Seam().Challenge_Event(9);
    Update_Stats(G);
}
