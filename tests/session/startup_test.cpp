/*
 * Checks start-up against folders and files made in the headless game's scratch paths. Init_System
 * makes the saved-games folder with twenty slot folders and tmp, reads general.cfg and stops with
 * a TGame_Exit when a folder cannot be made or holds the user's files. Reset_Map_Cache empties
 * tmp. Start_Up stops once on a missing data pack, then does nothing on later calls. With the real
 * pack it loads the resident pictures, sounds and the paused heartbeat.
 */
#include "platform/image.hpp"
#include "platform/password.hpp"
#include "session/startup.hpp"
#include "support/headless_session.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(StartUp, SavedGamesFoldersAreMadeInAnEmptyFolder) {
    THeadless_Game t;
    TStart_Options o;
    o.Save_Dir = t.Path("new/saves"); // no final "/", parents missing
    o.General_Cfg = t.Path("general.cfg");
    Init_System(t.G, o);
    // A trailing "/" is added when the given path lacks one.
    EXPECT_EQ(t.G.Game_System.SavePath, t.Path("new/saves") + "/");
    // Slot folders are numbered from 1 to 20 inclusive.
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(fs::is_directory(t.Path("new/saves/slot" + std::to_string(n)))) << n;
    EXPECT_TRUE(fs::is_directory(t.Path("new/saves/tmp")));
}

TEST(StartUp, GeneralCfgIsReadAndAFolderThatCannotBeMadeIsFatal) {
    THeadless_Game t;
    // The config is plain key=value lines. The single character after "inventory=" becomes
    // Key_Inventory.
    std::ofstream(t.Path("general.cfg")) << "inventory=b\nlanguage=english\n";
    // A regular file stands where a parent folder is needed, so creating blocker/saves/ must fail.
    std::ofstream(t.Path("blocker")) << "a file where the folder should be";
    TStart_Options o;
    o.General_Cfg = t.Path("general.cfg");
    o.Save_Dir = t.Path("blocker/saves/");
    try {
        Init_System(t.G, o);
        FAIL() << "expected the saved-games folder error";
    } catch (const TGame_Exit& e) {
        // The message names the path as given, trailing slash included, and the exit is marked
        // serious.
        EXPECT_EQ(e.Message, "Error 003: Unable to create Saved Games directory in " + t.Path("blocker/saves/"));
        EXPECT_TRUE(e.Serious);
    }
    // The config was read before the folder failure, so its settings stay in place after the
    // throw.
    EXPECT_EQ(t.G.Game_System.Key_Inventory, 'b');
    EXPECT_EQ(t.G.Game_System.Language, "english");
}

TEST(StartUp, MapCacheIsEmptiedAndStartUpRunsOnce) {
    THeadless_Game t;
    TStart_Options o;
    o.Save_Dir = t.Path("saves/");
    o.General_Cfg = t.Path("none.cfg");
    Init_System(t.G, o);
    // A stale file in the cache that Reset_Map_Cache must remove while keeping the tmp folder
    // itself.
    std::ofstream(t.Path("saves/tmp/old.map")) << "stale";
    Reset_Map_Cache(t.G);
    EXPECT_TRUE(fs::is_directory(t.Path("saves/tmp")));
    EXPECT_FALSE(fs::exists(t.Path("saves/tmp/old.map")));

    // Without a data pack start-up stops with the pack message, and only once.
    t.Files.Register_Archive("datapak", t.Path("no-such-datapak"), "x");
    try {
        Start_Up(t.G, o);
        FAIL() << "expected the missing pack";
    } catch (const TGame_Exit& e) {
        EXPECT_EQ(e.Message, "ERROR 001: datapak missing. Please reinstall the game.");
    }
    // The pack is still missing, yet the second call does not throw: Start_Up runs its work only
    // once per game.
    EXPECT_NO_THROW(Start_Up(t.G, o)) << "a second call does nothing";
    EXPECT_EQ(t.G.Version_Text, "1.0 [CG]");
}

