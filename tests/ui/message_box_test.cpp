/*
 * Checks the two-button message box on a headless game. It covers answers by hotkey, Escape, Enter
 * and mouse click, the frame each answer arrives in, the layout arithmetic, and what the last
 * frame draws. Each case scripts its input by frame through TBox_Game before Ask calls
 * Message_Box, which runs frames until it answers. Ask records the result (1 first button, 2
 * second, 0 Escape) and Frames_Presented. Message_Box_Layout and Message_Box_Hotkeys are checked
 * directly, and the recorded draw calls show the window, shadow, words, labels and underlines.
 */
#include "platform/keys.hpp"
#include "render/test_fonts.hpp"
#include "ui/box_fixture.hpp"
#include "ui/message_box.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::Draw_Record;
namespace Key = platform::Key;

struct TAnswer {
    int Result = -1;
    int Frame = -1; // the frame in which the box answered
};

TAnswer Ask(TBox_Game& t, const std::string& first, const std::string& second) {
    TAnswer a;
    a.Result = Message_Box(t.G, "Are you ^sure? |Think twice.", first, second);
    // Frames_Presented after the call is the frame the answering input arrived in: with Char(3,
    // 'y'), the box answers in frame 3.
    a.Frame = t.G.Frames_Presented;
    return a;
}

} // namespace

TEST(MessageBox, AnswersByKey) {
    const struct {
        const char* Name;
        const char* First;
        const char* Second;
        std::function<void(TBox_Game&)> Script;
        TAnswer Want;
    } cases[] = {
        {"y", "Yes", "No", [](TBox_Game& t) { t.Char(3, 'y'); }, {1, 3}},
        {"upper-case Y", "Yes", "No", [](TBox_Game& t) { t.Char(3, 'Y'); }, {1, 3}},
        {"n", "Yes", "No", [](TBox_Game& t) { t.Char(2, 'n'); }, {2, 2}},
        {"Escape", "Yes", "No", [](TBox_Game& t) { t.Key(4, Key::Escape); }, {0, 4}},
        {"a key typed by the key", "Yes", "No", [](TBox_Game& t) { t.Key(2, Key::A + ('n' - 'a')); }, {2, 2}},
        {"Enter does nothing with two buttons",
         "Yes",
         "No",
         [](TBox_Game& t) {
             // With two buttons Enter is ignored, so the y at frame 6 is what answers.
             t.Key(2, Key::Enter);
             t.Char(6, 'y');
         },
         {1, 6}},
        {"other letters do nothing",
         "Yes",
         "No",
         [](TBox_Game& t) {
             // q matches neither label's first letter, so the box waits for the n.
             t.Char(2, 'q');
             t.Char(5, 'n');
         },
         {2, 5}},
        {"Stay and Save share S: no letter answers",
         "Stay",
         "Save",
         [](TBox_Game& t) {
             // s matches both labels ignoring case, so it answers nothing and Escape decides.
             t.Char(2, 's');
             t.Key(5, Key::Escape);
         },
         {0, 5}},
        {"one button: Enter answers", "OK", "XXX", [](TBox_Game& t) { t.Key(3, Key::Enter); }, {1, 3}},
        {"one button: the hidden button answers no x",
         "OK",
         "XXX",
         [](TBox_Game& t) {
             // XXX marks a hidden second button, so x is ignored while o picks OK.
             t.Char(2, 'x');
             t.Char(4, 'o');
         },
         {1, 4}},
    };
    for (const auto& c : cases) {
        TBox_Game t;
        c.Script(t);
        TAnswer a = Ask(t, c.First, c.Second);
        EXPECT_EQ(a.Result, c.Want.Result) << c.Name;
        EXPECT_EQ(a.Frame, c.Want.Frame) << c.Name;
        EXPECT_EQ(t.G.Game_System.KeyPress, 0) << c.Name << ": the answering key does not act again";
        // Backgrounds counts calls to Draw_Background, one per presented frame up to the answer.
        EXPECT_EQ(t.Backgrounds, a.Frame) << c.Name << ": the screen behind is drawn every frame";
    }
}

