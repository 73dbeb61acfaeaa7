// A recorded session replays to the same state: the recording keeps the input
// as the game took it in, and the seed.

#include "run.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Fresh(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("kael3_record_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::string Text_Of(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The state without the saved-games folder, which each run is given its own.
nlohmann::json State_Of(const fs::path& file) {
    std::ifstream in(file);
    auto state = nlohmann::json::parse(in, nullptr, false);
    if (state.is_object()) state.erase("savepath");
    return state;
}

// Replays `recording` headless over the same start and returns the state dump.
nlohmann::json Replayed(const fs::path& dir, const fs::path& recording, int frames) {
    auto r =
        Run_Command(Kael3("--headless --quickstart fighter --map 5050 --tile 1045 --frames " + std::to_string(frames) +
                          " --replay '" + recording.string() + "' --save-dir '" + (dir / "replay_save").string() +
                          "' --dump-state '" + (dir / "replay.json").string() + "'"));
    EXPECT_EQ(r.Status, 0) << r.Output;
    return State_Of(dir / "replay.json");
}

} // namespace

// Recording while a replay plays (mouse walk, keypad walk across the north
// border, the walk lock, keys): the recording plays back to the same state.
TEST(Cli, ARecordingReplaysToTheSameState) {
    fs::path dir = Fresh("headless");
    std::ofstream(dir / "tour.txt") << "seed 987654\n" << Text_Of(KAEL3_CLI_DIR "/replays/commands_tour.txt");
    auto r =
        Run_Command(Kael3("--headless --quickstart fighter --map 5050 --tile 1045 --frames 620 --replay '" +
                          (dir / "tour.txt").string() + "' --record '" + (dir / "rec.txt").string() + "' --save-dir '" +
                          (dir / "save").string() + "' --dump-state '" + (dir / "live.json").string() + "'"));
    ASSERT_EQ(r.Status, 0) << r.Output;
    const auto live = State_Of(dir / "live.json");
    ASSERT_TRUE(live.is_object());
    EXPECT_EQ(live["map"], "5049") << "walked north across the border";
    const std::string recording = Text_Of(dir / "rec.txt");
    EXPECT_NE(recording.find("\nseed 987654\n"), std::string::npos) << recording;
    EXPECT_EQ(Replayed(dir, dir / "rec.txt", 620), live);

    auto bad = Run_Command(Kael3("--headless --frames 1 --record '" + (dir / "no/such/folder.txt").string() + "'"));
    EXPECT_EQ(bad.Status, 2);
    EXPECT_NE(bad.Output.find("--record: cannot create"), std::string::npos) << bad.Output;
    fs::remove_all(dir);
}

// Needs a display (run under Xvfb) and xdotool: keypad 8 held in the real
// window walks the hero across the north border; the recording of that session
// replays headless to the same state.
TEST(Window, ARecordedSessionReplaysHeadless) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (Run_Command("command -v xdotool").Status != 0) GTEST_SKIP() << "no xdotool (Debian package xdotool)";
    fs::path dir = Fresh("window");
    const int frames = 300;
    auto r = Run_Command(std::string("'" KAEL3_CLI_DIR "/record_window.sh' '") + KAEL3_BINARY + "' '" + dir.string() +
                         "' " + std::to_string(frames));
    ASSERT_EQ(r.Status, 0) << r.Output;
    const auto live = State_Of(dir / "window.json");
    ASSERT_TRUE(live.is_object());
    EXPECT_EQ(live["map"], "5049") << "walked north across the border";
    const std::string recording = Text_Of(dir / "rec.txt");
    EXPECT_NE(recording.find("\nseed "), std::string::npos) << recording;
    EXPECT_NE(recording.find(" hold 104 down\n"), std::string::npos) << recording;
    EXPECT_EQ(Replayed(dir, dir / "rec.txt", frames), live);
    fs::remove_all(dir);
}
