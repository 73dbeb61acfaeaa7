// The keyboard: walking keys (physical keys held), command keys (the
// character typed, as general.cfg binds them) and the keys of every state.

#include "ui/keys.hpp"

#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "inventory/belongings.hpp"
#include "maps/map_load.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "sound/sound.hpp"
#include "turns/turns.hpp"
#include "turns/world_turn.hpp"
#include "ui/commands.hpp"
#include "ui/help_screens.hpp"
#include "ui/message_box.hpp"
#include "ui/ui_state.hpp"
#include "ui/windows.hpp"
#include "ui/xflip.hpp"

#include <cstdio>
#include <string>

#ifndef KAEL3_DEVELOPER_MODE
// The default is 0, so Scroll Lock + End does nothing unless the build defines this macro.
#define KAEL3_DEVELOPER_MODE 0
#endif

namespace Key = platform::Key;

namespace {

// Draws the background only if a callback is set, then ends the frame.
void Draw_And_End_Frame(TUi_State& G) {
    if (G.Draw_Background) G.Draw_Background();
    Xflip(G);
}

// If any of the three windows is already open, one press closes all three. Otherwise each toggle
// that returns true is followed by a frame of its own.
void Open_All(TUi_State& G) {
    const TWindow three[] = {TWindow::Backpack, TWindow::Paperdoll, TWindow::Stats};
    bool any = false;
    for (TWindow w : three) any = any || Window_Open(G, w);
    if (any) {
        for (TWindow w : three) Close_Window(G, w);
        return;
    }
    // Each window appears on its own frame.
    for (TWindow w : three)
        if (Toggle_Window(G, w)) Draw_And_End_Frame(G);
}

// The torch key, unlike the button, always lights, and always costs a round.
void Torch_Key(TUi_State& G) {
    // With no torches, the key plays the deny sound only. There is no message and no round passes.
    if (G.Player_Inventory.Torches <= 0) {
        G.Seam().Deny_Sound();
        return;
    }
    // A filled off-hand slot refuses the torch. The item's Description picks the message, and this
    // branch still reaches End_Round below.
    if (const TItem* off = G.Player_Inventory.Filled(SLOT_SHIELD)) {
        Add_Message(G,
                    off->Description == "Lantern" ? "You cannot equip a torch while holding a lantern."
                                                  : "You cannot equip a torch while holding a shield.",
                    1);
        G.Seam().Deny_Sound();
    } else if (Torch_Lit(G)) {
        G.Seam().TorchOff();
    } else {
        G.Seam().TorchOn();
    }
    End_Round(G);
    G.Input.Flush_Keys();
}

void Clear_Readied_Spell(TUi_State& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    const int q = S.SelectQuickSpell;
    // A slot outside 1 to 10, or an empty slot, leaves everything unchanged and shows no message.
    if (q < 1 || q > 10 || P.Readied_Spell[size_t(q)].empty()) return;
    P.Readied_Spell[size_t(q)].clear();
    P.Readied_Spell_Level[size_t(q)] = 0;
    Add_Message(G, "Cleared the current readied spell.", 4);
}

void Developer_Toggle(TUi_State& G) {
    TSystem& S = G.Game_System;
    if (!Developer_Mode_Built()) return;
    // CntlKey and the keys are cleared so the held combination does not flip DevMode again on the
    // next frame.
    S.CntlKey = 0;
    G.Input.Flush_Keys();
    S.DevMode = S.DevMode ? 0 : 1;
}

// Right Control + right Alt with another key: restorations and bonus points.
void Developer_Cheats(TUi_State& G) {
    TEntity& P = *G.Player;
    platform::Input& in = G.Input;
    // Both right modifiers must be held. The first of the other keys found held decides the cheat,
    // in this order.
    if (!in.Key_Down(Key::Right_Control) || !in.Key_Down(Key::Right_Alt)) return;
    if (in.Key_Down(Key::Delete)) {
        P.Current_MP = P.MAX_MP;
        Play_Sound(G, "2_pos1");
        Add_Message(G, "Mana Restored.", 3);
        in.Flush_Keys();
    } else if (in.Key_Down(Key::Insert)) {
        P.Current_HP = P.MAX_HP;
        Play_Sound(G, "2_pos1");
        Add_Message(G, "Hit Points Restored.", 3);
        AdjHeartBeat(G);
        in.Flush_Keys();
    } else if (in.Key_Down(Key::Home)) {
        G.Seam().Run_Script("player_bonus 1 1", 0, 0, 1);
        in.Flush_Keys();
    } else if (in.Key_Down(Key::Page_Up)) {
        G.Seam().Run_Script("player_bonus 2 1", 0, 0, 1);
        in.Flush_Keys();
    }
}

void Function_Keys(TUi_State& G) {
    // CntlKey holds the function key code, so F1 + 1 is F2 and F1 + 3 is F4.
    switch (G.Game_System.CntlKey) {
    case Key::F1:
        Show_Shortcuts(G);
        break;
    case Key::F1 + 1:
        // A save that happened must not repeat while F2 is still held. With
        // Shift the save dialog opens, until the options menu offers it.
        if (G.Seam().Save_Game(G.Input.Shift_Down() ? 0 : 1)) G.Input.Flush_Keys();
        break;
    case Key::F1 + 2:
        if (G.Seam().Load_Game()) G.Input.Flush_Keys();
        break;
    case Key::F1 + 3:
        Show_Tips(G);
        break;
    default:
        break;
    }
}

// Throws the current map's cached state away and loads it afresh.
void Reset_Map(TUi_State& G) {
    // Message_Box returns 1 for the first button, "Yes". Any other answer keeps the cached map.
    if (Message_Box(G, "Reset this map?", "Yes", "No") == 1) {
        const std::string base = Map_Cache_Folder(G) + G.Map.Map_File_Name;
        // The fires go too, or the fresh map would burn where the old one did.
        for (const char* ext : {".map", ".ent", ".opq", ".fir"}) platform::Files::Delete_File(base + ext);
        // Reloads the same map with the player on their current tile, then runs one world turn.
        Load_Map(G, G.Map.Map_File_Name, G.Player->Tile, 0);
        World_Turn(G, 1);
    }
    // Keys are flushed whatever the answer, so the held key does not reopen the question.
    G.Input.Flush_Keys();
}

void Scroll_View(TUi_State& G, int columns, int rows) {
    G.Map_Display.View_Col += columns;
    G.Map_Display.View_Row += rows;
    // The Tile_In_Grid guard keeps an out-of-grid tile from indexing Map_Tiles.
    if (Tile_In_Grid(G.Player->Tile)) G.Map_Tiles[size_t(G.Player->Tile)].Clear_Flag(TILE_OCCUPIED);
    G.Clock.Sleep(10);
}

} // namespace

