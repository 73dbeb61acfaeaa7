/*
 * Checks TPointer, which turns mouse and keyboard input into what the game reads each frame.
 * Zone_At maps a screen position and the GUI mode bits to a numbered region, taking open windows
 * into account. Pointer_Angle maps a position to one of eight directions around the player's point
 * (351, 303). UpdatePointer reads the headless input and sets the button states M1 to M3, the
 * wheel, tile, angle, position and Focus. It also writes CntlKey and ForceAttack into the game
 * system. THeadless supplies the game state and a Scripted_Input for feeding events.
 */
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "pointer/pointer.hpp"
#include "pointer/pointer_state.hpp"
#include "support/headless.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace Key = platform::Key;

namespace {

// A position and the zone number Zone_At should give there.
struct TZone_Case {
    int X, Y, Zone;
};

// Checks each case and tags any failure with the label and the position.
void Expect_Zones(const TPointer& P, int gui_mode, const std::vector<TZone_Case>& cases, const char* what) {
    for (const auto& c : cases)
        EXPECT_EQ(P.Zone_At(c.X, c.Y, gui_mode), c.Zone) << what << " at " << c.X << ", " << c.Y;
}

} // namespace

TEST(PointerZones, ScreenRectanglesOnTheirEdges) {
    TPointer P;
    // Each region is probed on its first and last pixels and just past them, and 0 means outside
    // every region. The log arrows sit inside the log's area and win there, so a point beside an
    // arrow still reads as the log, 27. The menu bar is split into 45-pixel buttons numbered from
    // 12: x 62 starts 13, and x 691 lies in the last one, 26. Quick slots are 49-pixel squares on
    // a pitch of 61 across and 62 down, so x 766 to 777 falls between them. Status icon rows break
    // at y 369 and 401.
    Expect_Zones(P, 0,
                 {
                     // the map view: x < 704, y < 560
                     {0, 0, 1},
                     {703, 559, 1},
                     {704, 300, 0},
                     {300, 560, 0},
                     // the log: y > 620 and x < 704
                     {0, 621, 27},
                     {703, 767, 27},
                     {100, 620, 0},
                     {704, 700, 0},
                     // log arrow up: 689 < x < 710, 608 < y < 639
                     {690, 609, 2},
                     {709, 638, 2},
                     {689, 630, 27},
                     {710, 630, 0},
                     {700, 608, 0},
                     {700, 639, 27},
                     // log arrow down: 689 < x < 710, 735 < y < 765
                     {690, 736, 3},
                     {709, 764, 3},
                     {689, 750, 27},
                     {710, 750, 0},
                     {700, 735, 27},
                     {700, 765, 27},
                     // the menu bar: 17 <= x < 692, 560 < y < 605
                     {17, 600, 12},
                     {61, 600, 12},
                     {62, 600, 13},
                     {691, 561, 26},
                     {691, 604, 26},
                     {16, 600, 0},
                     {692, 600, 0},
                     {713, 600, 0},
                     {300, 605, 0},
                     // the automap: 714 < x < 1014, 12 < y < 312
                     {715, 13, 29},
                     {1013, 311, 29},
                     {714, 100, 0},
                     {1014, 100, 0},
                     {800, 12, 0},
                     {800, 312, 0},
                     // quick slots: five columns, two rows
                     {717, 637, 94},
                     {765, 685, 94},
                     {716, 660, 0},
                     {766, 660, 0},
                     {740, 636, 0},
                     {740, 686, 0},
                     {778, 660, 95},
                     {839, 660, 96},
                     {900, 660, 97},
                     {1009, 660, 98},
                     {1010, 660, 0},
                     {717, 699, 99},
                     {1009, 747, 103},
                     {740, 698, 0},
                     {740, 748, 0},
                     {777, 720, 0},
                     // status icons: 736 < x < 992, 337 < y < 402
                     {737, 338, 43},
                     {768, 338, 43},
                     {769, 338, 44},
                     {991, 338, 50},
                     {737, 369, 51},
                     {736, 350, 0},
                     {992, 350, 0},
                     {800, 337, 0},
                     {800, 402, 0},
                 },
                 "screen");
}

TEST(PointerZones, QuickTravelList) {
    TPointer P;
    // Zone_At reads the GUI mode as bit flags, one per element.
    const int shown = 1 << GUI_QUICK_TRAVEL;
    // While the quick travel list is shown, the automap area gives list entries instead. These are
    // 24-pixel rows from y 39, numbered from 30, with the last entry, 40, running to the area's
    // bottom edge; above y 39 the area gives nothing.
    Expect_Zones(P, shown,
                 {{800, 13, 0},
                  {800, 38, 0},
                  {800, 39, 30},
                  {800, 62, 30},
                  {800, 63, 31},
                  {800, 278, 39},
                  {800, 279, 40},
                  {800, 311, 40},
                  {714, 100, 0},
                  {1014, 100, 0}},
                 "quick travel");
}

