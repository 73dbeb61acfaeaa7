/*
 * Cleans up after a creature dies: frees its tiles, removes it from the creature list and runs its
 * death script once. It then applies the conduct challenges and kill-count rewards that depend on
 * who died and how many.
 */
#include "combat/kills.hpp"

#include <algorithm>

void Free_Tiles(TInventory_State& G, TEntity& victim) {
    if (TTile* here = G.Map_Tiles.At(victim.Tile)) here->Clear_Flag(TILE_OCCUPIED);
    const int dir = victim.Travel_Dir;
    if (dir >= 1 && dir <= 8)
        if (TTile* next = G.Map_Tiles.At(victim.AreaTile[size_t(dir)])) next->Clear_Flag(TILE_DESTINATION);
}

void Remove_From_List(TInventory_State& G, const TEntity& victim) {
    auto& list = G.Entity_List;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == &victim; }), list.end());
}

void Run_Death_Script(TInventory_State& G, TEntity& victim) {
    if (victim.Script.empty()) return;
    // The script is moved out and cleared before it runs, so a death reached again from inside the
    // script finds it empty.
    const std::string script = std::move(victim.Script);
    victim.Script.clear();
    G.Seam().Run_Script(script, victim.Tile, 0, 1);
}

void Peaceful_Kill_Check(TInventory_State& G, const TEntity& victim) {
    if (victim.Alignment != 1 && victim.Alignment != 2) return;
    for (const char* spared : {"An injured man", "Crazy Bernard", "Baizel"})
        if (victim.Name == spared) return;
    G.Seam().Challenge_Event(5);
}

void Player_Kill_Checks(TInventory_State& G) {
    TSystem& S = G.Game_System;
    const int kills = S.GameStats[2];
    if (kills > 20) G.Seam().Challenge_Event(12);
    if (kills > 399) S.Challenges = Bit_Set(S.Challenges, 11);
    // The kills > 0 test prevents a division by zero. For example, 10 kills with 7 by arrow gives
    // 0.7, which fails the Ranger.
    if (kills > 0 && float(S.GameStats[3]) / float(kills) < 0.8f) G.Seam().Challenge_Event(4);
}
