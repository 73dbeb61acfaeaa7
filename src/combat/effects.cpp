// The conditions a blow can bring. The remaining conditions (blessings,
// light spells, hastes) and their countdown come with the effect rules.

#include "combat/combat_rules.hpp"
#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "core/seam.hpp"
#include "stats/stats.hpp"

#include <array>
#include <string>

namespace {

// Condition bit 6 is the curse, and condition text 6 reads Cursed. Curse and Remove_Curse set and
// clear this same bit.
constexpr int FLAG_CURSED = 6;
// Curse checks this counter, so the curse immunity that Apply_Blessing starts under EFFECT_CHARMED
// is what turns a curse away.
constexpr int EFFECT_PROTECTION = EFFECT_CHARMED; // the player's protection from curses

// The diseases on flags 7 to 11, in that order, indexed by flag minus 7: flag 9 gives index 2,
// Bloodboil.
const std::array<const char*, 5> Disease_Name = {"Tapeworms", "Deadman's Thirst", "Bloodboil", "Brain Mold",
                                                 "The Shambles"};

// This is the toxin save. The bearer resists when a roll of 1 to 100 is at most NET_TOX_RESIST, so
// a resistance of 30 saves 30 times in 100. A failed save stacks: the first sets level 1, each
// later one adds a level, and the new turns are always added on.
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
    // A counter below zero is treated as 0 so it cannot eat the new turns: a counter of 12 plus 20
    // turns gives 32.
    E.Effect[EFFECT_POISONED] = std::max(0, E.Effect[EFFECT_POISONED]) + turns;
    // The product is taken in 64 bits so long, strong poison cannot overflow an int. For example,
    // 40 turns at level 3 make 120, which is over 100 maximum HP and prints the warning; the
    // warning is only a message.
    if (int64_t(E.Effect[EFFECT_POISONED]) * E.Effect_Level[EFFECT_POISONED] > E.MAX_HP)
        Add_Message(G, E.Name + " is mortally poisoned...", 2);
    G.Seam().Create_FX("Colored Mist", E.Tile, 8);
}

} // namespace

