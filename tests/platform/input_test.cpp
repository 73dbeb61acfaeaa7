/*
 * Checks the platform input layer through Scripted_Input, which takes key, button, wheel,
 * character and close events either fed directly or parsed from replay text. Fed events change
 * state at once, while replay events wait for their frame: Poll applies the current frame's events
 * and Frame_Presented moves on to the next. Reads such as Key_Hit, Get_Char and Take_Close_Request
 * consume what they report, so each test reads them in a fixed order. A Replay_Writer attached
 * with Record_To writes down what a session saw, and the recording test loads that text back and
 * compares the two sessions frame by frame.
 */
#include "platform/input.hpp"
#include "platform/replay_writer.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using platform::Input;
using platform::Scripted_Input;
namespace Key = platform::Key;

TEST(Input, FlushLatchesHeldKeysUntilTheNextPress) {
    Scripted_Input in;
    in.Feed_Key(Key::A, true);
    in.Feed_Key(Key::A, true); // key repeat
    EXPECT_TRUE(in.Key_Down(Key::A));
    // Key_Hit reports the presses since it was last read and then resets, so it reads 1 and then
    // 0. The repeated down event above, with no up between, added no second hit.
    EXPECT_EQ(in.Key_Hit(Key::A), 1);
    EXPECT_EQ(in.Key_Hit(Key::A), 0);

    in.Feed_Key(Key::A, true);
    // Flush_Keys latches every key still held. Such a key reads as up until it is released and
    // pressed again.
    in.Flush_Keys();
    EXPECT_FALSE(in.Key_Down(Key::A)) << "a flushed key reads as up while still held";
    in.Feed_Key(Key::A, true); // repeat while held does not lift the latch
    EXPECT_FALSE(in.Key_Down(Key::A));
    // Only an up event lifts the latch, and the down that follows then counts as a real press.
    in.Feed_Key(Key::A, false);
    in.Feed_Key(Key::A, true);
    EXPECT_TRUE(in.Key_Down(Key::A)) << "a real press after release counts again";
}

TEST(Input, FlushMouseLatchesButtonsAndForgetsWheel) {
    Scripted_Input in;
    in.Feed_Button(1, true);
    in.Feed_Wheel(3);
    // Flush_Mouse latches held buttons in the same way and zeroes the wheel speed. Mouse_Z, the
    // wheel position, keeps its total of 3.
    in.Flush_Mouse();
    EXPECT_FALSE(in.Mouse_Down(1));
    EXPECT_EQ(in.Mouse_Hit(1), 0);
    EXPECT_EQ(in.Mouse_Z_Speed(), 0);
    EXPECT_EQ(in.Mouse_Z(), 3);
    in.Feed_Button(1, false);
    in.Feed_Button(1, true);
    EXPECT_TRUE(in.Mouse_Down(1));
    // Button numbers 0 and 4 read as up, and the replay parser likewise refuses button 4.
    EXPECT_FALSE(in.Mouse_Down(0));
    EXPECT_FALSE(in.Mouse_Down(4));
}

TEST(Input, TypedCharactersQueueAndFlush) {
    Scripted_Input in;
    // Characters queue as Unicode code points: é comes back as 0xE9, and an empty queue gives 0.
    in.Feed_Char(U'x');
    in.Feed_Char(U'é');
    EXPECT_EQ(in.Get_Char(), 'x');
    EXPECT_EQ(in.Get_Char(), 0xE9);
    EXPECT_EQ(in.Get_Char(), 0);
    in.Feed_Char(U'y');
    // Flush_Keys also empties the queue of typed characters.
    in.Flush_Keys();
    EXPECT_EQ(in.Get_Char(), 0);
}

TEST(Input, CloseRequestIsTakenOnce) {
    Scripted_Input in;
    // Two close events collapse into one pending request, and Take_Close_Request clears it as it
    // reports it.
    in.Feed_Close();
    in.Feed_Close();
    EXPECT_TRUE(in.Take_Close_Request());
    EXPECT_FALSE(in.Take_Close_Request());
}

TEST(Input, OutOfRangeCodesAreIgnored) {
    Scripted_Input in;
    // Codes below or above the key table are dropped when fed, and reading them gives up or zero
    // hits rather than stored state.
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
    // Key_Char turns a code and the shift state into the character typed. Letters are consecutive
    // codes from Key::A, so A + 25 with shift is 'Z', and shift on digit 1 gives '!'. Enter and
    // Escape give the control codes 13 and 27, and keys that type nothing, such as F1 or a shift
    // key, give 0.
    for (const Case& c : cases) EXPECT_EQ(Input::Key_Char(c.Code, c.Shift), c.Want) << "key " << c.Code;
}

