// The player's walking step and the sight line.

#include "creatures/text_map.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// What the step asks of the turn cycle and the maps above it.
struct TStep_Seam : TSeam {
    // Counts End_Round calls, so a test can check that a finished walk ends exactly one round.
    int Rounds_Ended = 0;
    // Edge numbers passed to Map_Transition, in call order; an empty vector means no transition
    // was asked for.
    std::vector<int> Transitions;
    void End_Round() override { ++Rounds_Ended; }
    void Map_Transition(int edge) override { Transitions.push_back(edge); }
    std::vector<int> Splashes; // tiles of "Footsplash" effects
    // The third argument is ignored, and other effect names are dropped, so only footsplashes are
    // recorded.
    void Create_FX(const std::string& name, int tile, int) override {
        if (name == "Footsplash") Splashes.push_back(tile);
    }
};

struct TPlayer_Map : TText_Map {
    // Members are initialised in declaration order before the constructor body, so Install runs
    // and the seam is in place before any step is taken.
    TEntity& P = *G.Player;
    TStep_Seam& Seam = Install();
    // The reference is taken before ownership moves into the game, so the test can still read the
    // seam afterwards.
    TStep_Seam& Install() {
        auto seam = std::make_unique<TStep_Seam>();
        TStep_Seam& s = *seam;
        G.Install_Seam(std::move(seam));
        return s;
    }
    // The default tile (50, 100) lies well inside the map, so steps from it never cross an edge.
    explicit TPlayer_Map(int tile = Tile_Index(50, 100)) {
        P.Set_Tile(tile);
        // UpdateZones after Set_Tile refreshes AreaTile, which the tests use to name neighbouring
        // tiles.
        P.UpdateZones();
        P.Action = ACTION_IDLE;
        G.Map_Tiles[size_t(tile)].Set_Flag(TILE_OCCUPIED);
    }
    bool Said(const std::string& text) const {
        for (const auto& line : G.Message_List.Lines)
            if (line.TextLine == text) return true;
        return false;
    }
};

TEST(PlayerStep, SlidesAroundAnObstacleClockwiseFirst) {
    struct TCase {
        const char* What;
        std::vector<std::string> Rows; // drawn from (49, 98); P at (50, 100)
        int Expected;                  // direction walked, 0 = only turns
    };
    // Pushing north (1): the north tile (50, 98) is walled; NW is (49, 99), NE (50, 99).
    const TCase cases[] = {
        {"both free: clockwise", {".#.", "...", ".P."}, DIR_NE},
        {"only counter-clockwise", {".#.", ".#.", ".P."}, DIR_NW},
        {"only clockwise", {".#.", "#..", ".P."}, DIR_NE},
        {"neither", {".#.", "##.", ".P."}, 0},
    };
    // Each case gets a fresh map, so walls drawn for one case cannot reach the next.
    for (const TCase& c : cases) {
        TPlayer_Map m;
        m.Draw(49, 98, c.Rows);
        // Facing south beforehand shows that even a refused step turns the player toward the
        // pushed direction.
        m.P.Facing = DIR_S;
        int walked = m.P.Player_Step(m.G, DIR_N);
        if (c.Expected == 0) {
            EXPECT_EQ(walked, 0) << c.What;
            EXPECT_EQ(m.P.Action, ACTION_IDLE) << c.What;
            EXPECT_EQ(m.P.Facing, DIR_N) << c.What;
            EXPECT_EQ(m.P.Frame, 12) << c.What;
        } else {
            EXPECT_EQ(walked, 1) << c.What;
            EXPECT_EQ(m.P.Travel_Dir, c.Expected) << c.What;
            EXPECT_EQ(m.P.Action, ACTION_WALK) << c.What;
            // The chosen neighbour is reserved with TILE_DESTINATION as soon as the walk starts.
            EXPECT_TRUE(m.At(m.P.AreaTile[size_t(c.Expected)]).Has_Flag(TILE_DESTINATION)) << c.What;
        }
    }
}

