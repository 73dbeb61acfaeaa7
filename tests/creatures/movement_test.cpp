// Area tiles, facing, the step choices and the whole life of one step.

#include "creatures/text_map.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(UpdateZones, NeighboursInDirectionOrderWithBorderGuards) {
    TEntity e;
    e.Set_Tile(Tile_Index(50, 100));
    e.UpdateZones();
    EXPECT_EQ(e.AreaTile[0], e.Tile);
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(e.AreaTile[size_t(d)], Neighbour(e.Tile, d));

    struct TCase {
        int X, Y;
        std::vector<int> Closed;
    };
    const TCase cases[] = {
        {0, 100, {6, 7, 8}}, {99, 100, {2, 3, 4}}, {50, 1, {8, 1, 2}}, {50, 198, {4, 5, 6}}, {0, 0, {6, 7, 8, 1, 2}},
    };
    for (const TCase& c : cases) {
        e.Set_Tile(Tile_Index(c.X, c.Y));
        e.UpdateZones();
        for (int d = 1; d <= 8; ++d) {
            bool closed = std::find(c.Closed.begin(), c.Closed.end(), d) != c.Closed.end();
            EXPECT_EQ(e.AreaTile[size_t(d)] == 0, closed) << c.X << "," << c.Y << " dir " << d;
        }
    }
}

TEST(Face, DirectionByAngleWhereverTheViewIs) {
    const int t = Tile_Index(50, 100);
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(Direct_Direction(t, Neighbour(t, d)), d) << d;
    EXPECT_EQ(Direct_Direction(t, Tile_Index(50, 90)), DIR_N);
    EXPECT_EQ(Direct_Direction(t, Tile_Index(60, 100)), DIR_E);
    EXPECT_EQ(Direct_Direction(t, Tile_Index(40, 100)), DIR_W);
    TEntity e;
    e.Set_Tile(t);
    e.Face(Tile_Index(50, 120));
    EXPECT_EQ(e.Facing, DIR_S);
}

// One step north from start to end: the old tile stays owned and the new one
// reserved until the slide ends; then the bits move and the creature is idle.
TEST(Step, TimingAndTileBitsAcrossAWholeStep) {
    struct TCase {
        int Dir;
        int Frames; // at MoveSpeed 2: 32 / 2 vertically, 64 / 4 horizontally, diagonals past 16
    };
    for (TCase c : {TCase{DIR_N, 16}, TCase{DIR_NE, 9}, TCase{DIR_E, 16}, TCase{DIR_SE, 9}, TCase{DIR_S, 16},
                    TCase{DIR_SW, 9}, TCase{DIR_W, 16}, TCase{DIR_NW, 9}}) {
        TText_Map m;
        const int from = Tile_Index(50, 100);
        auto e = m.Creature(from, 2.0f);
        const int to = e->AreaTile[size_t(c.Dir)];
        ASSERT_EQ(e->Approved_To_Walk(m.G, c.Dir), 1);
        EXPECT_EQ(e->Facing, c.Dir);
        EXPECT_EQ(e->ToX, Tile_Column(to));
        EXPECT_EQ(e->ToY, Tile_Row(to));
        int frames = 0;
        while (e->Action == ACTION_WALK && frames < 100) {
            EXPECT_TRUE(m.At(from).Has_Flag(TILE_OCCUPIED)) << c.Dir;
            EXPECT_TRUE(m.At(to).Has_Flag(TILE_DESTINATION)) << c.Dir;
            EXPECT_FALSE(m.At(to).Has_Flag(TILE_OCCUPIED)) << c.Dir;
            EXPECT_EQ(e->Tile, from);
            // Nobody else can take either tile meanwhile.
            EXPECT_EQ(m.At(from).ClearToMove(1), 3);
            EXPECT_EQ(m.At(to).ClearToMove(1), 3);
            m.T.Clock.Frame_Presented();
            Creature_Walk_Frame(m.G, *e);
            ++frames;
        }
        EXPECT_EQ(frames, c.Frames) << c.Dir;
        EXPECT_EQ(e->Action, ACTION_IDLE);
        EXPECT_EQ(e->Tile, to);
        EXPECT_EQ(e->X, Tile_Column(to));
        EXPECT_EQ(e->Y, Tile_Row(to));
        EXPECT_EQ(e->IsYOdd, Tile_Row(to) % 2);
        EXPECT_EQ(e->Travel_Dir, 0);
        EXPECT_EQ(e->Ent_Slide_X, 0.0f);
        EXPECT_EQ(e->Ent_Slide_Y, 0.0f);
        EXPECT_EQ(e->AreaTile[0], to);
        EXPECT_FALSE(m.At(from).Has_Flag(TILE_OCCUPIED));
        EXPECT_TRUE(m.At(to).Has_Flag(TILE_OCCUPIED));
        EXPECT_FALSE(m.At(to).Has_Flag(TILE_DESTINATION));
    }
}