TEST(Replay, EventsArriveOnTheirFrames) {
    Scripted_Input in;
    std::string error;
    // Each replay line reads frame, kind and arguments, and '#' starts a comment, either on its
    // own line or after a line. Several lines may share a frame. Frame 4 has no events.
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
    // This first Poll applies frame 1's mouse event, and frame 2's key press is not yet visible.
    in.Poll(); // frame 1
    EXPECT_EQ(in.Mouse_X(), 100);
    EXPECT_EQ(in.Mouse_Y(), 200);
    EXPECT_FALSE(in.Key_Down(Key::A));
    // Frame_Presented ends frame 1, so the next Poll delivers frame 2.
    in.Frame_Presented();
    in.Poll(); // frame 2
    EXPECT_TRUE(in.Key_Down(Key::A));
    // A key press from a replay also queues the character Key_Char gives for it, using the shift
    // held at that moment.
    EXPECT_EQ(in.Get_Char(), 'A') << "shift held: upper case";
    in.Frame_Presented();
    in.Poll();
    EXPECT_FALSE(in.Key_Down(Key::A));
    // 'char 33' queues code point 33, '!', directly, with no key involved.
    EXPECT_EQ(in.Get_Char(), '!');
    in.Frame_Presented();
    in.Poll();
    EXPECT_TRUE(in.Mouse_Down(1));
    // Mouse_Z_Speed is the wheel movement of the frame just polled, here frame 4's -2.
    EXPECT_EQ(in.Mouse_Z_Speed(), -2);
    // The close on frame 5 must not be seen a frame early.
    EXPECT_FALSE(in.Take_Close_Request());
    in.Frame_Presented();
    in.Poll();
    EXPECT_TRUE(in.Take_Close_Request());
    // Finished is true once the last scripted frame has been delivered.
    EXPECT_TRUE(in.Finished());
}

