#pragma once
// What the player does with his belongings: taking items in, gold, keys,
// picking up from and putting down into slots, the stored equipment
// configurations, wear, using an item, and the sound an item makes.

#include "inventory/inventory_state.hpp"

#include <string>

// Whether the player knows the item for what it is.
bool Identified(const TInventory_State& G, const TItem& item);
// Whether the player's torch burns.
bool Torch_Lit(const TInventory_State& G);

// Puts an item into the pack: a key onto the key ring, a stackable item onto
// its stack, anything else into the first free backpack cell, then the quick
// slots. 1 when it went in; 0 (with the message) when there is no room.
int AddToInventory(TInventory_State& G, const TItem& item);
// Adds (positive) or removes (negative) gold with its sound and message.
int GoldTransaction(TInventory_State& G, int amount);

// A click on slot k (backpack 1 to 79, worn 81 to 93, quick 94 to 103): with
// the pointer empty the item is picked up (with shift, part of a stack),
// otherwise the held item is put down. Returns 1 when something moved.
int Slot_Click(TInventory_State& G, int k, bool shift);
int Pick_Up_From_Slot(TInventory_State& G, int k, bool shift);
int Put_Down_Into_Slot(TInventory_State& G, int k);

// Stores the worn items as configuration n (0 or 1) without asking.
void Store_Equipment_Set(TInventory_State& G, int n);
// Puts on configuration n (0 or 1); each changed slot costs a turn.
int Swap_Equipment_Set(TInventory_State& G, int n);

// A blow, travel or a blast wears the armour of slot k.
int Wear_Armor(TInventory_State& G, int k, int damage_type, int amount);
// Uses the item of slot k from the pack (its script). 0 when refused.
int Use_Item(TInventory_State& G, int k);
// The sounds of an item put into a slot, taken or mixed.
void Play_Item_Sound(TInventory_State& G, const TItem& item);

// The weight carried and the carrying limit, with the encumbered and
// overburdened conditions that follow from them (the limit comes from the net
// strength and concentration, so the full derivation sets it after the
// equipment's bonuses).
void Update_Load(TInventory_State& G);
// What the player carries: the pack, the torches and the item on the pointer.
float Load_Weight(const TInventory_State& G);
// Sets the weight, the limit (concentration / 2 + strength, times 4) and the
// encumbered (above 89 %) and overburdened (at the limit or above) conditions.
void Set_Load(TEntity& P, float weight);
