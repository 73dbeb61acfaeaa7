#include "combat/kills.hpp"
#include "combat/trauma.hpp"
#include "world/tile_stains.hpp"

#include <memory>

namespace {

// Dying or already gone: nothing more can happen to the body.
bool Beyond_Harm(const TEntity& e) {
    return e.Action == ACTION_DYING || e.Action == ACTION_DEATH;
}

} // namespace

void Death(TInventory_State& G, TEntity& victim) {
    // The player's end is the game loop's; a creature dies once.
    if (&victim == G.Player.get() || victim.Action == ACTION_DEATH) return;
    // Whatever the death script does to the list, the body lasts until we are done.
    const std::shared_ptr<TEntity> keep = victim.weak_from_this().lock();
    victim.Mobility = MOBILITY_NEVER;
    victim.Action = ACTION_DEATH;
    if (victim.BloodType == 1) Leave_Remains(G.Map_Tiles, victim.Tile);
    Free_Tiles(G, victim);
    victim.Target_Entity.reset();
    Run_Death_Script(G, victim);
    Remove_From_List(G, victim);
}

void Crushed(TInventory_State& G, TEntity& victim) {
    if (&victim == G.Player.get() || Beyond_Harm(victim)) return;
    const std::shared_ptr<TEntity> keep = victim.weak_from_this().lock();
    TSystem& S = G.Game_System;
    Add_Message(G, (victim.ID < 50 ? "You've crushed a " : "You've crushed ") + victim.Name + " under a portcullis!",
                4);
    G.Seam().Gain_Experience(25);
    G.Seam().Create_FX("Floatie", victim.Tile, G.Random.Rand(1, 100) + 600);
    G.Seam().Create_FX("Gibs", victim.Tile, 0);
    victim.Mobility = MOBILITY_NEVER;
    victim.Action = ACTION_DEATH;
    Free_Tiles(G, victim);
    Run_Death_Script(G, victim);
    victim.Target_Entity.reset();
    Remove_From_List(G, victim);
    S.GameStats[2] += 1;
    S.GameStats[5] += 1;
    Peaceful_Kill_Check(G, victim);
    Player_Kill_Checks(G);
}
