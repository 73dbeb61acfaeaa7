// The player's blow or shot against a map object, and the archery target.

#include "combat/attack.hpp"
#include "combat/combat_rules.hpp"
#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "core/seam.hpp"
#include "platform/clock.hpp"
#include "stats/stats.hpp"

#include <cmath>
#include <string>

namespace {

// Tile_Code values that Bash_Object tests.
constexpr int CODE_ARCHERY_TARGET = 17, CODE_BLAST_ONLY = 23;
constexpr int GUI_TARGET_PRACTICE = 8;
// The mark's random walk starts here, and its end point is passed to Screen_FX on a bullseye.
constexpr int TARGET_X = 864, TARGET_Y = 162; // the centre of the target picture

// The hidden way behind the archery range of the hunters' lodge.
const char* const Lodge_Map = "4948";
// On a bullseye while the map file name equals Lodge_Map, these tiles lose their Barrier and
// Base_Decal.
constexpr int Lodge_Way[] = {8033, 7933, 8034, 8133};

void Score(TInventory_State& G, int target_tile, int r, int x, int y) {
    if (r < 33) {
        Add_Message(G, "BULLSEYE! 10 points!", 5);
        G.Seam().Create_FX("Power", target_tile, 0);
        G.Seam().Screen_FX(20, x, y);
        G.Seam().Play_Sound("2_featsmash");
        if (G.Map.Map_File_Name == Lodge_Map) {
            for (int tile : Lodge_Way)
                if (TTile* t = G.Map_Tiles.At(tile)) {
                    t->Barrier = 0;
                    t->Base_Decal = 0;
                    G.Seam().Create_FX("Colored Mist", tile, 4);
                }
            G.Seam().Play_Sound("sfx_port_up");
        }
        return;
    }
    // Rings by r: below 33 is the bullseye, then up to 54 scores 8, 76 scores 6, 96 scores 4 and
    // 119 scores 2, and 120 or more misses. r = 60 scores 6.
    const char* text = r <= 54    ? "8 points."
                       : r <= 76  ? "6 points."
                       : r <= 96  ? "4 points."
                       : r <= 119 ? "2 points."
                                  : nullptr;
    if (text) {
        Add_Message(G, text, 5);
        G.Seam().Play_Sound("combat_range_miss");
    } else {
        Add_Message(G, "Missed Target.", 2);
        G.Seam().Create_FX("Dirt", target_tile, 0);
    }
}

void Archery(TInventory_State& G, int target_tile) {
    TEntity& P = *G.Player;
    const int skill_no = Weapon_Skill(G);
    if (skill_no != SKILL_WEAPON_BOW && skill_no != SKILL_WEAPON_THROWN) return;
    // The pixel distance is scaled to inches, then split into whole feet and leftover inches: 200
    // pixels gives 265.166 inches, which is 22 feet 1 inch.
    const double d = double(Pixel_Distance(P.Tile, target_tile)) * 1.32583;
    const int feet = int(d / 12);
    // The distance term is 2 per foot beyond 10 feet, -20 at 6 to 10 feet and -40 at 5 or less.
    // The skill term is -3 per point, or +80 untrained. At 22 feet (e = 44) with skill 10 (s =
    // -30), spread is 47 and the chance is 33/47, shown as 70%.
    int e = 2 * feet;
    if (feet <= 10) e = -20;
    if (feet <= 5) e = -40;
    const int skill = P.Net_Skill(skill_no);
    const int s = skill > 0 ? -3 * skill : 80;
    // Real arithmetic: a spread of 0 or less means a sure bullseye.
    const int spread = 33 + e + s;
    double p = spread > 0 ? 33.0 / double(spread) : 1.0;
    if (p < 0 || p > 1) p = 1;
    Add_Message(G,
                "Distance to target: " + std::to_string(feet) + " feet " + std::to_string(int(std::fmod(d, 12.0))) +
                    " inches. Chance of hitting bullseye: " + std::to_string(int(100 * p)) + "%",
                3);
    const int r = G.Random.Rand(1, spread);
    // The mark wanders from the centre until it is r away.
    int x = TARGET_X, y = TARGET_Y;
    // The guard caps the walk; the mark ends at least r from the centre unless the cap is reached.
    for (int guard = 0; guard < 100000 && std::hypot(x - TARGET_X, y - TARGET_Y) < double(r); ++guard) {
        x += G.Random.Rand(-2, 2);
        y += G.Random.Rand(-2, 2);
    }
    Score(G, target_tile, r, x, y);
    G.Game_System.GUI_Mode = Bit_Set(G.Game_System.GUI_Mode, GUI_TARGET_PRACTICE);
    // Any ring hit sets the marker that Update_Actions clears a few ticks later.
    if (r < 120) G.Hit_Marker = {target_tile, G.Clock.Ticks_60()};
}

const char* Bash_Sound(const TTile& t) {
    switch (t.Tile_Code) {
    case 5:
        return "sfx_door_bash";
    case 1:
    case 11:
        return "sfx_barrel_bash";
    case 23:
        return "sfx_ceramic_bash";
    case 2:
        // Code 2 sounds ceramic only when Obj is 75 or 76.
        return t.Obj == 75 || t.Obj == 76 ? "sfx_ceramic_bash" : "SFX_Bash";
    default:
        return "SFX_Bash";
    }
}

} // namespace

