// The keyboard: walking keys (physical keys held), command keys (the
// character typed, as general.cfg binds them) and the keys of every state.

#include "ui/keys.hpp"

#include "core/game.hpp"
#include "core/turns.hpp"
#include "core/xflip.hpp"
#include "items/item.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "render/message_box.hpp"
#include "render/messages.hpp"
#include "sound/sound.hpp"
#include "ui/command_hooks.hpp"
#include "ui/commands.hpp"
#include "ui/help_screens.hpp"
#include "world/map_load.hpp"
#include "world/world_turn.hpp"

#include <cstdio>
#include <string>

#ifndef KAEL3_DEVELOPER_MODE
#define KAEL3_DEVELOPER_MODE 0
#endif

namespace Key = platform::Key;

namespace {

constexpr int SLOT_SHIELD = 92;
constexpr int LIGHT_TORCH = 1;

void Draw_And_End_Frame(TGame& G) {
    if (G.Draw_Background) G.Draw_Background();
    Xflip(G);
}

void Open_All(TGame& G) {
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
void Torch_Key(TGame& G) {
    if (!Inventory_Connected()) return;
    if (Torches(G) <= 0) {
        Deny_Sound(G);
        return;
    }
    if (const TItem* off = Slot_Item(G, SLOT_SHIELD)) {
        Add_Message(G,
                    off->Description == "Lantern" ? "You cannot equip a torch while holding a lantern."
                                                  : "You cannot equip a torch while holding a shield.",
                    1);
        Deny_Sound(G);
    } else if (Bit_Test(G.Player->Light, LIGHT_TORCH)) {
        TorchOff(G);
    } else {
        TorchOn(G);
    }
    End_Round(G);
    G.Input.Flush_Keys();
}

void Clear_Readied_Spell(TGame& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    const int q = S.SelectQuickSpell;
    if (q < 1 || q > 10 || P.Readied_Spell[size_t(q)].empty()) return;
    P.Readied_Spell[size_t(q)].clear();
    P.Readied_Spell_Level[size_t(q)] = 0;
    Add_Message(G, "Cleared the current readied spell.", 4);
}

void Developer_Toggle(TGame& G) {
    TSystem& S = G.Game_System;
    if (!Developer_Mode_Built()) return;
    S.CntlKey = 0;
    G.Input.Flush_Keys();
    S.DevMode = S.DevMode ? 0 : 1;
}

// Right Control + right Alt with another key: restorations and bonus points.
void Developer_Cheats(TGame& G) {
    TEntity& P = *G.Player;
    platform::Input& in = G.Input;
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
        Run_Script(G, "player_bonus 1 1", 0, 0, 1);
        in.Flush_Keys();
    } else if (in.Key_Down(Key::Page_Up)) {
        Run_Script(G, "player_bonus 2 1", 0, 0, 1);
        in.Flush_Keys();
    }
}

void Function_Keys(TGame& G) {
    switch (G.Game_System.CntlKey) {
    case Key::F1:
        Show_Shortcuts(G);
        break;
    case Key::F1 + 1:
        // A save that happened must not repeat while F2 is still held.
        if (Save_Game(G, 1)) G.Input.Flush_Keys();
        break;
    case Key::F1 + 2:
        if (Load_Game(G)) G.Input.Flush_Keys();
        break;
    case Key::F1 + 3:
        Show_Tips(G);
        break;
    default:
        break;
    }
}

// Throws the current map's cached state away and loads it afresh.
void Reset_Map(TGame& G) {
    if (Message_Box(G, "Reset this map?", "Yes", "No") == 1) {
        const std::string base = Map_Cache_Folder(G) + G.Map.Map_File_Name;
        // The fires go too, or the fresh map would burn where the old one did.
        for (const char* ext : {".map", ".ent", ".opq", ".fir"}) platform::Files::Delete_File(base + ext);
        Load_Map(G, G.Map.Map_File_Name, G.Player->Tile, 0);
        World_Turn(G, 1);
    }
    G.Input.Flush_Keys();
}

void Scroll_View(TGame& G, int columns, int rows) {
    G.Map_Display.View_Col += columns;
    G.Map_Display.View_Row += rows;
    if (Tile_In_Grid(G.Player->Tile)) G.Map_Tiles[size_t(G.Player->Tile)].Clear_Flag(TILE_OCCUPIED);
    G.Clock.Sleep(10);
}

} // namespace

bool Developer_Mode_Built() {
    return KAEL3_DEVELOPER_MODE != 0;
}

void Walking_Keys(TGame& G) {
    TSystem& S = G.Game_System;
    const int keys[9] = {0,           S.Key_WalkN,  S.Key_WalkNE, S.Key_WalkE, S.Key_WalkSE,
                         S.Key_WalkS, S.Key_WalkSW, S.Key_WalkW,  S.Key_WalkNW};
    for (int dir = 1; dir <= 8; ++dir) {
        if (keys[dir] <= 0 || !G.Input.Key_Down(keys[dir])) continue;
        G.Pointer.Angle = dir;
        S.KeyWalk = 1;
        G.Player->Player_Step(G, dir);
    }
}

