/*
 * Builds the help screens: the keyboard-shortcut table, the playing tips and the game statistics
 * with their challenges. Key_Label turns the player's bound key codes into printable labels, which
 * Shortcut_Rows and Playing_Tip put into their text. Show_Shortcuts and Show_Game_Stats each run
 * their own frame loop: update the pointer, test for leaving, draw over the game background and
 * flip. On leaving they flush the keys, zero KeyPress and clear the mouse so the closing press
 * does not reach the game. Show_Tips steps S.TipCount through a chain of message boxes.
 */
#include "ui/help_screens.hpp"

#include "core/language.hpp"
#include "core/messages.hpp"
#include "core/pictures.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "render/log_view.hpp"
#include "ui/message_box.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

// Tab, Enter and Space get names, and the printable ASCII codes 33 to 126 become themselves.
std::string Key_Label(int code) {
    switch (code) {
    case 9:
        return "Tab";
    case 13:
        return "Enter";
    case 32:
        return "Space";
    default:
        break;
    }
    if (code > 32 && code < 127) return std::string(1, char(code));
    std::string out; // any other character, as UTF-8; nothing for an unset key
    // Codes 0xA0 to 0x7FF take two UTF-8 bytes: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
    // Codes 0x800 to 0xFFFF take three bytes. Any other code gives an empty label.
    if (code >= 0xA0 && code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code >= 0x800 && code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}

std::vector<TShortcut_Row> Shortcut_Rows(const TSystem& S) {
    // The rebindable actions read their labels from the player's key settings. Tab, Left Shift,
    // the function keys and the mouse buttons are fixed text.
    return {
        {"Torch On/Off", Key_Label(S.Key_Torch)},
        {"Inventory Window Toggle", Key_Label(S.Key_Inventory)},
        {"Equip (Paperdoll) Window Toggle", Key_Label(S.Key_Equip)},
        {"Stats Window Toggle", Key_Label(S.Key_Stats)},
        {"Quest Journal", Key_Label(S.Key_QuestJournal)},
        {"Magick Spell Journal", Key_Label(S.Key_SpellBook)},
        {"Alchemy Mixer", Key_Label(S.Key_Alchemy)},
        {"Camp", Key_Label(S.Key_Camp)},
        {"Cycle Combat Mode", Key_Label(S.Key_CombatMode)},
        {"Screen Capture", Key_Label(S.Key_ScreenCap)},
        {"Walk Lock", Key_Label(S.Key_WalkLock)},
        {"Passively wait one turn", Key_Label(S.Key_PassTurn)},
        {"Tactical display", "Tab"},
        // The open-all key may be rebound like the others.
        {"Close all Windows / Options Menu", Key_Label(S.Key_OpenAll)},
        {"Get all items from container", Key_Label(S.Key_GetAll)},
        {"Select Layout #1", Key_Label(S.Key_Layout1)},
        {"Select Layout #2", Key_Label(S.Key_Layout2)},
        {"View Game Stats", Key_Label(S.Key_Gamestats)},
        {"Force Combat (Bash Object, strike NPC)", "Left Shift"},
        {"Display keyboard shortcuts", "F1"},
        {"Quick-save current game", "F2"},
        {"Quick-load a game", "F3"},
        {"Display helpful playing tips", "F4"},
        {"Walk / Use Highlighted Object", "Left Mouse"},
        {"Cast Readied Spell", "Right Mouse"},
    };
}

std::string Playing_Tip(const TSystem& S, int n) {
    const std::string walk_lock = Key_Label(S.Key_WalkLock);
    const std::string tips[PLAYING_TIPS] = {
        "From the start you can go almost anywhere in the world. If an area seems too hard, turn back and come "
        "again when you are stronger.",
        "Quests marked with a star in your journal lead the main story onward.",
        "The world moves only when you do: every step, blow, spell or rest is a turn, and nothing happens while you "
        "think.",
        "Torches burning on walls can be taken: click one to add it to your stock.",
        "Touch a quick-travel marker to activate it. Later you can travel to it from the automap.",
        "You can wear any armour, but without the skill for it your movements and your spells suffer.",
        "The walk lock keeps you walking toward the pointer: click the third mouse button or press the " + walk_lock +
            " key. Any click stops it.",
        "Metals wear at different rates: better metal keeps its edge and its shape for longer.",
        "Keys on your key ring are tried on locks automatically. A locked door or chest without its key may yield to "
        "a lockpick.",
        "Hold left Shift and left-click an object to bash it. Doors, barrels and crates can be broken this way.",
        "Right-click to cast your readied spell. With a one-button mouse, hold left Control and click.",
        "Even a mage does well to keep one melee skill: mana runs out, a good staff does not.",
        "Click a status icon beside your portrait to learn what it means and how long it will last.",
        "Demon oil burns: throw a flask at a foe, or hold left Shift and click the ground to set it ablaze.",
        "Drop an item you no longer want onto the game window to be rid of it for good, or store it in an empty "
        "chest to keep it.",
        "Bashing objects wears your weapon down quickly. Use a blunt weapon you do not mind wearing out.",
        "Stay close to walls and trees: their shadows help you hide from your foes.",
        "Mana comes back faster than hit points. Rest when you are hurt, and let your mana refill as you walk.",
        "Hold the Tab key to see the tactical grid, the distance to the pointer and your readied spells.",
        "Switches can be flipped from a distance: throw something at them, or hold left Shift and strike them with "
        "a damaging spell.",
        "Refill your water skins at wells and fountains before you set out into the wilds.",
    };
    // Numbers outside 1 to PLAYING_TIPS are clamped, so 0 shows the first tip and a too-large
    // number shows the last. The "*" and "|" marks are passed on to the message box's text.
    const int i = std::clamp(n, 1, PLAYING_TIPS) - 1;
    return "*Helpful *playing *tip: |" + tips[i];
}

// ---------------------------------------------------------------- shortcuts

namespace {

void Draw_Game(TUi_State& G) {
    if (G.Draw_Background) G.Draw_Background();
}

void Draw_Shortcuts(TUi_State& G, const std::vector<TShortcut_Row>& rows) {
    platform::Canvas& c = G.Canvas;
    Draw_Game(G);
    c.Reset_State();
    // Draws 29 stripes 19 px high from y 80, alternating between grey 35 and grey 30, behind the
    // title and the rows.
    for (int i = 0; i < 29; ++i) {
        const int grey = i % 2 == 0 ? 35 : 30;
        c.Set_Color(grey, grey, grey);
        c.Draw_Rect(170, float(80 + 19 * i), 400, 19);
    }
    Draw_Shadow_Frame(G, 170, 80, 399, 19 * 29 - 1);
    c.Set_Font(G.Fonts.Font_Main.get());
    c.Set_Color(255, 220, 40);
    // Centred on x 370. It is drawn twice, one pixel apart, to look bold.
    const float title_x = 370.0f - float(c.Text_Width("KEYBOARD SHORTCUTS")) / 2.0f;
    c.Draw_Text("KEYBOARD SHORTCUTS", title_x, 99);
    c.Draw_Text("KEYBOARD SHORTCUTS", title_x + 1, 99);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Row r sits at y 80 + 19(r + 1) + 38, so the first row is at 137. Labels start at x 290,
        // and keys are right-aligned to end at x 280.
        const float y = float(80 + 19 * int(r + 1) + 38);
        c.Set_Color(255, 160, 100);
        c.Draw_Text(rows[r].Label, 290, y);
        c.Set_Color(255, 255, 255);
        c.Draw_Text(rows[r].Key, float(280 - c.Text_Width(rows[r].Key)), y);
    }
    c.Reset_State();
}

bool Any_Button(const TPointer& P) {
    return P.M1 != 0 || P.M2 != 0 || P.M3 != 0;
}

} // namespace