namespace {

// A light of the bearer's own comes on or goes out (bit of Light).
void Set_Light(TInventory_State& G, TEntity& E, int bit, bool on) {
    // Each light source has its own bit: Cat's Eyes uses bit 3, the red flame bit 2 and the blue
    // orb bit 6. They can burn together, and turning one off leaves the others lit.
    E.Light = on ? Bit_Set(E.Light, bit) : Bit_Clear(E.Light, bit);
    G.Seam().Update_Stats(); // the game's light follows the player's numbers
}

void Say(TInventory_State& G, const std::string& text, int colour = 3) {
    Add_Message(G, text, colour);
}

void Fx(TInventory_State& G, const TEntity& E, const char* name, int variant) {
    G.Seam().Create_FX(name, E.Tile, variant);
}

void Sound(TInventory_State& G, const char* name) {
    G.Seam().Play_Sound(name);
}

// The blessings, light spells and protections a spell, a potion or a
// script gives; false for the ones handled elsewhere.
bool Apply_Blessing(TInventory_State& G, TEntity& E, int i, int L, int T) {
    // The counter is fetched once and written through this pointer. Most cases store the requested
    // T, but cases 13 and 21 run for 100 turns, case 25 for 10 and case 26 for 120, whatever T is.
    int* counter = &E.Effect[size_t(i)];
    switch (i) {
    case EFFECT_DENSENIM:
        *counter = T, E.Effect_Level[size_t(i)] = L;
        // The shield grows with the level: level 2 gives 10*2+30 = 50% of projectiles.
        Say(G, "A bubble of dense air surrounds you, protecting you from " + std::to_string(10 * L + 30) +
                   "% of all physical projectiles.");
        G.Seam().Create_FX("Bubble", G.Player->Tile, 0);
        Sound(G, "SFX_Deflect");
        return true;
    // Effect 13, whose status text reads Blessed. A bearer with Axiom 4 hears of the gods of the
    // underworld instead of divinity; either way the level is L and it lasts 100 turns.
    case 13:
        Say(G, E.Axiom == 4 ? "The gods of the underworld have temporarily granted you heightened combat skills."
                            : "You have been blessed by divinity and temporarily possess heightened combat skills.");
        Fx(G, E, "Flare", 4);
        G.Seam().Create_FX("Divine Light", G.Player->Tile, 0);
        Sound(G, "SFX_Bless");
        E.Effect_Level[13] = L, *counter = 100;
        return true;
    case EFFECT_CATEYES:
        *counter = T;
        Set_Light(G, E, 3, true);
        Say(G, "Your eyesight has become hyper-sensitive to the dark.");
        Fx(G, E, "Flare", 3), Sound(G, "2_pos1");
        return true;
    case EFFECT_CHAMELEON:
        *counter = T;
        Say(G, "You blend in with your surroundings, making it harder for your enemies to target you.");
        Sound(G, "SFX_Compress"), Fx(G, E, "Flare", 2);
        return true;
    case EFFECT_CHARMED:
        *counter = T;
        Say(G, "An aura of enlightenment surrounds you, You are temporarily immune from curses!");
        Sound(G, "SFX_Compress"), Sound(G, "2_pos1"), Fx(G, E, "Flare", 2), Fx(G, E, "Flare", 1);
        return true;
    case 23:
        Say(G, "You have increased your tolerance to elements such as fire, cold and electricity.");
        *counter = T, E.Effect_Level[23] = L;
        Fx(G, E, "Flare", 1), Fx(G, E, "Swirl", 0), Sound(G, "SFX_Compress");
        return true;
    case EFFECT_ENCHANT:
        *counter = T;
        Say(G, "Weapons held in your hand now produce an additional 2 points of damage.", 5);
        Sound(G, "SFX_Chimes"), Fx(G, E, "Shower", 2);
        return true;
    case EFFECT_ENKINDLE:
        *counter = T, E.Effect_Level[size_t(i)] = L;
        // Fire damage is twice the level, so L = 3 gives 6 extra points.
        Say(G,
            "Weapons held in your hand now produce an additional " + std::to_string(2 * L) + " points of fire damage.",
            5);
        Sound(G, "SFX_Chimes"), Fx(G, E, "Shower", 2);
        return true;
    case 25:
        *counter = 10;
        Say(G, "For the next 10 rounds, all spells can be cast using half the mana as normal.");
        Sound(G, "2_pos1"), Fx(G, E, "Flare", 2);
        return true;
    case 12:
        Set_Light(G, E, 2, true);
        *counter = T;
        Say(G, "A magickal red flame hovers above your head, illuminating your surroundings.");
        Fx(G, E, "Flare", 3), Sound(G, "SFX_TorchOn");
        return true;
    case 27:
        Set_Light(G, E, 6, true);
        *counter = T;
        Say(G, "A magickal blue orb hovers above your head, illuminating your surroundings.");
        Fx(G, E, "Flare", 3), Sound(G, "sfx_cure");
        return true;
    case 26:
        *counter = 120;
        Say(G, "You have an overall increased level of protection again poisons, disease, elements and magick.");
        Sound(G, "SFX_Compress"), Fx(G, E, "Flare Burst", 2);
        return true;
    case EFFECT_HASTE:
        *counter = T;
        E.RoundsPerTurn = 2;
        Say(G, "You feel as if you are moving twice as fast as the world around you.");
        Fx(G, E, "Flare Burst", 4), Sound(G, "SFX_Haste");
        return true;
    case EFFECT_INVISIBLE:
        *counter = T;
        Say(G, "You are now invisible!");
        Fx(G, E, "Flare", 4), Sound(G, "SFX_Compress");
        // Every creature whose target is the bearer drops that target at once. Targets that have
        // expired lock to null, never equal E, and are left alone.
        for (const auto& e : G.Entity_List)
            if (e && e->Target_Entity.lock().get() == &E) e->Target_Entity.reset();
        return true;
    case 21:
        *counter = 100, E.Effect_Level[21] = L;
        Say(G, "You feel as if you have a heightened sense of accuracy.");
        Fx(G, E, "Flare", 1), Sound(G, "2_pos1");
        return true;
    case 17:
    case 20: {
        // Leatherskin (17) and Stoneskin (20) exclude each other. Starting one zeroes the other's
        // turns and level and says so. The stored level is fixed, 5 for 17 and 15 for 20, whatever
        // L is.
        const int other = i == 17 ? 20 : 17;
        if (E.Effect[size_t(other)] > 0) {
            Say(G,
                i == 17 ? "Your Stoneskin effect has been neutralized."
                        : "Your Leatherskin effect has been neutralized.",
                2);
            E.Effect[size_t(other)] = E.Effect_Level[size_t(other)] = 0;
        }
        *counter = T, E.Effect_Level[size_t(i)] = i == 17 ? 5 : 15;
        Say(G, i == 17 ? "Your flesh becomes tough and thickened like leather (+5 Armor Rating, +5 Damage Reduction)."
                       : "Your flesh becomes hard like stone, yet you still feel light and nimble (+10 Armor Rating, "
                         "+15 Damage Reduction)");
        Fx(G, E, "Flare", 1), Fx(G, E, "Swirl", 0), Sound(G, "sfx_entangle");
        return true;
    }
    case 18:
        *counter = T, E.Effect_Level[18] = L;
        Say(G, "You feel much more nimble and swift.");
        Fx(G, E, "Flare Burst", 4), Sound(G, "SFX_Haste");
        return true;
    case 15:
        *counter = T, E.Effect_Level[15] = L;
        Say(G, "You feel a surge of strength and power.");
        Fx(G, E, "Flare Burst", 1), Sound(G, "SFX_Compress");
        return true;
    case EFFECT_PREDATOR:
        *counter = T;
        Say(G, "You can now see the electromagnetic aura that all living creatures produce.");
        Fx(G, E, "Flare", 3), Sound(G, "2_pos1");
        return true;
    // Case 19 only plays a sound and a sonic effect. No counter is written here, and returning
    // true keeps Apply_Effect from writing one.
    case 19:
        Say(G, "A sonic wave maps your surroundings.");
        Sound(G, "SFX_Ping");
        G.Seam().Create_FX("Sonic", G.Player->Tile, 0);
        return true;
    // Returning false sends Apply_Effect back to writing only the turns.
    default:
        return false;
    }
}

// Paralysis and stunning take the hero out of parry and stop his walking.
void Held_Still(TInventory_State& G, TEntity& E, int i, int T) {
    // Breaking a parry stance and zeroing ConstWalk stop the hero guarding and walking on while
    // held. The stats are refreshed at once.
    E.Effect[size_t(i)] = T;
    if (G.Game_System.CombatMode == COMBAT_PARRY) G.Game_System.CombatMode = COMBAT_NORMAL;
    Say(G,
        i == EFFECT_PARALYZED ? "You are paralyzed and cannot perform any actions. Press [SPACE] to pass this round."
                              : "You are stunned and cannot perform any actions. Press [SPACE] to pass this round.",
        5);
    G.Game_System.ConstWalk = 0;
    Update_Stats(G);
}

} // namespace

