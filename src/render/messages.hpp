#pragma once
// The message log: every line the game tells the player.

#include <deque>
#include <string>

// Colours 1 to 7 of the log.
struct TTextLine {
    std::string Text;
    int Colour = 1;
};

struct TMessage_Log {
    std::deque<TTextLine> Lines;
    static constexpr size_t Max_Lines = 200;
};

struct TGame;
void Add_Message(TGame& G, const std::string& text, int colour);
