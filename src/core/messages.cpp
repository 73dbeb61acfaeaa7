#include "core/messages.hpp"

#include "core/state.hpp"
#include "platform/font.hpp"

#include <algorithm>
#include <iostream>

namespace {

int Width(const platform::Font* font, std::string_view text) {
    return font ? font->Text_Width(text) : 0;
}

// Where a word would end on the line: its trailing space does not count, so a
// line of exactly the wrap width stays whole.
int Ends_At(const platform::Font* font, const std::string& line, std::string_view word) {
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    return Width(font, line + std::string(word));
}

} // namespace

TRGB Message_Colour(int code) {
    static const TRGB table[8] = {{0, 0, 0},       {250, 180, 120}, {250, 100, 100}, {160, 160, 255},
                                  {150, 250, 150}, {222, 222, 222}, {120, 120, 120}, {200, 90, 180}};
    return code >= 1 && code <= 7 ? table[code] : TRGB{};
}

std::deque<std::string> Wrap_Log_Text(const platform::Font* font, std::string_view text, int wrap) {
    std::deque<std::string> lines;
    std::string line, word;
    for (char c : text) {
        // Bytes of a multi-byte character are never a space, so byte steps are safe.
        word += c;
        if (c != ' ') continue;
        // An empty line is never closed: a word wider than the limit would
        // otherwise leave empty lines behind and swallow the rest of the text.
        if (!line.empty() && Ends_At(font, line, word) > wrap) {
            lines.push_back(std::move(line));
            line = std::move(word);
        } else {
            line += word;
        }
        word.clear();
    }
    if (!line.empty() && Ends_At(font, line, word) > wrap) {
        lines.push_back(std::move(line));
        lines.push_back(std::move(word));
    } else {
        lines.push_back(line + word);
    }
    return lines;
}

void Add_Message(TCore_State& G, const std::string& text, int colour) {
    TMessage_Log& log = G.Message_List;
    const TRGB rgb = Message_Colour(colour);
    for (std::string& part : Wrap_Log_Text(G.Fonts.Font_Main.get(), text, TMessage_Log::Wrap_Width)) {
        log.Lines.push_front(TTextLine{std::move(part), rgb.R, rgb.G, rgb.B, colour});
        log.Log_Offset += 16;
    }
    while (log.Lines.size() > TMessage_Log::Max_Lines) log.Lines.pop_back();
    log.Log_Scroll = 0;
    // A burst of messages slides in quickly.
    if (log.Log_Offset >= 160) log.Log_Offset = 16;
}

void Report_Problem(TCore_State& G, const std::string& text) {
    Add_Message(G, text, 2);
    G.Last_Problem = text;
    if (G.Problems_Reported.insert(text).second) std::cerr << "kael3: " << text << '\n';
}