TEST(PlayerStep, AWholeStepMovesTheTileBitsAndEndsTheRound) {
    TPlayer_Map m;
    // Both ends are captured before the step; the target is the east entry of AreaTile.
    const int from = m.P.Tile, to = m.P.AreaTile[DIR_E];
    ASSERT_EQ(m.P.Player_Step(m.G, DIR_E), 1);
    EXPECT_EQ(m.P.ActionLastTurn, ACTION_WALK);
    int frames = 0;
    // The 100-frame cap stops a walk that never ends from hanging the test.
    while (m.P.Action == ACTION_WALK && frames < 100) {
        // While walking, the player holds both tiles: the origin stays occupied and the target
        // stays reserved.
        EXPECT_TRUE(m.At(from).Has_Flag(TILE_OCCUPIED));
        EXPECT_TRUE(m.At(to).Has_Flag(TILE_DESTINATION));
        // Each frame is marked presented before Player_Walk_Frame advances the walk, as the game
        // loop does.
        m.T.Clock.Frame_Presented();
        Player_Walk_Frame(m.G);
        ++frames;
    }
    // More than one frame means the move is animated over time, not done at once.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(m.P.Tile, to);
    EXPECT_FALSE(m.At(from).Has_Flag(TILE_OCCUPIED));
    EXPECT_TRUE(m.At(to).Has_Flag(TILE_OCCUPIED));
    EXPECT_FALSE(m.At(to).Has_Flag(TILE_DESTINATION));
    EXPECT_EQ(m.Seam.Rounds_Ended, 1) << "the arrival ends the round";
}

TEST(PlayerStep, AStepPutsAwayTheQuickTravelListAndTheAutomapMarker) {
    // Bits 4 and 8 go; the other screen states stay. Turning on the spot keeps them.
    const int kept = (1 << 2) | (1 << 5) | (1 << 7);
    TPlayer_Map m;
    // Sets the two bits a step clears together with three bits it keeps.
    m.G.Game_System.GUI_Mode = kept | (1 << 4) | (1 << 8);
    ASSERT_EQ(m.P.Player_Step(m.G, DIR_E), 1);
    EXPECT_EQ(m.G.Game_System.GUI_Mode, kept);

    TPlayer_Map walled;
    walled.Draw(49, 98, {".#.", "##.", ".P."}); // north and both sides walled
    walled.G.Game_System.GUI_Mode = (1 << 4) | (1 << 8);
    // With north and both slide tiles walled the step returns 0, and the bits survive a turn on
    // the spot.
    EXPECT_EQ(walled.P.Player_Step(walled.G, DIR_N), 0);
    EXPECT_EQ(walled.G.Game_System.GUI_Mode, (1 << 4) | (1 << 8));
}

TEST(PlayerStep, NeverSharesATileAFriendStepsAside) {
    TPlayer_Map m;
    const int east = m.P.AreaTile[DIR_E];
    auto friend_ = m.Creature(east);
    // Alignment 1 marks a friend; the queued random value DIR_E is the direction it takes to step
    // aside.
    friend_->Alignment = 1;
    m.G.Random.Queue(DIR_E);
    EXPECT_EQ(m.P.Player_Step(m.G, DIR_E), 0);
    EXPECT_EQ(m.P.Action, ACTION_IDLE);
    EXPECT_EQ(friend_->Action, ACTION_WALK); // out of the way, next step is free
    EXPECT_EQ(friend_->Travel_Dir, DIR_E);

    TPlayer_Map n;
    // This creature keeps its default alignment, and it blocks the step without being moved.
    auto foe = n.Creature(n.P.AreaTile[DIR_E]);
    EXPECT_EQ(n.P.Player_Step(n.G, DIR_E), 0);
    EXPECT_EQ(foe->Action, ACTION_IDLE);
    // And a creature never walks onto the player.
    auto near = n.Creature(Tile_Index(52, 100));
    // Twenty rounds of planning and walking from two tiles east; neither a planned step nor an
    // arrival may land on the player's tile.
    for (int i = 0; i < 20; ++i) {
        if (near->FindPath(n.G, n.P.Tile)) {
            EXPECT_NE(near->AreaTile[size_t(near->Travel_Dir)], n.P.Tile);
        }
        // When FindPath fails the creature is not walking, so Finish_Step returns at once.
        n.Finish_Step(*near);
        EXPECT_NE(near->Tile, n.P.Tile);
    }
}

TEST(PlayerStep, Refusals) {
    {
        TPlayer_Map m;
        // Each refusal cause is set alone and reset before the next, so every 0 return points to
        // one cause.
        m.G.Game_System.Skip_Turns = 2;
        EXPECT_EQ(m.P.Player_Step(m.G, DIR_E), 0);
        m.G.Game_System.Skip_Turns = 0;
        m.G.Game_System.ForceAttack = 1;
        EXPECT_EQ(m.P.Player_Step(m.G, DIR_E), 0);
        m.G.Game_System.ForceAttack = 0;
        m.P.Action = ACTION_MELEE;
        EXPECT_EQ(m.P.Player_Step(m.G, DIR_E), 0);
    }
    {
        TPlayer_Map m;
        m.P.Set_Flag(EFLAG_OVERBURDENED);
        m.G.Game_System.ConstWalk = 1;
        // Overburdened with ConstWalk on, the step is refused, a message is shown and ConstWalk is
        // cleared.
        EXPECT_EQ(m.P.Player_Step(m.G, DIR_E), 0);
        EXPECT_TRUE(m.Said("Your inventory is too heavy...you cannot move!"));
        EXPECT_EQ(m.G.Game_System.ConstWalk, 0);
        EXPECT_EQ(m.P.Action, ACTION_IDLE);
    }
}

