/*
 * Lays out and draws game text that carries inline colour markers. Both layout functions feed
 * characters into a TLine_Builder. The builder collects each word as pieces of a single colour and
 * places the word on the current line or the next one, measuring with the font. Draw_Markup then
 * draws the resulting pieces at their line and x offset. Description lines skip layout and draw
 * directly, switching colour at each marker. Replace_Name_Tags swaps name tags for names in a
 * single pass.
 */
#include "render/markup.hpp"

#include "platform/canvas.hpp"
#include "platform/font.hpp"

namespace {

constexpr TRGB White{255, 255, 255};

// Places words on lines: a word goes on the current line unless it would end
// beyond the wrap width, then it starts the next one. A line that is still
// empty takes the word whatever its width, so an over-long word gets a line
// of its own and no empty lines.
class TLine_Builder {
  public:
    // With a null font every width is 0, so no text ever wraps.
    TLine_Builder(const platform::Font* font, int wrap) : Font(font), Wrap(wrap) {}

    void Add(char c, TRGB colour) {
        // A colour change inside a word starts a new piece; the pieces are placed side by side.
        if (Word.empty() || !(Word.back().Colour == colour)) Word.push_back({0, 0, {}, colour});
        Word.back().Text += c;
    }

    void Place() {
        if (Word.empty()) return;
        // Where the word would end: its trailing space does not count.
        std::string text;
        for (const auto& s : Word) text += s.Text;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        // Example: wrap 100, "hello " measures 40 and "world" measures 70. Together they reach
        // 110, which is over 100, so the word moves to the next line.
        if (!Line_Text.empty() && Width(Line_Text + text) > Wrap) Break(1);
        for (auto& s : Word) {
            s.Line = Line;
            // X includes the trailing spaces of the words before it, so each word starts exactly
            // after them.
            s.X = Width(Line_Text);
            Line_Text += s.Text;
            Layout.Pieces.push_back(std::move(s));
        }
        Word.clear();
    }

    // The next word starts `lines` lines further down, at the left margin.
    void Break(int lines) {
        // Line_Text is cleared, so the next placement starts at X 0 and skips the wrap test.
        Line += lines;
        Line_Text.clear();
    }

    TMarkup_Layout Finish() {
        Place();
        // Lines are numbered from 0, and a trailing break still counts its empty line.
        Layout.Lines = Line + 1;
        return std::move(Layout);
    }

  private:
    int Width(const std::string& s) const { return Font ? Font->Text_Width(s) : 0; }

    const platform::Font* Font;
    int Wrap;
    int Line = 0;
    std::string Line_Text;
    std::vector<TMarkup_Piece> Word; // the word being collected, by colour
    TMarkup_Layout Layout;
};

} // namespace

TMarkup_Layout Layout_Window_Markup(const platform::Font* font, std::string_view text, int wrap) {
    TLine_Builder b(font, wrap);
    TRGB colour = White;
    for (char c : text) {
        switch (c) {
        // Markers only change the colour; they never become text.
        case '^':
            colour = {255, 200, 10};
            break;
        case '&':
            colour = {60, 255, 100};
            break;
        case '*':
            colour = {100, 200, 255};
            break;
        case '|':
            b.Break(1);
            break; // a word being collected moves with it
        default:
            b.Add(c, colour);
            if (c == ' ') {
                b.Place();
                colour = White; // a marker colours one word
            }
        }
    }
    return b.Finish();
}

TMarkup_Layout Layout_Tag_Markup(const platform::Font* font, std::string_view text, int wrap) {
    TLine_Builder b(font, wrap);
    TRGB colour = White;
    bool in_tag = false;
    std::string tag;
    for (char c : text) {
        // An opening tag that is never closed swallows the rest of the text.
        if (in_tag) {
            if (c != '>') {
                tag += c;
                continue;
            }
            in_tag = false;
            if (tag == "white" || tag == "/")
                colour = White;
            else if (tag == "red")
                colour = {255, 100, 100};
            else if (tag == "orange")
                colour = {255, 200, 10};
            else if (tag == "green")
                colour = {10, 255, 80};
            else if (tag == "blue")
                colour = {140, 180, 255};
            else if (tag == "violet")
                colour = {255, 180, 255};
            else if (tag == "cr")
                b.Break(2);
            continue; // other tags are dropped
        }
        if (c == '<') {
            // The word collected so far is placed before the tag. A tag in the middle of a word
            // therefore splits it, and the two parts can wrap separately.
            b.Place();
            in_tag = true;
            tag.clear();
            continue;
        }
        b.Add(c, colour);
        // Unlike window markup, the colour stays in force across spaces until another tag changes
        // it.
        if (c == ' ') b.Place();
    }
    return b.Finish();
}

void Draw_Markup(platform::Canvas& canvas, const platform::Font* font, const TMarkup_Layout& layout, int x, int y,
                 int spacing) {
    canvas.Set_Font(font);
    for (const TMarkup_Piece& p : layout.Pieces) {
        canvas.Set_Color(p.Colour.R, p.Colour.G, p.Colour.B);
        canvas.Draw_Text(p.Text, float(x + p.X), float(y + p.Line * spacing));
    }
    canvas.Set_Color(255, 255, 255);
}

void Draw_Tag_Markup(platform::Canvas& canvas, const platform::Font* font, std::string_view text, int panel_x,
                     int panel_y) {
    // Uses the default wrap of 727.
    Draw_Markup(canvas, font, Layout_Tag_Markup(font, text), panel_x + 35, panel_y + 465, 17);
}

namespace {
// For any other character this returns false and leaves colour unchanged.
bool Line_Marker(char c, TRGB& colour) {
    switch (c) {
    case '$':
        colour = {255, 255, 255};
        return true;
    case '%':
        colour = {255, 120, 100};
        return true;
    case '^':
        colour = {255, 220, 90};
        return true;
    case '&':
        colour = {150, 255, 150};
        return true;
    case '*':
        colour = {150, 150, 255};
        return true;
    default:
        return false;
    }
}
} // namespace

std::string Strip_Line_Markers(std::string_view line) {
    std::string plain;
    TRGB ignored;
    for (char c : line)
        if (!Line_Marker(c, ignored)) plain += c;
    return plain;
}

void Draw_Description_Line(platform::Canvas& canvas, std::string_view line, int centre_x, int y) {
    const auto& state = canvas.State();
    TRGB colour{state.Red, state.Green, state.Blue};
    // Centring uses the width without markers. Example: text 200 pixels wide centred on 400 starts
    // at x 300.
    float x = float(centre_x - canvas.Text_Width(Strip_Line_Markers(line)) / 2);
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        canvas.Set_Color(colour.R, colour.G, colour.B);
        canvas.Draw_Text(run, x, float(y));
        // Each run starts where the previous one ended, so colour changes leave no gaps.
        x += float(canvas.Text_Width(run));
        run.clear();
    };
    for (char c : line) {
        TRGB next;
        if (Line_Marker(c, next)) {
            flush();
            colour = next;
        } else {
            run += c;
        }
    }
    flush();
}

std::string Replace_Name_Tags(std::string_view text, std::string_view player, std::string_view person) {
    std::string out;
    out.reserve(text.size());
    // One pass: a name that itself reads "<en>" is not replaced again.
    for (size_t i = 0; i < text.size();) {
        // Near the end of the text, compare sees fewer than four characters, which never equal a
        // tag, so the characters are copied as they are.
        if (text.compare(i, 4, "<pn>") == 0) {
            out += player;
            i += 4;
        } else if (text.compare(i, 4, "<en>") == 0) {
            out += person;
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}