TEST(PointerZones, WindowsWhileOpen) {
    TPointer P;
    Expect_Zones(P, 0, {{100, 100, 1}}, "nothing open");
    // With the window at x 20 and y 30, the label's bounds work out to x 26 to 414 and y 36 to 533
    // for the backpack's zone 7. Points outside fall back to the map, 1.
    P.Windows.Backpack = {true, 20, 30, 409, 509};
    Expect_Zones(P, 0,
                 {{26, 36, 7}, {414, 533, 7}, {414, 534, 1}, {25, 100, 1}, {415, 100, 1}, {100, 35, 1}, {100, 535, 1}},
                 "backpack: x + 5 < x < x + WIDE - 14, y + 5 < y < y + HIGH - 5");
    // Closing a window only clears its open flag, so the next window is probed on its own.
    P.Windows.Backpack.Open = false;

    // Paperdoll slots are placed relative to the window at (300, 20). Slot 1, at (42, 37), covers
    // x 343 to 391 and y 58 to 106 as zone 81, and slot 13 is zone 93, so each slot's zone is 80
    // plus its number.
    P.Windows.Paperdoll = {true, 300, 20, 299, 499};
    Expect_Zones(P, 0,
                 {
                     {301, 21, 8},
                     {598, 518, 8},
                     {300, 100, 1},
                     {599, 100, 1},
                     // slot 1 (quiver) at 42, 37; slot 13 (boots) at 108, 387
                     {343, 58, 81},
                     {391, 106, 81},
                     {342, 80, 8},
                     {392, 80, 8},
                     {409, 408, 93},
                     {457, 456, 93},
                     // the configuration buttons: y + 445 < y < y + 488
                     {310, 466, 41},
                     {391, 487, 41},
                     {309, 470, 8},
                     {392, 470, 8},
                     {350, 465, 8},
                     {475, 470, 42},
                     {556, 470, 42},
                     {557, 470, 8},
                 },
                 "equipment");
    P.Windows.Paperdoll.Open = false;

    // In the statistics window, zones 9 and 10 are small boxes at its right edge, and 60 is the
    // skill list. Each is probed just inside and just outside its bounds.
    P.Windows.Stats = {true, 100, 50, 299, 549};
    Expect_Zones(P, 0,
                 {
                     {101, 51, 11},
                     {398, 598, 11},
                     {100, 51, 1},
                     {299, 397, 9},
                     {311, 407, 9},
                     {298, 400, 11},
                     {312, 400, 11},
                     {300, 396, 11},
                     {299, 536, 10},
                     {311, 547, 10},
                     {300, 548, 11},
                     {126, 397, 60},
                     {295, 547, 60},
                     {125, 400, 11},
                     {296, 400, 11},
                     {200, 396, 11},
                     {200, 548, 11},
                 },
                 "statistics window");
    P.Windows.Stats.Open = false;

    // Three windows are open at once. At (460, 150) the container and the spell book overlap, and
    // the spell book's 4 is expected.
    P.Windows.Container = {true, 440, 44, 239, 149};
    P.Windows.SpellBook = {true, 200, 100, 300, 300};
    P.Windows.Mixer = {true, 600, 400, 200, 200};
    Expect_Zones(P, 0,
                 {{441, 45, 5},
                  {678, 192, 5},
                  {440, 45, 1},
                  {201, 101, 4},
                  {499, 399, 4},
                  {601, 401, 6},
                  {460, 150, 4},
                  {650, 500, 6}},
                 "container, spell book, mixer (later ones on top)");
}

TEST(PointerZones, StatusIconSeventeenIsNotTheSkillList) {
    TPointer P;
    int icon = -2;
    // Icon 17: column 1 of the third row, which only the row at y 401 reaches.
    EXPECT_EQ(P.Zone_At(770, 401, 0, &icon), 60);
    EXPECT_EQ(icon, 17);
    EXPECT_EQ(P.Zone_At(740, 340, 0, &icon), 43);
    EXPECT_EQ(icon, 0);
    // With the statistics window open, its skill list gives 60 but no icon.
    P.Windows.Stats = {true, 100, 50, 299, 549};
    EXPECT_EQ(P.Zone_At(200, 450, 0, &icon), 60) << "the skill list keeps its number";
    EXPECT_EQ(icon, -1) << "but is no status icon";
    EXPECT_EQ(P.Zone_At(300, 300, 0, &icon), 11);
    EXPECT_EQ(icon, -1);
}

