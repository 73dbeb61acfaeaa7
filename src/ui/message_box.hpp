#pragma once
// The message window: a modal box with a text (window markup) and one or two
// buttons, drawn over the game or the menu behind it.

#include <string>

struct TUi_State;

// Shows the box until the player answers: 1 for the first button, 2 for the
// second, 0 for Escape. A second label "XXX" gives a box with only the first
// button. Each label answers to its first letter, unless both start alike.
int Message_Box(TUi_State& G, const std::string& text, const std::string& first, const std::string& second);

// What a modal window is drawn over each frame: the screen behind it, or
// black when nothing owns the display.
void Draw_Modal_Backdrop(TUi_State& G);

// Where the box and its buttons lie, for a window picture of w x h pixels
// (the size minus 1, as the game counts) and one or two buttons.
struct TMessage_Box_Layout {
    int X = 0, Y = 0, W = 0, H = 0; // the window's top-left corner and size minus 1
    int Wrap = 0;                   // the text's wrap width
    int Buttons = 2;
    int Button_Left[3] = {0, 0, 0}; // by button number; each is 128 wide
    int Band_Top = 0, Band_Bottom = 0;
    // The button (1 or 2) under a position, 0 for none.
    int Button_At(int x, int y) const;
};
TMessage_Box_Layout Message_Box_Layout(int w, int h, bool two_buttons);

// The hotkey of each label: its first character in upper case; none (0) for
// a hidden "XXX" button and for both labels when they share their first letter.
struct TMessage_Box_Hotkeys {
    int First = 0, Second = 0;
};
TMessage_Box_Hotkeys Message_Box_Hotkeys(const std::string& first, const std::string& second);
