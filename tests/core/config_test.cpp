/*
 * Checks Read_General_Cfg and Walking_Key_Code: each case feeds a settings text through Read,
 * which starts from a TSystem whose SavePath is "/default/" and whose other fields keep their
 * constructed values, then compares one field. The folder check handed to the reader accepts only
 * two paths, so save-path cases are accepted or refused without the disk.
 */
#include "core/system.hpp"

#include <gtest/gtest.h>

namespace {
bool Folders_Exist(const std::string& path) {
    return path == "/games/saves/" || path == "/games/other/";
}

// Presetting SavePath shows whether a savedgamepath line was taken or refused.
TSystem Read(const std::string& text) {
    TSystem s;
    s.SavePath = "/default/";
    Read_General_Cfg(s, text, Folders_Exist);
    return s;
}
} // namespace

TEST(GeneralCfg, DefaultsStayWithoutAFile) {
    TSystem s = Read("");
    EXPECT_EQ(s.Key_Inventory, 'i');
    EXPECT_EQ(s.Key_PassTurn, 32);
    EXPECT_EQ(s.Key_CombatMode, 13);
    EXPECT_EQ(s.Key_WalkN, 104);
    EXPECT_EQ(s.Language, "");
    EXPECT_EQ(s.SavePath, "/default/");
}

TEST(GeneralCfg, Bindings) {
    struct Case {
        const char* Line;
        // A pointer to member lets one table check any int field of TSystem.
        int TSystem::*Field;
        int Want;
    } cases[] = {
        {"inventory=b", &TSystem::Key_Inventory, 'b'},
        {"passturn=space", &TSystem::Key_PassTurn, 32},
        {"passturn=s", &TSystem::Key_PassTurn, 115},
        {"combatmode=enter", &TSystem::Key_CombatMode, 13},
        {"camp=tab", &TSystem::Key_Camp, 9},
        {"torch=", &TSystem::Key_Torch, -1},
        {"stats=S", &TSystem::Key_Stats, 'S'}, // stored upper case: never matches a typed key
        {"walk_n=keypad8", &TSystem::Key_WalkN, 104},
        {"walk_n=Keypad8", &TSystem::Key_WalkN, 0},
        {"walk_e=arrowright", &TSystem::Key_WalkE, 39},
        {"walk_sw=f12", &TSystem::Key_WalkSW, 123},
        {"walk_nw=q", &TSystem::Key_WalkNW, 81},
        {"walk_se=nonsense", &TSystem::Key_WalkSE, 0},
        {"walk_s=esc\r", &TSystem::Key_WalkS, 27},
        {"/inventory=b", &TSystem::Key_Inventory, 'i'},
        {"  inventory=b", &TSystem::Key_Inventory, 'b'}, // anywhere in the line
        {"gamestats=y", &TSystem::Key_Stats, 's'},       // not the tail of a longer key
        {"gamestats=y", &TSystem::Key_Gamestats, 'y'},
    };
    // Each line is read into a fresh TSystem, so no case sees another's binding; "gamestats=y"
    // appears twice to check both Key_Stats and Key_Gamestats.
    for (const Case& c : cases) EXPECT_EQ(Read(c.Line).*(c.Field), c.Want) << c.Line;
}

TEST(GeneralCfg, LanguageAndSavedGamesFolder) {
    EXPECT_EQ(Read("language=english\n").Language, "english");
    EXPECT_EQ(Read("savedgamepath=/games/saves/").SavePath, "/games/saves/");
    EXPECT_EQ(Read("savedgamepath=/games/saves").SavePath, "/games/saves/") << "a missing final / is added";
    EXPECT_EQ(Read("savedgamepath=default").SavePath, "/default/");
    // A folder the check refuses, or an empty value, leaves the preset path.
    EXPECT_EQ(Read("savedgamepath=/does/not/exist/").SavePath, "/default/");
    EXPECT_EQ(Read("savedgamepath=").SavePath, "/default/");
    // CRLF endings, a comment line and a blank line between settings still let all three settings
    // through.
    TSystem s = Read("// my keys\r\ninventory=j\r\n\r\nsavedgamepath=/games/other/\r\nlanguage=deutsch");
    EXPECT_EQ(s.Key_Inventory, 'j');
    EXPECT_EQ(s.SavePath, "/games/other/");
    EXPECT_EQ(s.Language, "deutsch");
}

TEST(GeneralCfg, WalkingKeyNames) {
    EXPECT_EQ(Walking_Key_Code("arrowup"), 38);
    EXPECT_EQ(Walking_Key_Code("space"), 32);
    EXPECT_EQ(Walking_Key_Code("keypad0"), 96);
    EXPECT_EQ(Walking_Key_Code("f1"), 112);
    // Function keys run f1 to f12; names past either end give 0, as do upper-case and empty names.
    EXPECT_EQ(Walking_Key_Code("f13"), 0);
    EXPECT_EQ(Walking_Key_Code("f0"), 0);
    EXPECT_EQ(Walking_Key_Code("a"), 65);
    EXPECT_EQ(Walking_Key_Code("A"), 0);
    EXPECT_EQ(Walking_Key_Code(""), 0);
}
