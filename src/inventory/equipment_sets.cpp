// The two stored equipment configurations.

#include "core/messages.hpp"
#include "inventory/belongings.hpp"

namespace {

constexpr int GAME_MODE_PARRY = 3;

// Parry mode is checked before stun, so only one reason is shown. When the swap is refused, the
// player gets the message and the deny sound, and the result is true.
bool Swap_Refused(TInventory_State& G) {
    const char* why = nullptr;
    if (G.Game_System.CombatMode == GAME_MODE_PARRY)
        why = "Cannot swap equipment sets while in Parry Mode!";
    else if (G.Player->Effect[EFFECT_STUNNED] > 0)
        why = "Cannot swap equipment sets while you are stunned!";
    if (!why) return false;
    Add_Message(G, why, 1);
    G.Seam().Deny_Sound();
    return true;
}

// Searches cells 1 to 79 only; 0 means none, since 0 is not a backpack cell.
int First_Free_Backpack_Cell(const TInventory& inv) {
    for (int k = BACKPACK_FIRST; k <= BACKPACK_LAST; ++k)
        if (Is_Blank(inv.Item[size_t(k)])) return k;
    return 0;
}

// Where an equipped item goes when another takes its slot: the first free
// backpack cell, or the last quick slot.
int Free_Place(const TInventory& inv) {
    // k < 80 admits backpack cells 1 to 79. The one other slot admitted is quick slot 103, so worn
    // slots and quick slots 94 to 102 are never used.
    for (int k = 1; k <= QUICK_LAST; ++k)
        if ((k < GOLD_CELL || k == QUICK_LAST) && Is_Blank(inv.Item[size_t(k)])) return k;
    return 0;
}

// Looks through every slot 1 to 103, worn ones included, for an identified item with exactly that
// name. An item can therefore move from one worn slot to another, and the skip slot is passed
// over.
int Source_Of(const TInventory_State& G, const std::string& name, int skip) {
    const TInventory& inv = G.Player_Inventory;
    for (int k = 1; k <= QUICK_LAST; ++k) {
        const TItem& item = inv.Item[size_t(k)];
        if (k != skip && item.Description == name && Identified(G, item)) return k;
    }
    return 0;
}

void Swap_Failed(TInventory_State& G, const TItem& worn) {
    Add_Message(G, "SWAP FAILED! Unable to locate free space in your inventory to remove: " + worn.Description, 2);
    G.Seam().Deny_Sound();
}

} // namespace

// Worn slot s is 80 + slot, so layout entries 0 to 12 match slots 81 to 93. A blank slot is stored
// as "EMPTY" so it differs from a configuration that was never stored.
void Store_Equipment_Set(TInventory_State& G, int n) {
    if (n < 0 || n > 1) return;
    TInventory& inv = G.Player_Inventory;
    for (int slot = 1; slot <= EQUIP_SLOT_COUNT; ++slot) {
        const TItem& item = inv.Item[size_t(80 + slot)];
        inv.Layout[size_t(n)][size_t(slot - 1)] = Is_Blank(item) ? "EMPTY" : item.Description;
    }
    Add_Message(G, "You have set equipment Configuration #" + std::to_string(n + 1), 3);
}

int Swap_Equipment_Set(TInventory_State& G, int n) {
    // An out-of-range n returns before Swap_Refused, so it gets no message.
    if (n < 0 || n > 1 || Swap_Refused(G)) return 0;
    TInventory& inv = G.Player_Inventory;
    const auto& layout = inv.Layout[size_t(n)];
    int count = 0;
    for (int slot = 1; slot <= EQUIP_SLOT_COUNT; ++slot) {
        const std::string& want = layout[size_t(slot - 1)];
        const int s = 80 + slot;
        TItem& worn = inv.Item[size_t(s)];
        // A slot that already matches costs no turn.
        if (worn.Description == want || (want == "EMPTY" && Is_Blank(worn))) continue;
        if (want == "EMPTY") {
            const int cell = First_Free_Backpack_Cell(inv);
            // Slots changed earlier in the loop stay changed, and no turns are charged.
            if (!cell) return Swap_Failed(G, worn), 0;
            inv.Item[size_t(cell)] = worn;
            worn = TItem{};
            ++count;
            continue;
        }
        // The second ring never takes the first ring's item; an empty second
        // ring slot passes it over only when both rings have the same name.
        int skip = 0;
        // layout[9] and layout[10] are the wanted items for the left ring (90) and the right ring
        // (91).
        if (s == SLOT_RING_RIGHT && (!Is_Blank(worn) || layout[9] == layout[10])) skip = SLOT_RING_LEFT;
        const int source = Source_Of(G, want, skip);
        // The wanted item is missing: the slot keeps what it wears and no turn is counted.
        if (!source) {
            Add_Message(G, "Unable to locate '" + want + "' in your inventory!", 2);
            continue;
        }
        if (!Is_Blank(worn)) {
            const int place = Free_Place(inv);
            // Nowhere to put what is worn: the slot stays as it is and the swap stops.
            if (!place) return Swap_Failed(G, worn), 0;
            inv.Item[size_t(place)] = worn;
        }
        // The source item is copied into the worn slot before the source is blanked. A source in
        // another worn slot therefore leaves that slot empty.
        worn = inv.Item[size_t(source)];
        inv.Item[size_t(source)] = TItem{};
        ++count;
    }
    // Anything in the shield hand puts out a burning torch.
    if (!Is_Blank(inv.Item[SLOT_SHIELD]) && Torch_Lit(G)) G.Seam().TorchOff();
    Add_Message(G, "This equipment swap takes " + std::to_string(count) + " rounds...", 1);
    G.Player->ActionLastTurn = 16;
    G.Seam().Update_Stats();
    G.Seam().Update_Player_Overlays();
    // The swap takes one turn per changed slot, and none when nothing changed.
    G.Game_System.Skip_Turns = count;
    return 1;
}
