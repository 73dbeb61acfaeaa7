// Picking an item up from a slot onto the pointer and putting it down again.

#include "core/messages.hpp"
#include "inventory/belongings.hpp"

#include <algorithm>

namespace {

// Stats are refreshed before the overlays; Put_Down_Into_Slot calls this after every successful
// put-down, whether or not the slot is worn.
void After_Equipment_Change(TInventory_State& G) {
    G.Seam().Update_Stats();
    G.Seam().Update_Player_Overlays();
}

// Why the held item may not go into slot k; empty when it may. A category
// that does not fit is refused without a word.
bool Refused(TInventory_State& G, int k, const TItem& held) {
    const TInventory& inv = G.Player_Inventory;
    // Each refusal shows its message at level 1 and plays the deny sound, then yields true so a
    // check can return it directly.
    auto refuse = [&G](const char* why) {
        Add_Message(G, why, 1);
        G.Seam().Deny_Sound();
        return true;
    };
    // The checks run in order and the first match decides, so a worn slot that does not take the
    // item refuses it before any message or identification check.
    if (Is_Worn_Slot(k) && !Slot_Takes(k, held)) return true;
    if (k == SLOT_SHIELD && Is_Bow(inv.Item[SLOT_WEAPON]))
        return refuse("You are currently using a two-handed weapon and cannot use a shield at the same time.");
    if (k == SLOT_SHIELD && Torch_Lit(G))
        return refuse("You are currently using a torch and cannot use a shield at the same time.");
    if (k == SLOT_WEAPON && !Is_Blank(inv.Item[SLOT_SHIELD]) && Is_Bow(held))
        return refuse("You are currently holding a shield and cannot use a two-handed weapon at the same time.");
    if (Is_Worn_Slot(k) && !Identified(G, held)) return refuse("You cannot equip or use an unknown item.");
    if (held.Description == "Lantern" && k == SLOT_SHIELD) {
        if (Torch_Lit(G)) return refuse("You are currently using a torch and cannot use a Lantern at the same time.");
        if (!Is_Blank(inv.Item[SLOT_SHIELD]))
            return refuse("You are currently holding something in your Shield slot. Remove this item before "
                          "equiping a Lantern.");
    }
    return false;
}

// Backpack slots, and the run from the first equipment slot to the last quick slot; both moves do
// nothing for any other k.
bool Usable_Slot(int k) {
    return (k >= BACKPACK_FIRST && k <= BACKPACK_LAST) || (k >= EQUIP_FIRST && k <= QUICK_LAST);
}

} // namespace

int Pick_Up_From_Slot(TInventory_State& G, int k, bool shift) {
    // Returns 1 when something moved and 0 when nothing did; a pointer already carrying an item
    // blocks every pick-up.
    if (!Usable_Slot(k) || G.Held_Item) return 0;
    TItem& slot = G.Player_Inventory.Item[size_t(k)];
    if (Is_Blank(slot)) return 0;
    // Shift splits a stack. An unidentified stack is offered as an unknown item, the answer is
    // capped at the stack size, and 0 or less cancels. With 12 pieces, an answer of 20 takes all
    // 12 and blanks the slot.
    if (shift && slot.Quantity > 1) {
        const std::string name = Identified(G, slot) ? slot.Description : "unknown item";
        const int n = std::min(G.Seam().Quantity_Dialog(name, slot.Quantity, 0, 4), slot.Quantity);
        if (n <= 0) return 0;
        TItem taken;
        taken.Clone(slot);
        taken.Quantity = n;
        slot.Quantity -= n;
        if (slot.Quantity <= 0) slot = TItem{};
        G.Held_Item = taken;
    } else {
        G.Held_Item = slot;
        slot = TItem{};
    }
    G.Seam().Play_Sound("2_pickup");
    G.Seam().Update_Stats();
    // Overlays are redrawn only when a worn slot changed.
    if (Is_Worn_Slot(k)) G.Seam().Update_Player_Overlays();
    return 1;
}

int Put_Down_Into_Slot(TInventory_State& G, int k) {
    if (!Usable_Slot(k) || !G.Held_Item) return 0;
    TItem& held = *G.Held_Item;
    if (Refused(G, k, held)) return 0;
    // Putting an item into a worn slot costs a turn; this is set only after every refusal check
    // has passed.
    if (Is_Worn_Slot(k)) G.Game_System.Skip_Turns = 1;
    TItem& slot = G.Player_Inventory.Item[size_t(k)];
    if (Is_Blank(slot)) {
        slot = held;
        G.Held_Item.reset();
    } else if (CanCombine(slot, held)) {
        slot.Quantity = Merged_Pieces(slot, held);
        slot.Rarity = std::min(slot.Rarity, held.Rarity);
        G.Held_Item.reset();
    } else {
        if (slot.Description == held.Description) {
            const bool slot_known = Identified(G, slot), held_known = Identified(G, held);
            // For two items of the same name where only one is identified, the unknown one takes
            // the known one's Rarity; the swap below still happens.
            if (slot_known != held_known) {
                (slot_known ? held : slot).Rarity = (slot_known ? slot : held).Rarity;
                Add_Message(G, "You have compared an unknown item to a known item, successfully identifying it!", 4);
                G.Seam().Play_Sound("2_pos1");
            }
        }
        // The pointer now carries the slot's former item, so a click into an occupied,
        // incompatible slot exchanges the two.
        std::swap(slot, held);
    }
    // slot now holds the item just put down, so that item's sound is the one played.
    Play_Item_Sound(G, slot);
    After_Equipment_Change(G);
    return 1;
}

// shift only matters when picking up.
int Slot_Click(TInventory_State& G, int k, bool shift) {
    return G.Held_Item ? Put_Down_Into_Slot(G, k) : Pick_Up_From_Slot(G, k, shift);
}
