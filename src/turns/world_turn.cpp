/*
 * Runs the per-turn upkeep of the player and the map in a fixed order over one shared
 * TInventory_State. The clock goes first, so every later modulo test on TGTurns sees the new
 * count. The later steps burn down fires, advance weather, effects and feats, restore health and
 * mana, and burn the light sources. They also hurt the player for the ground, food, water and
 * cold, and tick the quest countdowns, several of them handing work to the seam.
 */
#include "turns/world_turn.hpp"

#include "combat/combat_rules.hpp"
#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "core/seam.hpp"
#include "creatures/feats.hpp"
#include "inventory/belongings.hpp"
#include "inventory/inventory_state.hpp"
#include "items/damage_types.hpp"
#include "stats/stats.hpp"
#include "world/map_colour.hpp"

#include <algorithm>

// The world's upkeep: only the clock moves by n turns; every later step acts
// once a call, as for one turn, and tests its every-k-th-turn rules against
// the new turn count. A long wait therefore burns one turn of torch and of
// hunger.

namespace {

constexpr int PFLAG_STARVING = 4, PFLAG_DEHYDRATED = 5, PFLAG_CURSED = 6, PFLAG_TAPEWORMS = 7,
              PFLAG_DEADMANS_THIRST = 8;
constexpr int LIGHT_LANTERN_BIT = 4, TILE_LIGHT_FIRE = 1;
constexpr int TORCH_TURNS = 300;
constexpr int RULE_HUNGER = 1;

// Base codes 16 to 72 keep the weather off, so a torch there cannot blow out.
bool Sheltered(int base) {
    return base >= 16 && base <= 72;
}

// 1. The clock.
void Clock(TSystem& S, int n) {
    // Cycle is the minute of the day, 0 to 1439, and DayPhase its integer quarter: cycle 725 gives
    // 181.
    S.TGTurns += n;
    S.Cycle = S.TGTurns % 1440;
    if (S.Cycle == 0) S.TGDays += 1;
    S.DayPhase = float(S.Cycle / 4);
}

// 2. Fires burn down and harm the object on their tile.
void Fires(TInventory_State& G) {
    if (G.Fire_List.empty()) return;
    // Every fire loses one unit of duration per call, even when its tile or object is missing. The
    // damage it deals depends only on the tile code.
    for (TFire_Tile& f : G.Fire_List) {
        f.Duration -= 1;
        const TTile* tile = G.Map_Tiles.At(f.Tile);
        const auto object = TTInfo::Get(G.Object_List, f.Tile);
        if (!tile || !object) continue;
        switch (tile->Tile_Code) {
        case 1:
        case 2:
        case 5:
        case 11:
        case 15:
        case 18:
            G.Seam().Damage_Object(*object, G.Random.Rand(6, 10), DAMAGE_FIRE);
            break;
        case 24:
            G.Seam().Damage_Object(*object, 1, DAMAGE_FIRE);
            break;
        default:
            break;
        }
    }
    // Each expired fire (duration 0 or less) has its tile's fire light bit and burning flag
    // cleared inside the predicate, just before it is erased.
    auto out = std::remove_if(G.Fire_List.begin(), G.Fire_List.end(), [&G](const TFire_Tile& f) {
        if (f.Duration > 0) return false;
        if (TTile* t = G.Map_Tiles.At(f.Tile)) {
            t->Light = Bit_Clear(t->Light, TILE_LIGHT_FIRE);
            t->Clear_Flag(TILE_BURNING);
        }
        return true;
    });
    G.Fire_List.erase(out, G.Fire_List.end());
}

// 5. Hit points and mana come back, unless the hero is cursed.
void Regeneration(TInventory_State& G) {
    TEntity& P = *G.Player;
    if (P.Has_Flag(PFLAG_CURSED)) return;
    // H and M are the turn intervals between gains: attribute 3 at 10 and skill 12 at 5 give H =
    // 35, a heal on every 35th turn.
    int H = 50 - P.NET_ATT[3] - P.NET_SKILL[12];
    int M = int((35 - (P.NET_ATT[7] + P.NET_SKILL[13])) * 0.8);
    // The mana gain is chosen from M before scaling and clamping. Attribute 7 plus skill 13 at 60
    // gives (35 - 60) * 0.8 = -20, a gain of 4; after the clamp M is 1, so 4 mana come back every
    // turn up to MAX_MP.
    const int gain = M < -20 ? 5 : M < -15 ? 4 : M < -10 ? 3 : M < -5 ? 2 : 1;
    if (P.Axiom == 2) {
        // Under axiom 2 the intervals shrink outdoors and grow indoors.
        const double f = Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS) ? 0.6 : 1.5;
        H = int(H * f), M = int(M * f);
    }
    // The floor of 1 keeps the modulo tests defined when high stats drive the intervals to zero or
    // below.
    H = std::max(H, 1), M = std::max(M, 1);
    const int now = G.Game_System.TGTurns;
    if (now % H == 0 && P.Current_HP < P.MAX_HP) Heal(G, P, 1, 1);
    if (now % M == 0 && P.Current_MP < P.MAX_MP) P.Current_MP = std::min(P.Current_MP + gain, P.MAX_MP);
}