void Bash_Object(TInventory_State& G) {
    TEntity& P = *G.Player;
    const int tile = P.Target_Tile;
    const auto object = TTInfo::Get(G.Object_List, tile);
    TTile* t = G.Map_Tiles.At(tile);
    // Without both an object and a tile there is no damage, sound or weapon wear; only the attack
    // mark is cleared.
    if (!object || !t) {
        P.Clear_Flag(PFLAG_ATTACKING_OBJECT);
        return;
    }
    // Rolled before the branch, so the random stream advances for archery too. NET_DAMAGE 15 gives
    // Rand(7, 15).
    const int N = G.Random.Rand(P.NET_DAMAGE / 2, P.NET_DAMAGE);
    if (t->Tile_Code != CODE_ARCHERY_TARGET) {
        const TItem* weapon = Weapon(G);
        G.Seam().Damage_Object(*object, N, weapon ? weapon->Get_Damage_Type() : DAMAGE_BLUDGEON);
        // Bare fists hurt only an unskilled player striking in melee.
        if (!weapon && P.Net_Skill(SKILL_UNARMED_COMBAT) == 0 && P.Action == ACTION_MELEE) {
            Add_Message(G,
                        "You are not skilled in 'Unarmed Combat' and are bashing an object with your bare fists! "
                        "Ouch!",
                        2);
            Trauma(G, P, G.Random.Rand(1, 3), DAMAGE_BLUDGEON, 0, 0);
        }
        G.Seam().Challenge_Event(2);
        if (t->Tile_Code == CODE_BLAST_ONLY)
            Add_Message(G, "This object cannot be opened by smashing it. It can only be cracked opened with a blast...",
                        1);
    } else {
        Archery(G, tile);
    }
    G.Seam().Sound_At(Bash_Sound(*t), tile);
    // Wear applies to archery shots too, whenever the rule is on.
    if (G.Game_System.Rules & RULE_ITEM_WEAR)
        if (TItem* weapon = G.Player_Inventory.Slot(SLOT_WEAPON); weapon && !Is_Blank(*weapon))
            weapon->Wear_Weapon(2, Weapon_Rank(G), G.Random);
    // Striking a tile with code 2 or 5 sets the player's aggression flag.
    if (t->Tile_Code == 2 || t->Tile_Code == 5) P.Set_Flag(PFLAG_AGGRESSION);
    Update_Stats(G);
    // Cleared last, after the stats update.
    P.Clear_Flag(PFLAG_ATTACKING_OBJECT);
}