bool Developer_Mode_Built() {
    return KAEL3_DEVELOPER_MODE != 0;
}

void Walking_Keys(TUi_State& G) {
    TSystem& S = G.Game_System;
    // Index 0 is a placeholder, so dir indexes directly: 1 is north, then clockwise to 8 for
    // north-west.
    const int keys[9] = {0,           S.Key_WalkN,  S.Key_WalkNE, S.Key_WalkE, S.Key_WalkSE,
                         S.Key_WalkS, S.Key_WalkSW, S.Key_WalkW,  S.Key_WalkNW};
    for (int dir = 1; dir <= 8; ++dir) {
        // Unbound directions (0 or less) are skipped. Several held keys give several steps in one
        // call, and Angle ends on the last one.
        if (keys[dir] <= 0 || !G.Input.Key_Down(keys[dir])) continue;
        G.Pointer.Angle = dir;
        S.KeyWalk = 1;
        G.Player->Player_Step(G, dir);
    }
}

void Command_Keys(TUi_State& G) {
    TSystem& S = G.Game_System;
    // The typed character of this frame; a window opening in between ends frames of its own.
    const int k = S.KeyPress;
    if (k == 0) return;
    // Each binding is compared on its own, so two commands bound to the same character both run.
    if (k == S.Key_WalkLock) S.ConstWalk = S.ConstWalk ? 0 : 1;
    if (k == S.Key_OpenAll) Open_All(G);
    if (k == S.Key_Alchemy) Toggle_Window(G, TWindow::Mixer);
    // These commands go through Simulated_Click, so they follow the same zone rules as clicking
    // their menu buttons.
    if (k == S.Key_CombatMode) Simulated_Click(G, ZONE_COMBAT_MODE);
    if (k == S.Key_Layout1) Simulated_Click(G, ZONE_LAYOUT1);
    if (k == S.Key_Layout2) Simulated_Click(G, ZONE_LAYOUT2);
    if (k == S.Key_Gamestats) Simulated_Click(G, ZONE_GAME_STATS);
    if (k == S.Key_Inventory) Toggle_Window(G, TWindow::Backpack);
    if (k == S.Key_Stats) Toggle_Window(G, TWindow::Stats);
    if (k == S.Key_Equip) Toggle_Window(G, TWindow::Paperdoll);
    if (k == S.Key_SpellBook) Toggle_Window(G, TWindow::SpellBook);
    if (k == S.Key_QuestJournal) G.Seam().Open_Quest_Journal(1);
    if (k == S.Key_Camp) G.Seam().Start_Camping();
    if (k == S.Key_Torch) Torch_Key(G);
}

void Escape_Key(TUi_State& G) {
    TSystem& S = G.Game_System;
    bool closed = false;
    // One press closes everything that is open: sparkle, constant walk, every window and the
    // options menu. The options menu is requested only when nothing was closed.
    if (G.Sparkle_Active) G.Sparkle_Active = 0, closed = true;
    if (S.ConstWalk) S.ConstWalk = 0, closed = true;
    for (TWindow w : All_Windows)
        if (Window_Open(G, w)) Close_Window(G, w), closed = true;
    if (Bit_Test(S.GUI_Mode, GUI_OPTIONS)) S.GUI_Mode = Bit_Clear(S.GUI_Mode, GUI_OPTIONS), closed = true;
    if (!closed) S.GUI_Mode = Bit_Set(S.GUI_Mode, GUI_OPTIONS);
    G.Input.Flush_Keys();
}

