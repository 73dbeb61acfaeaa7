/*
 * Checks the quantity dialog. It returns a count chosen by dragging a knob along a track and
 * confirming with Ok or O, or 0 when cancelled by the Cancel button, C or Escape. Scripted clicks
 * and drags use the default layout given below. Quantity_Value maps a knob offset along the track
 * to a count, and Pick_Up_Prompt builds the question from an item name and a width function.
 */
#include "platform/keys.hpp"
#include "ui/box_fixture.hpp"
#include "ui/quantity_dialog.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace Key = platform::Key;

// Without msg_window.png the dialog is 399 x 199 at (313, 285): the track runs
// from x 353 for 318 pixels, the knob at y 413; Ok spans x 369..496 and Cancel
// 527..654 at y 435..469.
TEST(QuantityDialog, AnswersByKnobButtonsAndKeys) {
    const struct {
        const char* Name;
        int Max;
        std::function<void(TBox_Game&)> Script;
        int Want;
    } cases[] = {
        {"Ok without moving the knob", 10, [](TBox_Game& t) { t.Click(3, 430, 450); }, 0},
        {"knob dragged to the right end", 10,
         [](TBox_Game& t) {
             t.Move(2, 353, 413);
             t.Button(3, true);
             // x 900 is far past the track's end at 353 + 318 = 671. The knob stops there, which
             // gives the full 10.
             t.Move(5, 900, 413);
             t.Button(7, false);
             t.Click(9, 430, 450);
         },
         10},
        {"knob halfway, then O", 10,
         [](TBox_Game& t) {
             t.Move(2, 353, 413);
             t.Button(3, true);
             // 159 is half of 318, which gives 5 of 10.
             t.Move(5, 353 + 159, 413);
             t.Button(7, false);
             t.Char(9, 'o');
         },
         5},
        {"max 0 whatever the knob", 0,
         [](TBox_Game& t) {
             t.Move(2, 353, 413);
             t.Button(3, true);
             t.Move(5, 900, 413);
             t.Button(7, false);
             // With Max 0, even the right end gives 0.
             t.Char(9, 'o');
         },
         0},
        {"Cancel", 10,
         [](TBox_Game& t) {
             t.Move(2, 353, 413);
             t.Button(3, true);
             t.Move(5, 900, 413);
             t.Button(7, false);
             // x 590 is inside Cancel's 527..654, which returns 0 even with the knob at 10.
             t.Click(9, 590, 450);
         },
         0},
        {"C", 10, [](TBox_Game& t) { t.Char(3, 'c'); }, 0},
        {"Escape", 10, [](TBox_Game& t) { t.Key(3, Key::Escape); }, 0},
    };
    for (const auto& c : cases) {
        TBox_Game t;
        c.Script(t);
        EXPECT_EQ(Quantity_Dialog(t.G, "Arrow", c.Max, 0, 4), c.Want) << c.Name;
        // The fixture stops at 200 frames, so a count under 100 shows the dialog returned by
        // itself.
        EXPECT_LT(t.G.Frames_Presented, 100) << c.Name << ": answered, not stopped by the frame limit";
        EXPECT_EQ(t.G.Game_System.KeyPress, 0) << c.Name;
    }
}

TEST(QuantityDialog, ValueAndPrompt) {
    EXPECT_EQ(Quantity_Value(0, 318, 10), 0);
    EXPECT_EQ(Quantity_Value(318, 318, 10), 10);
    // 317 of 318 pixels is just short of the end and gives 9, so only the full track gives 10.
    EXPECT_EQ(Quantity_Value(317, 318, 10), 9);
    // A zero-length track gives 0 whatever the offset.
    EXPECT_EQ(Quantity_Value(100, 0, 10), 0);
    // The width function charges 10 pixels per character and ignores its second argument, so
    // nullptr stands in for the font.
    auto width = [](const std::string& s, const void*) { return int(s.size()) * 10; };
    EXPECT_EQ(Pick_Up_Prompt("Arrow", width, nullptr), "How many Arrows to pick up?");
    EXPECT_EQ(Pick_Up_Prompt("Bones", width, nullptr), "How many Bones to pick up?");
    // Arrow gains an s and Bones is left as it is. The longer names get the Pick up question or
    // the bare name instead.
    EXPECT_EQ(Pick_Up_Prompt("Bread of the Seven", width, nullptr), "Pick up Bread of the Seven?");
    EXPECT_EQ(Pick_Up_Prompt("Blessed Arrows of the Dawn", width, nullptr), "Blessed Arrows of the Dawn");
}
