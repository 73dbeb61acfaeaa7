// The developer console: one line typed a character a frame, run as a script
// command at the player's tile.

#include "core/messages.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "ui/keys.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

#include <string>
#include <vector>

namespace {

// Draws a strip 17 px high across the bottom of the game picture, with a ">" prompt and a cursor
// that blinks on odd tenths of a second.
void Draw_Console(TUi_State& G, const std::string& line) {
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

// Reads one key per frame from KeyPress, flushing the keys after each frame, so every press adds
// one character.
void Developer_Console(TUi_State& G) {
    namespace Key = platform::Key;
    TSystem& S = G.Game_System;
    G.Input.Flush_Keys();
    std::string line;
    for (;;) {
        Draw_Console(G, line);
        Xflip(G);
        const int k = S.KeyPress;
        // Up or Left replaces the whole line with the last line that was run.
        if ((G.Input.Key_Down(Key::Up) || G.Input.Key_Down(Key::Left)) && !G.Console_Last.empty())
            line = G.Console_Last;
        if (k == 13) {
            Add_Message(G, ">> " + line, 5);
            // Enter on an empty line only echoes ">> " and keeps the console open. A non-empty
            // line is remembered and closes the console; "exit" closes it without running
            // anything.
            if (!line.empty()) {
                G.Console_Last = line;
                if (line != "exit") G.Seam().Run_Script(line, G.Player->Tile, 0, 1);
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
    // KeyPress is zeroed so the Enter or Escape that closed the console does not reach the game.
    G.Input.Flush_Keys();
    S.KeyPress = 0;
}

namespace {

const char* Action_Name(int action) {
    static const char* const names[] = {"DEATH", "IDLE",    "WALK",  "MELEE",   "RANGED", "BOW",
                                        "HIT",   "CAST",    "WAND",  "HELD",    "FROZEN", "STUNNED",
                                        "BASH",  "CAMPING", "DYING", "RETREAT", "SWAP"};
    // Codes 0 to 16 index the name table; any other value shows "?".
    return action >= 0 && action <= 16 ? names[action] : "?";
}

std::string Where(int t) {
    // Formats a tile as "column, row, tile".
    return std::to_string(Tile_Column(t)) + ", " + std::to_string(Tile_Row(t)) + ", " + std::to_string(t);
}

} // namespace

void Draw_Developer_Tactical(TUi_State& G) {
    const TSystem& S = G.Game_System;
    const TEntity& P = *G.Player;
    platform::Canvas& c = G.Canvas;
    std::vector<std::string> lines = {
        "Mouse Distance from player: " + std::to_string(int(Pixel_Distance(P.Tile, G.Pointer.Tile))),
        "Total Turns: " + std::to_string(S.TGTurns) + " - Day Cycle (Mod 1440): " + std::to_string(S.Cycle),
        "Player X, Y, Tile: " + Where(P.Tile),
        "Mouse X, Y, Tile: " + Where(G.Pointer.Tile),
        "Map Filename: " + G.Map.Map_File_Name + " - Map Name: " + G.Map.Map_Display_Name,
    };
    std::string rules;
    const char* const rule_names[] = {"*Food Required  ", "*Equipment degrades  ", "*Limited Saves  ", "*Not-random"};
    // Rules bits 1 to 4 name the rules that are on. For example, bits 1 and 3 give "*Food Required
    // *Limited Saves  ".
    for (int bit = 1; bit <= 4; ++bit)
        if (Bit_Test(S.Rules, bit)) rules += rule_names[bit - 1];
    lines.push_back(rules);
    lines.push_back("Player Is Targeted?: " + std::to_string(P.IsTargeted));
    lines.push_back(std::string("Player Action = ") + Action_Name(P.Action));
    for (const auto& e : G.Entity_List)
        if (e) lines.push_back(e->Name + " Action = " + Action_Name(e->Action));
    c.Reset_State();
    c.Set_Font(G.Fonts.Font_Main.get());
    // The lines start at y 240, 16 px apart. Each is drawn in black one pixel right and down, then
    // in white over it, for a shadow.
    int y = 240;
    for (const std::string& line : lines) {
        c.Set_Color(0, 0, 0);
        c.Draw_Text(line, 21, float(y + 1));
        c.Set_Color(255, 255, 255);
        c.Draw_Text(line, 20, float(y));
        y += 16;
    }
    c.Reset_State();
}
