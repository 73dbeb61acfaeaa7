// Keywords of the player's belongings: gold, items given, taken, renamed and
// converted, the used item's own keywords (drink, remove, to_flask), the
// well, and the guards on what he carries.

#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "inventory/belongings.hpp"
#include "items/forge.hpp"
#include "scripts/script_run.hpp"

#include <climits>

namespace {

// The player's own inventory, which every keyword in this file reads or changes.
TInventory& Pack(TScript_Run& run) {
    return run.G.Player_Inventory;
}

// The first slot 1..103 holding an item of that name; 0 when none.
int Slot_Named(TScript_Run& run, const std::string& name) {
    // An empty name matches nothing, not even a slot whose Description is empty.
    if (name.empty()) return 0;
    for (int k = SCRIPT_SLOT_FIRST; k <= SCRIPT_SLOT_LAST; ++k)
        if (Pack(run).Item[size_t(k)].Description == name) return k;
    return 0;
}

// The key-ring place of a key of that name, or -1.
int Key_Named(TScript_Run& run, const std::string& name) {
    // Remove_Item clears keys to empty strings, so an empty name must not match those cleared
    // places.
    if (name.empty()) return -1;
    for (size_t i = 0; i < Pack(run).Keys.size(); ++i)
        if (Pack(run).Keys[i] == name) return int(i);
    return -1;
}

TItem Forged(TScript_Run& run, const std::string& name, int level) {
    return Forge_Specific(*run.G.Master_Items, run.G.Random, name, run.G.Game_System.Rules, level);
}

bool Add_Gold(TScript_Run& run) {
    GoldTransaction(run.G, run.Number(0));
    return true;
}

bool Remove_Gold(TScript_Run& run) {
    const int n = run.Number(0);
    // Negating INT_MIN would overflow, so that one value is handled on its own.
    GoldTransaction(run.G, n == INT_MIN ? INT_MAX : -n);
    return true;
}

bool Cond_Gold(TScript_Run& run) {
    // With 40 gold against a check of 50 the player is told and the keyword returns false.
    if (Pack(run).Gold >= run.Number(0)) return true;
    run.Message("You do not have enough gold!", 1);
    return false;
}

bool Cond_Item(TScript_Run& run) {
    // Keys count here, but Cond_Not_Item looks only at slots, so a key of that name still passes
    // cond_not_item.
    return Slot_Named(run, run.Text(0)) > 0 || Key_Named(run, run.Text(0)) >= 0;
}

bool Cond_Not_Item(TScript_Run& run) {
    return Slot_Named(run, run.Text(0)) == 0;
}

bool Give_Item(TScript_Run& run) {
    // When AddToInventory fails, a bag bearing the item's name is dropped near the player, and the
    // keyword still returns true.
    if (AddToInventory(run.G, Forged(run, run.Text(0), run.Number(1)))) return true;
    run.Message("Your inventory is full- an item has been dropped on the ground!", 2);
    Drop_Overflow_Bag(run.G, run.Text(0));
    return true;
}

// Only the item of that very name is taken, or a key of that name off the key ring.
bool Remove_Item(TScript_Run& run) {
    const std::string& name = run.Text(0);
    // Slots are searched before the key ring, and only the first match is taken.
    if (const int s = Slot_Named(run, name)) {
        Pack(run).Item[size_t(s)] = TItem{};
    } else if (const int key = Key_Named(run, name); key >= 0) {
        Pack(run).Keys[size_t(key)].clear();
    } else {
        return false;
    }
    run.Message(name + " has been removed from your inventory.", 4);
    run.G.Seam().Update_Stats();
    return true;
}

bool Rename_Item(TScript_Run& run) {
    const std::string& name = run.Text(0);
    // An empty new name leaves the item and the keys unchanged.
    if (run.Text(1).empty()) return true;
    if (const int s = Slot_Named(run, name))
        Pack(run).Item[size_t(s)].Description = run.Text(1);
    else if (const int key = Key_Named(run, name); key >= 0)
        Pack(run).Keys[size_t(key)] = run.Text(1);
    return true;
}

bool Convert_Item(TScript_Run& run) {
    // The used item is replaced in place by a level-0 forged item of the new name; slot 0 is never
    // touched.
    if (TItem* item = Pack(run).Slot(run.Slot); item && run.Slot > 0) *item = Forged(run, run.Text(0), 0);
    return true;
}

bool Drink(TScript_Run& run) {
    TItem* skin = run.Slot > 0 ? Pack(run).Slot(run.Slot) : nullptr;
    if (!skin || skin->CondCurrent <= 0) {
        run.Message("This Water Skin is empty.", 1);
        return true;
    }
    // Each drink costs one point of the skin's condition and passes 250 to Drink_Water.
    skin->CondCurrent -= 1;
    Drink_Water(run.G, 250);
    run.G.Seam().Update_Stats();
    return true;
}

bool Remove(TScript_Run& run) {
    if (run.Slot > 0) Pack(run).Remove(run.Slot);
    return true;
}

// A potion drunk leaves its flask.
bool To_Flask(TScript_Run& run) {
    TItem* item = run.Slot > 0 ? Pack(run).Slot(run.Slot) : nullptr;
    if (!item) return true;
    // Remove runs first. If the item's Quantity is then below 1, that same slot becomes an Empty
    // Flask; otherwise the flask is added as a separate item.
    Pack(run).Remove(run.Slot);
    if (item->Quantity < 1)
        *item = Forged(run, "Empty Flask", 0);
    else
        AddToInventory(run.G, Forged(run, "Empty Flask", 0));
    return true;
}

bool Strip_Items(TScript_Run& run) {
    // Only the script slots are cleared; keys and gold stay, while torches are put out and zeroed.
    for (int k = SCRIPT_SLOT_FIRST; k <= SCRIPT_SLOT_LAST; ++k) Pack(run).Item[size_t(k)] = TItem{};
    run.G.Seam().TorchOff();
    Pack(run).Torches = 0;
    run.G.Seam().Update_Player_Overlays();
    run.G.Seam().Update_Stats();
    return true;
}

bool Visit_Well(TScript_Run& run) {
    int skins = 0;
    for (int k = SCRIPT_SLOT_FIRST; k <= SCRIPT_SLOT_LAST; ++k) {
        TItem& item = Pack(run).Item[size_t(k)];
        if (Is_Blank(item) || item.Item_Category != IC_WATERSKIN) continue;
        // Every water skin is refilled to its maximum. Thirst is set to 1000 even when no skin was
        // found.
        item.CondCurrent = item.CondMax;
        ++skins;
    }
    if (skins == 1) run.Message("You have filled your Water Skin.", 4);
    if (skins > 1) run.Message("You have filled all of your Water Skins.", 4);
    run.G.Player->Thirst = 1000;
    run.Message("You have quenched your thirst.", 4);
    run.G.Seam().Play_Sound("2_well");
    run.G.Seam().Create_FX("Wellsplash", run.Tile, 0);
    run.G.Seam().Update_Stats();
    return true;
}

// Each entry gives the keyword's name, the number of arguments it reads and its action.
constexpr TKeyword Table[] = {
    {"add_gold", 1, Add_Gold},
    {"remove_gold", 1, Remove_Gold},
    {"cond_gold", 1, Cond_Gold},
    {"cond_item", 1, Cond_Item},
    {"cond_not_item", 1, Cond_Not_Item},
    {"give_item", 2, Give_Item},
    {"remove_item", 1, Remove_Item},
    {"rename_item", 2, Rename_Item},
    {"convert_item", 1, Convert_Item},
    {"drink", 0, Drink},
    {"remove", 0, Remove},
    {"to_flask", 0, To_Flask},
    {"strip_items", 0, Strip_Items},
    {"visit_well", 0, Visit_Well},
};

} // namespace

std::span<const TKeyword> Keywords_Items() {
    return Table;
}
