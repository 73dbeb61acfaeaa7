// The menu bar under the map, the automap, the equipment window's buttons and
// the status icons.

#include "combat/condition_texts.hpp"
#include "core/messages.hpp"
#include "inventory/belongings.hpp"
#include "render/log_view.hpp"
#include "sound/sound.hpp"
#include "turns/turns.hpp"
#include "ui/commands.hpp"
#include "ui/help_screens.hpp"
#include "ui/message_box.hpp"
#include "ui/ui_state.hpp"
#include "ui/windows.hpp"
#include "ui/xflip.hpp"

#include <algorithm>
#include <string>

namespace {

// The GUI_OPTIONS bit means the options menu has been asked for. Several buttons refuse to act
// while it is set.
bool Options_Requested(const TUi_State& G) {
    return Bit_Test(G.Game_System.GUI_Mode, GUI_OPTIONS);
}

// A lantern or a shield in the off hand leaves no hand for a torch.
bool Hand_Full_For_Torch(TUi_State& G) {
    // An empty off-hand slot returns false. A filled one gives a message chosen by whether it is
    // the lantern, plus the deny sound.
    const TItem* off = G.Player_Inventory.Filled(SLOT_SHIELD);
    if (!off) return false;
    Add_Message(G,
                off->Description == "Lantern" ? "You cannot equip a torch while holding a lantern."
                                              : "You cannot equip a torch while holding a shield.",
                1);
    G.Seam().Deny_Sound();
    return true;
}

// The torch button: lighting may fail in wind and rain, and an attempt costs a round.
void Torch_Button(TUi_State& G) {
    // Without torches, the button only explains where to get them. It clears the mouse and costs
    // no round.
    if (G.Player_Inventory.Torches <= 0) {
        Add_Message(G,
                    "You have no torches in your inventory. You can take torches from walls, find them in chests or "
                    "cabinets, or purchase them from vendors.",
                    1);
        G.Pointer.ClearMouse(G);
        return;
    }
    if (Hand_Full_For_Torch(G)) return;
    // Putting a lit torch out always succeeds and costs a round.
    if (Torch_Lit(G)) {
        G.Seam().TorchOff();
        End_Round(G);
        return;
    }
    // Sets the success threshold by weather event. If Rand(1, 10) yields 1 to 10, a threshold of
    // 11 always lights, and 5 lights only on rolls 1 to 4.
    const int event = G.Weather.EventType;
    int chance = 11;
    if (event == 1) chance = 5;
    if (event == 2 || event == 4) chance = 3;
    if (event == 3) chance = 6;
    // Away from outdoor maps the torch always lights, whatever the roll.
    if (G.Random.Rand(1, 10) < chance || !Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS)) {
        G.Seam().TorchOn();
    } else {
        G.Seam().Screen_FX(8, G.Pointer.X, G.Pointer.Y);
        Play_Sound(G, "flint");
        Add_Message(G,
                    event <= 2 ? "The air is damp and your torches are difficult to light...try again."
                               : "The wind has made your torches difficult to light...try again.",
                    6);
    }
    // A failed attempt costs a round just as a success does.
    End_Round(G);
}

void Throw_Away_Torches(TUi_State& G) {
    const int stock = G.Player_Inventory.Torches;
    if (stock <= 0) return;
    // The dialog's answer is capped at the stock, and 0 or less cancels without a sound.
    int n = std::min(G.Seam().Quantity_Dialog("", stock, 0, 3), stock);
    if (n <= 0) return;
    Play_Sound(G, "2_pickup");
    Add_Message(G, n == 1 ? "1 torch removed from inventory." : std::to_string(n) + " torches removed from inventory.",
                1);
    // Removes one torch per pass, with an effect and four drawn frames. std::max keeps the count
    // from going below zero.
    for (int i = 0; i < n; ++i) {
        G.Player_Inventory.Torches = std::max(0, G.Player_Inventory.Torches - 1);
        G.Seam().Screen_FX(16, G.Pointer.X, G.Pointer.Y);
        for (int f = 0; f < 4; ++f) {
            if (G.Draw_Background) G.Draw_Background();
            Xflip(G);
        }
    }
    // Once the last torch is gone, the light is turned off.
    if (G.Player_Inventory.Torches <= 0) G.Seam().TorchOff();
    G.Seam().Update_Stats();
}

void Key_Ring(TUi_State& G) {
    const auto& keys = G.Player_Inventory.Keys;
    Add_Message(G, "You look at your key ring:", 5);
    // An empty first entry is taken to mean an empty ring. Blank entries after it are skipped.
    if (keys[0].empty()) {
        Add_Message(G, "Your key ring is empty.", 1);
        Play_Sound(G, "sfx_closewin");
        return;
    }
    Play_Sound(G, "keychain");
    std::string line;
    for (const std::string& name : keys) {
        if (name.empty()) continue;
        // Names are joined with " : ", giving for example "Iron Key : Gate Key".
        line += (line.empty() ? "" : " : ") + name;
    }
    Add_Message(G, line, 4);
}

