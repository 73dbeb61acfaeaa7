// Keywords that put things on the ground: bags of gold, of a named item or of
// random loot, and creatures.

#include "creatures/create_entity.hpp"
#include "scripts/script_run.hpp"
#include "world/map_object.hpp"
#include "world/tiles.hpp"

namespace {

constexpr int BAG_PICTURE = 25;
constexpr int CODE_DROPPED_ITEM = 1, CODE_DROPPED_LOOT = 4;

// Where a script puts something down: the nearest free tile around its own
// tile, or around the player when the script belongs to no tile; 0 when the
// start lies outside the map.
int Drop_Tile(TScript_Run& run, int start) {
    if (start == 0) start = run.G.Player->Tile;
    if (!run.At(start)) return 0;
    return Find_Free_Tile(run.G.Map_Tiles, start);
}

void Announce_Drop(TScript_Run& run, int t) {
    run.Message("Something has been dropped!", 3);
    run.G.Seam().Create_FX("Flare", t, 4);
    run.G.Seam().Create_FX("Becon", t, 0);
    run.G.Seam().Sound_At("sfx_loot", t);
}

int Gold_Icon(int n) {
    return n > 99 ? 45 : n > 19 ? 44 : 43;
}

bool Drop_Gold(TScript_Run& run) {
    const int n = run.Number(0);
    const int t = Drop_Tile(run, run.Tile);
    auto bag = t ? Place_Bag(run.G, t, "a dropped item.", CODE_DROPPED_ITEM) : nullptr;
    if (!bag) return false;
    TItem& gold = bag->Item[0];
    gold.Item_Category = IC_GOLD;
    gold.Description = std::to_string(n) + " Gold Pieces";
    gold.Value = n;
    gold.Icon = Gold_Icon(n);
    Announce_Drop(run, t);
    return true;
}

// The chance is the next token; a name that ends the script always drops.
bool Drop_Item(TScript_Run& run) {
    if (run.Tile == 0) run.Message("NO REF TILE!!", 2);
    const int chance = run.Args_Written < 2 ? 101 : run.Number(1);
    if (run.G.Random.Rand(1, 100) > chance) return true;
    const int t = Drop_Tile(run, run.Tile);
    auto bag = t ? Place_Bag(run.G, t, "a dropped item.", CODE_DROPPED_ITEM) : nullptr;
    if (!bag) {
        run.Message("CRITICAL ERROR ... NO FREE SPOT FOUND TO DROP ITEM ... PLEASE RELOAD LAST SAVE.", 2);
        return false;
    }
    bag->Item[0].Description = run.Text(0);
    Announce_Drop(run, t);
    return true;
}

bool Drop_Loot(TScript_Run& run) {
    if (run.G.Random.Rand(1, 10) > 6) return false;
    const int t = Drop_Tile(run, run.Tile);
    auto bag = t ? Place_Bag(run.G, t, "dropped loot.", CODE_DROPPED_LOOT) : nullptr;
    if (!bag) return false;
    bag->Value = run.Number(0);
    bag->Item[0].Description = "RANDOM";
    Announce_Drop(run, t);
    return true;
}

bool Drop_Ent(TScript_Run& run) {
    const int kind = run.Number(0);
    if (kind < CREATURE_KIND_MIN || kind > CREATURE_KIND_MAX) return true;
    const int t = Drop_Tile(run, run.Tile_Or_Own(1));
    if (t == 0) return false;
    auto creature = Create_Entity(run.G, kind, t);
    if (!creature) return true;
    run.G.Entity_List.push_back(creature);
    run.G.Seam().Create_FX("Flare", t, 1);
    return true;
}

constexpr TKeyword Table[] = {
    {"drop_gold", 1, Drop_Gold},
    {"drop_item", 2, Drop_Item},
    {"drop_loot", 1, Drop_Loot},
    {"drop_ent", 2, Drop_Ent},
};

} // namespace

std::span<const TKeyword> Keywords_Drops() {
    return Table;
}

// The bag's content lies in its first slot, the one a container turns from a
// name into a real item when it is first opened.
std::shared_ptr<TTInfo> Place_Bag(TQuests_State& G, int t, const std::string& description, int tile_code) {
    TTile* tile = G.Map_Tiles.At(t);
    if (!tile) return nullptr;
    auto bag = std::make_shared<TTInfo>();
    bag->Tile = t;
    bag->Description = description;
    bag->XT_FLAG = 1;
    G.Object_List.push_back(bag);
    tile->Obj = BAG_PICTURE;
    tile->Tile_Code = tile_code;
    return bag;
}

void Drop_Overflow_Bag(TQuests_State& G, const std::string& name) {
    const int start = G.Player->Tile;
    if (!G.Map_Tiles.At(start)) return;
    const int t = Find_Free_Tile(G.Map_Tiles, start);
    if (auto bag = Place_Bag(G, t, "a dropped item.", CODE_DROPPED_ITEM)) {
        bag->Item[0].Description = name;
        G.Seam().Create_FX("Flare", t, 4);
    }
}
