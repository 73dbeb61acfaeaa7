/*
 * Runs the built kael3 binary as a child process through Run_Command and checks its exit status,
 * its output and the files it writes. A finished run is expected to exit with 0, and a bad command
 * line or replay file with 2. Failures found at run time, such as a missing datapak, a damaged map
 * or no display, exit with 1. Tests that write files get their own folder from Fresh_Folder, and
 * screenshots are read back with Read_Png and measured with Lit_Pixels.
 */
#include "platform/pixmap.hpp"
#include "run.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps concurrent test runs apart. The folder is wiped first, so files
// left by an earlier run with the same name cannot satisfy a check.
fs::path Fresh_Folder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("kael3_cli_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

platform::Pixmap Read_Png(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    platform::Pixmap p;
    platform::Png_Decode(bytes.data(), bytes.size(), p);
    return p;
}

int Lit_Pixels(const platform::Pixmap& p) {
    int lit = 0;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x)
            if ((p.Get(x, y) & 0xFFFFFF) != 0) ++lit;
    return lit;
}

} // namespace

TEST(Cli, HelpAndVersion) {
    auto help = Run_Command(Kael3("--help"));
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Output.find("--windowed"), std::string::npos);
    auto version = Run_Command(Kael3("--version"));
    EXPECT_EQ(version.Status, 0);
    EXPECT_NE(version.Output.find("1.0 [CG]"), std::string::npos);
}

TEST(Cli, BadOptionsExitWithStatusTwo) {
    // Each string is one argument list, and every one must exit with 2 and a message containing
    // kael3:.
    for (const char* args : {"--bogus", "--frames", "--frames 0", "--frames=abc", "--data"}) {
        auto r = Run_Command(Kael3(args));
        EXPECT_EQ(r.Status, 2) << args;
        EXPECT_NE(r.Output.find("kael3:"), std::string::npos) << args;
    }
    // A --data folder that does not exist is also a command-line error, status 2 rather than 1.
    auto r = Run_Command(Kael3("--headless --frames 1 --data /nonexistent/folder"));
    EXPECT_EQ(r.Status, 2);
}

TEST(Cli, MissingOrDamagedPackIsReportedNotCrashedOn) {
    fs::path dir = Fresh_Folder("nopack");
    // The copied binary runs from an empty folder with no datapak beside it.
    fs::copy_file(KAEL3_BINARY, dir / "kael3");
    auto missing = Run_Command("cd '" + dir.string() + "' && ./kael3 --headless --frames 1");
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Output.find("ERROR 001: datapak missing. Please reinstall the game."), std::string::npos)
        << missing.Output;

    // A datapak of plain text must give the same ERROR 001 and status 1, not a crash.
    std::ofstream(dir / "datapak") << "this is not a zip archive";
    auto damaged = Run_Command("cd '" + dir.string() + "' && ./kael3 --headless --frames 1");
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_NE(damaged.Output.find("ERROR 001"), std::string::npos);
    fs::remove_all(dir);
}