void Command_Keys(TGame& G) {
    TSystem& S = G.Game_System;
    // The typed character of this frame; a window opening in between ends frames of its own.
    const int k = S.KeyPress;
    if (k == 0) return;
    if (k == S.Key_WalkLock) S.ConstWalk = S.ConstWalk ? 0 : 1;
    if (k == S.Key_OpenAll) Open_All(G);
    if (k == S.Key_Alchemy) Toggle_Window(G, TWindow::Mixer);
    if (k == S.Key_CombatMode) Simulated_Click(G, ZONE_COMBAT_MODE);
    if (k == S.Key_Layout1) Simulated_Click(G, ZONE_LAYOUT1);
    if (k == S.Key_Layout2) Simulated_Click(G, ZONE_LAYOUT2);
    if (k == S.Key_Gamestats) Simulated_Click(G, ZONE_GAME_STATS);
    if (k == S.Key_Inventory) Toggle_Window(G, TWindow::Backpack);
    if (k == S.Key_Stats) Toggle_Window(G, TWindow::Stats);
    if (k == S.Key_Equip) Toggle_Window(G, TWindow::Paperdoll);
    if (k == S.Key_SpellBook) Toggle_Window(G, TWindow::SpellBook);
    if (k == S.Key_QuestJournal) Open_Quest_Journal(G, 1);
    if (k == S.Key_Camp) Start_Camping(G);
    if (k == S.Key_Torch) Torch_Key(G);
}

void Escape_Key(TGame& G) {
    TSystem& S = G.Game_System;
    bool closed = false;
    if (G.Sparkle_Active) G.Sparkle_Active = 0, closed = true;
    if (S.ConstWalk) S.ConstWalk = 0, closed = true;
    for (TWindow w : {TWindow::Backpack, TWindow::Paperdoll, TWindow::Stats, TWindow::SpellBook, TWindow::Mixer,
                      TWindow::Container})
        if (Window_Open(G, w)) Close_Window(G, w), closed = true;
    if (Bit_Test(S.GUI_Mode, GUI_OPTIONS)) S.GUI_Mode = Bit_Clear(S.GUI_Mode, GUI_OPTIONS), closed = true;
    if (!closed) S.GUI_Mode = Bit_Set(S.GUI_Mode, GUI_OPTIONS);
    G.Input.Flush_Keys();
}

void Always_Keys(TGame& G) {
    TSystem& S = G.Game_System;
    platform::Input& in = G.Input;
    if (in.Key_Down(Key::Minus)) Clear_Readied_Spell(G);
    if (S.KeyPress != 0 && S.KeyPress == S.Key_PassTurn) Pass_Turn(G);
    if (S.KeyPress == 27) Escape_Key(G);
    if (in.Key_Down(Key::Scroll_Lock) && in.Key_Down(Key::End)) Developer_Toggle(G);
    // The cheats are developer keys too.
    if (S.DevMode) Developer_Cheats(G);
    Function_Keys(G);
    if (S.DevMode) Developer_Keys(G);
}

void Developer_Keys(TGame& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    platform::Input& in = G.Input;
    if (in.Key_Down(Key::Space)) Run_Script(G, "move_player(" + std::to_string(G.Pointer.Tile) + ")", 0, 0, 1);
    if (in.Key_Down(Key::Digit_0 + 4) || in.Key_Down(Key::A + 5)) {
        P.Light_Falloff += in.Key_Down(Key::Digit_0 + 4) ? 0.01f : -0.01f;
        std::fprintf(stderr, "Light_Falloff %.2f\n", double(P.Light_Falloff));
    }
    if (in.Key_Down(Key::F1 + 3)) Trauma_Player(G, 1);
    if (in.Key_Down(Key::F1 + 4)) {
        Gain_Experience(G, P.Next_XP_Tier - P.Current_XP);
        in.Flush_Keys();
    }
    if (in.Key_Down(Key::F1 + 5)) Set_Gold(G, 10000);
    if (in.Key_Down(Key::F1 + 6)) Reset_Map(G);
    if (in.Key_Down(Key::F1 + 7) || in.Key_Down(Key::F1 + 8)) {
        const bool f8 = in.Key_Down(Key::F1 + 7);
        Weather_Next_Event(G, S.TGTurns + 5);
        if (f8) in.Flush_Keys();
    }
    if (in.Key_Down(Key::F1 + 9)) {
        Learn_Everything(G);
        in.Flush_Keys();
    }
    if (in.Key_Down(Key::F1 + 10)) {
        P.Current_HP = P.MAX_HP;
        P.Current_MP = P.MAX_MP;
        AdjHeartBeat(G);
    }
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
