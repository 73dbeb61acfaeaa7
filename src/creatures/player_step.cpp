// The player's walking step: refusals, map edges, sliding around obstacles,
// and the arrival with its checks, charting and foraging.

#include "core/messages.hpp"
#include "creatures/creatures_state.hpp"
#include "creatures/entity.hpp"
#include "creatures/movement.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"

#include <string>

namespace {

// Screen states a step puts away: the quick-travel list over the automap and
// the target marker on it.
constexpr int GUI_QUICK_TRAVEL_LIST = 4, GUI_AUTOMAP_MARKER = 8;

int Wrap_Direction(int d) {
    // d ± 1 of a direction 1..8 stays in range: 0 becomes 8 and 9 becomes 1.
    return d < 1 ? d + 8 : (d > 8 ? d - 8 : d);
}

// The player walks into the map's edge: 1 north, 2 east, 3 south, 4 west, 0 none.
int Edge_Of_Step(const TEntity& p, int d) {
    // Edges are tested north, east, south, west in turn, so NE from column 99 of row 0 reports
    // north.
    if (p.Y < 2 && (d == DIR_NW || d == DIR_N || d == DIR_NE)) return 1;
    if (p.X == 99 && (d == DIR_NE || d == DIR_E || d == DIR_SE)) return 2;
    if (p.Y > 197 && (d == DIR_SE || d == DIR_S || d == DIR_SW)) return 3;
    if (p.X == 0 && (d == DIR_SW || d == DIR_W || d == DIR_NW)) return 4;
    return 0;
}

// The tile the player walks off: splashes, leeches in the swamp, rustling bushes.
void Leave_Tile(TCreatures_State& G, TEntity& p, const TTile& here) {
    if (here.Base == 109) {
        G.Seam().Create_FX("Footsplash", p.Tile, 2);
    } else if (here.Base == 110) {
        G.Seam().Create_FX("Footsplash", p.Tile, 1);
        // A roll of 1 on Rand(1, 100) when leaving a 110 tile brings disease 9, unless the player
        // has EFLAG_BLOODBOIL.
        if (G.Random.Rand(1, 100) == 1 && !p.Has_Flag(EFLAG_BLOODBOIL)) {
            Add_Message(G, "You have found Vampire Leeches on your legs after passing through the swamp!", 1);
            G.Seam().Catch_Disease(9);
        }
    } else if (here.Base > 110) {
        G.Seam().Create_FX("Footsplash", p.Tile, 0);
    }
    if (here.Obj == 98 || (here.Obj >= 129 && here.Obj <= 133)) G.Seam().Sound_At("bush_rustle", p.Tile);
}

} // namespace

