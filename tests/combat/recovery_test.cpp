// Hit points and mana back, the heartbeat of the badly hurt, water, and the die.

#include "combat_fixture.hpp"

namespace {

// Heal caps at MAX_HP and reports what was actually gained: 35 + 10 is capped at 40, so it shows
// +5 in colour 4, with Sparkles and Flare on the player's tile.
TEST(Recovery, HealingStopsAtTheMaximumAndSaysWhatItGave) {
    TCombat_Game t;
    t.P.MAX_HP = 40;
    t.P.Current_HP = 35;
    Heal(t.G, t.P, 10, 0);
    EXPECT_EQ(t.P.Current_HP, 40);
    EXPECT_EQ(t.Last_Message(), "+5 Hit Points (40/40)");
    EXPECT_EQ(t.G.Message_List.Lines.front().Colour, 4);
    const std::string at = "@" + std::to_string(t.P.Tile);
    EXPECT_EQ(t.Seam.Visuals, (std::vector<std::string>{"Sparkles" + at + ":3", "Flare" + at + ":4"}));

    // Full: nothing at all.
    const size_t lines = t.G.Message_List.Lines.size();
    // -1 is a value none of the heartbeat cases produce. Seeing it unchanged proves that a heal at
    // full health returned before refreshing the heartbeat.
    t.Seam.Heart_Volume = -1;
    Heal(t.G, t.P, 10, 0);
    EXPECT_EQ(t.G.Message_List.Lines.size(), lines);
    EXPECT_EQ(t.Seam.Heart_Volume, -1.0f);

    // Silent: the hit points and the heartbeat only.
    t.P.Current_HP = 10;
    t.Seam.Visuals.clear();
    // The last argument 1 suppresses the message and the visuals, yet HP still rises and the
    // heartbeat is refreshed for the new, still low, total.
    Heal(t.G, t.P, 3, 1);
    EXPECT_EQ(t.P.Current_HP, 13);
    EXPECT_TRUE(t.Seam.Visuals.empty());
    EXPECT_EQ(t.G.Message_List.Lines.size(), lines);
    EXPECT_GT(t.Seam.Heart_Volume, 0.0f);
}

TEST(Recovery, ManaStopsAtTheMaximumAndSaysNothingWhenFull) {
    TCombat_Game t;
    t.P.MAX_MP = 20;
    t.P.Current_MP = 12;
    // 12 + 50 is capped at 20, so the line reports +8. At full MP, a second Restore adds no line.
    Restore(t.G, t.P, 50);
    EXPECT_EQ(t.P.Current_MP, 20);
    EXPECT_EQ(t.Last_Message(), "+8 Mana Points (20/20)");
    const std::string at = "@" + std::to_string(t.P.Tile);
    EXPECT_EQ(t.Seam.Visuals, (std::vector<std::string>{"Flare" + at + ":3", "Sparkles" + at + ":2"}));
    const size_t lines = t.G.Message_List.Lines.size();
    Restore(t.G, t.P, 5);
    EXPECT_EQ(t.G.Message_List.Lines.size(), lines);
    EXPECT_EQ(t.P.Current_MP, 20);
}

TEST(Recovery, TheHeartbeatQuickensAsHitPointsFall) {
    struct TCase {
        int Max, Hp;
        float Volume, Rate; // volume 0: stopped (at the normal rate)
    };
    const TCase cases[] = {
        {40, 16, 0.0f, 1.0f},
        {40, 15, 0.25f + 0.6f / 15, 1.1f + 1.4f / 15},
        {40, 1, 0.25f + 15 * 0.6f / 15, 1.1f + 15 * 1.4f / 15},
        {40, 0, 0.85f + 0.6f / 15, 2.5f + 1.4f / 15},
        {30, 15, 0.25f + 0.6f / 15, 1.1f + 1.4f / 15},
        {29, 15, 0.0f, 1.0f}, // below 30 the threshold is half: 14
        {29, 14, 0.25f + 0.6f / 14, 1.1f + 1.4f / 14},
        {20, 11, 0.0f, 1.0f},
        {20, 10, 0.25f + 0.6f / 10, 1.1f + 1.4f / 10},
        {1, 1, 0.85f, 2.5f}, // the threshold is never below 1
        {1, 0, 1.45f, 3.9f},
        {1, -3, 0.25f + 5 * 0.6f, 1.1f + 5 * 1.4f},
    };
    for (const TCase& c : cases) {
        TCombat_Game t;
        t.P.MAX_HP = c.Max;
        t.P.Current_HP = c.Hp;
        AdjHeartBeat(t.G);
        EXPECT_NEAR(t.Seam.Heart_Volume, c.Volume, 1e-5) << c.Max << " / " << c.Hp;
        EXPECT_NEAR(t.Seam.Heart_Rate, c.Rate, 1e-5) << c.Max << " / " << c.Hp;
    }
    // God mode silences it whatever the hit points.
    TCombat_Game t;
    t.P.Current_HP = 1;
    t.G.Game_System.GodMode = 1;
    AdjHeartBeat(t.G);
    EXPECT_EQ(t.Seam.Heart_Volume, 0.0f);
}

// Trauma to 14 starts the beat, 15 still beats, and 16 (above T = 15) stops it. Silent heals still
// refresh the heartbeat.
TEST(Recovery, HealingAboveTheThresholdStopsTheHeartbeat) {
    TCombat_Game t;
    t.P.MAX_HP = 40;
    t.P.Current_HP = 20;
    Trauma(t.G, t.P, 6, 2, 0, 0); // 14 left
    EXPECT_GT(t.Seam.Heart_Volume, 0.0f);
    Heal(t.G, t.P, 1, 1); // 15: still beating
    EXPECT_GT(t.Seam.Heart_Volume, 0.0f);
    Heal(t.G, t.P, 1, 1); // 16
    EXPECT_EQ(t.Seam.Heart_Volume, 0.0f);
}

TEST(Recovery, DrinkingFillsThirstUpToAThousand) {
    TCombat_Game t;
    t.P.Thirst = 900;
    // 900 + 250 is capped at 1000, while 100 + 250 gives an uncapped 350. The line uses colour 3
    // and plays the swallow sound.
    Drink_Water(t.G, 250);
    EXPECT_EQ(t.P.Thirst, 1000);
    EXPECT_EQ(t.Last_Message(), "You drink some water...");
    EXPECT_EQ(t.G.Message_List.Lines.front().Colour, 3);
    EXPECT_TRUE(t.Seam.Has_Sound("2_swallow"));
    t.P.Thirst = 100;
    Drink_Water(t.G, 250);
    EXPECT_EQ(t.P.Thirst, 350);
}

TEST(Recovery, TheDieRollsInThreeLines) {
    TCombat_Game t;
    // Six queued values: the first five are shown tumbling and the sixth is the result. Lines are
    // newest first, so the result line sits at index 0.
    for (int v : {3, 12, 1, 7, 5, 9}) t.G.Random.Queue(v);
    EXPECT_EQ(Roll_Die(t.G), 9);
    ASSERT_EQ(t.G.Message_List.Lines.size(), 3u);
    EXPECT_EQ(t.G.Message_List.Lines[2].TextLine, "Rolling....");
    EXPECT_EQ(t.G.Message_List.Lines[1].TextLine, "3 ... 12 ... 1 ... 7 ... 5 ... ");
    EXPECT_EQ(t.G.Message_List.Lines[0].TextLine, "You rolled a 9.");
    for (const auto& l : t.G.Message_List.Lines) EXPECT_EQ(l.Colour, 5);
    EXPECT_EQ(t.Seam.Sounds, (std::vector<std::string>{"sfx_die_roll"}));

    // Unscripted rolls must always stay within 1 to 12 and always produce exactly three lines.
    for (int i = 0; i < 200; ++i) {
        t.G.Message_List.Lines.clear();
        const int r = Roll_Die(t.G);
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 12);
        EXPECT_EQ(t.G.Message_List.Lines.size(), 3u);
    }
}

} // namespace
