#pragma once
// What a kill means beyond the body: the conduct challenges that a death
// breaks and the player's kill counts. Shared by the blows of Trauma and
// by the portcullis.

#include "inventory/inventory_state.hpp"

// A dead creature's tile is free again, and the tile it was stepping onto
// is no longer reserved.
void Free_Tiles(TInventory_State& G, TEntity& victim);

// The creature leaves the creature list. Whoever still holds it (a loop over
// a copy of the list, a missile, the caller) keeps it alive.
void Remove_From_List(TInventory_State& G, const TEntity& victim);

// Runs a dead creature's death script, once: the script is forgotten first.
void Run_Death_Script(TInventory_State& G, TEntity& victim);

// Killing a peaceful or player-hostile being (not the few that may be
// killed with a clear conscience) breaks the Healer's conduct.
void Peaceful_Kill_Check(TInventory_State& G, const TEntity& victim);

// After the player's kill counts have grown: the Pacifist fails past 20
// kills, the Hellbringer is earned past 399, and the Ranger fails while
// fewer than four kills in five were by arrow.
void Player_Kill_Checks(TInventory_State& G);