// 6. The lit torch burns down, and may blow out in the rain or snow.
void Torch(TInventory_State& G) {
    TEntity& P = *G.Player;
    if (!Bit_Test(P.Light, LIGHT_TORCH)) return;
    TInventory& inv = G.Player_Inventory;
    // Torch_Time counts lit turns; the 300th uses up one torch and restarts the count.
    if (++inv.Torch_Time == TORCH_TURNS) {
        Add_Message(G, "You have used up a torch.", 1);
        inv.Torches -= 1;
        inv.Torch_Time = 0;
        Update_Stats(G);
        G.Seam().TorchOff();
    }
    const TWeather& W = G.Weather;
    const TTile* here = G.Map_Tiles.At(P.Tile);
    if (!W.IsElementsActive || !here || Sheltered(here->Base) || !Bit_Test(P.Light, LIGHT_TORCH)) return;
    static const int Odds[] = {0, 50, 20, 70, 30};
    // Weather events 1 to 4 blow the torch out only when Rand(1, N) gives 1, with N being 50, 20,
    // 70 or 30 in turn; other event types leave it lit.
    if (W.EventType < 1 || W.EventType > 4 || G.Random.Rand(1, Odds[W.EventType]) != 1) return;
    G.Seam().TorchOff();
    Add_Message(G, "Your torch has blown out!", 6);
}

// 7. The lantern burns oil, lit or not.
void Lantern(TInventory_State& G) {
    TItem& lamp = G.Player_Inventory.Item[SLOT_SHIELD];
    if (lamp.Description != "Lantern") return;
    lamp.CondCurrent -= 1;
    // The message fires only on the step from 1 to 0. A dry lantern drops to -1 on the next turn
    // and is put back to 0, so it stays silent.
    if (lamp.CondCurrent == 0) {
        Add_Message(G, "Your lantern has run out of oil.", 1);
        G.Seam().Play_Sound("SFX_TorchOff");
        G.Player->Light = Bit_Clear(G.Player->Light, LIGHT_LANTERN_BIT);
        Update_Stats(G);
        G.Seam().Update_Player_Overlays();
    }
    if (lamp.CondCurrent == -1) lamp.CondCurrent = 0;
}

// 8. Burning floors, lava and live floors hurt.
void Dangerous_Ground(TInventory_State& G) {
    TEntity& P = *G.Player;
    const TTile* here = G.Map_Tiles.At(P.Tile);
    if (!here) return;
    if (here->Has_Flag(TILE_BURNING)) Trauma(G, P, G.Random.Rand(4, 6), DAMAGE_FIRE, 0, 0);
    if (here->Base == 109) {
        G.Seam().Sound_At("lava_step", P.Tile);
        G.Seam().Create_FX("Floor Steam", P.Tile, 0);
        Trauma(G, P, G.Random.Rand(15, 20), DAMAGE_FIRE, 0, 0);
        Wear_Armor(G, SLOT_BOOTS, DAMAGE_FIRE, G.Random.Rand(30, 50));
        Wear_Armor(G, SLOT_LEGS, DAMAGE_FIRE, G.Random.Rand(10, 20));
    }
    if (const TTile* now = G.Map_Tiles.At(P.Tile); now && now->Tile_Code == 19)
        Trauma(G, P, G.Random.Rand(21, 30), DAMAGE_ELECTRIC, 0, 0);
}

