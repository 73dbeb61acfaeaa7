#pragma once
// Attacks: the player's request to strike a creature or a map object, one
// blow from the to-hit roll to damage and its after-effects, the blow
// against a map object (the archery target too), and ammunition.

#include "inventory/inventory_state.hpp"

// The player attacks target (a click on a hostile creature, or any with the
// force-attack key held): refusals say why and cost nothing; otherwise the
// attack starts and the player faces the target. Returns 0.
int Attack_INIT(TInventory_State& G, TEntity& target);

// The player attacks the map object on bash_tile (0: none; a throwing
// flask in hand then aims at pointer_tile, the ground under the pointer).
int Bash_INIT(TInventory_State& G, int bash_tile, int pointer_tile);

// One blow of attacker at defender with a damage type; all outcomes are
// side effects.
void Resolve_Attack(TInventory_State& G, TEntity& attacker, TEntity& defender, int type);

// The player's blow or shot against the map object on his Target_Tile.
void Bash_Object(TInventory_State& G);

// One unit of the quiver (81) or the thrown weapon in hand (86) is used.
void Use_Ammo(TInventory_State& G, int slot);
