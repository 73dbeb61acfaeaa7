/*
 * Checks the message log of a headless game. Add_Message colours a message by its code and wraps
 * it at 680 pixels, as Wrap_Log_Text does. It stores the lines newest first, keeping at most
 * sixty. Draw_Message_Log slides lines in through Log_Offset, which each call moves toward
 * Log_Scroll. Scroll_Message_Log sets Log_Scroll from the pointer. Drawing is checked on the
 * recording canvas.
 */
#include "core/messages.hpp"
#include "platform/canvas.hpp"
#include "render/log_view.hpp"
#include "render/render_state.hpp"
#include "render/test_fonts.hpp"
#include "support/headless.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Kept in stored order, so index 0 is the newest line.
std::vector<std::string> Texts(const TMessage_Log& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines) out.push_back(line.TextLine);
    return out;
}

// Text draws of the current frame: (text, y).
std::vector<std::pair<std::string, float>> Drawn_Lines(platform::Canvas& canvas) {
    std::vector<std::pair<std::string, float>> out;
    // Only text draws are kept; rectangles and pictures are skipped.
    for (const auto& r : static_cast<platform::Recording_Canvas&>(canvas).Current())
        if (r.What == platform::Draw_Record::Kind::Text) out.push_back({r.Text, r.Y});
    return out;
}

} // namespace

// Codes 1 to 7 pick fixed colours, and any other code, including 0, 8 and negatives, gives black.
// Colour keeps the code as given. A fresh game per row makes front() that row's message.
TEST(Messages, ColourCodes) {
    const struct {
        int Code;
        TRGB Colour;
    } cases[] = {{1, {250, 180, 120}}, {2, {250, 100, 100}}, {3, {160, 160, 255}}, {4, {150, 250, 150}},
                 {5, {222, 222, 222}}, {6, {120, 120, 120}}, {7, {200, 90, 180}},  {0, {0, 0, 0}},
                 {8, {0, 0, 0}},       {-3, {0, 0, 0}}};
    for (const auto& c : cases) {
        THeadless<TRender_State> t;
        Add_Message(t.G, "Hello", c.Code);
        const TTextLine& line = t.G.Message_List.Lines.front();
        EXPECT_EQ((TRGB{line.mR, line.mG, line.mB}), c.Colour) << "code " << c.Code;
        EXPECT_EQ(line.Colour, c.Code);
    }
}

TEST(Messages, WrappingAtTheLimit) {
    THeadless<TRender_State> t;
    Load_Main_Font(t.G);
    const platform::Font& font = *t.G.Fonts.Font_Main;
    const std::string exact = Text_Of_Width(font, 680);
    ASSERT_FALSE(exact.empty());

    Add_Message(t.G, exact, 3);
    EXPECT_EQ(Texts(t.G.Message_List), std::vector<std::string>{exact}) << "exactly 680 pixels stays on one line";

    // The extra word breaks after the space, giving two more lines. The message's last line is
    // stored in front, and its first line, keeping its trailing space, behind it. Code 3 is (160,
    // 160, 255), hence mB 255.
    Add_Message(t.G, exact + " more", 3);
    ASSERT_EQ(t.G.Message_List.Lines.size(), 3u);
    EXPECT_EQ(t.G.Message_List.Lines[0].TextLine, "more") << "the newest line is the second of the message";
    EXPECT_EQ(t.G.Message_List.Lines[1].TextLine, exact + " ");
    EXPECT_EQ(t.G.Message_List.Lines[0].mB, 255);
    EXPECT_EQ(t.G.Message_List.Lines[1].mB, 255) << "both lines in the message's colour";
}