TEST(Replay, BadLinesAreNamed) {
    // Each string is one malformed line. They cover frame 0 or a frame that is not a number,
    // missing, extra or unknown arguments, key 400, a mouse x of 1024 and button 4. They also
    // cover a zero character or hold code, and seed lines that are empty, negative, not wholly
    // digits, doubled, or too large for 64 bits.
    const char* bad[] = {
        "0 close",
        "x key 65 down",
        "1 key 65",
        "1 key 65 sideways",
        "1 key 400 down",
        "1 mouse 1024 10",
        "1 button 4 up",
        "1 wheel lots",
        "1 jump",
        "1",
        "1 close now",
        "1 char 0",
        "1 hold 65",
        "1 hold 0 down",
        "seed",
        "seed -1",
        "seed 12x",
        "seed 1 2",
        "seed 99999999999999999999",
    };
    for (const char* line : bad) {
        Scripted_Input in;
        std::string error;
        EXPECT_FALSE(in.Load_Replay(std::string("# first\n") + line + "\n", &error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << " -> " << error;
    }
}

TEST(Replay, ASeedLineIsKeptAndMayNotRepeat) {
    Scripted_Input in;
    std::string error;
    // The largest 64-bit value is accepted as a seed.
    ASSERT_TRUE(in.Load_Replay("# recorded\nseed 18446744073709551615\n1 close\n", &error)) << error;
    EXPECT_EQ(in.Seed(), 18446744073709551615u);
    Scripted_Input none;
    ASSERT_TRUE(none.Load_Replay("1 close\n", &error));
    // Without a seed line, Seed() reads as false.
    EXPECT_FALSE(none.Seed());
    Scripted_Input twice;
    EXPECT_FALSE(twice.Load_Replay("seed 1\n\nseed 2\n", &error));
    EXPECT_EQ(error, "line 3: a second seed (the first is on line 1)");
}

namespace {

// What a frame's events left in an input: the observable state, as text.
std::string State_After_Poll(Input& in) {
    // Poll happens inside, so each call covers exactly one frame. Key_Hit, Get_Char and
    // Take_Close_Request consume what they read, so a second call for the same frame would report
    // a different state.
    in.Poll();
    std::ostringstream s;
    s << "A" << in.Key_Down(Key::A) << " shift" << in.Shift_Down() << " hits" << in.Key_Hit(Key::A) << " chars";
    while (int ch = in.Get_Char()) s << ' ' << ch;
    s << " mouse " << in.Mouse_X() << ',' << in.Mouse_Y() << " b1" << in.Mouse_Down(1) << " b2" << in.Mouse_Hit(2)
      << " wheel" << in.Mouse_Z() << " close" << in.Take_Close_Request() << " suspended" << in.Suspended();
    return s.str();
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Reads the whole file as bytes into a string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// A session recorded while it plays a replay plays back to the same input,
// frame by frame: typing keys become a hold and the character they typed.
TEST(Replay, ARecordingPlaysBackToTheSameInput) {
    // The process id keeps concurrent runs from writing to the same file.
    const auto file =
        std::filesystem::path(testing::TempDir()) / ("kael3_recorded_input_" + std::to_string(getpid()) + ".txt");
    Scripted_Input live;
    std::string error;
    // Moves, keys, clicks, a character, a wheel turn and a close, spread over six frames with
    // frame 4 left empty.
    ASSERT_TRUE(live.Load_Replay("1 mouse 10 10\n1 mouse 20 30\n1 key 160 down\n2 key 65 down\n"
                                 "3 key 160 up\n3 button 1 down\n3 mouse 500 400\n3 button 1 up\n"
                                 "3 mouse 501 401\n5 char 233\n5 wheel -3\n5 button 2 down\n"
                                 "6 key 65 up\n6 close\n",
                                 &error))
        << error;
    platform::Replay_Writer writer;
    // 4242 is written as the recording's seed line, and the replay must give it back.
    ASSERT_TRUE(writer.Open(file.string(), 4242, &error)) << error;
    // From here on, every frame this session polls is also written to the writer.
    live.Record_To(&writer);
    std::vector<std::string> seen;
    // Seven frames is one more than the last scripted frame, so the recording also covers a frame
    // with no events.
    for (int frame = 1; frame <= 7; ++frame) {
        if (frame == 4) live.Feed_Suspended(true); // a recorded session does not pause
        seen.push_back(State_After_Poll(live));
        live.Frame_Presented();
    }
    // The file is read only after Close has succeeded.
    ASSERT_TRUE(writer.Close(&error)) << error;

    const std::string text = Read(file);
    EXPECT_NE(text.find("\nseed 4242\n"), std::string::npos) << text;
    // The frame-2 press of key 65 is recorded as a hold plus the character it typed. That
    // character is 65, 'A', because shift has been down since frame 1.
    EXPECT_NE(text.find("\n2 hold 65 down\n2 char 65\n"), std::string::npos) << "shift held: 'A'\n" << text;
    // Of frame 1's two pointer moves, only the later one is written.
    EXPECT_EQ(text.find("1 mouse 10 10"), std::string::npos) << "a pointer move overtaken in its frame\n" << text;
    // Moves around a press and a release in the same frame are all kept, in their order.
    EXPECT_NE(text.find("\n3 button 1 down\n3 mouse 500 400\n3 button 1 up\n3 mouse 501 401\n"), std::string::npos)
        << "moves around a click stay\n"
        << text;

    Scripted_Input replay;
    // The recorded text must itself parse as a valid replay.
    ASSERT_TRUE(replay.Load_Replay(text, &error)) << error << "\n" << text;
    EXPECT_EQ(replay.Seed(), 4242u);
    // Replaying must give the same state string as the live session did, frame by frame.
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(State_After_Poll(replay), seen[i]) << "frame " << i + 1;
        replay.Frame_Presented();
    }
    EXPECT_TRUE(replay.Finished());
    std::filesystem::remove(file);
}

TEST(Replay, AnUnwritableRecordingIsRefused) {
    platform::Replay_Writer writer;
    std::string error;
    // std::nullopt stands for no seed.
    EXPECT_FALSE(writer.Open("/nonexistent-folder/replay.txt", std::nullopt, &error));
    // The error message must include the path that could not be written.
    EXPECT_NE(error.find("/nonexistent-folder/replay.txt"), std::string::npos) << error;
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
    // Each turn that would take the total past ±Max_Wheel is dropped and the rest are applied, so
    // frame 1 ends exactly at Max_Wheel. Its speed equals that whole rise from 0.
    EXPECT_EQ(in.Mouse_Z(), Input::Max_Wheel) << "the turns that did not fit were dropped";
    EXPECT_EQ(in.Mouse_Z_Speed(), Input::Max_Wheel);
    in.Frame_Presented();
    in.Poll();
    // Frame 2 falls from Max_Wheel to -Max_Wheel, so its speed is -2 * Max_Wheel, which must
    // itself fit in an int.
    EXPECT_EQ(in.Mouse_Z(), -Input::Max_Wheel);
    EXPECT_EQ(in.Mouse_Z_Speed(), -2 * Input::Max_Wheel) << "the widest swing still fits";
}
