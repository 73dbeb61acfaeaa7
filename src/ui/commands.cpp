// The player's clicks on the map and on the inventory slots.

#include "ui/commands.hpp"

#include "combat/attack.hpp"
#include "core/messages.hpp"
#include "inventory/belongings.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "sound/sound.hpp"
#include "ui/keys.hpp"
#include "ui/message_box.hpp"
#include "ui/ui_state.hpp"
#include "ui/windows.hpp"

#include <algorithm>
#include <string>

namespace {

constexpr int OBJECT_POWDER_KEG = 20, OBJECT_FUSED_KEG = 32;
constexpr int TILE_CODE_PLATE = 14;

// A keg needs a free tile; a plate whose trap is gone would swallow it.
bool Room_For_Keg(const TUi_State& G, int t) {
    const TTile* tile = G.Map_Tiles.At(t);
    if (!tile || t == 0 || tile->ClearToMove(0) != 0) return false;
    if (tile->Tile_Code == TILE_CODE_PLATE) {
        auto plate = TTInfo::Get(G.Object_List, t);
        if (!plate || plate->Trap == 0) return false;
    }
    return true;
}

void Drop_Keg(TUi_State& G, const TItem& keg) {
    TEntity& P = *G.Player;
    const int facing = std::clamp(P.Facing, 0, 8);
    const int t = P.AreaTile[size_t(facing)];
    if (!Room_For_Keg(G, t)) {
        Add_Message(G, "There is no room to drop this powder keg here.", 1);
        return;
    }
    const bool fused = keg.Description == "Fused Powder Keg";
    if (!fused && keg.Description != "Powder Keg") return; // no object to become: the keg stays held
    if (!G.Seam().Place_Object(fused ? OBJECT_FUSED_KEG : OBJECT_POWDER_KEG, t)) return;
    if (fused)
        Add_Message(G, "You set the fused powder keg on the ground and lit it!", 1);
    else
        Add_Message(G, "You set the keg of black powder on the ground in front of you.", 4);
    G.Held_Item.reset();
    G.Seam().Update_Stats();
    G.Input.Flush_Keys();
    G.Input.Flush_Mouse();
}

void Pour_Potion(TUi_State& G) {
    if (Message_Box(G, "Are you sure you want to pour this potion onto the ground?", "Yes", "No") != 1) return;
    if (!G.Held_Item) return;
    TItem* held = &*G.Held_Item;
    held->Description = "Empty Flask";
    held->Weight = 0.1f;
    held->Icon = 29;
    held->Value = 1;
    held->Rarity = 1;
    held->BonusVal[2] = 0; // the last bonus value: the potion's strength
    held->Script.clear();
    Play_Sound(G, "pour_potion");
    G.Seam().Update_Stats();
}

void Throw_Away(TUi_State& G) {
    if (Message_Box(G, "This item will be lost forever if dropped! Are you sure?", "Yes", "No") != 1) return;
    if (!G.Held_Item) return;
    const TItem* held = &*G.Held_Item;
    if (held->Item_Category == IC_QUEST || held->Quest == 1) {
        Add_Message(G,
                    "Just before you drop this item to the ground, you are suddenly compelled to hang on to it. You "
                    "should put it back in your inventory or find an empty chest to store it in.",
                    5);
        G.Seam().Deny_Sound();
        return;
    }
    // The effect only shows the item falling away; the pointer is emptied here.
    G.Seam().Screen_FX(14, G.Pointer.X, G.Pointer.Y);
    G.Held_Item.reset();
    G.Seam().Update_Player_Overlays();
    G.Seam().Update_Stats();
}

void Drop_Held_Item(TUi_State& G) {
    if (!G.Held_Item) return;
    const TItem* held = &*G.Held_Item;
    if (held->Item_Category == IC_POWDERKEG)
        Drop_Keg(G, *held);
    else if (held->Item_Category == IC_POTION && held->Description != "Empty Flask")
        Pour_Potion(G);
    else
        Throw_Away(G);
}

void Force_Attack(TUi_State& G, const std::shared_ptr<TEntity>& creature) {
    TEntity& P = *G.Player;
    const int angle = G.Pointer.Angle;
    if (angle >= 1 && angle <= 8) P.Face(P.AreaTile[size_t(angle)]);
    if (creature) {
        Attack_INIT(G, *creature);
        P.Face(creature->Tile);
    }
    if (G.Bash_Tile != 0) {
        Bash_INIT(G, G.Bash_Tile, G.Pointer.Tile);
        P.Face(G.Bash_Tile);
    }
    if (creature || G.Bash_Tile != 0) return;
    // A flask of these in the weapon hand is thrown at the ground.
    if (const TItem* weapon = G.Player_Inventory.Filled(SLOT_WEAPON)) {
        for (const char* word : {"Demon Oil", "Toxic Aura", "Charm Cloud"})
            if (weapon->Description.find(word) != std::string::npos) {
                Bash_INIT(G, G.Bash_Tile, G.Pointer.Tile);
                break;
            }
    }
}

void Talk_To(TUi_State& G, TEntity& who) {
    if (who.Dist_To_Player > 200) {
        Add_Message(G, "You are too far away to speak.", 1);
        G.Seam().Deny_Sound();
        return;
    }
    if (TEntity::Line_Blocked(G.Map_Tiles, G.Player->Tile, who.Tile, 0) == 1) {
        Add_Message(G, "You cannot speak from this position. Move closer.", 1);
        return;
    }
    if (G.Seam().Start_Conversation(who)) {
        G.Input.Flush_Keys();
        G.Game_System.KeyPress = 0;
    }
}

void Click_On_Map(TUi_State& G, const std::shared_ptr<TEntity>& creature) {
    if (G.Bash_Tile > 0) G.Seam().Use_Object(G.Bash_Tile);
    if (!creature) return;
    if (creature->Alignment == 0 || creature->Alignment == 2)
        Attack_INIT(G, *creature);
    else
        Talk_To(G, *creature);
}

void Left_Click(TUi_State& G) {
    TSystem& S = G.Game_System;
    if (G.Sparkle_Active) G.Sparkle_Active = 0;
    S.ConstWalk = 0;
    if (G.Player->Action != ACTION_IDLE) return;
    if (G.Pointer.Focus == ZONE_MAP) {
        Drop_Held_Item(G);
        // The click goes on in the same frame, whatever became of the item.
        auto creature = G.Hover_Entity.lock();
        if (S.ForceAttack)
            Force_Attack(G, creature);
        else
            Click_On_Map(G, creature);
    } else if (G.Hovered_Slot > 0) {
        Slot_Click(G, G.Hovered_Slot, G.Input.Key_Down(platform::Key::Left_Shift));
    }
}

// Takes one piece of the slot's item onto the pointer.
void Pick_Up_One(TUi_State& G, int slot, const TItem& item) {
    if (item.Item_Category == IC_REAGENT && !Window_Open(G, TWindow::Mixer)) Toggle_Window(G, TWindow::Mixer);
    if (item.Item_Category <= IC_WAND && !Window_Open(G, TWindow::Paperdoll)) Toggle_Window(G, TWindow::Paperdoll);
    TItem* stack = G.Player_Inventory.Slot(slot);
    if (!stack || Is_Blank(*stack)) return;
    TItem one = *stack;
    if (stack->Quantity <= 1) {
        *stack = TItem{};
    } else {
        one.Quantity = 1;
        stack->Quantity -= 1;
    }
    G.Held_Item = one;
    Play_Sound(G, "2_pickup");
    G.Seam().Update_Stats();
}

void Right_Click(TUi_State& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    // Any right click ends the walk lock, as any left click does: under the
    // lock a step is nearly always under way, so waiting for an idle player
    // would leave the lock on.
    S.ConstWalk = 0;
    if (P.Action != ACTION_IDLE || G.Held_Item) return;
    const int q = S.SelectQuickSpell;
    if (q >= 1 && q <= 10 && !P.Readied_Spell[size_t(q)].empty()) {
        const std::string& spell = P.Readied_Spell[size_t(q)];
        // Off the map only Lore is cast this way, on the item under the pointer.
        if (G.Pointer.Focus == ZONE_MAP || spell == "Lore")
            G.Seam().Cast_Spell(spell, P.Readied_Spell_Level[size_t(q)], G.Hovered_Slot);
    }
    if (P.Casting_Spell || G.Hovered_Slot <= 0) return;
    const TItem* item = G.Player_Inventory.Filled(G.Hovered_Slot);
    if (!item) return;
    if (!item->Script.empty())
        Use_Item(G, G.Hovered_Slot);
    else
        Pick_Up_One(G, G.Hovered_Slot, TItem(*item));
}

void Middle_Click(TUi_State& G) {
    TSystem& S = G.Game_System;
    if (G.Pointer.Focus == ZONE_MAP) {
        S.ConstWalk = S.ConstWalk ? 0 : 1;
        return;
    }
    // Splitting a stack needs an empty pointer, or the item held would be lost.
    if (G.Hovered_Slot <= 0 || G.Player->Action != ACTION_IDLE || G.Held_Item) return;
    const TItem* item = G.Player_Inventory.Filled(G.Hovered_Slot);
    if (!item || item->Quantity <= 1) return;
    const TItem stack = *item;
    int n = G.Seam().Quantity_Dialog(stack.Description, stack.Quantity, 0, 4);
    // The dialog ran frames of its own: the slot is read again.
    TItem* slot = G.Player_Inventory.Slot(G.Hovered_Slot);
    if (n <= 0 || !slot || slot->Description != stack.Description || G.Held_Item) return;
    n = std::min(n, slot->Quantity);
    TItem taken = *slot;
    taken.Quantity = n;
    slot->Quantity -= n;
    if (slot->Quantity <= 0) *slot = TItem{};
    G.Held_Item = taken;
    Play_Sound(G, "2_pickup");
    G.Seam().Update_Stats();
}

} // namespace

