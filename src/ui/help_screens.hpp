#pragma once
// The screens that exist only for the player: the keyboard shortcuts (F1),
// the playing tips (F4) and the game statistics with the challenges.

#include <string>
#include <vector>

struct TUi_State;
struct TSystem;

// How a key binding is shown: its character, or "Tab", "Enter", "Space".
std::string Key_Label(int code);

// The rows of the keyboard shortcuts screen, with the keys bound now.
struct TShortcut_Row {
    std::string Label, Key;
};
std::vector<TShortcut_Row> Shortcut_Rows(const TSystem& S);

// Playing tip n (1 to 21), naming the keys bound now.
std::string Playing_Tip(const TSystem& S, int n);
constexpr int PLAYING_TIPS = 21;

void Show_Shortcuts(TUi_State& G);
void Show_Tips(TUi_State& G);
void Show_Game_Stats(TUi_State& G);

// The lines of challenge section `row` (0 to 12) of the challenges text, with
// their colours: the title line in 5, the others in 3 with "- " before them.
struct TChallenge_Line {
    std::string Text;
    int Colour;
};
std::vector<TChallenge_Line> Challenge_Lines(const std::string& text, int row);
