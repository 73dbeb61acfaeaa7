/*
 * Builds and shows the message log. Add_Message wraps text to the log width, pushes the lines onto
 * the front in the code's colour, and raises the offset so that the drawing slides the new lines
 * in. The drawing, scrolling and shadow-frame functions here take a TGame and carry out the same
 * steps as the log view's.
 */
#include "render/messages.hpp"

#include "core/game.hpp"
#include "platform/canvas.hpp"
#include "platform/font.hpp"

#include <algorithm>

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
    // Codes outside 1 to 7, including 0, give a value-initialised TRGB, so entry 0 of the table is
    // never read.
    return code >= 1 && code <= 7 ? table[code] : TRGB{};
}

// The last word has no trailing space and is handled after the loop. Empty text yields a single
// empty line.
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
    // A final word that does not fit becomes a line of its own after the current line.
    if (!line.empty() && Ends_At(font, line, word) > wrap) {
        lines.push_back(std::move(line));
        lines.push_back(std::move(word));
    } else {
        lines.push_back(line + word);
    }
    return lines;
}

void Add_Message(TGame& G, const std::string& text, int colour) {
    TMessage_Log& log = G.Message_List;
    const TRGB rgb = Message_Colour(colour);
    for (std::string& part : Wrap_Log_Text(G.Fonts.Font_Main.get(), text, TMessage_Log::Wrap_Width)) {
        // Because each part is pushed onto the front, the last part of a message ends up at index
        // 0, which is drawn lowest, so the message reads top to bottom.
        log.Lines.push_front(TTextLine{std::move(part), rgb.R, rgb.G, rgb.B, colour});
        // Each new line raises the offset by 16, so the log first shows its old position and then
        // slides down 4 pixels per draw.
        log.Log_Offset += 16;
    }
    while (log.Lines.size() > TMessage_Log::Max_Lines) log.Lines.pop_back();
    // A new message returns the view to the newest line.
    log.Log_Scroll = 0;
    // A burst of messages slides in quickly.
    if (log.Log_Offset >= 160) log.Log_Offset = 16;
}

void Draw_Message_Log(TGame& G) {
    TMessage_Log& log = G.Message_List;
    platform::Canvas& c = G.Canvas;
    c.Set_Font(G.Fonts.Font_Main.get());
    if (log.Log_Offset < log.Log_Scroll) log.Log_Offset = std::min(log.Log_Offset + 4, log.Log_Scroll);
    if (log.Log_Offset > log.Log_Scroll) log.Log_Offset = std::max(log.Log_Offset - 4, log.Log_Scroll);
    const int k = log.Log_Offset / 16;
    auto draw = [&](const TTextLine& line, int y) {
        c.Set_Color(line.mR, line.mG, line.mB);
        c.Draw_Text(line.TextLine, 15, float(y));
    };
    if (log.Log_Offset == 0 && !log.Lines.empty()) draw(log.Lines[0], 732);
    // At most seven lines are drawn above the newest, each 16 pixels higher than the one below it,
    // shifted down by the current offset.
    for (int n = k + 1; n < k + 8 && n < int(log.Lines.size()); ++n)
        draw(log.Lines[size_t(n)], 732 - 16 * n + log.Log_Offset);
    c.Set_Color(255, 255, 255);
}

void Scroll_Message_Log(TGame& G) {
    TMessage_Log& log = G.Message_List;
    const TPointer& P = G.Pointer;
    if (P.Focus == 27 && P.Wheel != 0)
        log.Log_Scroll = std::clamp(log.Log_Scroll + 16 * P.Wheel, 0, TMessage_Log::Max_Scroll);
    if (P.M1 > 0 && P.Focus == 2) log.Log_Scroll = std::min(log.Log_Scroll + 4, TMessage_Log::Max_Scroll);
    if (P.M1 > 0 && P.Focus == 3) log.Log_Scroll = std::max(log.Log_Scroll - 4, 0);
}

void Draw_Shadow_Frame(TGame& G, int x, int y, int w, int h) {
    platform::Canvas& c = G.Canvas;
    c.Set_Color(0, 0, 0);
    for (int d = 1; d <= 6; ++d) {
        c.Set_Alpha(0.8f - 0.8f / 6.0f * float(d - 1));
        c.Draw_Rect(float(x - d), float(y - d), float(w + 2 * d + 1), float(h + 2 * d + 1), false);
    }
    c.Set_Alpha(1.0f);
    c.Set_Color(255, 255, 255);
}
