#pragma once
// The message log: the coloured one-line messages in the lower left of the
// game screen, newest first. Lines are wrapped when added, with the resident
// main font, so that scrolling counts whole lines.

#include <deque>
#include <string>
#include <string_view>

struct TCore_State;

namespace platform {
class Font;
}

struct TRGB {
    int R = 0, G = 0, B = 0;
    bool operator==(const TRGB&) const = default;
};

// One line of the log, already wrapped.
struct TTextLine {
    std::string TextLine;
    int mR = 0, mG = 0, mB = 0;
    int Colour = 0; // the colour code it was added with (1 to 7), for the state dump and tests
};

struct TMessage_Log {
    std::deque<TTextLine> Lines; // newest first
    // Requested scroll position in pixels (0 shows the newest lines) and the
    // drawn one, which follows it 4 pixels a frame so that lines slide in.
    int Log_Scroll = 0;
    int Log_Offset = 0;

    static constexpr size_t Max_Lines = 60;
    static constexpr int Wrap_Width = 680;
    static constexpr int Max_Scroll = 832; // 52 lines of 16 pixels
};

// A damaged or refused piece of content, for the player and for the modder:
// added to the log (colour 2) and written once to standard error, where it
// survives the new game's fresh log.
void Report_Problem(TCore_State& G, const std::string& text);

// The colour of a message colour code; black for codes outside 1 to 7.
TRGB Message_Colour(int code);

// Appends a message to the log, wrapped at 680 pixels of Font_Main, and jumps
// back to the newest lines.
void Add_Message(TCore_State& G, const std::string& text, int colour);

// Splits a text into lines no wider than `wrap` pixels in `font`, as the log
// does: a word that does not fit starts the next line; a single word wider
// than the limit stays whole on a line of its own. Without a font nothing wraps.
std::deque<std::string> Wrap_Log_Text(const platform::Font* font, std::string_view text, int wrap);