TEST(PointerZones, SparksAndTheDisabledMapPointer) {
    THeadless<TPointer_State> t;
    TPointer& P = t.G.Pointer;
    t.Input.Feed_Mouse_Move(900, 700);
    // (900, 700) is the quick slot in the fourth column of the second row, so Focus is 99 + 3 =
    // 102.
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.Focus, 102);
    // While Sparkle_Active is set, every position reads as the map, 1, even over a quick slot.
    t.G.Sparkle_Active = 1;
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.Focus, 1) << "every position reads as the map";
    t.G.Sparkle_Active = 0;
    // GUI_NO_MAP_POINTER takes the map view away from the pointer, so (300, 300), which is inside
    // the map view, gives 0.
    t.G.Game_System.GUI_Mode = 1 << GUI_NO_MAP_POINTER;
    t.Input.Feed_Mouse_Move(300, 300);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.Focus, 0);
}

TEST(PointerAngle, Sectors) {
    // Directions are numbered clockwise from 1 straight up: 3 is right, 5 is down, 7 is left, and
    // the even numbers are the diagonals between them.
    const TZone_Case cases[] = {
        {351, 293, 1},
        {361, 303, 3},
        {341, 303, 7},
        {351, 313, 5}, // straight up, right, left, down
        {451, 203, 2},
        {451, 403, 4},
        {251, 403, 6},
        {251, 203, 8}, // the diagonals
        {351, 303 - 200, 1},
        {351 + 400, 303 - 50, 3},
        {351 + 400, 303 - 100, 2}, // east is narrow: 7 degrees up is east, 14 is not
    };
    for (const auto& c : cases) EXPECT_EQ(Pointer_Angle(c.X, c.Y), c.Zone) << c.X << ", " << c.Y;
    // The sector bounds, by the angle a (0 to 360, 90 straight up).
    const struct {
        float Degrees;
        int Direction;
    } bounds[] = {{1, 7},      {11.5f, 7},  {12.5f, 8},  {49.5f, 8},  {50.5f, 1},  {128.5f, 1},
                  {129.5f, 2}, {166.5f, 2}, {167.5f, 3}, {190.5f, 3}, {191.5f, 4}, {229.5f, 4},
                  {230.5f, 5}, {309.5f, 5}, {310.5f, 6}, {347.5f, 6}, {348.5f, 7}, {359.5f, 7}};
    for (const auto& b : bounds) {
        // a = 180 + atan2(dy, dx): point at angle a - 180 from the player, far away for precision.
        float r = (b.Degrees - 180.0f) * 3.14159265f / 180.0f;
        int x = 351 + int(std::lround(1000.0f * std::cos(r))), y = 303 + int(std::lround(1000.0f * std::sin(r)));
        EXPECT_EQ(Pointer_Angle(x, y), b.Direction) << "a = " << b.Degrees;
    }
}

TEST(PointerUpdate, ButtonsHeldAndReleased) {
    THeadless<TPointer_State> t;
    TPointer& P = t.G.Pointer;
    // Each call updates once and reports M1: 1 on the frame of the press, 2 while the button is
    // held, and 0 once it is released.
    auto frame = [&] {
        P.UpdatePointer(t.G);
        return P.M1;
    };
    t.Input.Feed_Button(1, true);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 2);
    EXPECT_EQ(frame(), 2);
    t.Input.Feed_Button(1, false);
    EXPECT_EQ(frame(), 0);
    t.Input.Feed_Button(1, true);
    EXPECT_EQ(frame(), 1);
    t.Input.Feed_Button(1, false);
    EXPECT_EQ(frame(), 0);

    // A click pressed and released between two frames is not lost.
    t.Input.Feed_Button(1, true);
    t.Input.Feed_Button(1, false);
    // A press and release both fed before one update still give one frame of 1, then 0.
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 0);

    // Right and middle buttons.
    t.Input.Feed_Button(2, true);
    t.Input.Feed_Button(3, true);
    // Two updates, so that both buttons reach the held state, 2.
    P.UpdatePointer(t.G);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.M2, 2);
    EXPECT_EQ(P.M3, 2);
    t.Input.Feed_Button(2, false);
    t.Input.Feed_Button(3, false);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.M2 + P.M3, 0);
}