int TEntity::Player_Step(TCreatures_State& G, int d) {
    TSystem& S = G.Game_System;
    if (d < 1 || d > 8) return 0;
    if (Action != ACTION_IDLE || S.Skip_Turns > 0 || S.ForceAttack != 0) return 0;
    // The refusals above change nothing; AreaTile must be refreshed before target is read.
    UpdateZones();
    TMap_Tiles& tiles = G.Map_Tiles;
    const int target = AreaTile[size_t(d)];
    // A friendly idle creature in the way steps aside; the player waits.
    if (const TTile* t = tiles.At(target); t && target > 0 && t->Has_Flag(TILE_OCCUPIED)) {
        for (const auto& e : G.Entity_List) {
            // Only the first living entity on the tile is looked at, and the step is refused
            // whether that entity steps aside or not.
            if (!e || e->Tile != target || e->Action == ACTION_DEATH) continue;
            if (e->Alignment == 1 && e->Action == ACTION_IDLE && e->Mobility != MOBILITY_STAYS) e->MoveRandom(G);
            break;
        }
        return 0;
    }
    if (G.Seam().Any_Window_Open()) return 0;
    if (Has_Flag(EFLAG_OVERBURDENED)) {
        Add_Message(G, "Your inventory is too heavy...you cannot move!", 1);
        G.Seam().Deny_Sound();
        // Input is flushed and ConstWalk cleared, so nothing queued repeats the refused step.
        G.Input.Flush_Keys();
        G.Input.Flush_Mouse();
        S.ConstWalk = 0;
        return 0;
    }
    // The edge check comes before the floor tests, because UpdateZones has set the neighbours past
    // the border to 0, which would read as a wall.
    if (int edge = Edge_Of_Step(*this, d)) {
        G.Seam().Map_Transition(edge);
        return 0;
    }
    std::array<int, 9> v{};
    for (int i = 1; i <= 8; ++i) {
        int t = AreaTile[size_t(i)];
        const TTile* tile = tiles.At(t);
        // The player tests floors with terrain 0; tile 0, tile 19999 and missing tiles read as 3,
        // a wall.
        v[size_t(i)] = (t == 0 || t == 19999 || !tile) ? 3 : tile->ClearToMove(0);
    }
    if (!Corner_Allows(tiles, AreaTile, DIR_N)) v[DIR_N] = 3;
    if (!Corner_Allows(tiles, AreaTile, DIR_S)) v[DIR_S] = 3;
    // A plate whose trap the player has found asks first; the question covers only the tile in
    // direction d, before any slide.
    if (const TTile* t = tiles.At(target); t && target > 0 && t->Tile_Code == 14 && t->Has_Flag(TILE_TRAP_FOUND)) {
        auto plate = TTInfo::Get(G.Object_List, target);
        if (plate && plate->Trap != 0 && !G.Seam().Confirm_Trap_Step(target)) return 0;
    }
    if (v[size_t(d)] == 3) {
        const TTile* t = tiles.At(target);
        if (t && target > 0 && t->Tile_Code == 6) {
            // Bumping into an exit or a fixture runs its script.
            G.Seam().Run_Script(TTInfo::Get_Script(G.Object_List, target), target, 0, 0);
            // A bump spends a world turn and rechecks the area, but the player stays where he is.
            G.Seam().Clear_Pointer();
            G.Seam().World_Turn(1);
            G.Seam().AreaCheck();
            return 0;
        }
        // Slide around the obstacle; clockwise wins when both sides are free.
        int ccw = Wrap_Direction(d - 1), cw = Wrap_Direction(d + 1);
        // cw is tested after ccw and overwrites it; for d 1, 8 is tried, then 2. With neither side
        // free d is unchanged and the step is refused below.
        if (v[size_t(ccw)] < 3) d = ccw;
        if (v[size_t(cw)] < 3) d = cw;
    }
    // Clearness 0 to 2 is walkable for the player, while most creature choosers stop at 2.
    if (v[size_t(d)] < 3) {
        int to = AreaTile[size_t(d)];
        Travel_Dir = Facing = d;
        ToX = Tile_Column(to);
        ToY = Tile_Row(to);
        tiles[size_t(to)].Set_Flag(TILE_DESTINATION);
        Action = ACTION_WALK;
        ActionLastTurn = ACTION_WALK;
        S.GUI_Mode = Bit_Clear(Bit_Clear(S.GUI_Mode, GUI_QUICK_TRAVEL_LIST), GUI_AUTOMAP_MARKER);
        // Leave_Tile runs while Tile is still the old tile, so splashes and rustling mark the tile
        // left.
        if (const TTile* here = tiles.At(Tile)) Leave_Tile(G, *this, *here);
        return 1;
    }
    // A refused step still turns the player toward d.
    Facing = d;
    Frame = 12;
    return 0;
}

void Player_Walk_Frame(TCreatures_State& G) {
    TEntity& p = *G.Player;
    if (p.Action != ACTION_WALK) return;
    // Walking frames 0..9; feet touch the ground on 2 and 7.
    if (G.Clock.Ticks_60() % 2 == 0) {
        p.Frame = p.Frame >= 9 || p.Frame < 0 ? 0 : p.Frame + 1;
        if (p.Frame == 2 || p.Frame == 7) {
            p.StepSFX = p.StepSFX == 0 ? 1 : 0;
            // The slot is StepSFX plus an offset: 0 outdoors, 4 indoors, 2 on bases below 17 or 20
            // or 28, 7 on bases 33..39, the later tests overriding; StepSFX 1 on base 35 gives
            // slot 8.
            int offset = Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS) ? 0 : 4;
            const TTile* onto = G.Map_Tiles.At(Tile_Index(p.ToX, p.ToY));
            if (onto && (onto->Base < 17 || onto->Base == 20 || onto->Base == 28)) offset = 2;
            if (onto && onto->Base >= 33 && onto->Base <= 39) offset = 7;
            G.Seam().Footstep(p.StepSFX + offset);
        }
    }
    // The view glides the step and brings the player in (render/view_glide.cpp).
    Glide_View(G);
}