void Apply_Effect(TInventory_State& G, TEntity& E, int i, int level, int turns) {
    // Numbers outside 1 to EFFECT_COUNT do nothing, which keeps every Effect index below in range.
    if (i < 1 || i > EFFECT_COUNT) return;
    const bool player = Is_Player(G, E);
    switch (i) {
    case EFFECT_POISONED:
        Poison(G, E, turns);
        break;
    // Off-balance always lasts exactly one round; the level and turns passed in are ignored.
    case EFFECT_TRIPPED:
        E.Effect[size_t(i)] = 1;
        Add_Message(G, E.Name + " is off-balance for one round.", 3);
        G.Seam().Create_FX("Stunned", E.Tile, 0);
        G.Seam().Sound_At("sfx_slip", E.Tile);
        break;
    case EFFECT_BLIND:
        E.Effect[size_t(i)] = turns;
        Add_Message(G, "You have been temporarily blinded by a toxic spray!", 3);
        break;
    case EFFECT_PARALYZED:
    case EFFECT_STUNNED:
        // Only the player goes through Held_Still; a creature just gets its counter.
        if (player)
            Held_Still(G, E, i, turns);
        else
            E.Effect[size_t(i)] = turns;
        break;
    case EFFECT_ENTANGLED:
    case EFFECT_SCARED:
        break; // their sources write the counters themselves
    default:
        // A creature gets only the turns, with no message or side effect. For the player, a
        // blessing case handles itself, and only numbers Apply_Blessing does not know fall back to
        // writing the turns.
        if (!player || !Apply_Blessing(G, E, i, level, turns)) E.Effect[size_t(i)] = turns;
        break;
    }
    // Passing a level of -1 lets the caller skip the stats refresh. Otherwise any change to the
    // player shows in the stats at once.
    if (level > -1 && player) Update_Stats(G);
}