TEST(PlayerStep, WalkingOffTheEdgeAsksForTheNeighbouringMap) {
    struct TCase {
        int Tile, Dir, Edge;
    };
    // Each case pairs a tile on one map edge with the direction off it and the edge number
    // Map_Transition should receive.
    for (TCase c : {TCase{Tile_Index(50, 1), DIR_N, 1}, TCase{Tile_Index(99, 100), DIR_E, 2},
                    TCase{Tile_Index(50, 198), DIR_S, 3}, TCase{Tile_Index(0, 100), DIR_W, 4}}) {
        TPlayer_Map m(c.Tile);
        // The step itself returns 0 and the player stays put; crossing is left to the seam.
        EXPECT_EQ(m.P.Player_Step(m.G, c.Dir), 0);
        EXPECT_EQ(m.Seam.Transitions, std::vector<int>{c.Edge}) << c.Tile;
        EXPECT_EQ(m.P.Tile, c.Tile);
        EXPECT_EQ(m.P.Action, ACTION_IDLE);
    }
}

TEST(LineBlocked, WallsBlockAtBothRowParitiesAndAdjacentTilesNever) {
    // Rows are staggered, so each check runs on an even row and an odd row.
    for (int row : {50, 51}) {
        TText_Map m;
        const int from = Tile_Index(20, row), to = Tile_Index(24, row);
        EXPECT_EQ(TEntity::Line_Blocked(m.G.Map_Tiles, from, to, 0), 0) << row;
        m.Draw(22, row, {"#"});
        EXPECT_EQ(TEntity::Line_Blocked(m.G.Map_Tiles, from, to, 0), 1) << row;
        EXPECT_EQ(TEntity::Line_Blocked(m.G.Map_Tiles, to, from, 0), 1) << row;
        for (int d = 1; d <= 8; ++d)
            EXPECT_EQ(TEntity::Line_Blocked(m.G.Map_Tiles, from, Neighbour(from, d), 1), 0) << row << " dir " << d;
        // Up and down the map: a wall on the same parity as the ends.
        const int top = Tile_Index(30, row), bottom = Tile_Index(30, row + 8);
        // Eight rows apart keeps both ends and the wall at row + 4 on the same parity.
        EXPECT_EQ(TEntity::Line_Blocked(m.G.Map_Tiles, top, bottom, 0), 0) << row;
        m.Draw(30, row + 4, {"="});
        EXPECT_EQ(TEntity::Line_Blocked(m.G.Map_Tiles, top, bottom, 0), 1) << row;
    }
}

TEST(LineBlocked, Barrier5BlocksOnlyInMode1) {
    TText_Map m;
    // The Barrier 5 tile sits midway between A at column 20 and B at column 24.
    m.Draw(20, 50, {"A.5.B"});
    EXPECT_EQ(TEntity::Line_Blocked(m.G.Map_Tiles, m.Tile('A'), m.Tile('B'), 0), 0);
    EXPECT_EQ(TEntity::Line_Blocked(m.G.Map_Tiles, m.Tile('A'), m.Tile('B'), 1), 1);
    // The line ends at the target even when the target itself is a wall.
    m.Draw(24, 50, {"#"});
    // (24, 50) is B's tile, now a Barrier 1 wall; mode 0 still reports the line as open.
    EXPECT_EQ(TEntity::Line_Blocked(m.G.Map_Tiles, m.Tile('A'), Tile_Index(24, 50), 0), 0);
}

} // namespace

// The flag that spares a creature the terrain means a ready feat on the player:
// his arrival in water splashes all the same.
TEST(PlayerStep, TheArrivalSplashesWhateverTheFeatFlag) {
    // Both flag states must give the same single splash.
    for (bool feat_ready : {false, true}) {
        TPlayer_Map m;
        const int to = m.P.AreaTile[DIR_E];
        m.G.Map_Tiles[size_t(to)].Base = 120; // water
        if (feat_ready) m.P.Set_Flag(EFLAG_IGNORES_TERRAIN);
        ASSERT_EQ(m.P.Player_Step(m.G, DIR_E), 1);
        for (int frames = 0; m.P.Action == ACTION_WALK && frames < 100; ++frames) {
            m.T.Clock.Frame_Presented();
            Player_Walk_Frame(m.G);
        }
        EXPECT_EQ(m.P.Tile, to);
        // Exactly one splash, on the arrival tile and none on the starting tile.
        EXPECT_EQ(m.Seam.Splashes, std::vector<int>{to}) << "feat ready: " << feat_ready;
    }
}