TEST(MessageBox, LayoutOfTheBoxAndItsButtons) {
    // A 449 x 249 window is centred on (512, 384): X = 512 - 449 / 2 with integer halving, 512 -
    // 224. Text wraps 40 pixels inside the width, at 409.
    TMessage_Box_Layout two = Message_Box_Layout(449, 249, true);
    EXPECT_EQ(two.X, 512 - 224);
    EXPECT_EQ(two.Y, 384 - 124);
    EXPECT_EQ(two.Wrap, 409);
    // Buttons are 128 wide and stand 15 pixels either side of the window's centre line. The first
    // ends at X + 224 - 15 and the second starts at X + 224 + 15.
    EXPECT_EQ(two.Button_Left[1], two.X + 224 - 128 - 15);
    EXPECT_EQ(two.Button_Left[2], two.X + 224 + 15);
    // The click band runs from 50 to 15 pixels above the window's bottom edge. Button_At hits only
    // inside both the band and a button's 128 pixels.
    EXPECT_EQ(two.Band_Top, two.Y + 249 - 50);
    EXPECT_EQ(two.Band_Bottom, two.Y + 249 - 15);
    const int mid_y = two.Band_Top + 10;
    EXPECT_EQ(two.Button_At(two.Button_Left[1] + 64, mid_y), 1);
    EXPECT_EQ(two.Button_At(two.Button_Left[2] + 64, mid_y), 2);
    // x 512 is the centre line, inside the 30-pixel gap between the buttons.
    EXPECT_EQ(two.Button_At(512, mid_y), 0) << "between the buttons";
    EXPECT_EQ(two.Button_At(two.Button_Left[1] + 64, two.Band_Top - 5), 0);

    TMessage_Box_Layout one = Message_Box_Layout(449, 249, false);
    EXPECT_EQ(one.Buttons, 1);
    // Alone, the first button is centred: its left edge sits half its width, 64, left of the
    // centre line.
    EXPECT_EQ(one.Button_Left[1], one.X + 224 - 64) << "one button is centred";
    EXPECT_EQ(one.Button_At(one.Button_Left[1] + 64, mid_y), 1);
    EXPECT_EQ(one.Button_At(two.Button_Left[2] + 120, mid_y), 0) << "no hidden second button";

    EXPECT_EQ(Message_Box_Hotkeys("Yes", "No").First, 'Y');
    EXPECT_EQ(Message_Box_Hotkeys("Yes", "No").Second, 'N');
    // Labels that share a first letter ignoring case, like stay and Save, both lose their hotkeys.
    EXPECT_EQ(Message_Box_Hotkeys("stay", "Save").First, 0);
    EXPECT_EQ(Message_Box_Hotkeys("OK", "XXX").Second, 0);
    EXPECT_EQ(Message_Box_Hotkeys("Xylophone", "XXX").First, 'X') << "only the hidden button loses its key";
}

TEST(MessageBox, AnswersByClick) {
    // Without msg_window.png the box keeps a default size and still answers.
    const TMessage_Box_Layout L = Message_Box_Layout(399, 199, true);
    // y lies 15 pixels into the band, and on1 and on2 are each button's centre, 64 pixels from its
    // left edge.
    const int y = L.Band_Top + 15;
    const int on1 = L.Button_Left[1] + 64, on2 = L.Button_Left[2] + 64;
    const struct {
        const char* Name;
        std::function<void(TBox_Game&)> Script;
        TAnswer Want;
    } cases[] = {
        {"first", [&](TBox_Game& t) { t.Click(2, on1, y); }, {1, 4}},
        {"second", [&](TBox_Game& t) { t.Click(2, on2, y); }, {2, 4}},
        {"released elsewhere: no answer",
         [&](TBox_Game& t) {
             // A click needs the press and the release over the same button. Here they differ, so
             // Escape at frame 8 is what answers.
             t.Move(2, on1, y);
             t.Button(2, true);
             t.Move(3, on2, y);
             t.Button(4, false);
             t.Key(8, Key::Escape);
         },
         {0, 8}},
        {"pressed elsewhere: no answer",
         [&](TBox_Game& t) {
             // The press starts outside any button, so the release over the first is ignored. The
             // later click on the second answers at 8 + 2.
             t.Move(2, 512, 100);
             t.Button(2, true);
             t.Move(3, on1, y);
             t.Button(4, false);
             t.Click(8, on2, y);
         },
         {2, 10}},
        {"a press held from before the box does not count",
         [&](TBox_Game& t) {
             // Feed_Mouse_Move and Feed_Button set the press before Message_Box starts, unlike the
             // scripted frame events. The release at frame 3 must not count as a click.
             t.Input.Feed_Mouse_Move(on1, y);
             t.Input.Feed_Button(1, true);
             t.Button(3, false);
             t.Click(6, on2, y);
         },
         {2, 8}},
    };
    for (const auto& c : cases) {
        TBox_Game t;
        c.Script(t);
        TAnswer a = Ask(t, "Yes", "No");
        EXPECT_EQ(a.Result, c.Want.Result) << c.Name;
        EXPECT_EQ(a.Frame, c.Want.Frame) << c.Name;
    }
}