TEST(Messages, WrapTable) {
    THeadless<TRender_State> t;
    Load_Main_Font(t.G);
    const platform::Font& font = *t.G.Fonts.Font_Main;
    const std::string huge(200, 'W'); // far wider than 680 pixels
    ASSERT_GT(font.Text_Width(huge), 680);
    const struct {
        std::string Text;
        std::vector<std::string> Lines; // first line first
    } cases[] = {
        {"", {""}},
        {" ", {" "}},
        {"Short and sweet.", {"Short and sweet."}},
        // An over-long word gets a line of its own: no empty lines, nothing swallowed.
        {huge, {huge}},
        {huge + " after it", {huge + " ", "after it"}},
        {"before " + huge + " after it", {"before ", huge + " ", "after it"}},
        {"before " + huge, {"before ", huge}},
    };
    for (const auto& c : cases) {
        // Empty and blank text stay one line. An over-long word gets a line of its own, taking the
        // space after it.
        auto lines = Wrap_Log_Text(&font, c.Text, 680);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.Lines) << c.Text.substr(0, 20);
    }
    // A long sentence: every line within the limit, and nothing lost.
    std::string sentence;
    // Forty repeats of a 27-character sentence. Joined, the lines must give back the sentence
    // exactly, so no space is lost at a break. Each line must fit once its trailing spaces are
    // trimmed.
    for (int i = 0; i < 40; ++i) sentence += "The quick brown fox jumps. ";
    auto lines = Wrap_Log_Text(&font, sentence, 680);
    EXPECT_GE(lines.size(), 4u);
    std::string joined;
    for (const auto& l : lines) {
        std::string_view visible(l);
        while (!visible.empty() && visible.back() == ' ') visible.remove_suffix(1);
        EXPECT_LE(font.Text_Width(visible), 680);
        joined += l;
    }
    EXPECT_EQ(joined, sentence);
}

TEST(Messages, TheLogKeepsSixtyLinesNewestFirst) {
    THeadless<TRender_State> t;
    Load_Main_Font(t.G);
    for (int i = 0; i < 60; ++i) Add_Message(t.G, "old " + std::to_string(i), 5);
    ASSERT_EQ(t.G.Message_List.Lines.size(), 60u);
    std::string line(60, 'W');
    // Sixty messages fill the log, so these three lines push out old 0 to old 2, leaving old 3
    // last.
    Add_Message(t.G, line + " " + line + " " + line, 2); // three lines
    const auto& lines = t.G.Message_List.Lines;
    ASSERT_EQ(lines.size(), 60u);
    // Within the message the last line comes first, without a trailing space; the two before it
    // keep theirs.
    EXPECT_EQ(lines[0].TextLine, line);
    EXPECT_EQ(lines[1].TextLine, line + " ");
    EXPECT_EQ(lines[2].TextLine, line + " ");
    EXPECT_EQ(lines[3].TextLine, "old 59");
    EXPECT_EQ(lines[59].TextLine, "old 3") << "the three oldest went";
}

TEST(Messages, DrawingAndScrolling) {
    THeadless<TRender_State> t;
    Load_Main_Font(t.G);
    TMessage_Log& log = t.G.Message_List;
    for (int i = 0; i < 9; ++i) Add_Message(t.G, "line " + std::to_string(i), 5);
    // Nine lines of 16 pixels give 144; the tenth sets the offset to 16 rather than 160.
    EXPECT_EQ(log.Log_Offset, 144) << "each new line slides in from 16 pixels further down";
    Add_Message(t.G, "line 9", 5);
    EXPECT_EQ(log.Log_Offset, 16) << "a burst slides in quickly";
    for (int i = 10; i < 20; ++i) Add_Message(t.G, "line " + std::to_string(i), 5);
    // Let the slide finish.
    for (int frame = 0; frame < 100; ++frame) Draw_Message_Log(t.G);
    ASSERT_EQ(log.Log_Offset, 0);
    auto current = [&] {
        t.Canvas->Present(false);
        Draw_Message_Log(t.G);
        return Drawn_Lines(*t.Canvas);
    };
    auto drawn = current();
    ASSERT_EQ(drawn.size(), 8u) << "the unscrolled log shows 8 lines";
    // The newest line is at y 732, and each older one is 16 pixels higher.
    EXPECT_EQ(drawn.front(), (std::pair<std::string, float>{"line 19", 732}));
    for (int n = 1; n < 8; ++n)
        EXPECT_EQ(drawn[size_t(n)], (std::pair<std::string, float>{"line " + std::to_string(19 - n), 732.0f - 16 * n}));

    // Scrolled back two lines: 7 lines, older ones.
    log.Log_Scroll = 32;
    for (int frame = 0; frame < 8; ++frame) Draw_Message_Log(t.G);
    ASSERT_EQ(log.Log_Offset, 32);
    drawn = current();
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(drawn.front(), (std::pair<std::string, float>{"line 16", 732 - 48 + 32}));

    // A new message jumps back to the newest line at y 732 once it has slid in.
    Add_Message(t.G, "news", 4);
    // A new message resets the scroll; after 30 draws its line has slid in to y 732.
    EXPECT_EQ(log.Log_Scroll, 0);
    for (int frame = 0; frame < 30; ++frame) Draw_Message_Log(t.G);
    drawn = current();
    EXPECT_EQ(drawn.front(), (std::pair<std::string, float>{"news", 732}));
}