TEST(Step, WalkingFramesFollowSpeedAndAnimRate) {
    struct TCase {
        float Speed;
        int AnimRate;
        int Advances; // frame advances over 12 ticks starting at tick 1
    };
    // Slow movers every fourth tick; AnimRate 0 or 1 every frame; else tick mod AnimRate = 1.
    for (TCase c : {TCase{1.0f, 3, 3}, TCase{0.5f, 1, 3}, TCase{2.0f, 0, 12}, TCase{2.0f, 1, 12}, TCase{2.0f, 3, 4}}) {
        TText_Map m;
        auto e = m.Creature(Tile_Index(50, 100), c.Speed);
        e->AnimRate = c.AnimRate;
        ASSERT_EQ(e->Approved_To_Walk(m.G, DIR_N), 1);
        e->Frame = 2;
        int advances = 0, last = e->Frame;
        for (int tick = 1; tick <= 12; ++tick) {
            m.T.Clock.Frame_Presented();
            Creature_Walk_Frame(m.G, *e);
            if (e->Frame != last) ++advances;
            last = e->Frame;
            EXPECT_GE(e->Frame, 2);
            EXPECT_LE(e->Frame, 10);
        }
        EXPECT_EQ(advances, c.Advances) << c.Speed << " / " << c.AnimRate;
    }
}

TEST(Step, AMoverWithoutSpeedArrivesAtOnce) {
    TText_Map m;
    auto e = m.Creature(Tile_Index(50, 100), 0.0f);
    ASSERT_EQ(e->Approved_To_Walk(m.G, DIR_E), 1);
    EXPECT_EQ(m.Finish_Step(*e), 1);
    EXPECT_EQ(e->Tile, Tile_Index(51, 100));
}

TEST(CommonGate, WhoNeverMoves) {
    TText_Map m;
    auto dying = m.Creature(Tile_Index(20, 50));
    dying->Action = ACTION_DYING;
    auto entangled = m.Creature(Tile_Index(30, 50));
    entangled->Effect[EFFECT_ENTANGLED] = 2;
    auto no_walk = m.Creature(Tile_Index(40, 50));
    no_walk->FrameCount = 14;
    auto stays = m.Creature(Tile_Index(60, 50));
    stays->Mobility = MOBILITY_STAYS;
    auto follower = m.Creature(Tile_Index(70, 50));
    follower->Mobility = MOBILITY_FOLLOWS;
    for (auto& e : {dying, entangled, no_walk, stays, follower}) {
        EXPECT_EQ(e->FindPath(m.G, Tile_Index(50, 80)), 0);
        EXPECT_EQ(e->MoveTowards(m.G, Tile_Index(50, 80)), 0);
        EXPECT_EQ(e->MoveAway(m.G, Tile_Index(50, 80)), 0);
        EXPECT_EQ(e->MoveRandom(m.G), 0);
    }
    EXPECT_EQ(dying->Action, ACTION_DYING);
    EXPECT_EQ(entangled->Action, ACTION_HELD);
    // The follower step toward the player is the one move a follower makes.
    EXPECT_EQ(follower->MoveTowards(m.G, Tile_Index(70, 80), true), 1);
    EXPECT_EQ(stays->MoveTowards(m.G, Tile_Index(60, 80), true), 0);
}