void Show_Shortcuts(TUi_State& G) {
    TSystem& S = G.Game_System;
    G.Input.Flush_Keys();
    S.KeyPress = 0;
    Add_Message(G, "Viewing keyboard shortcuts...press any key to continue.", 5);
    G.Pointer.Style = STYLE_HAND;
    const auto rows = Shortcut_Rows(S);
    for (;;) {
        G.Pointer.UpdatePointer(G);
        // F1 counts once it is pressed again: the press that opened the screen was flushed.
        if (S.KeyPress != 0 || G.Input.Key_Down(platform::Key::F1) || Any_Button(G.Pointer)) break;
        Draw_Shortcuts(G, rows);
        Xflip(G);
    }
    G.Input.Flush_Keys();
    S.KeyPress = 0;
    G.Pointer.ClearMouse(G);
}

void Show_Tips(TUi_State& G) {
    TSystem& S = G.Game_System;
    G.Input.Flush_Keys();
    S.KeyPress = 0;
    for (;;) {
        // Any value outside 0 to PLAYING_TIPS - 1 restarts at 1; otherwise the count goes up by
        // one. The count is kept in S, so opening the tips again continues after the last tip
        // shown. Only a return of 1 from Message_Box shows another tip.
        S.TipCount = S.TipCount >= PLAYING_TIPS || S.TipCount < 0 ? 1 : S.TipCount + 1;
        if (Message_Box(G, Playing_Tip(S, S.TipCount), "Next Tip", "Exit") != 1) break;
    }
}

// ---------------------------------------------------------------- game statistics

