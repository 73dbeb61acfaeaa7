/*
 * Holds the fixed worn-slot tables and TInventory's slot-level rules: bounds-checked slot access,
 * removing one piece, the key ring's places, piece counting and weight. Slot_Category and
 * Equip_Box are indexed by worn slot minus 80, so entry 1 is the quiver (81) and entry 13 the
 * boots (93). The load rule uses Item_Weight and Carried_Weight, and AddToInventory uses
 * Merged_Pieces to add to a stack.
 */
#include "inventory/inventory.hpp"

#include <algorithm>
#include <climits>

// Both ring slots, 90 and 91, take IC_RING.
const std::array<int, EQUIP_SLOT_COUNT + 1> Slot_Category = {0,        IC_QUIVER, IC_HELM,   IC_CLOAK,  IC_AMULET,
                                                             IC_TORSO, IC_WEAPON, IC_BELT,   IC_GAUNTS, IC_LEGS,
                                                             IC_RING,  IC_RING,   IC_SHIELD, IC_BOOTS};

// Listed in the same slot order as Slot_Category.
const std::array<TEquip_Box, EQUIP_SLOT_COUNT + 1> Equip_Box = {{{0, 0},
                                                                 {42, 37},
                                                                 {108, 37},
                                                                 {178, 63},
                                                                 {42, 103},
                                                                 {108, 133},
                                                                 {26, 205},
                                                                 {108, 192},
                                                                 {193, 205},
                                                                 {108, 251},
                                                                 {25, 271},
                                                                 {193, 271},
                                                                 {193, 336},
                                                                 {108, 387}}};

int TInventory::Init() {
    // Only the item slots are cleared; gold, keys, torches and the stored layouts keep their
    // values.
    Item.fill(TItem{});
    return 0;
}

int TInventory::Locate_Item(const std::string& name) const {
    for (int k = 0; k < INVENTORY_SLOTS; ++k)
        if (Item[size_t(k)].Description == name) return k;
    return Has_Key(name) ? 1 : 0;
}

int TInventory::Remove(int k) {
    TItem* item = Slot(k);
    if (!item) return 0;
    // Quantity 0 or 1 counts as a single item, which leaves a blank item behind.
    if (item->Quantity > 1)
        item->Quantity -= 1;
    else
        *item = TItem{};
    return 0;
}

TItem* TInventory::Slot(int k) {
    return k >= 0 && k < INVENTORY_SLOTS ? &Item[size_t(k)] : nullptr;
}

const TItem* TInventory::Slot(int k) const {
    return k >= 0 && k < INVENTORY_SLOTS ? &Item[size_t(k)] : nullptr;
}

const TItem* TInventory::Filled(int k) const {
    const TItem* item = Slot(k);
    return item && !Is_Blank(*item) ? item : nullptr;
}

int TInventory::Free_Key_Place() const {
    for (int p = 0; p < KEY_RING_PLACES; ++p)
        if (Keys[size_t(p)].empty()) return p;
    return -1;
}

bool TInventory::Has_Key(const std::string& name) const {
    // Empty text marks a free place on the ring, so an empty name is never reported as a key.
    if (name.empty()) return false;
    for (const std::string& key : Keys)
        if (key == name) return true;
    return false;
}

int TInventory::Count_Pieces() const {
    int n = 0;
    for (const TItem& item : Item)
        if (!Is_Blank(item)) n += item.Quantity > 1 ? item.Quantity : 1;
    return n;
}

float Item_Weight(const TItem& item) {
    if (Is_Blank(item)) return 0.0f;
    // A water skin weighs what it holds.
    if (item.Item_Category == IC_WATERSKIN) return float(item.CondCurrent) * 0.5f + 1.0f;
    // A quantity below 1 is weighed as one piece.
    return item.Quantity >= 1 ? item.Weight * float(item.Quantity) : item.Weight;
}

float TInventory::Carried_Weight() const {
    float w = 0;
    // Slot 0 is left out. Each torch adds 0.2, so ten torches add 2.0.
    for (int k = 1; k < INVENTORY_SLOTS; ++k) w += Item_Weight(Item[size_t(k)]);
    return w + 0.2f * float(Torches);
}

int Merged_Pieces(const TItem& stack, const TItem& more) {
    // Each side counts at least 1. The sum is taken in long long, so INT_MAX plus 5 stops at
    // INT_MAX instead of wrapping.
    const long long sum = (long long)std::max(1, stack.Quantity) + std::max(1, more.Quantity);
    return int(std::min<long long>(sum, INT_MAX));
}

bool Slot_Takes(int k, const TItem& item) {
    // Worn slot k maps to Slot_Category entry k - 80; any other slot takes nothing.
    if (!Is_Worn_Slot(k)) return false;
    if (item.Item_Category == Slot_Category[size_t(k - 80)]) return true;
    // The lantern is matched by its exact name, whatever its category.
    if (k == SLOT_SHIELD && item.Description == "Lantern") return true;
    return k == SLOT_WEAPON && item.Item_Category == IC_WAND;
}