const char* Forage_Item_Name(int r, int third) {
    static const char* const Finds[] = {"Yambi Berries",
                                        "Plumpcot",
                                        "Brimstone",
                                        "Mandrake Root",
                                        "Sulfur",
                                        "Spider Silk",
                                        "Noximander Venom",
                                        "Mercury",
                                        "Belladonna",
                                        "Ambergris",
                                        "Raven's Heart",
                                        "Willow Bark",
                                        "Dried Brainstem",
                                        "Dwarvish Mellowleaf",
                                        "Stinkroot",
                                        "Anise",
                                        "Anise",
                                        "Wormleaf",
                                        "Black-spotted Shroom",
                                        "Toadis Pollen",
                                        "Ectoplasm"}; // r = 4..24; a roll of 20 finds a second sprig of Anise
    // Rolls below 4 use third: 1 Bittercup Seeds, 2 Wild Cabbage, anything else Water; r 5 gives
    // Finds[1], Plumpcot, and r 30 gives Auricflax.
    if (r < 4) return third == 1 ? "Bittercup Seeds" : (third == 2 ? "Wild Cabbage" : "Water");
    if (r > 24) return "Auricflax";
    return Finds[r - 4];
}

namespace {

void Forage(TCreatures_State& G, TEntity& p) {
    const int F = p.NET_SKILL[9];
    const TTile* here = G.Map_Tiles.At(p.Tile);
    const int period = 200 - 3 * F;
    // The period shortens by 3 per skill point (F 10 gives 170); the period <= 0 test keeps the
    // modulo below from dividing by zero.
    if (F <= 0 || !here || here->Base >= 24 || period <= 0) return;
    if (G.Game_System.TGTurns % period != 1) return;
    // The seed hook runs before both rolls, so under its rule the find follows from the tile.
    G.Seam().Tile_Seed(p.Tile);
    int r = G.Random.Rand(1, F);
    int third = r < 4 ? G.Random.Rand(1, 3) : 0;
    std::string name = Forage_Item_Name(r, third);
    if (name == "Water") {
        Add_Message(G, "While foraging, you found fresh water!", 4);
        G.Seam().Run_Script("eat 0 160", p.Tile, 0, 0);
        G.Seam().Sound_At("2_swallow", p.Tile);
        return;
    }
    // r below 6 reads as edible: 4 and 5 give berries or Plumpcot, and 1 to 3 give seeds or
    // cabbage, since water has returned above.
    Add_Message(G, r < 6 ? "While foraging, you found something edible." : "While foraging, you found a reagent.", 4);
    G.Seam().Run_Script("give_item (" + name + ")", p.Tile, 0, 0);
}

} // namespace

void Player_Arrival(TCreatures_State& G, int new_tile) {
    TEntity& p = *G.Player;
    // The old tile's bit is cleared before Set_Tile changes p.Tile; in the other order the new
    // tile would lose it.
    if (TTile* old = G.Map_Tiles.At(p.Tile)) old->Clear_Flag(TILE_OCCUPIED);
    p.Ent_Slide_X = p.Ent_Slide_Y = 0.0f;
    p.Travel_Dir = 0;
    p.ToX = p.ToY = 0;
    p.Set_Tile(new_tile);
    // AreaTile is refreshed for the new tile before the checks below.
    p.UpdateZones();
    TTile* now = G.Map_Tiles.At(p.Tile);
    if (now) {
        now->Set_Flag(TILE_OCCUPIED);
        // Clearing TILE_DESTINATION releases the reservation Player_Step set.
        now->Clear_Flag(TILE_DESTINATION);
    }
    p.Action = ACTION_IDLE;
    G.Seam().AreaCheck();
    if (p.SKILL[10] > 0 || p.NET_SKILL[10] > 0) G.Seam().Check_Hide_In_Shadows();
    if (now && now->Base_Decal == 166) G.Seam().Sound_At("SFX_Disarm_Fail", p.Tile);
    Splash_Under_Player(G, p.Tile);
    if (p.NET_SKILL[7] > 0) G.Seam().Chart_Area(0);
    Forage(G, p);
    // End_Round runs on every arrival, after foraging, even when Forage returns early.
    G.Seam().End_Round();
}
