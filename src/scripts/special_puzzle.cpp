// The built-in puzzle checks of "cond_special": fixed tiles of particular
// maps, items by name and quest entries. A check of 0 ends the calling
// script, so the checks that act on the map (2, 3, 4 and 6) always end it.
// A puzzle whose map object is missing does nothing.

#include "core/messages.hpp"
#include "scripts/script_run.hpp"
#include "stats/stats.hpp"
#include "world/map_object.hpp"
#include "world/tiles.hpp"

#include <cmath>

namespace {

int& Quest(TQuests_State& G, int q) {
    return G.Game_System.Quest[size_t(q)];
}

bool Holds(const TTInfo& object, const std::string& name) {
    for (const TItem& item : object.Item)
        if (item.Description == name) return true;
    return false;
}

TTile* Tile(TQuests_State& G, int t) {
    return G.Map_Tiles.At(t);
}

// The Sigil of Fire worn on a ring finger in the afternoon and evening.
int Sigil_At_Dusk(TQuests_State& G) {
    Quest(G, 150) = 0;
    const TInventory& inv = G.Player_Inventory;
    const bool worn = inv.Item[SLOT_RING_LEFT].Description == "Sigil of Fire" ||
                      inv.Item[SLOT_RING_RIGHT].Description == "Sigil of Fire";
    const int cycle = G.Game_System.Cycle;
    if (!worn || cycle <= 800 || cycle >= 1320) return 0;
    Quest(G, 150) = 1;
    return 1;
}

// Five pounds in the chest on the pressure plate open the secret door.
int Weighted_Chest(TQuests_State& G) {
    auto chest = TTInfo::Get(G.Object_List, 3106);
    if (!chest) return 0;
    double weight = 0;
    for (const TItem& item : chest->Item) weight += item.Quantity > 1 ? item.Weight * item.Quantity : item.Weight;
    if (std::floor(weight * 10.0 + 0.5) != 50.0) return 0;
    Add_Message(G,
                "As soon as 5 pounds of weight has been added to the chest, the pressure plate sinks into the floor "
                "and a secret door opens.",
                5);
    Tile(G, 3206)->Base_Decal = 0;
    Tile(G, 3207)->Base_Decal = 0;
    Tile(G, 3106)->Base_Decal = 39;
    Tile(G, 2906)->Obj = 0;
    Tile(G, 2906)->Barrier = 0;
    G.Seam().Create_FX("Flare", 2906, 1);
    G.Seam().Sound_At("2_gate", 2906);
    Gain_Experience(G, *G.Player, 300);
    chest->Script.clear();
    return 0;
}

int Ten_Pearls(TQuests_State& G) {
    Quest(G, 143) = 0;
    int pearls = 0;
    for (int k = SCRIPT_SLOT_FIRST; k <= SCRIPT_SLOT_LAST; ++k) {
        const TItem& item = G.Player_Inventory.Item[size_t(k)];
        if (item.Description == "Pearl") pearls += std::max(item.Quantity, 1);
    }
    if (pearls >= 10) Quest(G, 143) = 1;
    return 0;
}

struct TClam {
    int Tile;
    const char* Gem;
    int Sparkle;
};
constexpr TClam Clams[] = {{5777, "Large Ruby", 1}, {5578, "Large Emerald", 2}, {5379, "Large Diamond", 4}};

// A clam that holds its gem closes; when all three are closed the gate opens.
int Three_Clams(TQuests_State& G) {
    if (Quest(G, 132) == 1) return 0;
    int done = 0;
    for (const TClam& clam : Clams) {
        TTile* tile = Tile(G, clam.Tile);
        if (tile->Tile_Code != 1) {
            ++done;
            continue;
        }
        auto object = TTInfo::Get(G.Object_List, clam.Tile);
        if (!object || !Holds(*object, clam.Gem)) continue;
        tile->Obj = 139;
        tile->Tile_Code = 10;
        G.Seam().Play_Sound("clam_close");
        G.Seam().Create_FX("Trap Blast", clam.Tile, 0);
        G.Seam().Close_Window(TWindow::Container);
        ++done;
    }
    if (done < 3) return 0;
    Quest(G, 132) = 1;
    for (int t : {5182, 5283}) Tile(G, t)->Obj = Tile(G, t)->Base_Decal = Tile(G, t)->Barrier = 0;
    G.Seam().Sound_At("2_gate", 5182);
    G.Seam().Play_Sound("2_pos1");
    for (const TClam& clam : Clams) G.Seam().Create_FX("Sparkles", clam.Tile, clam.Sparkle);
    G.Seam().Create_FX("Flare", 5182, 3);
    Gain_Experience(G, *G.Player, 500);
    Add_Message(G, "After the last gemstone was placed in the clam, the nearby metal gate slides open!", 5);
    return 0;
}

int Crux_Of_Terra(TQuests_State& G) {
    if (Quest(G, 141) == 1) return 0;
    return G.Player_Inventory.Locate_Item("Crux of Terra") != 0 && Quest(G, 7) != 0 ? 1 : 0;
}

// A crystal in the holder raises the portcullis; without it the portcullis falls.
int Crystal_Holder(TQuests_State& G) {
    auto holder = TTInfo::Get(G.Object_List, 15241);
    if (!holder) return 0;
    Run_Script(G, Holds(*holder, "Cheap Glass Crystal") ? "open_port 13256" : "close_port 13256", 0, 0, 0);
    return 0;
}

} // namespace

int Special_Puzzle(TQuests_State& G, int n) {
    if (G.Map_Tiles.size() < size_t(MAP_TILE_COUNT)) return 0;
    switch (n) {
    case 1:
        return Sigil_At_Dusk(G);
    case 2:
        return Weighted_Chest(G);
    case 3:
        return Ten_Pearls(G);
    case 4:
        return Three_Clams(G);
    case 5:
        return Crux_Of_Terra(G);
    case 6:
        return Crystal_Holder(G);
    case 7:
        return G.Player->Current_HP >= 1 ? 1 : 0;
    default:
        return 0;
    }
}
