// The developer console: one line typed a character a frame, run as a script
// command at the player's tile.

#include "core/game.hpp"
#include "core/xflip.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "render/messages.hpp"
#include "ui/command_hooks.hpp"
#include "ui/keys.hpp"

#include <string>

namespace {

void Draw_Console(TGame& G, const std::string& line) {
    platform::Canvas& c = G.Canvas;
    if (G.Draw_Background) G.Draw_Background();
    c.Reset_State();
    c.Set_Color(10, 10, 10);
    c.Draw_Rect(0, 540, 704, 17);
    c.Set_Font(G.Fonts.Font_Main.get());
    c.Set_Color(255, 255, 25);
    const bool cursor = G.Clock.Ticks_10() % 2 == 1;
    c.Draw_Text(">" + line + (cursor ? "_" : ""), 0, 540);
    c.Reset_State();
}

} // namespace

void Developer_Console(TGame& G) {
    namespace Key = platform::Key;
    TSystem& S = G.Game_System;
    G.Input.Flush_Keys();
    std::string line;
    for (;;) {
        Draw_Console(G, line);
        Xflip(G);
        const int k = S.KeyPress;
        if ((G.Input.Key_Down(Key::Up) || G.Input.Key_Down(Key::Left)) && !G.Console_Last.empty())
            line = G.Console_Last;
        if (k == 13) {
            Add_Message(G, ">> " + line, 5);
            if (!line.empty()) {
                G.Console_Last = line;
                if (line != "exit") Run_Script(G, line, G.Player->Tile, 0, 1);
                break;
            }
        } else if (k == 27) {
            break;
        } else if (k >= 32 && k <= 122) {
            line += char(k);
        } else if (k == 8 && !line.empty()) {
            line.pop_back();
        }
        G.Input.Flush_Keys();
    }
    G.Input.Flush_Keys();
    S.KeyPress = 0;
}