// Removal only cleans up. Apart from haste it does not touch the counter, which Count_Down_Effects
// has already run down to 0.
void Remove_Effect(TInventory_State& G, TEntity& E, int i) {
    if (i < 1 || i > EFFECT_COUNT) return;
    switch (i) {
    case EFFECT_CATEYES:
        Set_Light(G, E, 3, false);
        break;
    case 12:
        Set_Light(G, E, 2, false);
        break;
    case 27:
        Set_Light(G, E, 6, false);
        break;
    case EFFECT_HASTE:
        E.RoundsPerTurn = 1;
        E.Effect[EFFECT_HASTE] = 0;
        if (Is_Player(G, E)) Update_Stats(G);
        break;
    // Poison's level is left as it is. The next poisoning finds the counter at 0 and resets the
    // level to 1.
    case EFFECT_POISONED:
        Add_Message(G, "Your body has successfully neutralized the poisons in your bloodstream.", 4);
        break;
    default:
        if (Is_Player(G, E)) Update_Stats(G);
        break;
    }
}

// Only the player's conditions count down. Each active counter loses one per call, and a counter
// that reaches exactly 0 calls Remove_Effect; counters at 0 or below are skipped.
void Count_Down_Effects(TInventory_State& G, int turn) {
    TEntity& P = *G.Player;
    for (int i = 1; i <= EFFECT_COUNT; ++i) {
        int& left = P.Effect[size_t(i)];
        if (left <= 0) continue;
        // Poison counts down only on turns divisible by 8, so 5 poison turns last about 40 world
        // turns. Each bite deals the poison level as poison damage through Trauma.
        if (i == EFFECT_POISONED) {
            // Poison acts every eighth turn.
            if (turn % 8 != 0) continue;
            Trauma(G, P, P.Effect_Level[EFFECT_POISONED], DAMAGE_POISON, 0, 0);
        }
        if (--left == 0) Remove_Effect(G, P, i);
    }
}

