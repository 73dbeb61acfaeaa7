/*
 * Checks the text markup layouts and draws against a headless game. The layouts turn text into
 * pieces carrying a line index, an X, the text and a colour, plus a line count. The tables compare
 * pieces without X, so they hold with no font. The wrapping tests load the main font and measure
 * with it.
 */
#include "platform/canvas.hpp"
#include "render/markup.hpp"
#include "render/render_state.hpp"
#include "render/test_fonts.hpp"
#include "support/headless.hpp"

#include <gtest/gtest.h>

namespace {

// Expected window markup colours: white by default, and gold, green and blue for words marked with
// ^, & and * in the table below.
constexpr TRGB White{255, 255, 255}, Gold{255, 200, 10}, Green{60, 255, 100}, Blue{100, 200, 255};

// (line, text, colour) of each piece; X left out where the font does not matter.
struct TPiece {
    int Line;
    std::string Text;
    TRGB Colour;
    bool operator==(const TPiece&) const = default;
};
std::vector<TPiece> Pieces(const TMarkup_Layout& layout) {
    std::vector<TPiece> out;
    for (const auto& p : layout.Pieces) out.push_back({p.Line, p.Text, p.Colour});
    return out;
}

// Googletest finds this by argument-dependent lookup, so a failing row prints as {line, "text",
// r,g,b} instead of raw bytes.
void PrintTo(const TPiece& p, std::ostream* os) {
    *os << "{" << p.Line << ", \"" << p.Text << "\", " << p.Colour.R << "," << p.Colour.G << "," << p.Colour.B << "}";
}

} // namespace

// A marker colours only the word it starts, so "half^way" splits in two. A | ends the line and a
// second | leaves an empty one. A word still being collected moves whole to the new line. Empty
// text still counts one line.
TEST(WindowMarkup, Table) {
    const struct {
        std::string Text;
        std::vector<TPiece> Want;
        int Lines;
    } cases[] = {
        {"Plain text", {{0, "Plain ", White}, {0, "text", White}}, 1},
        {"^You ^have ^not", {{0, "You ", Gold}, {0, "have ", Gold}, {0, "not", Gold}}, 1},
        {"a ^gold word", {{0, "a ", White}, {0, "gold ", Gold}, {0, "word", White}}, 1},
        {"&green *blue", {{0, "green ", Green}, {0, "blue", Blue}}, 1},
        {"half^way ", {{0, "half", White}, {0, "way ", Gold}}, 1},
        {"|first line empty", {{1, "first ", White}, {1, "line ", White}, {1, "empty", White}}, 2},
        {"one |two", {{0, "one ", White}, {1, "two", White}}, 2},
        {"one ||three", {{0, "one ", White}, {2, "three", White}}, 3},
        {"ab|cd", {{1, "abcd", White}}, 2}, // the word being collected moves with the break
        {"", {}, 1},
    };
    for (const auto& c : cases) {
        TMarkup_Layout layout = Layout_Window_Markup(nullptr, c.Text, 100);
        EXPECT_EQ(Pieces(layout), c.Want) << c.Text;
        EXPECT_EQ(layout.Lines, c.Lines) << c.Text;
    }
}

TEST(WindowMarkup, WrapsAtTheWindowWidth) {
    THeadless<TRender_State> t;
    Load_Main_Font(t.G);
    const platform::Font* font = t.G.Fonts.Font_Main.get();
    const int wrap = font->Text_Width("alpha beta");
    auto layout = Layout_Window_Markup(font, "alpha ^beta gamma", wrap);
    ASSERT_EQ(layout.Pieces.size(), 3u);
    EXPECT_EQ(layout.Pieces[1], (TMarkup_Piece{0, font->Text_Width("alpha "), "beta ", Gold}));
    EXPECT_EQ(layout.Pieces[2], (TMarkup_Piece{1, 0, "gamma", White}))
        << "the word that would end beyond starts a line";
    EXPECT_EQ(layout.Lines, 2);

    // A word wider than the window stays whole on its own line, without empty lines.
    std::string huge(80, 'W');
    layout = Layout_Window_Markup(font, "a " + huge + " b", wrap);
    EXPECT_EQ(Pieces(layout), (std::vector<TPiece>{{0, "a ", White}, {1, huge + " ", White}, {2, "b", White}}));
}