// A start map cut short stops the game with the map's name and the reason,
// instead of a game in a black void.
TEST(Cli, ADamagedStartMapIsFatalAndNamed) {
    fs::path dir = Fresh_Folder("badmap");
    fs::create_directories(dir / "data" / "maps");
    // The map file holds only two lines, so loading it stops partway.
    std::ofstream(dir / "data" / "maps" / "weeping_mountain.map") << "kael3 map\nWeeping Mountain\n";
    auto r = Run_Command(Kael3("--headless --frames 5 --data '" + (dir / "data").string() + "' --save-dir '" +
                               (dir / "save").string() + "'"));
    EXPECT_EQ(r.Status, 1) << r.Output;
    EXPECT_NE(r.Output.find("weeping_mountain"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("cut short"), std::string::npos) << r.Output;
    fs::remove_all(dir);
}

TEST(Cli, HeadlessRunsFramesAndWritesAScreenshot) {
    fs::path dir = Fresh_Folder("headless");
    // --screenshot writes the full 1024 by 768 frame even without a window.
    auto r = Run_Command(Kael3("--headless --frames 5 --save-dir '" + (dir / "save").string() + "' --screenshot '" +
                               (dir / "shot.png").string() + "'"));
    EXPECT_EQ(r.Status, 0) << r.Output;
    auto shot = Read_Png(dir / "shot.png");
    EXPECT_EQ(shot.Width, 1024);
    EXPECT_EQ(shot.Height, 768);
    fs::remove_all(dir);
}

std::string Read_File(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(Cli, QuickstartRunsFramesAndDumpsTheState) {
    fs::path dir = Fresh_Folder("quickstart");
    // The run is 300 frames after a quickstart, and the dump must record that frame, the start map
    // and the pass-turn key binding.
    auto r = Run_Command(Kael3("--headless --quickstart fighter --frames 300 --save-dir '" + (dir / "save").string() +
                               "' --dump-state '" + (dir / "s.json").string() + "'"));
    ASSERT_EQ(r.Status, 0) << r.Output;
    std::string dump = Read_File(dir / "s.json");
    EXPECT_NE(dump.find("\"frame\": 300"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"map\": \"weeping_mountain\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Key_PassTurn\": 32"), std::string::npos);
    // An unknown --quickstart name exits with 2.
    auto bad = Run_Command(Kael3("--headless --quickstart nobody --frames 1"));
    EXPECT_EQ(bad.Status, 2);
    fs::remove_all(dir);
}

TEST(Cli, AReplayPassesTurnsAndTakesAScreenshot) {
    fs::path dir = Fresh_Folder("replay");
    std::string save = (dir / "save").string();
    auto r = Run_Command(Kael3("--headless --quickstart mage --frames 120 --replay '" KAEL3_CLI_DIR
                               "/replays/pass_turns.txt' --save-dir '" +
                               save + "' --dump-state '" + (dir / "s.json").string() + "'"));
    ASSERT_EQ(r.Status, 0) << r.Output;
    std::string dump = Read_File(dir / "s.json");
    EXPECT_NE(dump.find("\"turns\": 4"), std::string::npos) << "one turn of the new game plus three passed\n" << dump;
    EXPECT_NE(dump.find("You decide to stand passively for a moment..."), std::string::npos);
    EXPECT_TRUE(fs::exists(save + "/vk3_screen0.png"));

    // The close button asks "Quitting so soon?": "s" stays, "e" exits.
    std::ofstream(dir / "close.txt") << "50 close\n52 char 115\n60 close\n62 char 101\n";
    // --frames 1000 goes far beyond frame 62. A dump at frame 62 therefore shows the game ended on
    // the e answer, not by running out of frames.
    auto closed = Run_Command(Kael3("--headless --frames 1000 --replay '" + (dir / "close.txt").string() +
                                    "' --save-dir '" + save + "' --dump-state '" + (dir / "c.json").string() + "'"));
    EXPECT_EQ(closed.Status, 0) << closed.Output;
    EXPECT_NE(Read_File(dir / "c.json").find("\"frame\": 62"), std::string::npos) << "stayed at 52, left at 62";

    // A malformed replay line is rejected with status 2, and the message names its line.
    std::ofstream(dir / "bad.txt") << "5 key 65 sideways\n";
    auto bad = Run_Command(Kael3("--headless --frames 5 --replay '" + (dir / "bad.txt").string() + "'"));
    EXPECT_EQ(bad.Status, 2);
    EXPECT_NE(bad.Output.find("line 1"), std::string::npos) << bad.Output;
    fs::remove_all(dir);
}

TEST(Cli, NoDisplayIsAClearError) {
    // Both DISPLAY and WAYLAND_DISPLAY are removed, so the windowed run has neither to connect to.
    auto r = Run_Command("env -u DISPLAY -u WAYLAND_DISPLAY " + Kael3("--windowed --frames 1"));
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Output.find("no display"), std::string::npos) << r.Output;
}

// Needs a display (run under Xvfb): the real window shows the game screen.
TEST(Window, OpensDrawsAndGrabs) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
    fs::path dir = Fresh_Folder("window");
    auto start = std::chrono::steady_clock::now();
    auto r = Run_Command(Kael3("--windowed --no-audio --frames 90 --save-dir '" + (dir / "save").string() +
                               "' --screenshot '" + (dir / "shot.png").string() + "'"));
    ASSERT_EQ(r.Status, 0) << r.Output;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 90 frames at no more than 60 a second take at least 1.5 seconds, and 0.1 second is allowed
    // for timing slack.
    EXPECT_GE(seconds, 90 / 60.0 - 0.1) << "at most 60 frames a second";
    auto shot = Read_Png(dir / "shot.png");
    ASSERT_EQ(shot.Width, 1024);
    ASSERT_EQ(shot.Height, 768);
    EXPECT_GT(Lit_Pixels(shot), 200) << "the map and the panels are drawn";
    EXPECT_NE(shot.Get(5, 5) & 0xFFFFFF, 0u) << "the screen frame is drawn";
    fs::remove_all(dir);
}