void Curse(TInventory_State& G, TEntity& E) {
    // The roll is 1 to 75 for Axiom 3 and 1 to 50 otherwise, and the curse lands when the roll
    // beats NET_ATT[6], the Wisdom the message names. Wisdom 30 fails on 20 rolls in 50 (40%), or
    // on 45 in 75 (60%) with Axiom 3.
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
        // Flag 6 is set on any E, but only the player gets the challenge event and the stats
        // refresh.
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
    // If E already carries disease n, the call ends before anything shows. The 1 to 30 guard keeps
    // the flag check to valid bits.
    if (n >= 1 && n <= 30 && E.Has_Flag(n)) return;
    // A creature never gets the disease flag; it only gets the smoke and the sound at its tile.
    if (!Is_Player(G, E)) {
        G.Seam().Create_FX("Colored Smoke", E.Tile, 2);
        G.Seam().Sound_At("SFX_Disease", E.Tile);
        return;
    }
    // Any number other than 7 to 11 means the disease is picked by level. The checks run in order
    // and the last true one wins: level 5 rolls 7 or 8, level 13 rolls 10 or 11, and level 3 or
    // below leaves n at 0.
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
    // The save passes when a roll of 1 to 100 is below NET_DIS_RESIST, so a resistance of 30 saves
    // on rolls 1 to 29, which is 29%.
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

void Remove_Curse(TInventory_State& G, TEntity& E) {
    // Without the curse flag nothing happens: no sound and no message.
    if (!E.Has_Flag(FLAG_CURSED)) return;
    E.Clear_Flag(FLAG_CURSED);
    G.Seam().Play_Sound("dehex");
    G.Seam().Create_FX("Shower", E.Tile, 2);
    if (Is_Player(G, E)) Update_Stats(G);
    Add_Message(G, "A curse has been lifted off of you!", 5);
}

void Cure_Poison(TInventory_State& G, TEntity& E, int strength) {
    // When E is not poisoned there is only a refusal sound and a message.
    if (E.Effect[EFFECT_POISONED] <= 0) {
        Add_Message(G, "You are not currently poisoned. This has no effect on you.", 1);
        G.Seam().Deny_Sound();
        return;
    }
    // Strength s removes periods[s] turns and s-1 levels. Strength 3 on 50 turns at level 4 leaves
    // 10 turns at level 2, and on 40 turns or fewer it clears all poison. The level never drops
    // below 1 while turns remain. A strength outside 1 to 6 removes nothing but still plays the
    // cure effects.
    static constexpr int periods[] = {0, 10, 20, 40, 80, 160, 320};
    const bool known = strength >= 1 && strength <= 6;
    const int R = known ? periods[strength] : 0, D = known ? strength - 1 : 0;
    G.Seam().Create_FX("Sparkles", E.Tile, 2);
    G.Seam().Play_Sound("SFX_Bubble");
    if (E.Effect[EFFECT_POISONED] <= R) {
        Add_Message(G, "You have removed all toxins from your bloodstream.", 5);
        E.Effect[EFFECT_POISONED] = E.Effect_Level[EFFECT_POISONED] = 0;
    } else {
        Add_Message(G, "The toxins in your bloodstream have been reduced, but you are still poisoned.", 1);
        E.Effect[EFFECT_POISONED] -= R;
        E.Effect_Level[EFFECT_POISONED] = std::max(1, E.Effect_Level[EFFECT_POISONED] - D);
    }
}

void Cure_Disease(TInventory_State& G, TEntity& E, int strength) {
    bool cured = false;
    // The upper bound is capped at 11 and cannot fall below 7. Strength 0 reaches only Tapeworms,
    // strength 2 covers flags 7 to 9, and strength 4 or more covers all five.
    for (int b = 7; b <= std::min(11, 7 + std::max(0, strength)); ++b) {
        if (!E.Has_Flag(b)) continue;
        Add_Message(G, std::string(Disease_Name[size_t(b - 7)]) + " has been eliminated from your body.", 5);
        E.Clear_Flag(b);
        G.Seam().Create_FX("Flare Burst", E.Tile, 3);
        cured = true;
    }
    if (cured) G.Seam().Play_Sound("2_pos1");
    // The player's stats are refreshed even when nothing was cured.
    if (Is_Player(G, E)) Update_Stats(G);
}

int Attribute_Check(TInventory_State& G, TEntity& E, int a, int d) {
    // Only the player, an attribute of 1 to 8 and a positive difficulty are checked; anything else
    // returns -1 with no message.
    if (!Is_Player(G, E) || a < 1 || a > 8 || d < 1) return -1;
    static constexpr const char* names[] = {
        "", "Strength", "Dexterity", "Endurance", "Speed", "Intelligence", "Wisdom", "Perception", "Concentration"};
    // Only 25, 50, 75 and 99 have a word; any other difficulty leaves the word blank but is still
    // checked.
    const char* word = d == 25 ? "Easy" : d == 50 ? "Somewhat" : d == 75 ? "Very" : d == 99 ? "Extremely" : "";
    const int base = E.ATTRIBUTE[size_t(a)];
    // The check succeeds when a roll of 1 to d is at most the base (not net) attribute. Base 30 at
    // difficulty 50 wins 30 times in 50 and shows as 60%; a base above d always passes and shows
    // over 100%.
    const bool ok = G.Random.Rand(1, d) <= base;
    Add_Message(G,
                std::string("Attribute Check: ") + names[a] + "  Difficulty: " + word + " (" +
                    std::to_string(100 * base / d) + "%) = " + (ok ? "SUCCESS!" : "FAILED!"),
                ok ? 4 : 2);
    return ok ? 1 : 0;
}
