// Keywords that act on the creatures of the map by kind or by name.

#include "combat/trauma.hpp"
#include "scripts/script_run.hpp"
#include "world/tiles.hpp"

#include <algorithm>

namespace {

// The creatures of the map as the keyword starts: a death or a conversation
// may change the list while the keyword walks it.
std::vector<std::shared_ptr<TEntity>> Creatures(TScript_Run& run) {
    std::vector<std::shared_ptr<TEntity>> list;
    for (const auto& e : run.G.Entity_List)
        if (e && e != run.G.Player) list.push_back(e);
    return list;
}

bool Npc_Die(TScript_Run& run) {
    const int kind = run.Number(0);
    for (const auto& e : Creatures(run))
        if (e->ID == kind && e->Current_HP > 0) Trauma(run.G, *e, e->Current_HP, 0, 0, 0);
    return true;
}

bool Npc_Alignment(TScript_Run& run) {
    const int a = run.Number(1);
    for (const auto& e : Creatures(run)) {
        if (std::to_string(e->ID) != run.Text(0)) continue;
        e->Alignment = a;
        if (e->Mobility == MOBILITY_STAYS && a == 0) e->Mobility = MOBILITY_WALKS;
    }
    return true;
}

bool Remove_Npc(TScript_Run& run) {
    const int kind = run.Number(0);
    auto& list = run.G.Entity_List;
    for (const auto& e : list)
        if (e && e != run.G.Player && e->ID == kind)
            if (TTile* tile = run.At(e->Tile)) tile->Clear_Flag(TILE_OCCUPIED);
    std::erase_if(list, [&](const auto& e) { return e && e != run.G.Player && e->ID == kind; });
    return true;
}

bool Npc_Interact(TScript_Run& run) {
    for (const auto& e : Creatures(run))
        if (e->Name == run.Text(0)) run.G.Seam().Start_Conversation(*e);
    return true;
}

constexpr TKeyword Table[] = {
    {"npc_die", 1, Npc_Die},
    {"npc_alignment", 2, Npc_Alignment},
    {"remove_npc", 1, Remove_Npc},
    {"npc_interact", 1, Npc_Interact},
};

} // namespace

std::span<const TKeyword> Keywords_Creatures() {
    return Table;
}
