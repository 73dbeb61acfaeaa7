// The fighting fixture itself: a hero on open ground and a creature beside him.

#include "combat_fixture.hpp"

TEST(Combat_Fixture, HeroAndCreatureStand) {
    TCombat_Game t;
    auto wolf = t.Creature(t.P.AreaTile[3]);
    EXPECT_GT(t.P.MAX_HP, 0);
    EXPECT_EQ(t.P.Current_HP, t.P.MAX_HP);
    EXPECT_EQ(wolf->Tile, t.P.Tile + 1);
    t.Frames(3);
    EXPECT_EQ(t.G.Clock.Ticks_60(), 3);
}
