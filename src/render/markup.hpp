#pragma once
// The small inline markups of the game's texts:
// - window markup (message windows, tips, item-use texts): "^" gold, "&" green,
//   "*" light blue up to the next space, "|" a line break;
// - tag markup (the character editor's descriptions): "<red>" ... "</>" colours
//   and "<cr>" paragraph breaks;
// - descriptive line markup (item descriptions): "$" "%" "^" "&" "*" colour the
//   rest of a centred line;
// - the name tags "<pn>" and "<en>" of conversations and books.

#include "core/messages.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Canvas;
class Font;
} // namespace platform

// A piece of laid-out text: drawn at (left + X, top + Line x spacing) in its colour.
struct TMarkup_Piece {
    int Line = 0; // from 0
    int X = 0;    // pixels from the left margin
    std::string Text;
    TRGB Colour;
    bool operator==(const TMarkup_Piece&) const = default;
};

struct TMarkup_Layout {
    std::vector<TMarkup_Piece> Pieces;
    int Lines = 0; // lines used, empty ones included
};

// Window markup laid out at a wrap width (a message window's is its width - 40).
TMarkup_Layout Layout_Window_Markup(const platform::Font* font, std::string_view text, int wrap);

// Tag markup laid out at a wrap width (727 in the character editor).
TMarkup_Layout Layout_Tag_Markup(const platform::Font* font, std::string_view text, int wrap = 727);

// Draws a layout in `font` with its top-left corner at (x, y); lines `spacing` pixels apart.
// Leaves the colour white.
void Draw_Markup(platform::Canvas& canvas, const platform::Font* font, const TMarkup_Layout& layout, int x, int y,
                 int spacing);

// The character editor's description panel: tag markup from 35 pixels right of
// the panel's left edge and 465 below its top, lines 17 pixels apart.
void Draw_Tag_Markup(platform::Canvas& canvas, const platform::Font* font, std::string_view text, int panel_x,
                     int panel_y);

// Descriptive line markup: the line without its colour markers, and the line
// drawn centred on centre_x at y, starting in the canvas's current colour.
std::string Strip_Line_Markers(std::string_view line);
void Draw_Description_Line(platform::Canvas& canvas, std::string_view line, int centre_x, int y);

// "<pn>" becomes the player's name and "<en>" the person's.
std::string Replace_Name_Tags(std::string_view text, std::string_view player, std::string_view person);