TEST(MessageBox, DrawsTheWindowTextAndButtons) {
    TBox_Game t;
    Load_Main_Font(t.G);
    // Real pictures give the window and buttons something to draw. The layout is computed from 449
    // x 249 for the 450 x 250 window picture.
    t.Write_Picture("msg_window.png", 450, 250);
    t.Write_Picture("buttons.png", 128, 60);
    const TMessage_Box_Layout L = Message_Box_Layout(449, 249, true);
    // The press lands inside the first button at frame 1 and is held until frame 4, so the frames
    // between draw that button pressed and the release answers 1.
    t.Move(1, L.Button_Left[1] + 10, L.Band_Top + 5);
    t.Button(1, true);
    t.Button(4, false);
    TAnswer a = Ask(t, "Yes", "No");
    EXPECT_EQ(a.Result, 1);
    // The last frame shows the first button pressed.
    const auto& frame = t.Last_Frame();
    std::vector<const Draw_Record*> images, texts, rects, lines;
    for (const auto& r : frame) {
        if (r.What == Draw_Record::Kind::Image) images.push_back(&r);
        if (r.What == Draw_Record::Kind::Text) texts.push_back(&r);
        if (r.What == Draw_Record::Kind::Rect) rects.push_back(&r);
        if (r.What == Draw_Record::Kind::Line) lines.push_back(&r);
    }
    ASSERT_EQ(images.size(), 3u) << "the window and two buttons (no pointer picture in the test)";
    EXPECT_EQ(images[0]->X, L.X);
    EXPECT_EQ(images[0]->Y, L.Y);
    EXPECT_EQ(images[1]->X, L.Button_Left[1]);
    EXPECT_EQ(images[1]->Y, L.Y + L.H - 49);
    // Cell picks the picture cell in buttons.png: 1 is the pressed look, 0 the normal one.
    EXPECT_EQ(images[1]->Cell, 1) << "pressed while the left button is held over it";
    EXPECT_EQ(images[2]->X, L.Button_Left[2]);
    EXPECT_EQ(images[2]->Cell, 0);
    // Six rectangles outline the window one pixel outside it: the first starts at X - 1 and spans
    // 450 + 2.
    EXPECT_EQ(rects.size(), 6u) << "the shadow frame";
    EXPECT_EQ(rects[0]->X, L.X - 1);
    EXPECT_EQ(rects[0]->W, 450 + 2);

    // Text: "Are you ^sure? |Think twice." in lines 18 pixels apart from (x + 20, y + 23).
    ASSERT_GE(texts.size(), 5u);
    // Text is drawn word by word with each word's trailing space. The ^ before sure? switches that
    // word to gold, checked by its blue channel of 10.
    EXPECT_EQ(texts[0]->Text, "Are ");
    EXPECT_EQ(texts[0]->X, L.X + 20);
    EXPECT_EQ(texts[0]->Y, L.Y + 23);
    EXPECT_EQ(texts[2]->Text, "sure? ");
    EXPECT_EQ(texts[2]->State.Blue, 10) << "gold";
    // The | breaks the line: Think starts again at X + 20, 18 pixels lower.
    EXPECT_EQ(texts[3]->Text, "Think ");
    EXPECT_EQ(texts[3]->Y, L.Y + 23 + 18);
    EXPECT_EQ(texts[3]->X, L.X + 20);
    // Labels centred on their buttons, the hotkeys underlined on the baseline.
    const Draw_Record& yes = *texts[texts.size() - 2];
    EXPECT_EQ(yes.Text, "Yes");
    EXPECT_EQ(yes.X, L.Button_Left[1] + 64);
    EXPECT_EQ(yes.Y, L.Y + L.H - 43);
    ASSERT_EQ(lines.size(), 2u);
    const platform::Font& font = *t.G.Fonts.Font_Main;
    // The underline starts at the label's left edge, centre minus half its width. It ends one
    // pixel short of the width of Y and lies at the label's top plus the font's ascent.
    const float left = float(L.Button_Left[1] + 64 - font.Text_Width("Yes") / 2);
    EXPECT_EQ(lines[0]->X, left);
    EXPECT_EQ(lines[0]->W, left + float(font.Text_Width("Y") - 1)) << "under the first letter";
    EXPECT_EQ(lines[0]->Y, float(L.Y + L.H - 43 + font.Ascent()));
}

TEST(MessageBox, NoUnderlineWithoutHotkeys) {
    TBox_Game t;
    Load_Main_Font(t.G);
    t.Key(2, Key::Escape);
    // Stay and Save share S, so no hotkey is marked; Escape answers 0.
    EXPECT_EQ(Message_Box(t.G, "Leave?", "Stay", "Save"), 0);
    for (const auto& r : t.Last_Frame()) EXPECT_NE(r.What, Draw_Record::Kind::Line);
}

TEST(MessageBox, PointerStyle) {
    TBox_Game t;
    t.Char(2, 'o');
    Message_Box(t.G, "Hello", "OK", "XXX");
    EXPECT_EQ(t.G.Pointer.Style, STYLE_HAND);

    TBox_Game held;
    // With Held_Item set, the pointer shows STYLE_HOLDING instead of the STYLE_HAND the box uses
    // otherwise.
    held.G.Held_Item = TItem{};
    held.G.Held_Item->Description = "Dagger";
    held.Char(2, 'o');
    Message_Box(held.G, "Hello", "OK", "XXX");
    EXPECT_EQ(held.G.Pointer.Style, STYLE_HOLDING) << "an item rides on the pointer";
}
