#pragma once
// Every loss of hit points goes through Trauma: blows, spells, traps, blasts,
// poison, hunger and thirst. Also the other changes of a being's vital
// state: death once the dying frames are done, crushing, healing, mana,
// the low-health heartbeat, drinking, and the twelve-sided die.

#include "inventory/inventory_state.hpp"

#include <memory>

// Damage to the victim: saves, immunities and resistances by damage type,
// the injury line, the hit sound, blood, the flinch, panic and fear of
// fire, and a creature's death (experience, statistics, challenges).
// by_player: the player caused it; by_spell: a spell did. The player's own
// death at 0 hit points or below is left to the game loop.
void Trauma(TInventory_State& G, TEntity& victim, int amount, int type, int by_player, int by_spell);

// Removes a creature whose dying frames are done: remains, the tile's
// creature mark, its death script (once), and the list. Safe while others
// still refer to it and while the creature list is being walked.
void Death(TInventory_State& G, TEntity& victim);

// Kills a creature under a closing portcullis at once (no dying frames).
void Crushed(TInventory_State& G, TEntity& victim);

// Hit points and mana back, never above the maximum; nothing when full.
void Heal(TInventory_State& G, TEntity& E, int amount, int silent);
void Restore(TInventory_State& G, TEntity& E, int amount);

// Starts, retunes or stops the player's heartbeat from his hit points.
void AdjHeartBeat(TInventory_State& G);

// The player drinks: thirst up to 1000.
void Drink_Water(TInventory_State& G, int amount);

// The twelve-sided die of scripts and map events: 1 to 12, told in three lines.
int Roll_Die(TInventory_State& G);
