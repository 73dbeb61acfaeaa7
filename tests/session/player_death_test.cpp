// The player's death: the notice, then a new game with the same kind of hero
// on a freshly loaded first map, with nothing of the old game left over.
// Also the heartbeat channel that follows the player's health.

#include "combat/trauma.hpp"
#include "platform/password.hpp"
#include "render/test_fonts.hpp"
#include "session/game.hpp"
#include "session/game_loop.hpp"
#include "session/new_game.hpp"
#include "session/player_death.hpp"
#include "session/startup.hpp"
#include "ui/box_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The fixture registers the built datapak and puts the saves and the general config path inside
// the fixture's Folder. It then starts up, loads the font and quick-starts the named hero.
struct TDeath_Game : TBox_Game_Of<TGame> {
    int Load_Frames = 0; // frames the load bar of a quick start shows
    explicit TDeath_Game(const std::string& hero) {
        Files.Register_Archive("datapak", KAEL3_BINARY_DIR "/datapak", platform::Datapak_Password());
        TStart_Options o;
        o.Save_Dir = (Folder / "saves").string() + "/";
        o.General_Cfg = (Folder / "none.cfg").string();
        Start_Up(G, o);
        Load_Main_Font(G);
        const int before = G.Frames_Presented;
        Quick_Start(G, hero);
        // Load_Frames is the number of frames the quick start presented. The first test adds it
        // when checking that the death notice alone held the game.
        Load_Frames = G.Frames_Presented - before;
        // A limit of 400 frames bounds each run, so Play returns false instead of looping on an
        // unanswered notice.
        G.Harness.Stop_After_Frames = 400;
    }
    // Plays frames of the game loop; false when the run ended instead.
    bool Play(int n) {
        try {
            for (int i = 0; i < n; ++i) Game_Frame(G);
        } catch (const TGame_Exit&) {
            return false;
        }
        return true;
    }
    // Only the text items of the last presented frame are searched, and the match must be exact.
    bool Drawn(const std::string& word) const {
        for (const auto& d : Last_Frame())
            if (d.Text == word) return true;
        return false;
    }
};

TEST(PlayerDeath, ANewGameOfTheSameHeroBeginsOnAFreshMap) {
    TDeath_Game t("ranger");
    TGame& G = t.G;
    const int fresh_turns = G.Game_System.TGTurns, fresh_gold = G.Player_Inventory.Gold;
    ASSERT_TRUE(t.Play(3));
    ASSERT_FALSE(G.Entity_List.empty()) << "the first map has creatures";
    const size_t creatures = G.Entity_List.size();
    const std::string map = G.Map.Map_File_Name;

    // The old game leaves marks: a creature gone, a stain, counts, a cached map, a bad heart.
    const std::weak_ptr<TEntity> old_creature = G.Entity_List.front();
    G.Entity_List.erase(G.Entity_List.begin());
    const int stain = G.Player->Tile;
    const int decal = G.Map_Tiles[size_t(stain)].Base_Decal;
    G.Map_Tiles[size_t(stain)].Base_Decal = 119;
    G.Game_System.GameStats[2] = 7;
    G.Game_System.Quest[1] = 9;
    G.Game_System.Quest[31] = 1;
    G.Game_System.TGTurns = 500;
    G.Player->Current_XP = 900;
    G.Player_Inventory.Gold = 1234;
    // A stale cached entity file for this map must be gone once the new game begins.
    std::ofstream(t.Folder / "saves" / "tmp" / (map + ".ent")) << "stale";
    // The shared_ptr is taken and dropped at once, so only the weak_ptr remains.
    std::shared_ptr<TEntity> held = old_creature.lock(); // a missile's hold on it, say
    held.reset();

    // Current_HP + 4 as the second argument drives HP to zero or below, as asserted, and that
    // starts the heartbeat.
    Trauma(G, *G.Player, G.Player->Current_HP + 4, 2, 0, 0);
    ASSERT_LE(G.Player->Current_HP, 0);
    EXPECT_TRUE(G.Audio.Is_Playing(G.Sound_Engine.Heartbeat_Channel)) << "the heart pounds";

    // Enter is queued five frames ahead. The single frame Play runs must not return before the
    // notice is answered, so the presented count reaches answer plus the reload's Load_Frames.
    const int answer = G.Frames_Presented + 5;
    t.Char(answer, 13); // Enter answers the notice
    ASSERT_TRUE(t.Play(1));
    EXPECT_EQ(G.Frames_Presented, answer + t.Load_Frames) << "the notice held the game until answered";

    const TEntity& P = *G.Player;
    // Tovas of class 5 is the ranger, which matches Quickstart_Hero_Of_Class(5).
    EXPECT_EQ(P.Name, "Tovas");
    EXPECT_EQ(P.Class, 5);
    EXPECT_GT(P.Current_HP, 0);
    EXPECT_EQ(P.Current_HP, P.MAX_HP);
    EXPECT_EQ(P.Current_XP, 0);
    EXPECT_EQ(G.Map.Map_File_Name, "weeping_mountain");
    EXPECT_EQ(G.Entity_List.size(), creatures) << "every creature is back";
    EXPECT_EQ(G.Map_Tiles[size_t(stain)].Base_Decal, decal) << "the floor as the pack has it";
    EXPECT_TRUE(old_creature.expired()) << "nothing of the old map lives on";
    EXPECT_EQ(G.Game_System.GameStats[2], 0);
    EXPECT_EQ(G.Game_System.Quest[1], 1) << "the first quest starts with the new game";
    EXPECT_EQ(G.Game_System.Quest[31], 0);
    EXPECT_EQ(G.Game_System.TGTurns, fresh_turns);
    EXPECT_EQ(G.Player_Inventory.Gold, fresh_gold);
    EXPECT_FALSE(std::filesystem::exists(t.Folder / "saves" / "tmp" / (map + ".ent")));
    EXPECT_FALSE(G.Audio.Is_Playing(G.Sound_Engine.Heartbeat_Channel)) << "a healthy heart is quiet";
    bool welcome = false;
    for (const auto& l : G.Message_List.Lines) welcome |= l.TextLine == "Welcome to Kael III: the Weave of Days.";
    EXPECT_TRUE(welcome);

    // And the new game plays on.
    const int before = G.Frames_Presented;
    ASSERT_TRUE(t.Play(5));
    EXPECT_EQ(G.Frames_Presented, before + 5);
    EXPECT_GT(G.Player->Current_HP, 0);
}

