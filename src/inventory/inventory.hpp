#pragma once
// The player's belongings: 104 item slots (the backpack's 79 cells, the
// thirteen worn slots and ten quick slots), gold, the key ring, torches and the
// two stored equipment configurations.

#include "items/item.hpp"

#include <array>
#include <string>

// Slot numbers of TInventory::Item.
constexpr int INVENTORY_SLOTS = 104;
constexpr int BACKPACK_FIRST = 1, BACKPACK_LAST = 79;
constexpr int GOLD_CELL = 80; // the backpack cell that shows the gold count
constexpr int EQUIP_FIRST = 81, EQUIP_LAST = 93;
constexpr int QUICK_FIRST = 94, QUICK_LAST = 103;
constexpr int SLOT_QUIVER = 81, SLOT_HELM = 82, SLOT_CLOAK = 83, SLOT_AMULET = 84, SLOT_TORSO = 85, SLOT_WEAPON = 86,
              SLOT_BELT = 87, SLOT_GAUNTLETS = 88, SLOT_LEGS = 89, SLOT_RING_LEFT = 90, SLOT_RING_RIGHT = 91,
              SLOT_SHIELD = 92, SLOT_BOOTS = 93;
constexpr int EQUIP_SLOT_COUNT = 13;
constexpr int KEY_RING_PLACES = 20;

// The item category each worn slot (1 to 13) takes; entry 0 is not used.
extern const std::array<int, EQUIP_SLOT_COUNT + 1> Slot_Category;

// Where a slot box of the equipment window sits, relative to the window.
struct TEquip_Box {
    int X, Y;
};
extern const std::array<TEquip_Box, EQUIP_SLOT_COUNT + 1> Equip_Box;

// The backpack window (a view of the record: it opens and closes, the
// belongings stay).
struct TBackpack_Window {
    int x = 20, y = 30;
    int WIDE = 411, HIGH = 511; // the picture's size minus 1
    float X1 = 0, X2 = 0, Y1 = 0, Y2 = 0, XStep = 0, YStep = 0;
    int PopUpLoop = 0;
    int gui = 0; // 1 while open
};

struct TInventory {
    TBackpack_Window Window;
    std::array<TItem, INVENTORY_SLOTS> Item{}; // an empty slot holds a blank item
    int Gold = 0;
    std::array<std::string, KEY_RING_PLACES> Keys{};
    int Torches = 0;
    int Torch_Time = 0;
    // Layout[n][k]: the item for worn slot k + 1 in configuration n + 1;
    // "EMPTY" for an empty slot, empty text when never stored.
    std::array<std::array<std::string, EQUIP_SLOT_COUNT>, 2> Layout{};

    // Every slot blank. Returns 0.
    int Init();
    // The first slot whose item has exactly that name; otherwise 1 when the
    // key ring holds it; otherwise 0.
    int Locate_Item(const std::string& name) const;
    // Takes one piece from slot k: a stack loses one, a single item leaves a
    // blank. Returns 0; a slot number outside 0..103 changes nothing.
    int Remove(int k);

    // The item of slot k, or null for a slot number outside 0..103.
    TItem* Slot(int k);
    const TItem* Slot(int k) const;
    // The item of slot k when the slot holds one, else null.
    const TItem* Filled(int k) const;

    // The key ring's first free place, or -1 when all twenty are taken.
    int Free_Key_Place() const;
    bool Has_Key(const std::string& name) const;
    // Pieces of all items in every slot (a stack counts its pieces).
    int Count_Pieces() const;
    // The weight of the slots 1 to 103 and the torches (the item on the
    // pointer is added by the load rule).
    float Carried_Weight() const;
};

inline bool Is_Blank(const TItem& item) {
    return item.Description.empty();
}
inline bool Is_Worn_Slot(int k) {
    return k >= EQUIP_FIRST && k <= EQUIP_LAST;
}
// The pieces of a stack merged with another: a stack read from outside with
// no pieces counts as one, and a sum past the largest number stops there.
int Merged_Pieces(const TItem& stack, const TItem& more);
// What an item weighs in the pack (a stack all its pieces, a water skin what it holds).
float Item_Weight(const TItem& item);
// Whether worn slot k (81 to 93) takes the item by its category, with the
// shield hand's lantern and the weapon hand's wand.
bool Slot_Takes(int k, const TItem& item);
// Whether the item is a bow (two-handed: no shield beside it).
inline bool Is_Bow(const TItem& item) {
    return !Is_Blank(item) && item.Skill_Req == 22;
}