void Switch_Layout(TUi_State& G, int n) {
    if (n < 1 || n > 2) return;
    // Layout n is stored at index n - 1, and an empty first entry means the layout was never set.
    if (G.Player_Inventory.Layout[size_t(n - 1)][0].empty()) {
        Message_Box(G,
                    "^You ^have ^not ^set ^this ^equipment ^layout! ||Before you can switch to this configuration, you "
                    "must open the *Equip *Items window and click the *Set *Config *#" +
                        std::to_string(n) + " button.",
                    "OK", "XXX");
        return;
    }
    Swap_Equipment_Set(G, n - 1);
}

void Store_Layout(TUi_State& G, int n) {
    if (n < 1 || n > 2) return;
    const std::string number = "#" + std::to_string(n);
    // The player is asked only when a preset already exists, and any answer other than 1 ("Yes")
    // keeps it.
    if (!G.Player_Inventory.Layout[size_t(n - 1)][0].empty() &&
        Message_Box(
            G, "You already have an equipment preset for Configuration " + number + ". Do you want to overwrite it?",
            "Yes", "No") != 1)
        return;
    Store_Equipment_Set(G, n - 1);
}

void Level_Up_Button(TUi_State& G) {
    TEntity& P = *G.Player;
    // The level-up editor opens only when Virtual_Level is above the current level.
    if (P.Current_Level < Virtual_Level(*G.Player)) {
        G.Seam().Level_Up_Editor();
        return;
    }
    G.Seam().Deny_Sound();
    Add_Message(G, "This icon will flash when you have gained enough experience to advance to the next level.", 4);
    G.Pointer.ClearMouse(G);
}

// The help text of status icon n, numbered as they are drawn: the active
// effects, then the conditions.
void Status_Icon_Help(TUi_State& G, int n) {
    const TEntity& P = *G.Player;
    // icon counts the shown icons across both loops in drawing order, starting from 0, until it
    // reaches n.
    int icon = 0;
    for (int i = 1; i <= EFFECT_COUNT; ++i) {
        if (P.Effect[size_t(i)] <= 0) continue;
        if (icon++ != n) continue;
        const std::string text = Effect_Text(i);
        if (text.empty()) return;
        // Poison is counted every eighth turn.
        const int left = i == 5 ? P.Effect[5] * 8 - (G.Game_System.TGTurns % 8) : P.Effect[size_t(i)];
        Add_Message(G, text + std::to_string(left), 3);
        return;
    }
    for (int b = 1; b <= 26; ++b) {
        if (!P.Has_Flag(b)) continue;
        if (icon++ != n) continue;
        const std::string text = Condition_Text(b);
        // Conditions 18 and above use colour 3, and the others use colour 1.
        if (!text.empty()) Add_Message(G, text, b >= 18 ? 3 : 1);
        return;
    }
}

void Left_Button(TUi_State& G, int zone) {
    TSystem& S = G.Game_System;
    switch (zone) {
    case ZONE_TORCH:
        Torch_Button(G);
        break;
    case ZONE_INVENTORY:
        // Paralysis blocks the backpack even when the options menu is not requested.
        if (G.Player->Effect[EFFECT_PARALYZED] > 0) {
            G.Seam().Deny_Sound();
            Add_Message(G, "You are paralyzed and cannot get into your inventory.", 1);
            G.Pointer.ClearMouse(G);
        } else if (!Options_Requested(G)) {
            Toggle_Window(G, TWindow::Backpack);
        }
        break;
    case ZONE_EQUIP:
        Toggle_Window(G, TWindow::Paperdoll);
        break;
    case ZONE_STATS:
        if (!Options_Requested(G)) Toggle_Window(G, TWindow::Stats);
        break;
    case ZONE_JOURNAL:
        if (!Options_Requested(G)) G.Seam().Open_Quest_Journal(1);
        break;
    case ZONE_KEY_RING:
        Key_Ring(G);
        break;
    case ZONE_SPELL_BOOK:
        Toggle_Window(G, TWindow::SpellBook);
        break;
    case ZONE_MIXER:
        Toggle_Window(G, TWindow::Mixer);
        break;
    case ZONE_LAYOUT1:
    case ZONE_LAYOUT2:
        // ZONE_LAYOUT1 gives 1. Switch_Layout ignores any result outside 1 to 2.
        Switch_Layout(G, zone - ZONE_LAYOUT1 + 1);
        break;
    case ZONE_CAMP:
        if (Options_Requested(G))
            G.Seam().Deny_Sound();
        else
            G.Seam().Start_Camping();
        break;
    case ZONE_LEVEL_UP:
        Level_Up_Button(G);
        break;
    case ZONE_COMBAT_MODE:
        Cycle_Combat_Mode(G);
        break;
    case ZONE_GAME_STATS:
        Show_Game_Stats(G);
        break;
    case ZONE_GAME_MENU:
        S.GUI_Mode = Bit_Toggle(S.GUI_Mode, GUI_OPTIONS);
        break;
    case ZONE_AUTOMAP:
        // While an automap target is set, a click only clears it. Otherwise it toggles quick
        // travel.
        if (Bit_Test(S.GUI_Mode, GUI_AUTOMAP_TARGET))
            S.GUI_Mode = Bit_Clear(S.GUI_Mode, GUI_AUTOMAP_TARGET);
        else
            S.GUI_Mode = Bit_Toggle(S.GUI_Mode, GUI_QUICK_TRAVEL);
        break;
    case ZONE_STORE_LAYOUT1:
    case ZONE_STORE_LAYOUT2:
        Store_Layout(G, zone - ZONE_STORE_LAYOUT1 + 1);
        break;
    default:
        // Travel zones become destination indexes from 0, so ZONE_TRAVEL_FIRST is 0.
        if (zone >= ZONE_TRAVEL_FIRST && zone <= ZONE_TRAVEL_LAST) G.Seam().Quick_Travel(zone - ZONE_TRAVEL_FIRST);
        break;
    }
    // Zone 60 is also the statistics window's skill list: the pointer tells them apart.
    if (zone >= ZONE_STATUS_ICONS && G.Pointer.Status_Icon >= 0) Status_Icon_Help(G, G.Pointer.Status_Icon);
}

} // namespace