// 12. Food and water run low (with the hunger rule).
void Need(TInventory_State& G, int& value, int every, int flag, int drain_flag, const char* low, const char* out) {
    TEntity& P = *G.Player;
    if (G.Game_System.TGTurns % every != 0) return;
    // The drain is 1, or 4 under the drain flag. The messages need an exact 75 or 0, so a drain of
    // 4 from 77 reaches 73 without the low message.
    value -= 1 + (P.Has_Flag(drain_flag) ? 3 : 0);
    if (value == 75) Add_Message(G, low, 6);
    if (value == 0) Add_Message(G, out, 6);
    // The status flag follows the sign and is refreshed only on the turns that drain.
    if (value < 0)
        P.Set_Flag(flag);
    else
        P.Clear_Flag(flag);
}

void Hunger_And_Thirst(TInventory_State& G) {
    if (!Bit_Test(G.Game_System.Rules, RULE_HUNGER)) return;
    TEntity& P = *G.Player;
    Need(G, P.Hunger, 4, PFLAG_STARVING, PFLAG_TAPEWORMS, "You are hungry!", "You are starving!");
    Need(G, P.Thirst, 3, PFLAG_DEHYDRATED, PFLAG_DEADMANS_THIRST, "You are thirsty!", "You are critically dehydrated!");
    if (G.Game_System.TGTurns % 20 != 0) return;
    // Every 20th turn a need below zero hurts by its depth: hunger at -45 deals 45 / 20 + 1 = 3.
    if (P.Has_Flag(PFLAG_STARVING)) Trauma(G, P, std::abs(P.Hunger) / 20 + 1, DAMAGE_HUNGER, 0, 0);
    if (P.Has_Flag(PFLAG_DEHYDRATED) && P.Current_HP > 0)
        Trauma(G, P, std::abs(P.Thirst) / 20 + 1, DAMAGE_DEHYDRATE, 0, 0);
}

// 13. A winter storm chills a hero out on open snow.
void Freezing(TInventory_State& G) {
    const TWeather& W = G.Weather;
    if (W.EventType != WEATHER_WINTER_STORM || W.IsElementsActive != 1) return;
    const TTile* here = G.Map_Tiles.At(G.Player->Tile);
    if (here && here->Base >= 81 && here->Base <= 84 && G.Game_System.TGTurns % 5 == 1)
        Trauma(G, *G.Player, G.Random.Rand(2, 4), DAMAGE_FREEZE, 0, 0);
}

// 14. The scripted countdowns of the quest table.
void Timers(TInventory_State& G) {
    auto& quest = G.Game_System.Quest;
    for (int q = 280; q <= 284; ++q) {
        int& left = quest[size_t(q)];
        if (left <= 0) continue;
        // Quest entries 280 to 284 count down once per call. Reaching 0 fires the map event
        // numbered by that entry's index, and entries at 0 or below stay idle.
        if (--left == 0) G.Seam().Map_Event(q);
    }
}

} // namespace

void World_Turn(TInventory_State& G, int n) {
    // n below 1 is treated as 1, so the clock always moves.
    if (n < 1) n = 1;
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    Clock(S, n);
    Fires(G);
    Weather_Turn(G);
    Count_Down_Effects(G, S.TGTurns);
    Regeneration(G);
    Torch(G);
    Lantern(G);
    Dangerous_Ground(G);
    P.Clear_Flag(PFLAG_AGGRESSION);
    Count_Down_Feats(P, 1);
    Update_Map_Color(G);
    Hunger_And_Thirst(G);
    Freezing(G);
    Timers(G);
}