TEST(CornerWalls, NoStepSouthPastCornerWallsButEastAndWestAreOpen) {
    TText_Map m;
    // C on row 50 (even): its south-west is (19,51) and its south-east (20,51).
    m.Draw(19, 50, {".C."});
    m.Draw(19, 51, {"==."});
    auto e = m.Creature(m.Tile('C'));
    const int south = Neighbour(e->Tile, DIR_S);
    ASSERT_EQ(m.At(south).ClearToMove(0), 0);
    EXPECT_FALSE(Creature_Step_Open(m.G, *e, DIR_S));
    EXPECT_TRUE(Creature_Step_Open(m.G, *e, DIR_E));
    EXPECT_TRUE(Creature_Step_Open(m.G, *e, DIR_W));
    if (e->MoveTowards(m.G, Tile_Index(20, 60))) {
        EXPECT_NE(e->Travel_Dir, DIR_S);
    }
    // A Barrier 1 wall closes no corner.
    TText_Map n;
    n.Draw(19, 50, {".C."});
    n.Draw(19, 51, {"##."});
    auto f = n.Creature(n.Tile('C'));
    EXPECT_TRUE(Creature_Step_Open(n.G, *f, DIR_S));
}

TEST(MoveTowards, FallbackNeverGoesBackButMoveAwayMay) {
    // Walled in except east (where it came from) and north-east.
    TText_Map m;
    m.Draw(19, 48, {"###", "#.#", "#C.", "###", "###"});
    auto e = m.Creature(m.Tile('C'));
    e->RevDir = DIR_E;
    // Toward a tile straight south: south is walled; the fallback skips east.
    ASSERT_EQ(e->MoveTowards(m.G, Tile_Index(20, 60)), 1);
    EXPECT_EQ(e->Travel_Dir, DIR_NE);

    TText_Map n;
    n.Draw(19, 48, {"###", "###", "#C.", "###", "###"});
    auto c = n.Creature(n.Tile('C'));
    c->RevDir = DIR_E;
    EXPECT_EQ(c->MoveTowards(n.G, Tile_Index(20, 60)), 0); // only the way back is open
    // Away from a tile to the north: south is walled, and the fallback may go back east.
    ASSERT_EQ(c->MoveAway(n.G, Tile_Index(20, 40)), 1);
    EXPECT_EQ(c->Travel_Dir, DIR_E);
}

TEST(MoveRandom, FirstClearTryForNormalCreaturesLastForLargeOnes) {
    TText_Map m;
    m.Draw(19, 48, {"...", "...", ".C#", "...", "..."});
    auto e = m.Creature(m.Tile('C'));
    m.G.Random.Queue(DIR_E); // the wall: not clear
    m.G.Random.Queue(DIR_N);
    ASSERT_EQ(e->MoveRandom(m.G), 1);
    EXPECT_EQ(e->Travel_Dir, DIR_N);

    // A large creature tries ten times and keeps the last verdict: a tile
    // without room resets the choice to none.
    TText_Map n;
    auto big = n.Creature(Tile_Index(50, 100));
    big->XoFF = 64;
    n.Draw(49, 97, {"#"}); // a barrier diagonal to the north tile (50, 98)
    for (int i = 0; i < 9; ++i) n.G.Random.Queue(DIR_S);
    n.G.Random.Queue(DIR_N);
    EXPECT_EQ(big->MoveRandom(n.G), 0);
    EXPECT_EQ(big->Action, ACTION_IDLE);
}

} // namespace

namespace {

TEST(UpdateCreatureMovement, IdleCreaturesBreatheAndWalkersArrive) {
    TText_Map m;
    auto idle = m.Creature(Tile_Index(20, 50));
    auto statue = m.Creature(Tile_Index(24, 50));
    statue->FrameCount = 1;
    auto walker = m.Creature(Tile_Index(30, 50));
    ASSERT_EQ(walker->Approved_To_Walk(m.G, DIR_E), 1);
    std::set<int> idle_frames;
    for (int frame = 0; frame < 120; ++frame) {
        m.T.Clock.Frame_Presented();
        Update_Creature_Movement(m.G);
        idle_frames.insert(idle->Frame);
        EXPECT_EQ(statue->Frame, 0); // a one-frame sheet has nothing else to show
    }
    EXPECT_EQ(idle_frames, (std::set<int>{0, 1}));
    EXPECT_EQ(walker->Action, ACTION_IDLE);
    EXPECT_EQ(walker->Tile, Tile_Index(31, 50));
}

} // namespace
