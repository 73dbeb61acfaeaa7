// The map script language: any text is resolved, read and run on a headless
// game whose files lie nowhere (a script reads no file it may not and writes
// none). Input: a context byte (the script's tile: none, the player's, a
// map object's; the inventory slot; interactive), then the script text.

#include "headless_game.hpp"
#include "world/map_object.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int Player_Tile = 10050, Object_Tile = 10052;

void Furnish(TQuests_State& G) {
    G.Player->Set_Tile(Player_Tile);
    G.Player->UpdateZones();
    G.Player->MAX_HP = G.Player->Current_HP = 30;
    auto chest = std::make_shared<TTInfo>();
    chest->Tile = Object_Tile;
    chest->Script = "msg (a chest)";
    chest->Item[0].Description = "Cheap Glass Crystal";
    G.Object_List.push_back(chest);
    G.Map_Tiles[Object_Tile].Tile_Code = 2;
    auto wolf = std::make_shared<TEntity>();
    wolf->ID = 5;
    wolf->Name = "wolf";
    wolf->MAX_HP = wolf->Current_HP = 10;
    wolf->Script = "quest_step 7 ; npc_die 5";
    wolf->Set_Tile(Player_Tile + 200);
    G.Entity_List.push_back(wolf);
    TItem& skin = G.Player_Inventory.Item[3];
    skin.Description = "Water Skin";
    skin.Item_Category = 24;
    skin.CondMax = skin.CondCurrent = 2;
    skin.Script = "drink ; remove";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    TFuzz_Game game;
    TQuests_State& G = game.G;
    Furnish(G);
    const int tiles[] = {0, Player_Tile, Object_Tile};
    const int tile = tiles[data[0] % 3];
    const int slot = (data[0] >> 2) % 5 == 0 ? 3 : 0;
    const int interactive = data[0] >> 7;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        Run_Script(G, text, tile, slot, interactive);
    } catch (const TGame_Exit&) {
        // A creature table that cannot be read ends the game, as it should.
    }
    return 0;
}