TEST(PlayerDeath, UnansweredTheNoticeHoldsUntilTheRunEnds) {
    TDeath_Game t("mage");
    // The limit is 30 frames and HP is already 0. The notice waits until the harness ends the run,
    // so Play returns false and HP stays at 0.
    t.G.Harness.Stop_After_Frames = 30;
    t.G.Player->Current_HP = 0;
    EXPECT_FALSE(t.Play(1)) << "the frame limit ends the run inside the notice";
    EXPECT_EQ(t.G.Frames_Presented, 30);
    EXPECT_TRUE(t.Drawn("Press ")) << "the notice shows";

    EXPECT_EQ(t.G.Player->Current_HP, 0) << "no new game began";
}

TEST(PlayerDeath, EachClassComesBackAsItsOwnHero) {
    const struct {
        int Class;
        const char* Hero;
    } cases[] = {{1, "fighter"}, {2, "rogue"},   {3, "mage"},   {4, "priest"},
                 {5, "ranger"},  {0, "fighter"}, {9, "fighter"}};
    for (const auto& c : cases) EXPECT_STREQ(Quickstart_Hero_Of_Class(c.Class), c.Hero) << c.Class;
}

TEST(Heartbeat, TheChannelIsRetunedResumedAndPaused) {
    TBox_Game_Of<TGame> t;
    TGame& G = t.G;
    G.Sound_Engine.Heartbeat_Channel = t.Audio.Cue(std::make_shared<platform::Sound>());
    const int ch = G.Sound_Engine.Heartbeat_Channel;
    TEntity& P = *G.Player;
    P.MAX_HP = 40;
    P.Current_HP = 15;
    AdjHeartBeat(G);
    ASSERT_NE(t.Audio.Channel(ch), nullptr);
    EXPECT_TRUE(t.Audio.Is_Playing(ch));
    // At 15 of 40 HP, volume is 0.25 + 0.6 / 15 = 0.29 and rate is 1.1 + 1.4 / 15 ≈ 1.193.
    EXPECT_NEAR(t.Audio.Channel(ch)->Volume, 0.25f + 0.6f / 15, 1e-5);
    EXPECT_NEAR(t.Audio.Channel(ch)->Rate, 1.1f + 1.4f / 15, 1e-5);
    P.Current_HP = -20; // louder than full is full
    AdjHeartBeat(G);
    EXPECT_EQ(t.Audio.Channel(ch)->Volume, 1.0f);
    // The heart plays at 15 HP and pauses at 16 HP.
    P.Current_HP = 16;
    AdjHeartBeat(G);
    EXPECT_FALSE(t.Audio.Is_Playing(ch));
    EXPECT_FALSE(t.Audio.Channel(ch)->Stopped) << "paused, ready for the next time";
    P.Current_HP = 3;
    AdjHeartBeat(G);
    EXPECT_TRUE(t.Audio.Is_Playing(ch));
    // GodMode set to 1 silences the heart even at 3 HP.
    G.Game_System.GodMode = 1;
    AdjHeartBeat(G);
    EXPECT_FALSE(t.Audio.Is_Playing(ch));
}

} // namespace