int Slot_Under_Pointer(int zone, int x, int y, int window_x, int window_y) {
    if (zone >= 81 && zone <= 103) return zone; // equipment and quick slots
    if (zone != ZONE_BACKPACK) return 0;
    int slot = (x - window_x) / 50 + ((y - window_y) / 50) * 8 + 1;
    return slot >= 1 && slot <= 79 ? slot : 0;
}

void Update_Hovered_Slot(TUi_State& G) {
    const TPointer& P = G.Pointer;
    G.Hovered_Slot = Slot_Under_Pointer(P.Focus, P.X, P.Y, P.Windows.Backpack.X, P.Windows.Backpack.Y);
}

void Player_Input(TUi_State& G) {
    TPointer& P = G.Pointer;
    if (P.M1 == 1) Left_Click(G);
    // Held over the map, the player walks toward the pointer (the log's arrows
    // scroll with the log itself).
    if (P.M1 == 2 && P.Focus == ZONE_MAP) G.Player->Player_Step(G, P.Angle);
    if (P.M2 == 1) Right_Click(G);
    if (P.M3 == 1) Middle_Click(G);
}

void Walk_Lock_Step(TUi_State& G) {
    // A paralysed or stunned player walks no more than he clicks.
    if (G.Game_System.ConstWalk != 0 && !G.Player->Paralysed_Or_Stunned()) G.Player->Player_Step(G, G.Pointer.Angle);
}

int Action_In_Progress(const TUi_State& G) {
    if (G.Player->Action != ACTION_IDLE) return 1;
    for (const auto& e : G.Entity_List)
        if (e && e->Action != ACTION_IDLE) return 1;
    return 0;
}

void Keyboard_Commands(TUi_State& G) {
    TSystem& S = G.Game_System;
    const bool held = G.Player->Paralysed_Or_Stunned();
    if (!held) Walking_Keys(G);
    S.KeyWalk = 0;
    if (!held) Command_Keys(G);
    Always_Keys(G);
}
