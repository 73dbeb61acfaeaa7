// Items, keys and gold coming into the pack.

#include "core/messages.hpp"
#include "inventory/belongings.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Indexes into Button_Flash; setting an entry to 1 makes that menu-bar button flash.
constexpr int FLASH_INVENTORY = 1, FLASH_KEY_RING = 5;

// A key goes onto the ring, not into a slot. A ring with all twenty places
// taken by other keys refuses, so that the key is not lost.
int Add_Key(TInventory_State& G, const TItem& key) {
    TInventory& inv = G.Player_Inventory;
    // A key already on the ring is not stored twice, yet the pickup still gives the message and
    // sound and returns 1, so the caller treats the key as taken.
    if (!inv.Has_Key(key.Description)) {
        const int place = inv.Free_Key_Place();
        // Free_Key_Place gives -1 when all twenty places hold names.
        if (place < 0) {
            G.Seam().Deny_Sound();
            return 0;
        }
        inv.Keys[size_t(place)] = key.Description;
    }
    Add_Message(G, "A " + key.Description + " was placed on your Key Ring.", 4);
    G.Button_Flash[FLASH_KEY_RING] = 1.0f;
    G.Seam().Play_Sound("sfx_key");
    return 1;
}

// Slots the pack search may use: every slot except the gold cell (80) and the worn slots 82 to 93.
// The quiver (81) and the quick slots stay in, so 81 gives true and 85 gives false.
bool Searched(int k) {
    return k != GOLD_CELL && !(k > SLOT_QUIVER && k <= EQUIP_LAST);
}

} // namespace

int AddToInventory(TInventory_State& G, const TItem& item) {
    if (Is_Blank(item)) return 0;
    if (item.Item_Category == IC_KEY) return Add_Key(G, item);
    TInventory& inv = G.Player_Inventory;
    int stack = 0, free = 0;
    // First pass: the lowest searched slot whose item combines with the new one, quiver included.
    for (int k = 1; k < INVENTORY_SLOTS && !stack; ++k)
        if (Searched(k) && !Is_Blank(inv.Item[size_t(k)]) && CanCombine(inv.Item[size_t(k)], item)) stack = k;
    // Second pass, only when no stack was found: the lowest blank searched slot other than the
    // quiver. Backpack cells 1 to 79 come before quick slots 94 to 103.
    for (int k = 1; k < INVENTORY_SLOTS && !stack && !free; ++k)
        if (Searched(k) && k != SLOT_QUIVER && Is_Blank(inv.Item[size_t(k)])) free = k;
    if (!stack && !free) {
        Add_Message(G, "There's no more room in your inventory!", 2);
        G.Seam().Deny_Sound();
        return 0;
    }
    TItem& stored = inv.Item[size_t(stack ? stack : free)];
    // A stack keeps its own fields and only gains pieces; Merged_Pieces stops the count at
    // INT_MAX.
    if (stack)
        stored.Quantity = Merged_Pieces(stored, item);
    else
        stored.Clone(item);
    const std::string& name = stored.Description;
    // The message names the item only when the player can identify it.
    if (!Identified(G, stored))
        Add_Message(G, "Unknown item added to inventory.", 4);
    else if (stack)
        Add_Message(G, name + " added to inventory and combined with matching items.", 4);
    else if (stored.Quantity > 1)
        Add_Message(G, name + " [" + std::to_string(stored.Quantity) + "] added to inventory.", 4);
    else
        Add_Message(G, name + " added to inventory.", 4);
    G.Seam().Update_Stats();
    G.Button_Flash[FLASH_INVENTORY] = 1.0f;
    return 1;
}

int GoldTransaction(TInventory_State& G, int amount) {
    // The button flashes even when the amount is zero.
    G.Button_Flash[FLASH_INVENTORY] = 1.0f;
    if (amount == 0) return 0;
    // -INT_MIN does not fit in an int, so the smallest amount becomes -INT_MAX before std::abs.
    if (amount == INT_MIN) amount = -INT_MAX;
    const int n = std::abs(amount);
    // The sum is taken in long long and clamped, so with Gold at INT_MAX - 10, adding 100 leaves
    // Gold at INT_MAX.
    const long long gold = (long long)G.Player_Inventory.Gold + amount;
    G.Player_Inventory.Gold = int(std::clamp<long long>(gold, INT_MIN, INT_MAX));
    // Three sound tiers by size: exactly 1, from 2 to 99, and 100 or more.
    G.Seam().Play_Sound(n == 1 ? "coins_justone" : n < 100 ? "coins_mediumloot" : "coins_bigloot");
    Add_Message(G,
                std::to_string(n) + (n == 1 ? " gold piece has been" : " gold pieces have been") +
                    (amount < 0 ? " removed from " : " added to ") + G.Player->Name + "'s inventory.",
                3);
    return 0;
}