TEST(Messages, ThePointerScrollsTheLog) {
    THeadless<TRender_State> t;
    TMessage_Log& log = t.G.Message_List;
    TPointer& P = t.G.Pointer;
    // Focus 27 is the log: a notch up adds 16, a notch down takes 16, clamped at 0. With focus 1
    // the wheel does nothing.
    P.Focus = 27;
    P.Wheel = 1;
    Scroll_Message_Log(t.G);
    EXPECT_EQ(log.Log_Scroll, 16) << "a notch up shows older lines";
    P.Wheel = -1;
    Scroll_Message_Log(t.G);
    Scroll_Message_Log(t.G);
    EXPECT_EQ(log.Log_Scroll, 0) << "never below 0";
    P.Focus = 1;
    P.Wheel = 1;
    Scroll_Message_Log(t.G);
    EXPECT_EQ(log.Log_Scroll, 0) << "the wheel scrolls only over the log";

    P.Wheel = 0;
    // With M1 at 2, focus 2 adds 4 a frame, so 300 frames would make 1200 but stop at 832. Focus 3
    // takes 4 away, and with M1 at 0 nothing moves.
    P.M1 = 2;
    P.Focus = 2;
    for (int frame = 0; frame < 300; ++frame) Scroll_Message_Log(t.G);
    EXPECT_EQ(log.Log_Scroll, 832) << "the up arrow, 4 a frame, up to 832";
    P.Focus = 3;
    Scroll_Message_Log(t.G);
    EXPECT_EQ(log.Log_Scroll, 828);
    P.M1 = 0;
    Scroll_Message_Log(t.G);
    EXPECT_EQ(log.Log_Scroll, 828) << "only while the button is held";
}

TEST(Messages, ShadowFrame) {
    THeadless<TRender_State> t;
    t.G.Canvas.Set_Color(10, 20, 30);
    t.G.Canvas.Set_Alpha(0.5f);
    Draw_Shadow_Frame(t.G, 100, 50, 199, 99);
    const auto& records = static_cast<platform::Recording_Canvas&>(t.G.Canvas).Current();
    ASSERT_EQ(records.size(), 6u);
    // Ring d sits d pixels further out, sized (199 + 1 + 2d) by (99 + 1 + 2d). The rings are
    // black, with alpha starting at 0.8 and falling by 0.8/6 per ring, so the sixth has 0.8 - 5 ×
    // 0.1333 ≈ 0.133.
    for (int d = 1; d <= 6; ++d) {
        const auto& r = records[size_t(d - 1)];
        EXPECT_EQ(r.What, platform::Draw_Record::Kind::Rect);
        EXPECT_EQ(r.X, 100 - d);
        EXPECT_EQ(r.Y, 50 - d);
        EXPECT_EQ(r.W, 200 + 2 * d) << "one pixel outside a picture of 200 pixels, and so on";
        EXPECT_EQ(r.H, 100 + 2 * d);
        EXPECT_EQ(r.State.Red + r.State.Green + r.State.Blue, 0);
        EXPECT_NEAR(r.State.Alpha, 0.8f - 0.8f / 6 * float(d - 1), 1e-5f);
    }
    EXPECT_NEAR(records[5].State.Alpha, 0.133f, 1e-3f);
    // Afterwards the canvas is opaque white, not the (10, 20, 30) at alpha 0.5 set before the
    // call.
    EXPECT_EQ(t.G.Canvas.State().Alpha, 1.0f);
    EXPECT_EQ(t.G.Canvas.State().Red + t.G.Canvas.State().Green + t.G.Canvas.State().Blue, 3 * 255);
}
