// The window's close button asks "Quitting so soon?" through a message box.

#include "platform/keys.hpp"
#include "render/test_fonts.hpp"
#include "session/game.hpp"
#include "session/game_loop.hpp"
#include "ui/box_fixture.hpp"
#include "ui/message_box.hpp"
#include "ui/xflip.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TRun {
    std::vector<int> Returned; // frames after which a pass of the loop came back
    int Exit_Frame = -1;       // the frame the program ended in, -1 when it did not
    int Status = -1;
    std::vector<int> Keys; // KeyPress after each pass
};

TRun Run_Frames(TBox_Game_Of<TGame>& t, int frames, const std::function<void()>& frame) {
    TRun r;
    try {
        while (t.G.Frames_Presented < frames) {
            frame();
            r.Returned.push_back(t.G.Frames_Presented);
            r.Keys.push_back(t.G.Game_System.KeyPress);
        }
    } catch (const TGame_Exit& e) {
        r.Exit_Frame = t.G.Frames_Presented;
        r.Status = e.Status;
    }
    return r;
}

bool Has(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

} // namespace

TEST(QuitQuestion, StayKeepsTheGameRunningAndExitEndsIt) {
    TBox_Game_Of<TGame> t;
    Load_Main_Font(t.G);
    t.G.Game_In_Progress = 1;
    // A living hero: the loop would end the game of a dead one.
    t.G.Player->GROSS_HP = t.G.Player->MAX_HP = t.G.Player->Current_HP = 40;
    t.G.Map.Map_Display_Name = "Testmoor"; // the game screen shows the map's name
    t.Close(3);
    t.Char(5, 's');
    t.Close(10);
    t.Char(12, 'e');
    TRun r = Run_Frames(t, 40, [&] { Game_Frame(t.G); });
    EXPECT_EQ(r.Returned, (std::vector<int>{1, 2, 6, 7, 8, 9})) << "the box held frames 3 to 5 and 10 to 12";
    EXPECT_EQ(r.Keys[2], 0) << "the s that answered does not reach the game";
    EXPECT_EQ(r.Exit_Frame, 12);
    EXPECT_EQ(r.Status, 0);
    // The question was drawn over the game's screen.
    bool game = false, question = false;
    for (const auto& d : t.Last_Frame()) {
        game |= d.Text == "Testmoor";
        question |= d.Text == "Quitting ";
    }
    EXPECT_TRUE(game);
    EXPECT_TRUE(question);
}

TEST(QuitQuestion, ACloseRequestWhileItShowsOpensNoSecondOne) {
    TBox_Game_Of<TGame> t;
    t.G.Game_In_Progress = 1;
    t.Close(3);
    t.Close(5); // while the question shows
    t.Char(7, 's');
    TRun r = Run_Frames(t, 12, [&] { Xflip(t.G); });
    EXPECT_EQ(r.Exit_Frame, -1);
    EXPECT_TRUE(Has(r.Returned, 8)) << "one answer closes the only box";
    EXPECT_FALSE(t.G.Quit_Dialog_Open);
}

TEST(QuitQuestion, WhenToAsk) {
    const struct {
        const char* Name;
        int In_Progress;
        bool Menu;
        std::function<void(TBox_Game_Of<TGame>&)> Script;
        int Exit_Frame;
    } cases[] = {
        {"Escape stays", 1, false, [](TBox_Game_Of<TGame>& t) { t.Key(4, platform::Key::Escape); }, -1},
        {"a menu screen asks too", 0, true, [](TBox_Game_Of<TGame>& t) { t.Char(4, 'e'); }, 4},
        {"clicking Exit", 1, false,
         [](TBox_Game_Of<TGame>& t) {
             // The default box (no window picture): Exit is the first of two buttons.
             TMessage_Box_Layout L = Message_Box_Layout(399, 199, true);
             t.Click(4, L.Button_Left[1] + 64, L.Band_Top + 10);
         },
         6},
        {"nothing to lose: ends at once", 0, false, [](TBox_Game_Of<TGame>&) {}, 2},
    };
    for (const auto& c : cases) {
        TBox_Game_Of<TGame> t;
        t.G.Game_In_Progress = c.In_Progress;
        t.G.Menu_Showing = c.Menu;
        t.Close(3);
        c.Script(t);
        TRun r = Run_Frames(t, 12, [&] { Xflip(t.G); });
        EXPECT_EQ(r.Exit_Frame, c.Exit_Frame) << c.Name;
        if (c.Exit_Frame >= 0) {
            EXPECT_EQ(r.Status, 0) << c.Name;
        }
    }
}
