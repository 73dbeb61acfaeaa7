// A replay through the real binary: walking with the mouse and the keys,
// across a map border, passing turns, a screenshot and the help screens.

#include "run.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

fs::path Fresh(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("kael3_cli_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

bool Has_Message(const nlohmann::json& dump, const std::string& text) {
    for (const auto& m : dump["messages"])
        if (m.get<std::string>() == text) return true;
    return false;
}

} // namespace

TEST(Cli, ATourWithThePlayersCommands) {
    fs::path dir = Fresh("commands");
    const std::string save = (dir / "save").string();
    auto r =
        Run_Command(Kael3("--headless --quickstart fighter --map 5050 --tile 1045 --frames 620 --replay '" KAEL3_CLI_DIR
                          "/replays/commands_tour.txt' --save-dir '" +
                          save + "' --dump-state '" + (dir / "s.json").string() + "'"));
    ASSERT_EQ(r.Status, 0) << r.Output;
    std::ifstream in(dir / "s.json");
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["frame"], 620);
    EXPECT_EQ(dump["map"], "5049") << "walked north across the border";
    EXPECT_GT(dump["player"]["x"].get<int>(), 45) << "walked east with the mouse first";
    EXPECT_EQ(dump["player"]["facing"], 5) << "the walk lock walked south toward the pointer";
    EXPECT_EQ(dump["player"]["action"], 1) << "standing still at the end: Escape stopped the walk lock";
    // Steps and passed turns each end a turn: at least the steps east, the steps
    // north, the locked walk and two passes.
    EXPECT_GE(dump["turns"].get<int>(), 15);
    EXPECT_TRUE(Has_Message(dump, "You decide to stand passively for a moment..."));
    EXPECT_TRUE(Has_Message(dump, "Screen captured and saved to the saved-game folder."));
    EXPECT_TRUE(Has_Message(dump, "Viewing keyboard shortcuts...press any key to continue."));
    EXPECT_TRUE(fs::exists(save + "/vk3_screen0.png"));
    fs::remove_all(dir);
}

// The map's scripts run in the game: a step that ends beside Rockhammer's
// waystone marks it for quick travel, once.
TEST(Cli, ArrivingBesideAWaystoneMarksItForQuickTravel) {
    fs::path dir = Fresh("waystone");
    auto r = Run_Command(
        Kael3("--headless --quickstart fighter --map 5050 --tile 10945 --frames 120 --replay '" KAEL3_CLI_DIR
              "/replays/waystone_step.txt' --save-dir '" +
              (dir / "save").string() + "' --dump-state '" + (dir / "s.json").string() + "'"));
    ASSERT_EQ(r.Status, 0) << r.Output;
    std::ifstream in(dir / "s.json");
    const auto dump = nlohmann::json::parse(in);
    int marked = 0;
    for (const auto& m : dump["messages"]) {
        const std::string text = m.get<std::string>();
        const std::string end = " has been added to the Quick-Travel menu.";
        if (text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0) ++marked;
        EXPECT_EQ(text.find("Script"), std::string::npos) << text;
    }
    EXPECT_EQ(marked, 1) << "marked on arriving beside it, and not again as a turn passes there";
    EXPECT_EQ(dump["player"]["tile"], 10745);
    fs::remove_all(dir);
}