TEST(TagMarkup, Table) {
    const TRGB Red{255, 100, 100}, Orange{255, 200, 10}, Green_Tag{10, 255, 80}, Blue_Tag{140, 180, 255},
        Violet{255, 180, 255};
    const struct {
        std::string Text;
        std::vector<TPiece> Want;
        int Lines;
    } cases[] = {
        {"<red>Hot words</> cool", {{0, "Hot ", Red}, {0, "words", Red}, {0, " ", White}, {0, "cool", White}}, 1},
        {"<orange>a<green>b<blue>c<violet>d<white>e",
         {{0, "a", Orange}, {0, "b", Green_Tag}, {0, "c", Blue_Tag}, {0, "d", Violet}, {0, "e", White}},
         1},
        {"first<cr>second", {{0, "first", White}, {2, "second", White}}, 3},
        {"<red>kept <bogus>colour", {{0, "kept ", Red}, {0, "colour", Red}}, 1}, // unknown tags are dropped
        {"open <tag never closed", {{0, "open ", White}}, 1},
    };
    for (const auto& c : cases) {
        TMarkup_Layout layout = Layout_Tag_Markup(nullptr, c.Text);
        EXPECT_EQ(Pieces(layout), c.Want) << c.Text;
        EXPECT_EQ(layout.Lines, c.Lines) << c.Text;
    }
}

TEST(TagMarkup, EditorPanelLayout) {
    THeadless<TRender_State> t;
    Load_Main_Font(t.G);
    const platform::Font* font = t.G.Fonts.Font_Main.get();
    std::string text;
    for (int i = 0; i < 30; ++i) text += "Strength decides how hard you hit. ";
    auto layout = Layout_Tag_Markup(font, text);
    ASSERT_GT(layout.Lines, 1);
    // Rebuilds each line from its pieces; this needs every piece's Line to be below layout.Lines.
    std::vector<std::string> lines(size_t(layout.Lines));
    for (const auto& p : layout.Pieces) lines[size_t(p.Line)] += p.Text;
    for (std::string& line : lines) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        EXPECT_LE(font->Text_Width(line), 727) << line;
    }

    Draw_Tag_Markup(t.G.Canvas, font, "<green>Hello<cr>there", 100, 10);
    const auto& records = static_cast<platform::Recording_Canvas&>(t.G.Canvas).Current();
    ASSERT_EQ(records.size(), 2u);
    // Drawn at (100, 10), the first record lands at (135, 475), and the second line falls two line
    // heights of 17 lower.
    EXPECT_EQ(records[0].X, 135);
    EXPECT_EQ(records[0].Y, 475);
    EXPECT_EQ(records[0].State.Green, 255);
    EXPECT_EQ(records[1].Y, 475 + 2 * 17) << "<cr> leaves one empty line";
}

TEST(DescriptionMarkup, CentredWithoutMarkersAndColouredToTheEnd) {
    // The $ and % markers and the ^, & and * colour markers are removed.
    EXPECT_EQ(Strip_Line_Markers("$Damage: %5 ^gold &x *y"), "Damage: 5 gold x y");
    THeadless<TRender_State> t;
    Load_Main_Font(t.G);
    platform::Canvas& c = t.G.Canvas;
    c.Set_Font(t.G.Fonts.Font_Main.get());
    c.Set_Color(1, 2, 3);
    // The line is centred on x 500 as it reads without %. The part before % keeps the canvas
    // colour set above, and from % to the end it is drawn in (255, 120, 100) right after it.
    Draw_Description_Line(c, "Weight %12 lbs", 500, 40);
    const auto& records = static_cast<platform::Recording_Canvas&>(c).Current();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Text, "Weight ");
    EXPECT_EQ(records[0].X, float(500 - c.Text_Width("Weight 12 lbs") / 2));
    EXPECT_EQ((TRGB{records[0].State.Red, records[0].State.Green, records[0].State.Blue}), (TRGB{1, 2, 3}));
    EXPECT_EQ(records[1].Text, "12 lbs");
    EXPECT_EQ((TRGB{records[1].State.Red, records[1].State.Green, records[1].State.Blue}), (TRGB{255, 120, 100}));
    EXPECT_EQ(records[1].X, records[0].X + float(c.Text_Width("Weight ")));
}

TEST(NameTags, PlayerAndPerson) {
    // <pn> takes the first name and <en> the second. An inserted name is not scanned again, and an
    // unfinished tag stays as written.
    EXPECT_EQ(Replace_Name_Tags("Hail, <pn>! I am <en>.", "Brannoc", "Odda"), "Hail, Brannoc! I am Odda.");
    EXPECT_EQ(Replace_Name_Tags("<pn>", "<en>", "Odda"), "<en>") << "a name is not read as a tag";
    EXPECT_EQ(Replace_Name_Tags("<p", "A", "B"), "<p");
}
