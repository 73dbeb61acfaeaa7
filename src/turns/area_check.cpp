// The player's look at his own tile and the eight around it after every step
// and passive round: traps under his feet go off, pressure plates and
// proximity fixtures run their scripts, and hidden traps nearby may be spotted.

#include "core/messages.hpp"
#include "core/seam.hpp"
#include "creatures/abilities.hpp"
#include "inventory/inventory_state.hpp"
#include "platform/input.hpp"
#include "turns/turns.hpp"

namespace {

constexpr int TRAP_MARK_DECAL = 166;
constexpr int PRESSURE_PLATE = 14;
constexpr int PROXIMITY_FIXTURE = 13;

void Own_Tile(TInventory_State& G, TTile& tile, const std::shared_ptr<TTInfo>& object) {
    TEntity& P = *G.Player;
    if (object->Trap != 0) {
        tile.Base_Decal = TRAP_MARK_DECAL;
        G.Seam().Spring_Trap(object, P);
        G.Seam().Challenge_Event(1);
    }
    if (tile.Tile_Code == PRESSURE_PLATE && !object->Script.empty())
        G.Seam().Run_Script(object->Script, object->Tile, 0, 1);
}

void Neighbour_Tile(TInventory_State& G, TTile& tile, const std::shared_ptr<TTInfo>& object, int spot, int roll) {
    if (tile.Tile_Code == PROXIMITY_FIXTURE && !object->Script.empty())
        G.Seam().Run_Script(object->Script, object->Tile, 0, 1);
    if (object->Trap == 0 || tile.Has_Flag(TILE_TRAP_FOUND) || spot < roll) return;
    tile.Set_Flag(TILE_TRAP_FOUND);
    if (tile.Obj == 0) tile.Base_Decal = TRAP_MARK_DECAL;
    G.Seam().Deny_Sound();
    Add_Message(G, "[Spot Hidden: SUCCESS!] You have discovered a trap nearby!", 1);
    G.Input.Flush_Keys();
    G.Game_System.ConstWalk = 0;
}

} // namespace

void AreaCheck(TInventory_State& G) {
    if (!G.Player) return;
    const int spot = Ability_Spot(*G.Player);
    // A copy: a script or a trap may move the player or change the map.
    const auto area = G.Player->AreaTile;
    const int own = G.Player->Tile;
    const std::string map = G.Map.Map_File_Name;
    for (size_t i = 0; i < area.size(); ++i) {
        const int t = i == 0 ? own : area[i];
        if (t < 1 || t > 19999) continue;
        TTile* tile = G.Map_Tiles.At(t);
        if (!tile || tile->Tile_Code < 1 || tile->Tile_Code > 18) continue;
        const auto object = TTInfo::Get(G.Object_List, t);
        if (!object) continue;
        const int roll = G.Random.Rand(1, 40);
        if (i == 0)
            Own_Tile(G, *tile, object);
        else
            Neighbour_Tile(G, *tile, object, spot, roll);
        // Stop once the player has died, been moved or left the map.
        if (!G.Player || G.Player->Current_HP < 1 || G.Player->Tile != own || G.Map.Map_File_Name != map) return;
    }
}
