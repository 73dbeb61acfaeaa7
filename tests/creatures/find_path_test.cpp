// The greedy path step on small maps drawn as text.

#include "creatures/text_map.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Steps toward the target until it is reached, the creature stops, or the
// budget runs out; every tile it stands on is recorded.
std::vector<int> Walk(TText_Map& m, TEntity& e, int target, int budget = 60) {
    std::vector<int> path{e.Tile};
    for (int i = 0; i < budget && e.Tile != target; ++i) {
        if (!e.FindPath(m.G, target)) break;
        m.Finish_Step(e);
        path.push_back(e.Tile);
    }
    return path;
}

bool Adjacent(int a, int b) {
    for (int d = 1; d <= 8; ++d)
        if (Neighbour(a, d) == b) return true;
    return false;
}

TEST(FindPath, OpenFieldStepsStraightTowardTheTarget) {
    TText_Map m;
    auto e = m.Creature(Tile_Index(20, 50));
    ASSERT_EQ(e->FindPath(m.G, Tile_Index(30, 50)), 1);
    EXPECT_EQ(e->Travel_Dir, DIR_E);
    EXPECT_EQ(e->Facing, DIR_E);
    EXPECT_EQ(e->RevDir, DIR_W);
    EXPECT_EQ(e->Action, ACTION_WALK);
    EXPECT_TRUE(m.At(Tile_Index(21, 50)).Has_Flag(TILE_DESTINATION));
    m.Finish_Step(*e);
    auto path = Walk(m, *e, Tile_Index(30, 50));
    EXPECT_EQ(path.back(), Tile_Index(30, 50));
    EXPECT_EQ(path.size(), 10u); // nine more steps east
}

TEST(FindPath, NeverEntersWallsAndWorksAroundAShortWall) {
    TText_Map m;
    // A wall three rows tall (rows 48..52) between the creature and the target.
    m.Draw(25, 44, {".", ".", ".", ".", "#", "#", "#", "#", "#", ".", ".", ".", "."});
    auto e = m.Creature(Tile_Index(20, 50));
    auto path = Walk(m, *e, Tile_Index(30, 50));
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(m.At(path[i]).Barrier, 0) << "step " << i;
        if (i > 0) {
            EXPECT_TRUE(Adjacent(path[i - 1], path[i])) << "step " << i;
        }
    }
    EXPECT_EQ(path.back(), Tile_Index(30, 50));
}

TEST(FindPath, BlockedCorridorLeavesTheCreatureStanding) {
    TText_Map m;
    // Creature C boxed in on every side: nothing to choose, nothing reserved.
    m.Draw(19, 47, {"###", "###", "###", "#C#", "###", "###", "###"});
    auto e = m.Creature(m.Tile('C'));
    EXPECT_EQ(e->FindPath(m.G, Tile_Index(40, 50)), 0);
    EXPECT_EQ(e->Action, ACTION_IDLE);
    EXPECT_EQ(e->Travel_Dir, 0);
    for (int d = 1; d <= 8; ++d) EXPECT_FALSE(m.At(Neighbour(e->Tile, d)).Has_Flag(TILE_DESTINATION));
}

TEST(FindPath, WaterStopsWalkersButNotTerrainIgnorers) {
    TText_Map m;
    // A band of deep water five columns wide from the top of the map to the bottom.
    std::vector<std::string> rows(MAP_ROWS, "~~~~~");
    m.Draw(24, 0, rows);
    const int target = Tile_Index(32, 50);
    auto walker = m.Creature(Tile_Index(20, 50));
    auto path = Walk(m, *walker, target);
    for (int t : path) EXPECT_NE(m.At(t).Base, 112);
    EXPECT_NE(path.back(), target);

    auto swimmer = m.Creature(Tile_Index(20, 52));
    swimmer->Set_Flag(EFLAG_IGNORES_TERRAIN);
    auto crossing = Walk(m, *swimmer, Tile_Index(32, 52));
    EXPECT_EQ(crossing.back(), Tile_Index(32, 52));
}

TEST(FindPath, LargeCreatureNeedsRoomWhereASmallOnePasses) {
    TText_Map m;
    // A wall with a one-tile gap G on row 50; walls on both sides of the gap.
    std::vector<std::string> wall(21, "#");
    wall[10] = "G";
    m.Draw(25, 40, wall);
    const int gap = m.Tile('G');
    EXPECT_EQ(TEntity::Room_For_Large_Creature(m.G.Map_Tiles, gap), 0);
    EXPECT_EQ(TEntity::Room_For_Large_Creature(m.G.Map_Tiles, Tile_Index(40, 50)), 1);

    auto small = m.Creature(Tile_Index(24, 50));
    ASSERT_EQ(small->FindPath(m.G, Tile_Index(27, 50)), 1);
    EXPECT_EQ(small->Travel_Dir, DIR_E);

    TText_Map n;
    n.Draw(25, 40, wall);
    auto large = n.Creature(Tile_Index(24, 50));
    large->XoFF = 64;
    for (int i = 0; i < 6; ++i) {
        if (large->FindPath(n.G, Tile_Index(27, 50))) {
            EXPECT_NE(large->AreaTile[size_t(large->Travel_Dir)], gap);
        }
        n.Finish_Step(*large);
        EXPECT_NE(large->Tile, gap);
    }
}