int Menu_Click(TUi_State& G) {
    TPointer& P = G.Pointer;
    const int zone = P.Focus;
    // No zone, or the map, is left to other handlers. Every path returns 0.
    if (zone == 0 || zone == ZONE_MAP) return 0;
    if (P.M1 == 1) Left_Button(G, zone);
    // A right click opens the journal's second view or throws torches away. The left-click handler
    // runs first when both buttons read 1.
    if (P.M2 == 1 && zone == ZONE_JOURNAL && !Options_Requested(G)) G.Seam().Open_Quest_Journal(2);
    if (P.M2 == 1 && zone == ZONE_TORCH) Throw_Away_Torches(G);
    // The wheel over the log and its arrows scroll with the log itself (Scroll_Message_Log).
    return 0;
}

// The click is faked through the normal path, then Focus and M1 are set to 0 rather than to their
// values before the call.
void Simulated_Click(TUi_State& G, int zone) {
    TPointer& P = G.Pointer;
    P.Focus = zone;
    P.M1 = 1;
    Menu_Click(G);
    P.Focus = 0;
    P.M1 = 0;
}

void Cycle_Combat_Mode(TUi_State& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    // The mode changes only while the player is idle and no action is in progress.
    if (P.Action != ACTION_IDLE || Action_In_Progress(G) != 0) return;
    // Each call moves one mode up. It wraps to COMBAT_NORMAL from COMBAT_PARRY or above, or from a
    // negative value.
    S.CombatMode = S.CombatMode >= COMBAT_PARRY || S.CombatMode < 0 ? COMBAT_NORMAL : S.CombatMode + 1;
    switch (S.CombatMode) {
    case COMBAT_NORMAL:
        Add_Message(G, "You are now in NORMAL combat mode.", 6);
        break;
    case COMBAT_POWER:
        Add_Message(G, "You are now in POWER combat mode. (-30% ToHit Ability, +30% Max Damage)", 6);
        break;
    case COMBAT_FINESSE:
        Add_Message(G, "You are now in FINESSE combat mode. (+30% ToHit Ability, -30% Max Damage)", 6);
        break;
    // In parry the message depends on the held weapon. With no weapon there is a warning and the
    // deny sound, and a net skill of 0 or less shows nothing.
    default: {
        const TItem* weapon = G.Player_Inventory.Filled(SLOT_WEAPON);
        if (!weapon) {
            Add_Message(G, "You are now in PARRY mode. NO defense benefit as you are not holding a weapon.", 2);
            G.Seam().Deny_Sound();
        } else {
            const int req = weapon->Skill_Req;
            const int skill = P.Net_Skill(req);
            if (skill > 0)
                Add_Message(
                    G, "You are now in PARRY mode. (+" + std::to_string(skill) + " Armor Rating, Cannot Attack)", 6);
        }
        break;
    }
    }
    // Message[1] is zeroed in every mode except parry.
    if (S.CombatMode != COMBAT_PARRY) S.Message[1] = 0;
    Play_Sound(G, "2_combat_mode_swap");
    G.Seam().Update_Stats();
}
