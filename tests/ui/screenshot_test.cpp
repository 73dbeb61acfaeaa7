/*
 * Checks Save_Screenshot on a headless game. It names the capture vk3_screenN.png with the lowest
 * N not already in SavePath, hands encoding and writing to Screen_Captures, and logs the outcome.
 * The tests call Wait before looking at files on disk. A folder that cannot be listed throws
 * TGame_Exit; one that cannot be written returns an empty name and logs in colour 2.
 */
#include "platform/pixmap.hpp"
#include "support/headless.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

TEST(Screenshot, FirstFreeNumberIsUsed) {
    THeadless<TUi_State> t;
    std::string folder = t.Path("saves/");
    std::filesystem::create_directories(folder);
    t.G.Game_System.SavePath = folder;
    EXPECT_EQ(Save_Screenshot(t.G), "vk3_screen0.png");
    EXPECT_EQ(Save_Screenshot(t.G), "vk3_screen1.png");
    // Wait lets the first file reach the disk before it is removed.
    t.G.Screen_Captures.Wait();
    std::filesystem::remove(folder + "vk3_screen0.png");
    EXPECT_EQ(Save_Screenshot(t.G), "vk3_screen0.png") << "the gap is filled, nothing overwritten";
    // vk3_screen1.png still exists, so after the refilled 0 the next free number is 2.
    EXPECT_EQ(Save_Screenshot(t.G), "vk3_screen2.png");
    EXPECT_EQ(t.G.Message_List.Lines.front().TextLine, "Screen captured and saved to the saved-game folder.");
    EXPECT_EQ(t.G.Message_List.Lines.front().Colour, 7);

    // This folder is never created, so listing it fails.
    t.G.Game_System.SavePath = t.Path("missing/");
    try {
        Save_Screenshot(t.G);
        FAIL() << "an unlistable folder ends the program";
    } catch (const TGame_Exit& e) {
        EXPECT_EQ(e.Message, "Failed to read directory for ScreenCapture function.");
    }
}

// The capture is an opaque RGB picture of the whole canvas, encoded and
// written by the capture writer's own thread.
TEST(Screenshot, WrittenOffTheGameThreadAsRgbPng) {
    THeadless<TUi_State> t;
    const std::string folder = t.Path("saves/");
    std::filesystem::create_directories(folder);
    t.G.Game_System.SavePath = folder;
    ASSERT_EQ(Save_Screenshot(t.G), "vk3_screen0.png");
    t.G.Screen_Captures.Wait();
    EXPECT_EQ(t.G.Screen_Captures.Written(), 1u);
    EXPECT_TRUE(t.G.Screen_Captures.Failures().empty());
    // A default thread id would mean no writer thread ran, and the id must also differ from the
    // test's own thread.
    EXPECT_NE(t.G.Screen_Captures.Writer_Thread(), std::thread::id());
    EXPECT_NE(t.G.Screen_Captures.Writer_Thread(), std::this_thread::get_id());

    auto bytes = t.Files.Read(folder + "vk3_screen0.png");
    ASSERT_TRUE(bytes);
    // A PNG starts with an 8-byte signature and the 25-byte IHDR chunk, so 33 bytes cover the
    // header. Bytes 24 and 25 are IHDR's bit depth and colour type.
    ASSERT_GT(bytes->size(), 33u);
    EXPECT_EQ((*bytes)[24], 8) << "bit depth";
    EXPECT_EQ((*bytes)[25], 2) << "colour type RGB, no alpha channel";
    platform::Pixmap back;
    ASSERT_TRUE(platform::Png_Decode(bytes->data(), bytes->size(), back));
    EXPECT_EQ(back.Width, platform::Canvas::Width);
    EXPECT_EQ(back.Height, platform::Canvas::Height);
    // One pixel compared with the canvas's own grab shows the file holds the canvas.
    EXPECT_EQ(back.Get(10, 10), t.Canvas->Grab().Get(10, 10));
}

// A folder that cannot be written is told at once, in the log.
TEST(Screenshot, UnwritableFolderFailsAtOnce) {
    THeadless<TUi_State> t;
    const std::string folder = t.Path("saves/");
    std::filesystem::create_directories(folder);
    // With read and execute only, the folder can be listed but no file can be created in it.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    t.G.Game_System.SavePath = folder;
    // access checks write rights for the current user, and root passes it despite the permissions.
    if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "running as root: every folder is writable";
    EXPECT_EQ(Save_Screenshot(t.G), "");
    EXPECT_EQ(t.G.Message_List.Lines.front().Colour, 2);
    // Owner rights are restored at the end. The EXPECT checks above do not return early, so this
    // line still runs when they fail.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}
