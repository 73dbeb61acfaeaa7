#include "platform/input.hpp"

#include <gtest/gtest.h>

using platform::Input;
using platform::Scripted_Input;
namespace Key = platform::Key;

TEST(Input, FlushLatchesHeldKeysUntilTheNextPress) {
    Scripted_Input in;
    in.Feed_Key(Key::A, true);
    in.Feed_Key(Key::A, true); // key repeat
    EXPECT_TRUE(in.Key_Down(Key::A));
    EXPECT_EQ(in.Key_Hit(Key::A), 1);
    EXPECT_EQ(in.Key_Hit(Key::A), 0);

    in.Feed_Key(Key::A, true);
    in.Flush_Keys();
    EXPECT_FALSE(in.Key_Down(Key::A)) << "a flushed key reads as up while still held";
    in.Feed_Key(Key::A, true); // repeat while held does not lift the latch
    EXPECT_FALSE(in.Key_Down(Key::A));
    in.Feed_Key(Key::A, false);
    in.Feed_Key(Key::A, true);
    EXPECT_TRUE(in.Key_Down(Key::A)) << "a real press after release counts again";
}

TEST(Input, FlushMouseLatchesButtonsAndForgetsWheel) {
    Scripted_Input in;
    in.Feed_Button(1, true);
    in.Feed_Wheel(3);
    in.Flush_Mouse();
    EXPECT_FALSE(in.Mouse_Down(1));
    EXPECT_EQ(in.Mouse_Hit(1), 0);
    EXPECT_EQ(in.Mouse_Z_Speed(), 0);
    EXPECT_EQ(in.Mouse_Z(), 3);
    in.Feed_Button(1, false);
    in.Feed_Button(1, true);
    EXPECT_TRUE(in.Mouse_Down(1));
    EXPECT_FALSE(in.Mouse_Down(0));
    EXPECT_FALSE(in.Mouse_Down(4));
}

TEST(Input, TypedCharactersQueueAndFlush) {
    Scripted_Input in;
    in.Feed_Char(U'x');
    in.Feed_Char(U'é');
    EXPECT_EQ(in.Get_Char(), 'x');
    EXPECT_EQ(in.Get_Char(), 0xE9);
    EXPECT_EQ(in.Get_Char(), 0);
    in.Feed_Char(U'y');
    in.Flush_Keys();
    EXPECT_EQ(in.Get_Char(), 0);
}

TEST(Input, CloseRequestIsTakenOnce) {
    Scripted_Input in;
    in.Feed_Close();
    in.Feed_Close();
    EXPECT_TRUE(in.Take_Close_Request());
    EXPECT_FALSE(in.Take_Close_Request());
}

TEST(Input, OutOfRangeCodesAreIgnored) {
    Scripted_Input in;
    in.Feed_Key(-1, true);
    in.Feed_Key(300, true);
    EXPECT_FALSE(in.Key_Down(-1));
    EXPECT_FALSE(in.Key_Down(300));
    EXPECT_EQ(in.Key_Hit(1000), 0);
}

TEST(Input, KeyCharacters) {
    struct Case {
        int Code;
        bool Shift;
        char32_t Want;
    } cases[] = {
        {Key::A, false, U'a'},          {Key::A + 25, true, U'Z'},        {Key::Digit_0 + 1, false, U'1'},
        {Key::Digit_0 + 1, true, U'!'}, {Key::Keypad_0 + 8, false, U'8'}, {Key::Space, false, U' '},
        {Key::Enter, false, 13},        {Key::Escape, false, 27},         {Key::F1, false, 0},
        {Key::Left_Shift, false, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Input::Key_Char(c.Code, c.Shift), c.Want) << "key " << c.Code;
}

TEST(Replay, EventsArriveOnTheirFrames) {
    Scripted_Input in;
    std::string error;
    ASSERT_TRUE(in.Load_Replay("# walk and type\n"
                               "1 mouse 100 200\n"
                               "2 key 160 down   # shift\n"
                               "2 key 65 down\n"
                               "3 key 65 up\n"
                               "3 char 33\n"
                               "4 button 1 down\n"
                               "4 wheel -2\n"
                               "5 close\n",
                               &error))
        << error;
    in.Poll(); // frame 1
    EXPECT_EQ(in.Mouse_X(), 100);
    EXPECT_EQ(in.Mouse_Y(), 200);
    EXPECT_FALSE(in.Key_Down(Key::A));
    in.Frame_Presented();
    in.Poll(); // frame 2
    EXPECT_TRUE(in.Key_Down(Key::A));
    EXPECT_EQ(in.Get_Char(), 'A') << "shift held: upper case";
    in.Frame_Presented();
    in.Poll();
    EXPECT_FALSE(in.Key_Down(Key::A));
    EXPECT_EQ(in.Get_Char(), '!');
    in.Frame_Presented();
    in.Poll();
    EXPECT_TRUE(in.Mouse_Down(1));
    EXPECT_EQ(in.Mouse_Z_Speed(), -2);
    EXPECT_FALSE(in.Take_Close_Request());
    in.Frame_Presented();
    in.Poll();
    EXPECT_TRUE(in.Take_Close_Request());
    EXPECT_TRUE(in.Finished());
}

TEST(Replay, BadLinesAreNamed) {
    const char* bad[] = {
        "0 close",        "x key 65 down",
        "1 key 65",       "1 key 65 sideways",
        "1 key 400 down", "1 mouse 1024 10",
        "1 button 4 up",  "1 wheel lots",
        "1 jump",         "1",
        "1 close now",    "1 char 0",
    };
    for (const char* line : bad) {
        Scripted_Input in;
        std::string error;
        EXPECT_FALSE(in.Load_Replay(std::string("# first\n") + line + "\n", &error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << " -> " << error;
    }
}

TEST(Replay, WheelTurnsPastTheLimitAreRefusedNotWrapped) {
    // Summed as they come, these pass INT_MAX (undefined behaviour) long before the last line.
    Scripted_Input in;
    std::string error;
    ASSERT_TRUE(in.Load_Replay("1 wheel 2147483647\n"
                               "1 wheel 2147483647\n"
                               "1 wheel 1073741823\n"
                               "1 wheel 1\n"
                               "1 wheel -2147483648\n"
                               "2 wheel -1073741823\n"
                               "2 wheel -1073741823\n"
                               "2 wheel -5\n",
                               &error))
        << error;
    in.Poll();
    EXPECT_EQ(in.Mouse_Z(), Input::Max_Wheel) << "the turns that did not fit were dropped";
    EXPECT_EQ(in.Mouse_Z_Speed(), Input::Max_Wheel);
    in.Frame_Presented();
    in.Poll();
    EXPECT_EQ(in.Mouse_Z(), -Input::Max_Wheel);
    EXPECT_EQ(in.Mouse_Z_Speed(), -2 * Input::Max_Wheel) << "the widest swing still fits";
}
