// Saved games through the real binary: a quick save, changes and a quick load
// restore the state dump; a named slot saved from the dialog loads after a
// restart; a save killed at any moment leaves a slot that loads.

#include "run.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path Fresh(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("kael3_saves_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::string Q(const fs::path& p) {
    return "'" + p.string() + "'";
}

json Run_And_Dump(const fs::path& dir, const std::string& args, const std::string& name) {
    const fs::path out = dir / (name + ".json");
    auto r = Run_Command(Kael3("--headless --save-dir " + Q(dir / "save") + " " + args + " --dump-state " + Q(out)));
    EXPECT_EQ(r.Status, 0) << r.Output;
    std::ifstream in(out);
    return in ? json::parse(in) : json();
}

// The dump without what is not part of a game: the frame count, the log, the
// pointer's look (it follows the mouse), the creatures' idle animation frame,
// which runs on between two dumps, and the bytes of "savename", whose header
// holds the wall-clock time and date of the save: two runs of the same replay
// save in different minutes on a slow machine. The world's record inside it
// is compared field by field ("saved"/"world").
json Game_Part(json dump) {
    dump.erase("frame");
    dump.erase("messages");
    dump.erase("pointer_style");
    for (auto& c : dump["creatures"]) c.erase("frame");
    if (dump.contains("saved") && dump["saved"].contains("cache_files")) dump["saved"]["cache_files"].erase("savename");
    return dump;
}

std::string Replay(const std::string& name) {
    return "--replay '" KAEL3_CLI_DIR "/replays/" + name + "'";
}

bool Said(const json& dump, const std::string& start) {
    for (const auto& m : dump["messages"])
        if (m.get<std::string>().rfind(start, 0) == 0) return true;
    return false;
}

} // namespace

TEST(Cli, QuickSaveChangesAndQuickLoadRestoreTheWholeState) {
    const fs::path dir = Fresh("roundtrip");
    const std::string start = "--quickstart fighter --map 5050 --tile 1045 " + Replay("save_and_load.txt");
    // The same replay twice: stopped just after the save, and after the load.
    const json saved = Run_And_Dump(dir, start + " --frames 422", "saved");
    fs::remove_all(dir / "save");
    const json changed = Run_And_Dump(dir, start + " --frames 790", "changed");
    const json loaded = Run_And_Dump(dir, start + " --frames 826", "loaded");
    ASSERT_TRUE(Said(saved, "Game 'QuickSave' successfully saved."));
    ASSERT_TRUE(Said(loaded, "Game 'QuickSave' has loaded successfully."));
    // The changes were real: another map, the Crux moved back, time passed.
    EXPECT_EQ(changed["map"], "5049");
    EXPECT_NE(Game_Part(changed), Game_Part(saved));
    EXPECT_TRUE(saved["saved"]["cache_files"].contains("5049.map")) << "the map visited before the save is kept";
    EXPECT_EQ(Game_Part(loaded), Game_Part(saved));
    fs::remove_all(dir);
}

TEST(Cli, AFightAfterAQuickSaveIsUndoneByTheQuickLoad) {
    const fs::path dir = Fresh("fight");
    const std::string start = "--quickstart fighter --map 5049 --tile 2821 " + Replay("fight_and_load.txt");
    const json saved = Run_And_Dump(dir, start + " --frames 12", "saved");
    fs::remove_all(dir / "save");
    const json fought = Run_And_Dump(dir, start + " --frames 880", "fought");
    const json loaded = Run_And_Dump(dir, start + " --frames 926", "loaded");
    ASSERT_TRUE(Said(loaded, "Game 'QuickSave' has loaded successfully."));
    EXPECT_LT(fought["player"]["hp"].get<int>(), saved["player"]["hp"].get<int>()) << "the wolf bit back";
    EXPECT_EQ(fought["saved"]["world"]["game_stats"][2], 1) << "the wolf fell";
    EXPECT_EQ(Game_Part(loaded), Game_Part(saved));
    fs::remove_all(dir);
}

TEST(Cli, ANamedSlotSavedFromTheDialogLoadsAfterARestart) {
    const fs::path dir = Fresh("named");
    const json saved = Run_And_Dump(dir, "--quickstart ranger --map 5049 --frames 70 " + Replay("save_named.txt"), "a");
    ASSERT_TRUE(Said(saved, "Game 'Pero Den' successfully saved."));
    EXPECT_FALSE(fs::exists(dir / "save/vk3_screen0.png")) << "P typed into the name took no screenshot";
    const json loaded = Run_And_Dump(dir, "--quickstart fighter --frames 60 " + Replay("load_named.txt"), "b");
    ASSERT_TRUE(Said(loaded, "Game 'Pero Den' has loaded successfully."));
    EXPECT_EQ(Game_Part(loaded), Game_Part(saved));
    fs::remove_all(dir);
}

// Many quick saves in a row, the program killed at a seeded random moment; a
// slot that loads must remain every time, the old save or the new one.
TEST(Cli, ASaveKilledAtAnyMomentLeavesASlotThatLoads) {
    const fs::path dir = Fresh("kill");
    {
        std::ofstream replay(dir / "saves.txt");
        replay << "seed 3\n";
        for (int f = 10; f < 2000; f += 4) replay << f << " key 113 down\n" << f + 1 << " key 113 up\n";
        std::ofstream load(dir / "load.txt");
        load << "20 key 114 down\n21 key 114 up\n30 key 13 down\n31 key 13 up\n";
    }
    const std::string save_args =
        "--headless --save-dir " + Q(dir / "save") + " --quickstart mage --replay " + Q(dir / "saves.txt");
    const json first = Run_And_Dump(dir, "--quickstart mage --frames 12 --replay " + Q(dir / "saves.txt"), "first");
    ASSERT_TRUE(Said(first, "Game 'QuickSave' successfully saved."));
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> delay_ms(0, 400);
    int cut_mid_save = 0; // kills that left a new slot half made (for the record)
    for (int round = 0; round < 12; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", ("exec " + Kael3(save_args + " --frames 2000") + " >/dev/null 2>&1").c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The run starts by emptying the cache; a record in it means the saves
        // have begun. From there a seeded random wait, then the kill.
        const fs::path started = dir / "save/tmp/savename";
        std::error_code ec;
        fs::remove(started, ec);
        for (int wait = 0; wait < 6000 && !fs::exists(started); ++wait) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (fs::exists(dir / "save/slot1.new")) ++cut_mid_save;
        const json loaded = Run_And_Dump(dir, "--quickstart fighter --frames 40 --replay " + Q(dir / "load.txt"), "l");
        EXPECT_TRUE(Said(loaded, "Game 'QuickSave' has loaded successfully.")) << "round " << round;
        EXPECT_EQ(loaded["stats"]["class"], first["stats"]["class"]) << "round " << round;
    }
    RecordProperty("cut_mid_save", cut_mid_save);
    fs::remove_all(dir);
}