TEST(RoomForLargeCreature, DiagonalsOutsideTheGridCountAsBarriers) {
    TText_Map m;
    EXPECT_EQ(TEntity::Room_For_Large_Creature(m.G.Map_Tiles, 50), 0);                  // row 0
    EXPECT_EQ(TEntity::Room_For_Large_Creature(m.G.Map_Tiles, Tile_Index(50, 199)), 0); // row 199
    EXPECT_EQ(TEntity::Room_For_Large_Creature(m.G.Map_Tiles, Tile_Index(50, 100)), 1);
}

// Whatever the target, a creature at the border never leaves the grid, never
// wraps to the far side and never reaches tile 0.
TEST(FindPath, NeverCrossesTheMapBorderOnAnySide) {
    struct TCase {
        const char* Side;
        int Start, Target;
    };
    const TCase cases[] = {
        {"north", Tile_Index(50, 1), Tile_Index(50, 0) - 400},     // a target above the map
        {"north corner", Tile_Index(1, 1), 0},                     // tile 0 itself
        {"south", Tile_Index(50, 198), Tile_Index(50, 199) + 400}, // below the map
        {"west", Tile_Index(0, 101), Tile_Index(99, 100)},         // the wrapped neighbour
        {"east", Tile_Index(99, 100), Tile_Index(0, 101)},         // the wrapped neighbour
    };
    for (const TCase& c : cases) {
        TText_Map m;
        auto e = m.Creature(c.Start);
        auto path = Walk(m, *e, c.Target, 30);
        for (size_t i = 1; i < path.size(); ++i) {
            int a = path[i - 1], b = path[i];
            EXPECT_TRUE(Tile_In_Grid(b)) << c.Side;
            EXPECT_NE(b, 0) << c.Side;
            EXPECT_LE(std::abs(Tile_Column(a) - Tile_Column(b)), 1) << c.Side << " step " << i;
            EXPECT_LE(std::abs(Tile_Row(a) - Tile_Row(b)), 2) << c.Side << " step " << i;
        }
        EXPECT_FALSE(m.At(0).Has_Flag(TILE_DESTINATION)) << c.Side;
    }
}

TEST(FindPath, DoesNotStepOntoABurningTargetButFleeingFireMay) {
    TText_Map m;
    m.Draw(20, 50, {"Cf"});
    auto e = m.Creature(m.Tile('C'));
    const int fire = Tile_Index(21, 50);
    for (int i = 0; i < 5; ++i) {
        if (e->FindPath(m.G, fire)) {
            EXPECT_NE(e->AreaTile[size_t(e->Travel_Dir)], fire);
        }
        m.Finish_Step(*e);
    }
    // Move_From_Fire takes the random direction when its tile merely burns.
    TText_Map n;
    n.Draw(20, 50, {"Cf"});
    auto c = n.Creature(n.Tile('C'));
    n.G.Random.Queue(DIR_E);
    ASSERT_EQ(c->Move_From_Fire(n.G), 1);
    EXPECT_EQ(c->Travel_Dir, DIR_E);
}

TEST(FindPath, PenaltyKeepsACreatureFromSteppingStraightBack) {
    TText_Map m;
    auto e = m.Creature(Tile_Index(20, 50));
    // It just came from the west; the target lies just behind it.
    e->RevDir = DIR_W;
    ASSERT_EQ(e->FindPath(m.G, Tile_Index(19, 50)), 1);
    EXPECT_NE(e->Travel_Dir, DIR_W);
}

TEST(FindPath, ClosedDoorStaysBlockedThisTurn) {
    TText_Map m;
    m.Draw(20, 50, {"CD"});
    auto door = std::make_shared<TTInfo>();
    door->Tile = Tile_Index(21, 50);
    m.G.Object_List.push_back(door);
    auto e = m.Creature(m.Tile('C'));
    e->Set_Flag(EFLAG_OPENS_DOORS);
    if (e->FindPath(m.G, Tile_Index(25, 50))) {
        EXPECT_NE(e->Travel_Dir, DIR_E);
    }
}

} // namespace