TEST(PointerUpdate, ControlClickIsARightClick) {
    THeadless<TPointer_State> t;
    TPointer& P = t.G.Pointer;
    t.Input.Feed_Key(Key::Left_Control, true);
    t.Input.Feed_Button(2, true); // ignored while Control is held
    // With Left_Control held, button 2 itself is ignored.
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.M2, 0);
    t.Input.Feed_Button(1, true);
    P.UpdatePointer(t.G);
    // With Left_Control held, the left button is reported as M2, going 1 and then 2, while M1
    // stays 0.
    EXPECT_EQ(P.M1, 0);
    EXPECT_EQ(P.M2, 1);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.M2, 2);
    t.Input.Feed_Button(1, false);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.M2, 0) << "releasing the left button ends the right click";
    EXPECT_EQ(t.G.Game_System.CntlKey, 162);
}

TEST(PointerUpdate, ClearMouseSwallowsAHeldClick) {
    THeadless<TPointer_State> t;
    TPointer& P = t.G.Pointer;
    t.Input.Feed_Button(1, true);
    P.UpdatePointer(t.G);
    ASSERT_EQ(P.M1, 1);
    // ClearMouse zeroes M1, and the held button does not count again until it is released and
    // pressed anew.
    P.ClearMouse(t.G);
    EXPECT_EQ(P.M1, 0);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.M1, 0) << "the click that closed a window does not act again";
    t.Input.Feed_Button(1, false);
    t.Input.Feed_Button(1, true);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.M1, 1) << "a new press counts";
}

TEST(PointerUpdate, ControlKeysWheelAndTile) {
    THeadless<TPointer_State> t;
    TPointer& P = t.G.Pointer;
    TSystem& S = t.G.Game_System;
    const struct {
        std::vector<int> Held;
        int Cntl;
    } cases[] = {{{}, 0},
                 {{Key::Tab}, 9},
                 {{Key::Left_Control}, 162},
                 {{Key::F1}, 112},
                 {{Key::F1 + 3}, 115},
                 {{Key::Tab, Key::F1 + 1}, 113}, // the last one in order wins
                 {{Key::Left_Control, Key::Tab}, 162},
                 {{Key::Right_Control}, 0}};
    // CntlKey takes one value from the keys held: 0 for none, 9 for Tab, 162 for Left_Control, and
    // 112 onward for F1 onward. Tab with F2 gives F2's 113, Left_Control with Tab gives 162, and
    // Right_Control gives 0.
    for (const auto& c : cases) {
        for (int k : c.Held) t.Input.Feed_Key(k, true);
        P.UpdatePointer(t.G);
        EXPECT_EQ(S.CntlKey, c.Cntl);
        for (int k : c.Held) t.Input.Feed_Key(k, false);
    }
    EXPECT_EQ(S.ForceAttack, 0);
    // Holding shift sets ForceAttack.
    t.Input.Feed_Key(Key::Left_Shift, true);
    P.UpdatePointer(t.G);
    EXPECT_EQ(S.ForceAttack, 1);

    // P.Wheel follows the direction of this frame's turn. It returns to 0 on a frame without a
    // turn, and a turn of -2 reads as -1.
    t.Input.Feed_Wheel(1);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.Wheel, 1);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.Wheel, 0);
    t.Input.Feed_Wheel(-2);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.Wheel, -1);

    // This mapping encodes a position as y * 1000 + x, so (351, 200) gives tile 200351. That point
    // lies straight above the player, angle 1.
    P.Screen_To_Tile = [](int x, int y) { return y * 1000 + x; };
    t.Input.Feed_Mouse_Move(351, 200);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.Tile, 200351);
    EXPECT_EQ(P.Angle, 1);
    // x 900 is off the map view, so Tile and Angle keep their last values while X still follows
    // the pointer.
    t.Input.Feed_Mouse_Move(900, 200);
    P.UpdatePointer(t.G);
    EXPECT_EQ(P.Tile, 200351) << "kept while off the map";
    EXPECT_EQ(P.Angle, 1);
    EXPECT_EQ(P.X, 900);
}

TEST(PointerUpdate, HoldingFollowsTheItemOnThePointer) {
    THeadless<TPointer_State> t;
    TPointer& P = t.G.Pointer;
    P.UpdatePointer(t.G);
    EXPECT_FALSE(P.Holding_Item());
    // Holding_Item follows whether the game has a Held_Item, refreshed on each UpdatePointer.
    t.G.Held_Item = TItem{};
    t.G.Held_Item->Description = "Dagger";
    P.UpdatePointer(t.G);
    EXPECT_TRUE(P.Holding_Item());
    t.G.Held_Item.reset();
    P.UpdatePointer(t.G);
    EXPECT_FALSE(P.Holding_Item());
}