std::vector<TChallenge_Line> Challenge_Lines(const std::string& text, int row) {
    // The text is split into sections by lines of "---", and only section number row is kept,
    // counting from 0. In that section, lines starting with 'T' keep colour 5. Other lines get "-
    // " and colour 3, except empty lines, which stay empty. For example, "a\n---\nTitle\nfoo" with
    // row 1 gives ("Title", 5) and ("- foo", 3).
    std::vector<TChallenge_Line> out;
    std::istringstream in(text);
    std::string line;
    int section = 0;
    while (std::getline(in, line)) {
        // A trailing carriage return is dropped so that files with CRLF line endings still match
        // "---".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "---") {
            ++section;
            continue;
        }
        if (section != row) continue;
        if (!line.empty() && line[0] == 'T')
            out.push_back({line, 5});
        else
            out.push_back({line.empty() ? line : "- " + line, 3});
    }
    return out;
}

namespace {

constexpr int ROWS_TOP = 297, ROW_HEIGHT = 19;
// The highlight width for each challenge row, measured leftward from x 376. Row 13 has width 0, so
// it gets no highlight.
const int Row_Width[14] = {112, 115, 130, 124, 124, 140, 128, 107, 120, 132, 120, 90, 160, 0};

std::string Read_Challenges(TUi_State& G) {
    return Read_Language_Text(G, "challenges.txt").value_or("");
}

// The challenge row under the pointer, or -1.
int Hovered_Row(const TPointer& P) {
    // Inside the box, y 299 to 544 maps to rows 0 to 13. For example, y 330 gives (330 - 297) / 19
    // = 1.
    if (P.X < 213 || P.X > 419 || P.Y < 299 || P.Y > 544) return -1;
    return (P.Y - ROWS_TOP) / ROW_HEIGHT;
}

// One decimal place, rounded half up from the hundredths.
std::string One_Decimal(float value) {
    value = std::max(value, 0.0f);
    // The value is first truncated to hundredths, then rounded to tenths. For example, 2.357 gives
    // 235, then 23 + 1 = 24, shown as "2.4". Negative values show "0.0".
    const int hundredths = int(value * 100.0f);
    const int tenths = hundredths / 10 + (hundredths % 10 >= 5 ? 1 : 0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string Percent(float ratio) {
    // Truncates, so a ratio of 0.666 shows "(66%)".
    return "(" + std::to_string(int(100.0f * ratio)) + "%)";
}

struct TStats_Screen {
    std::shared_ptr<platform::Image> Screen, Check, Cross;
    float Alpha = 0.0f;
    float Arrows = 0, Spells = 0, Crushing = 0;
};

void Draw_Game_Stats(TUi_State& G, TStats_Screen& s) {
    const TSystem& S = G.Game_System;
    platform::Canvas& c = G.Canvas;
    c.Reset_State();
    c.Cls();
    Draw_Game(G);
    c.Reset_State();
    // Fades the background picture in by 0.05 a frame, reaching full opacity after 20 frames.
    s.Alpha = std::min(1.0f, s.Alpha + 0.05f);
    c.Set_Alpha(s.Alpha);
    if (s.Screen) c.Draw_Image(*s.Screen, 0, 0);
    c.Set_Alpha(1.0f);
    c.Set_Font(G.Fonts.Font_Main.get());
    c.Set_Color(255, 255, 255);
    // Adds the time since ClickStart, in 60ths of a second, to the stored total, so the hours
    // shown keep counting while the screen is open.
    const float seconds = float(S.TotalSecs) + float(G.Clock.Ticks_60() - S.ClickStart) / 60.0f;
    // A zero lock or trap statistic shows "None"; any other value shows its name in quotes.
    auto quoted = [](int value, const std::string& name) { return value == 0 ? "None" : "\"" + name + "\""; };
    const std::string values[12] = {
        One_Decimal(seconds / 3600.0f) + " hours",
        std::to_string(S.TGTurns) + " turns",
        std::to_string(S.TGDays) + " game days",
        std::to_string(S.GameStats[1]),
        std::to_string(S.GameStats[2]),
        std::to_string(S.GameStats[3]),
        std::to_string(S.GameStats[4]),
        std::to_string(S.GameStats[5]),
        quoted(S.GameStats[6], G.Seam().Lock_Text(S.GameStats[6])),
        quoted(S.GameStats[7], G.Seam().Trap_Name(S.GameStats[7])),
        std::to_string(S.GameStats[8]),
        std::to_string(S.GameStats[9]) + " / 30",
    };
    for (int i = 0; i < 12; ++i) c.Draw_Text(values[i], 380, float(34 + 19 * i));
    c.Draw_Text(Percent(s.Arrows), 410, 129);
    c.Draw_Text(Percent(s.Spells), 410, 148);
    c.Draw_Text(Percent(s.Crushing), 410, 167);
    if (S.DevMode) {
        // The travel record: four characters an entry, each its code minus 64.
        const std::string& dna = G.Player->DNA;
        // Only whole four-character entries are read, so a trailing partial entry is skipped. For
        // example, "BCDE" gives destination 2, level 3, 4 hours and 5 fifths, shown as "Lev: 3,
        // Time: 4h25m". Quick_Travel_Name is given destination - 1.
        for (size_t i = 0; i + 3 < dna.size(); i += 4) {
            const int y = 297 + 20 * int(i / 4);
            const int dest = dna[i] - 64, level = dna[i + 1] - 64, hours = dna[i + 2] - 64, fifths = dna[i + 3] - 64;
            c.Draw_Text(G.Seam().Quick_Travel_Name(dest - 1), 420, float(y));
            c.Draw_Text("Lev: " + std::to_string(level) + ", Time: " + std::to_string(hours) + "h" +
                            std::to_string(5 * fifths) + "m",
                        525, float(y));
        }
    }
    for (int n = 1; n <= 13; ++n) {
        // Challenge bits 1 to 13 each get a check or a cross at half size, one row apart. If that
        // picture failed to load, nothing is drawn.
        const auto& mark = Bit_Test(S.Challenges, n) ? s.Check : s.Cross;
        if (!mark) continue;
        c.Set_Scale(0.5f, 0.5f);
        c.Draw_Image(*mark, 372, float(291 + 19 * (n - 1)));
        c.Set_Scale(1.0f, 1.0f);
    }
    const int row = Hovered_Row(G.Pointer);
    if (row >= 0 && row <= 13 && Row_Width[row] > 0) {
        // The additive blend brightens the hovered row instead of covering it.
        c.Set_Blend(platform::Blend_Mode::Additive);
        c.Set_Color(0, 50, 130);
        c.Draw_Rect(float(376 - Row_Width[row]), float(298 + ROW_HEIGHT * row), float(Row_Width[row]), 19);
    }
    c.Reset_State();
}

} // namespace

void Show_Game_Stats(TUi_State& G) {
    TSystem& S = G.Game_System;
    // Quest[103] records that the notice was shown, so it appears only on the first visit.
    if (S.Quest[103] == 0) {
        Message_Box(G,
                    "You are about to view a screen that displays various game statistics and 'Challenges'. These "
                    "stats and challenges have no effect on the general game- instead they are designed to give "
                    "players additional goals upon replaying the game.",
                    "OK", "XXX");
        S.Quest[103] = 1;
    }
    G.Pointer.ClearMouse(G);
    // The flag stays set while the screen is open and is cleared on every way out of the loop.
    S.GUI_Mode = Bit_Set(S.GUI_Mode, GUI_NO_MAP_POINTER);
    Add_Message(G,
                "Viewing statistics and challenges for " + G.Player->Name +
                    ". Press ESC or click the Game Stats icon again to exit.",
                4);
    TStats_Screen s;
    s.Screen = Load_Gfx(G, "gamestats.png");
    s.Check = Load_Gfx(G, "checkmark.png");
    s.Cross = Load_Gfx(G, "xmark.png");
    // Real division: whole-number ratios would read only 0 or 100 per cent.
    const int killed = S.GameStats[2];
    // The ratios are fixed once, before the loop. With no kills, every ratio is 0.
    auto ratio = [&](int value) { return killed > 0 && value > 0 ? float(value) / float(killed) : 0.0f; };
    s.Arrows = ratio(S.GameStats[3]);
    s.Spells = ratio(S.GameStats[4]);
    s.Crushing = ratio(S.GameStats[5]);
    int secrets = 0;
    // Counts the quests 250 to 299 whose value is 1, and stores the count in GameStats[9] for the
    // "/ 30" line.
    for (int q = 250; q <= 299; ++q)
        if (S.Quest[size_t(q)] == 1) ++secrets;
    S.GameStats[9] = secrets;

    for (;;) {
        G.Pointer.UpdatePointer(G);
        const TPointer& P = G.Pointer;
        const int row = Hovered_Row(P);
        const bool on_row = row >= 0 && row <= 12;
        // A click on rows 0 to 12 prints that row's challenge text; challenges.txt is read again
        // on each click. The mouse is cleared so one click prints once.
        if (P.M1 == 1 && on_row) {
            for (const auto& line : Challenge_Lines(Read_Challenges(G), row)) Add_Message(G, line.Text, line.Colour);
            G.Pointer.ClearMouse(G);
        } else if ((P.M1 == 1 || P.M2 == 2) && !on_row) {
            break;
        }
        if (G.Input.Key_Down(platform::Key::Escape)) break;
        Draw_Game_Stats(G, s);
        Xflip(G);
    }
    // Flushing the keys and zeroing KeyPress keep the Escape that closed the screen from reaching
    // the game.
    G.Input.Flush_Keys();
    S.KeyPress = 0;
    G.Pointer.ClearMouse(G);
    S.GUI_Mode = Bit_Clear(S.GUI_Mode, GUI_NO_MAP_POINTER);
}
