/*
 * Carries out a creature's special ability, chosen by its Ability code in Use_Special_Ability.
 * Each ability plays its effects and returns true, which spends the creature's turn. Sonic_Blast
 * and Death_Gaze can instead return false when the target is out of their range, or already
 * stunned for the blast, and the creature then acts as usual. Saves roll 1 to 100 against the
 * target's NET_MAG_RESIST, and a roll above it fails. Sounds, effects and scripts all go through
 * the seam.
 */
#include "turns/creature_abilities.hpp"

#include "combat/actions.hpp"
#include "combat/combat_rules.hpp"
#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "core/seam.hpp"

#include <string>

namespace {

// Battlecry clears objects at these fixed tile numbers only, wherever the creature stands.
constexpr int BATTLECRY_TILES[] = {7053, 7153, 6651, 6751, 7846, 7746, 7647, 8551, 8651, 8750};
constexpr int AXIOM_TURNED_TO_STONE = 6;

bool Sonic_Blast(TInventory_State& G, TEntity& c, TEntity& t) {
    // Beyond 340 pixels, or against a target already stunned, nothing happens and false is
    // returned, so the turn is not spent.
    if (c.Target_Range > 340 || t.Effect[EFFECT_STUNNED] > 0) return false;
    G.Seam().Sound_At("phoenix_blast", c.Tile);
    G.Seam().Create_FX("Sonic", c.Tile, 0);
    if (G.Random.Rand(1, 100) > t.NET_MAG_RESIST) {
        Add_Message(G, "[Save vs. Magick: FAIL] " + t.Name + " has been stunned by a " + c.Name + " sonic blast!", 1);
        // As the spell of that name: one to three turns and a bit.
        const int turns = 1 + G.Random.Rand(1, 3);
        Apply_Effect(G, t, EFFECT_STUNNED, 0, turns);
        if (!Is_Player(G, t)) t.Action = ACTION_STUNNED;
        G.Seam().Create_FX("Stunned", t.Tile, 0);
    } else {
        Add_Message(G, "[Save vs. Magick: SUCCESS] " + t.Name + " has avoided being stunned.", 4);
    }
    return true;
}

void Screech(TInventory_State& G, TEntity& c, TEntity& t) {
    G.Seam().Sound_At("harpy_yell", c.Tile);
    G.Seam().Create_FX("Sonic", c.Tile, 0);
    // Unlike the sonic blast, the screech has no range check and always spends the turn.
    if (G.Random.Rand(1, 100) > t.NET_MAG_RESIST) {
        Add_Message(G, "[Save vs. Magick: FAIL] " + t.Name + " has been blasted by a Phoenix screech!", 1);
        Trauma(G, t, G.Random.Rand(10, 20), DAMAGE_SLASH, 0, 0);
    } else {
        G.Seam().Create_FX("Compress", t.Tile, 0);
        Add_Message(G, "[Save vs. Magick: SUCCESS] " + t.Name + " has avoided injury from the screech of the Phoenix.",
                    4);
    }
}

void Battlecry(TInventory_State& G, TEntity& c) {
    G.Seam().Create_FX("Trapkill", c.Tile, 0);
    G.Seam().Sound_At("bullfrog_battlecry", c.Tile);
    Add_Message(G, c.Name + " has issued a powerful and fearsom battlecry!", 1);
    // A listed tile is skipped unless its code holds an object. Otherwise every object on that
    // tile leaves the list, and the tile's object, code and barrier are zeroed.
    for (int tile : BATTLECRY_TILES) {
        TTile* at = G.Map_Tiles.At(tile);
        if (!at || !Tile_Code_Has_Object(at->Tile_Code)) continue;
        auto& list = G.Object_List;
        list.erase(std::remove_if(list.begin(), list.end(), [tile](const auto& o) { return o && o->Tile == tile; }),
                   list.end());
        at->Obj = 0;
        at->Tile_Code = 0;
        at->Barrier = 0;
        G.Seam().Create_FX("Colored Smoke", tile, 4);
    }
    // The player takes 5 to 8 bludgeoning damage whatever the distance and whoever the creature
    // was hunting.
    Trauma(G, *G.Player, G.Random.Rand(5, 8), DAMAGE_BLUDGEON, 0, 0);
}

void Gaze_Effects(TInventory_State& G, TEntity& c, TEntity& t) {
    G.Seam().Create_FX("Trapkill", c.Tile, 0);
    G.Seam().Sound_At("death_gaze", c.Tile);
    G.Seam().Sound_At("death_gaze2", c.Tile);
    G.Seam().Create_FX("Sparkles", t.Tile, 0);
    G.Seam().Create_FX("MagSparks", t.Tile, 0);
}

bool Death_Gaze(TInventory_State& G, TEntity& c, TEntity& t) {
    // The gaze reaches 200 pixels. Farther out it returns false and the creature acts normally.
    if (c.Target_Range > 200) return false;
    Gaze_Effects(G, c, t);
    Add_Message(G, c.Name + " gazes!", 1);
    // A creature that is not the player gets no save and takes 500 magick damage.
    if (!Is_Player(G, t)) {
        Add_Message(G, t.Name + " has been stuck with a deathly gaze!", 2);
        Trauma(G, t, 500, DAMAGE_MAGICK, 0, 0);
        return true;
    }
    if (G.Random.Rand(1, 100) > t.NET_MAG_RESIST) {
        Add_Message(G, "[Save vs Magick FAILED!] ", 2);
        Add_Message(G, "You have been turned to stone!", 2);
        Trauma(G, t, 500, DAMAGE_PETRIFY, 0, 0);
        // The cause of death for the death screen, only when it is one.
        if (t.Current_HP < 1) t.Axiom = AXIOM_TURNED_TO_STONE;
    } else {
        Add_Message(G, "[Save vs Magick SUCCESS!]", 1);
    }
    return true;
}

void Summon(TInventory_State& G, TEntity& c, TEntity& t) {
    Add_Message(G, c.Name + " has summoned a skeleton!", 1);
    Gaze_Effects(G, c, t);
    // A result of 0 or less means no free tile, so no skeleton is dropped, though the message and
    // effects have already played.
    const int tile = Find_Free_Tile(G.Map_Tiles, c.Tile);
    if (tile > 0) G.Seam().Run_Script("drop_ent 18 " + std::to_string(tile), c.Tile, 0, 0);
}

} // namespace

bool Use_Special_Ability(TInventory_State& G, TEntity& c, TEntity& t) {
    // Codes 16, 17 and 23 only start the ranged attack action. Any code not listed returns false.
    switch (c.Ability) {
    case 16:
    case 17:
    case 23:
        SetAction(G, c, ACTION_RANGED);
        return true;
    case 25:
        return Sonic_Blast(G, c, t);
    case 26:
        Screech(G, c, t);
        return true;
    case 27:
        Battlecry(G, c);
        return true;
    case 28:
        return Death_Gaze(G, c, t);
    case 29:
        Summon(G, c, t);
        return true;
    default:
        return false;
    }
}