void Always_Keys(TUi_State& G) {
    TSystem& S = G.Game_System;
    platform::Input& in = G.Input;
    if (in.Key_Down(Key::Minus)) Clear_Readied_Spell(G);
    // The KeyPress != 0 check keeps an unbound Key_PassTurn of 0 from passing a turn on frames
    // with no key typed.
    if (S.KeyPress != 0 && S.KeyPress == S.Key_PassTurn) Pass_Turn(G);
    // 27 is the ASCII Escape character.
    if (S.KeyPress == 27) Escape_Key(G);
    if (in.Key_Down(Key::Scroll_Lock) && in.Key_Down(Key::End)) Developer_Toggle(G);
    // The cheats are developer keys too.
    if (S.DevMode) Developer_Cheats(G);
    // Function keys F1 to F4 work in every mode. The developer keys that follow need DevMode.
    Function_Keys(G);
    if (S.DevMode) Developer_Keys(G);
}

void Developer_Keys(TUi_State& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    platform::Input& in = G.Input;
    if (in.Key_Down(Key::Space)) G.Seam().Run_Script("move_player(" + std::to_string(G.Pointer.Tile) + ")", 0, 0, 1);
    if (in.Key_Down(Key::Digit_0 + 4) || in.Key_Down(Key::A + 5)) {
        // Each frame the first key is held raises the falloff by 0.01, and the other key lowers
        // it. The new value is printed to stderr.
        P.Light_Falloff += in.Key_Down(Key::Digit_0 + 4) ? 0.01f : -0.01f;
        std::fprintf(stderr, "Light_Falloff %.2f\n", double(P.Light_Falloff));
    }
    if (in.Key_Down(Key::F1 + 3)) Trauma(G, *G.Player, 1, 0, 0, 0);
    if (in.Key_Down(Key::F1 + 4)) {
        // Grants exactly the experience still missing to the next tier. For example, 900 of 1000
        // gives 100.
        G.Seam().Gain_Experience(P.Next_XP_Tier - P.Current_XP);
        in.Flush_Keys();
    }
    if (in.Key_Down(Key::F1 + 5)) G.Player_Inventory.Gold = 10000;
    if (in.Key_Down(Key::F1 + 6)) Reset_Map(G);
    if (in.Key_Down(Key::F1 + 7) || in.Key_Down(Key::F1 + 8)) {
        // Both keys set the next weather event five turns after TGTurns. Only F1 + 7 flushes the
        // keys.
        const bool f8 = in.Key_Down(Key::F1 + 7);
        G.Weather.NextEvent = S.TGTurns + 5;
        if (f8) in.Flush_Keys();
    }
    if (in.Key_Down(Key::F1 + 9)) {
        G.Seam().Learn_Everything();
        in.Flush_Keys();
    }
    if (in.Key_Down(Key::F1 + 10)) {
        P.Current_HP = P.MAX_HP;
        P.Current_MP = P.MAX_MP;
        AdjHeartBeat(G);
    }
    // The arrows move the view one column sideways or two rows vertically per frame held.
    if (in.Key_Down(Key::Left)) Scroll_View(G, -1, 0);
    if (in.Key_Down(Key::Right)) Scroll_View(G, 1, 0);
    if (in.Key_Down(Key::Up)) Scroll_View(G, 0, -2);
    if (in.Key_Down(Key::Down)) Scroll_View(G, 0, 2);
    if (in.Key_Down(Key::A + 6)) {
        S.GodMode = S.GodMode ? 0 : 1;
        in.Flush_Keys();
    }
    if (in.Key_Down(Key::Grave)) Developer_Console(G);
}

void Quick_Spell_Keys(TUi_State& G) {
    if (Window_Open(G, TWindow::SpellBook)) return;
    TSystem& S = G.Game_System;
    const TEntity& P = *G.Player;
    // slot % 10 maps slot 10 to the 0 key. If several keys are held, the highest slot with a spell
    // wins.
    for (int slot = 1; slot <= 10; ++slot)
        if (G.Input.Key_Down(Key::Digit_0 + slot % 10) && !P.Readied_Spell[size_t(slot)].empty())
            S.SelectQuickSpell = slot;
    const int q = S.SelectQuickSpell;
    // Old_SelectedQuickSpell remembers the last announced choice, so the message appears once per
    // change, including changes made elsewhere.
    if (q == S.Old_SelectedQuickSpell) return;
    S.Old_SelectedQuickSpell = q;
    if (q >= 1 && q <= 10 && !P.Readied_Spell[size_t(q)].empty())
        Add_Message(G,
                    "\"" + P.Readied_Spell[size_t(q)] + "\" Level " + std::to_string(P.Readied_Spell_Level[size_t(q)]) +
                        " has been readied. Right-click to cast.",
                    5);
}