TEST(StartUp, FromTheRealPackTheResidentPicturesAndSoundsAreLoaded) {
    THeadless_Game t;
    // The real pack from the build folder, opened with the platform's pack password.
    t.Files.Register_Archive("datapak", KAEL3_BINARY_DIR "/datapak", platform::Datapak_Password());
    TStart_Options o;
    o.Save_Dir = t.Path("saves/");
    o.General_Cfg = t.Path("none.cfg");
    Start_Up(t.G, o);
    EXPECT_GT(t.G.Master_Items->Master_Item_Count, 0);
    for (const char* file : {"iso_base.png", "gui.png", "menu_bar.png", "ol_cloak.png", "torch_flame3.png"})
        EXPECT_NE(t.G.Image(file), nullptr) << file;
    ASSERT_NE(t.G.Image("torch_flame3.png"), nullptr);
    // The picture's handle offsets come from the pack's data, not from the image size.
    EXPECT_EQ(t.G.Image("torch_flame3.png")->Handle_X, 9);
    EXPECT_EQ(t.G.Image("torch_flame3.png")->Handle_Y, 30);
    EXPECT_NE(t.G.Mouse_Map, nullptr);
    for (int slot : {0, 1, 2, 3, 4, 5, 7, 8}) EXPECT_NE(t.G.Sounds.Step_Sounds[slot], nullptr) << slot;
    EXPECT_EQ(t.G.Sounds.Step_Sounds[6], nullptr) << "slot 6 stays empty";
    EXPECT_NE(t.G.Sounds.Deny_Sound, nullptr);
    ASSERT_NE(t.G.Sound_Engine.Heartbeat, nullptr);
    EXPECT_TRUE(t.G.Sound_Engine.Heartbeat->Looping);
    const auto* heart = t.Audio.Channel(t.G.Sound_Engine.Heartbeat_Channel);
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->Paused) << "the heartbeat waits, cued";
    EXPECT_FALSE(t.Audio.Is_Playing(t.G.Sound_Engine.Heartbeat_Channel));
    // With the null audio back end, start-up sets KillSound.
    EXPECT_EQ(t.G.Game_System.KillSound, 1) << "Null audio silences the run";
}

// Start-up empties "tmp" in the saved-games folder: only in a folder that is
// the game's own, never in one given by hand that holds other things.
TEST(StartUp, OnlyTheGamesOwnFolderIsClaimed) {
    THeadless_Game t;
    TStart_Options o;
    o.General_Cfg = t.Path("none.cfg");

    // A folder holding the user's own files, both inside tmp and beside it.
    fs::create_directories(t.Path("home/tmp"));
    std::ofstream(t.Path("home/tmp/notes.txt")) << "mine";
    std::ofstream(t.Path("home/letter.txt")) << "mine too";
    o.Save_Dir = t.Path("home");
    try {
        Init_System(t.G, o);
        FAIL() << "a folder with the user's files is not the game's";
    } catch (const TGame_Exit& e) {
        EXPECT_NE(e.Message.find("not the game's"), std::string::npos) << e.Message;
        // This refusal exits with status 1, and nothing in the folder is touched or created.
        EXPECT_EQ(e.Status, 1);
    }
    EXPECT_TRUE(fs::exists(t.Path("home/tmp/notes.txt")));
    EXPECT_FALSE(fs::exists(t.Path("home/slot1"))) << "nothing is made there either";

    // An older saved-games folder (slots, screenshots, the cache) is taken over and marked.
    fs::create_directories(t.Path("old/slot3"));
    fs::create_directories(t.Path("old/tmp"));
    std::ofstream(t.Path("old/vk3_screen0.png")) << "png";
    o.Save_Dir = t.Path("old");
    EXPECT_NO_THROW(Init_System(t.G, o));
    // Taking the folder over writes a marker file, and on later starts the marker alone is enough.
    EXPECT_TRUE(fs::exists(t.Path("old/.kael3-saved-games")));
    // Once marked, anything else in it no longer matters.
    std::ofstream(t.Path("old/readme.txt")) << "a note";
    EXPECT_NO_THROW(Init_System(t.G, o));
}
