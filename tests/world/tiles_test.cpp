/*
 * Checks the tile record and the grid helpers: flag bits, how ClearToMove grades a tile, how
 * ScorchGround burns objects, the staggered neighbour and pixel geometry, Tile_Is_Free and the
 * fixed 25-tile order Find_Free_Tile searches, and the light and sound values derived from tile
 * codes. Floor, With_Flag, Map_Of and Tile_Of build tiles from a blank floor so each case changes
 * one thing. The grid is 100 columns by 200 rows stored row by row, so index = row × 100 + column,
 * and odd rows sit half a tile to the right.
 */
#include "world/tiles.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Base 1 alone makes a tile that ClearToMove and Tile_Is_Free both treat as open.
TTile Floor() {
    TTile t;
    t.Base = 1;
    return t;
}

// Takes the tile by value, so flags can be stacked by nesting calls.
TTile With_Flag(TTile t, int bit) {
    t.Set_Flag(bit);
    return t;
}

// Fills the whole grid with copies of one tile.
TMap_Tiles Map_Of(const TTile& tile) {
    return TMap_Tiles(MAP_TILE_COUNT, tile);
}

TEST(Tiles, NewTileIsAllZero) {
    const TTile t = TTile::New();
    EXPECT_EQ(t.Barrier + t.Base + t.Base_Decal + t.Obj + t.Obj_Decal + t.Tile_Code, 0);
    EXPECT_EQ(t.BaseShader + t.Shader + t.Flag + t.Light + t.LUM + t.Cart, 0);
    EXPECT_EQ(t.Blast_Ring, 0.0f);
}

// The braced list follows the field order Barrier, Base, Base_Decal, Obj, Obj_Decal, Tile_Code,
// BaseShader, Shader, Flag, Light, LUM, Cart, Blast_Ring. Clone copies the fields up to Flag and
// leaves the last four zero, and an index outside the grid gives a blank tile.
TEST(Tiles, CloneCopiesTheFirstNineFields) {
    TMap_Tiles map = Map_Of(TTile{});
    TTile& src = map[1234];
    src = {1, 2, 3, 4, 5, 6, 0x112233, 0x445566, 0x80, 0x6, 200, 7, 1.5f};
    const TTile c = TTile::Clone(map, 1234);
    EXPECT_EQ(c.Barrier, 1);
    EXPECT_EQ(c.Base, 2);
    EXPECT_EQ(c.Base_Decal, 3);
    EXPECT_EQ(c.Obj, 4);
    EXPECT_EQ(c.Obj_Decal, 5);
    EXPECT_EQ(c.Tile_Code, 6);
    EXPECT_EQ(c.BaseShader, 0x112233);
    EXPECT_EQ(c.Shader, 0x445566);
    EXPECT_EQ(c.Flag, 0x80);
    EXPECT_EQ(c.Light, 0);
    EXPECT_EQ(c.LUM, 0);
    EXPECT_EQ(c.Cart, 0);
    EXPECT_EQ(c.Blast_Ring, 0.0f);
    EXPECT_EQ(TTile::Clone(map, -1).Base, 0);
    EXPECT_EQ(TTile::Clone(map, MAP_TILE_COUNT).Base, 0);
}

// TILE_OCCUPIED is bit 7, hence 0x80. Setting bit 31 makes Flag negative, so the expected value is
// cast from unsigned. TILE_SWITCH is bit 2. Bit numbers outside 0 to 31 leave the value unchanged
// or test false.
TEST(Tiles, FlagBits) {
    TTile t;
    t.Set_Flag(TILE_OCCUPIED);
    t.Set_Flag(31);
    EXPECT_EQ(t.Flag, static_cast<int>(0x80000080u));
    EXPECT_TRUE(t.Has_Flag(7));
    EXPECT_TRUE(t.Has_Flag(31));
    EXPECT_FALSE(t.Has_Flag(8));
    t.Clear_Flag(31);
    EXPECT_EQ(t.Flag, 0x80);
    EXPECT_EQ(Bit_Toggle(0, TILE_SWITCH), 4);
    EXPECT_EQ(Bit_Toggle(4, TILE_SWITCH), 0);
    EXPECT_EQ(Bit_Set(5, 40), 5); // no such bit
    EXPECT_FALSE(Bit_Test(-1, -1));
}

// ClearToMove grades a tile from 0 for open to 3 for blocked; an argument of 0 selects the Walker
// rules, and any other value the Ignoring rules.
struct TMove_Case {
    const char* What;
    TTile Tile;
    int Walker;   // ClearToMove(0)
    int Ignoring; // ClearToMove(1)
};

// Starts from Floor, so each case differs from open floor only in what set changes.
TTile Tile_Of(std::function<void(TTile&)> set) {
    TTile t = Floor();
    set(t);
    return t;
}

// Order matters where two conditions meet: occupied outranks burning, burning's 2 outranks code
// 5's 1, and deep water blocks a walker while a nonzero argument lets code 5 decide. Bases 97, 111
// and 113 and barrier 5 block only walkers, barriers 1 and 2 block both, and barrier 3 and bases
// 110 and 114 block neither. Flag bits 5, 9 and 14 have no effect.
TEST(Tiles, ClearToMoveEveryBranch) {
    const std::vector<TMove_Case> cases = {
        {"void floor", Tile_Of([](TTile& t) { t.Base = 0; }), 3, 3},
        {"deep water 111", Tile_Of([](TTile& t) { t.Base = 111; }), 3, 0},
        {"deep water 113", Tile_Of([](TTile& t) { t.Base = 113; }), 3, 0},
        {"swamp 110", Tile_Of([](TTile& t) { t.Base = 110; }), 0, 0},
        {"floor 114", Tile_Of([](TTile& t) { t.Base = 114; }), 0, 0},
        {"floor 97", Tile_Of([](TTile& t) { t.Base = 97; }), 3, 0},
        {"barrier 1", Tile_Of([](TTile& t) { t.Barrier = 1; }), 3, 3},
        {"barrier 2", Tile_Of([](TTile& t) { t.Barrier = 2; }), 3, 3},
        {"barrier 5", Tile_Of([](TTile& t) { t.Barrier = 5; }), 3, 0},
        {"barrier 3", Tile_Of([](TTile& t) { t.Barrier = 3; }), 0, 0},
        {"occupied", With_Flag(Floor(), TILE_OCCUPIED), 3, 3},
        {"reserved step", With_Flag(Floor(), TILE_DESTINATION), 3, 3},
        {"open flame", With_Flag(Floor(), TILE_OPEN_FLAME), 2, 2},
        {"burning", With_Flag(Floor(), TILE_BURNING), 2, 2},
        {"occupied before burning", With_Flag(With_Flag(Floor(), TILE_BURNING), TILE_OCCUPIED), 3, 3},
        {"soft obstacle 19", Tile_Of([](TTile& t) { t.Tile_Code = 19; }), 2, 2},
        {"burning before code 5", Tile_Of([](TTile& t) {
             t.Tile_Code = 5;
             t.Set_Flag(TILE_BURNING);
         }),
         2, 2},
        {"unpleasant object 5", Tile_Of([](TTile& t) { t.Tile_Code = 5; }), 1, 1},
        {"deep water with code 5", Tile_Of([](TTile& t) {
             t.Base = 112;
             t.Tile_Code = 5;
         }),
         3, 1},
        {"other flags", Tile_Of([](TTile& t) { t.Flag = 0x20 | 0x200 | 0x4000; }), 0, 0},
        {"plain floor", Floor(), 0, 0},
    };
    for (const TMove_Case& c : cases) {
        EXPECT_EQ(c.Tile.ClearToMove(0), c.Walker) << c.What;
        EXPECT_EQ(c.Tile.ClearToMove(1), c.Ignoring) << c.What;
        EXPECT_EQ(c.Tile.ClearToMove(-7), c.Ignoring) << c.What; // any nonzero flag
    }
}

// One tile before ScorchGround, and the decal, object and barrier expected after it; Base must be
// unchanged in every row.
struct TScorch_Case {
    int Base, Base_Decal, Obj, Barrier;
    int Want_Decal, Want_Obj, Want_Barrier;
};

// Bare ground on most bases gets scorch decal 24, but bases 110 and 120 do not, and an existing
// decal stays. Burnable objects become ash decal 181 or 182, replacing any decal and clearing both
// object and barrier. A second group of objects is removed but keeps its barrier, and the rest
// stay as they are.
TEST(Tiles, ScorchGround) {
    const std::vector<TScorch_Case> cases = {
        {1, 0, 0, 0, 24, 0, 0},                                // bare floor gets a scorch mark
        {109, 0, 0, 0, 24, 0, 0},                              // lava still scorches
        {110, 0, 0, 0, 0, 0, 0},                               // water: no mark
        {120, 0, 0, 0, 0, 0, 0},    {1, 166, 0, 0, 166, 0, 0}, // an existing decal stays
        {1, 0, 81, 1, 181, 0, 0},                              // bush to ash
        {1, 0, 47, 1, 182, 0, 0},   {1, 0, 48, 1, 181, 0, 0},  {1, 0, 61, 1, 182, 0, 0}, {1, 0, 64, 1, 182, 0, 0},
        {1, 0, 28, 1, 181, 0, 0},   {1, 0, 31, 1, 181, 0, 0},  {1, 0, 44, 1, 181, 0, 0}, {1, 0, 46, 1, 181, 0, 0},
        {110, 0, 81, 1, 181, 0, 0}, // ash even where no scorch mark is made
        {1, 166, 47, 2, 182, 0, 0}, // ash replaces a decal
        {1, 0, 82, 1, 24, 0, 1},    // removed, barrier kept
        {1, 0, 97, 2, 24, 0, 2},    {1, 0, 98, 1, 24, 0, 1},   {1, 0, 113, 1, 24, 0, 1}, {1, 0, 115, 1, 24, 0, 1},
        {1, 0, 129, 1, 24, 0, 1},   {110, 0, 82, 1, 0, 0, 1},  {1, 0, 27, 1, 24, 27, 1}, // not burnable
        {1, 0, 32, 1, 24, 32, 1},   {1, 0, 60, 1, 24, 60, 1},  {1, 0, 65, 1, 24, 65, 1}, {1, 0, 116, 1, 24, 116, 1},
    };
    for (const TScorch_Case& c : cases) {
        TTile t;
        t.Base = c.Base;
        t.Base_Decal = c.Base_Decal;
        t.Obj = c.Obj;
        t.Barrier = c.Barrier;
        t.ScorchGround();
        const std::string what = "base " + std::to_string(c.Base) + " obj " + std::to_string(c.Obj);
        EXPECT_EQ(t.Base_Decal, c.Want_Decal) << what;
        EXPECT_EQ(t.Obj, c.Want_Obj) << what;
        EXPECT_EQ(t.Barrier, c.Want_Barrier) << what;
        EXPECT_EQ(t.Base, c.Base) << what;
    }
}

// The starting tiles cover both row parities and sit near the edges, but not on the border.
TEST(Tiles, NeighboursAtBothRowParities) {
    // Pixel step of each direction: the diagonals share an edge, the others a corner.
    const int dx[9] = {0, 0, 32, 64, 32, 0, -32, -64, -32};
    const int dy[9] = {0, -32, -16, 0, 16, 32, 16, 0, -16};
    for (int t : {Tile_Index(50, 50), Tile_Index(50, 51), Tile_Index(10, 2), Tile_Index(90, 197)}) {
        for (int d = 1; d <= 8; ++d) {
            const int n = Neighbour(t, d);
            EXPECT_EQ(Tile_Pixel_X(n) - Tile_Pixel_X(t), dx[d]) << t << " dir " << d;
            EXPECT_EQ(Tile_Pixel_Y(n) - Tile_Pixel_Y(t), dy[d]) << t << " dir " << d;
            // Stepping to a neighbour and back in the reverse direction must return to the start
            // on either row parity.
            EXPECT_EQ(Neighbour(n, Reverse_Direction(d)), t) << t << " dir " << d;
        }
        // 0 and 9 are not directions, so the tile stays where it is.
        EXPECT_EQ(Neighbour(t, 0), t);
        EXPECT_EQ(Neighbour(t, 9), t);
    }
    // The table itself, even row then odd row.
    EXPECT_EQ(Neighbour(5050, DIR_NE), 4950);
    EXPECT_EQ(Neighbour(5050, DIR_SW), 5149);
    EXPECT_EQ(Neighbour(5150, DIR_NE), 5051);
    EXPECT_EQ(Neighbour(5150, DIR_NW), 5050);
    EXPECT_EQ(Neighbour(5150, DIR_SE), 5251);
}

TEST(Tiles, ReverseDirection) {
    // Each direction reverses to the one four steps round; 0 and anything outside 1 to 8 give 0.
    const int reverse[9] = {0, 5, 6, 7, 8, 1, 2, 3, 4};
    for (int d = 0; d <= 8; ++d) EXPECT_EQ(Reverse_Direction(d), reverse[d]);
    EXPECT_EQ(Reverse_Direction(9), 0);
    EXPECT_EQ(Reverse_Direction(-1), 0);
}

TEST(Tiles, PixelDistance) {
    // Pixel_Distance must return a float, not an integer.
    static_assert(std::is_same_v<decltype(Pixel_Distance(0, 0)), float>);
    const int t = Tile_Index(40, 60);
    EXPECT_EQ(Pixel_Distance(t, t), 0.0f);
    // Pixel_Distance counts vertical pixels twice. S moves 32 pixels down and gives 64; SE moves
    // 32 across and 16 down and gives sqrt(32² + 32²) ≈ 45.2548.
    EXPECT_EQ(Pixel_Distance(t, Neighbour(t, DIR_E)), 64.0f);
    EXPECT_EQ(Pixel_Distance(t, Neighbour(t, DIR_S)), 64.0f);
    EXPECT_NEAR(Pixel_Distance(t, Neighbour(t, DIR_SE)), 45.2548f, 1e-4f);
    EXPECT_NEAR(Pixel_Distance(t + 100, Neighbour(t + 100, DIR_NW)), 45.2548f, 1e-4f);
    EXPECT_EQ(Pixel_Distance(Tile_Index(0, 0), Tile_Index(3, 8)), 320.0f); // 3-4-5 scaled: 192 across, 256 down
    EXPECT_EQ(static_cast<int>(Pixel_Distance(Tile_Index(0, 0), Tile_Index(1, 1))), 101); // sqrt(96^2 + (2 x 16)^2)
    const int pairs[][2] = {{0, 19999}, {123, 4567}, {5050, 5151}, {99, 100}, {7777, 7778}};
    // Distance is symmetric in its two arguments.
    for (const auto& p : pairs) EXPECT_EQ(Pixel_Distance(p[0], p[1]), Pixel_Distance(p[1], p[0]));
}

TEST(Tiles, FreeTileConditions) {
    EXPECT_TRUE(Tile_Is_Free(Floor()));
    // Base 110 counts as free here, and decals on the ground or on objects do not matter.
    EXPECT_TRUE(Tile_Is_Free(Tile_Of([](TTile& t) { t.Base = 110; })));
    EXPECT_TRUE(Tile_Is_Free(Tile_Of([](TTile& t) {
        t.Base_Decal = 24;
        t.Obj_Decal = 3;
    })));
    // Flag bits 4, 6, 9, 11 and 14 are ignored, while bits 1, 2, 5, 7, 8 and 10 each make the tile
    // taken.
    for (int bit : {4, 6, 9, 11, 14}) EXPECT_TRUE(Tile_Is_Free(With_Flag(Floor(), bit))) << bit;
    for (int bit : {1, 2, 5, 7, 8, 10}) EXPECT_FALSE(Tile_Is_Free(With_Flag(Floor(), bit))) << bit;
    // These bases make a tile unfree, as do any object, any barrier and tile code 30 below.
    for (int base : {0, 97, 109, 111, 112, 113, 119, 120})
        EXPECT_FALSE(Tile_Is_Free(Tile_Of([base](TTile& t) { t.Base = base; }))) << base;
    EXPECT_FALSE(Tile_Is_Free(Tile_Of([](TTile& t) { t.Obj = 5; })));
    EXPECT_FALSE(Tile_Is_Free(Tile_Of([](TTile& t) { t.Barrier = 5; })));
    EXPECT_FALSE(Tile_Is_Free(Tile_Of([](TTile& t) { t.Tile_Code = 30; })));
}

// Offsets from the centre tile in the order Find_Free_Tile tries them, one table per row parity.
// Index 0 is the tile itself, 1 to 8 are its neighbours in direction order, and 9 to 24 form the
// ring around them. SW is +99 on an even row but +100 on an odd row, because odd rows sit half a
// tile to the right.
const int Even_Offsets[25] = {0, -200, -100, 1,   100, 200, 99,  -1, -101, -400, -300, -199, -99,
                              2, 101,  201,  300, 400, 299, 199, 98, -2,   -102, -201, -301};
const int Odd_Offsets[25] = {0, -200, -99, 1,   101, 200, 100, -1, -100, -400, -299, -199, -98,
                             2, 102,  201, 301, 400, 300, 199, 99, -2,   -101, -201, -300};

// Each candidate k is made the only free tile, then k and k + 1 are freed together. The search
// must pick k both times, which fixes the order of all 25 candidates. Centres on rows 100 and 101
// cover both tables.
TEST(FindFreeTile, CentreSearchOrder) {
    const TTile blocked = Tile_Of([](TTile& t) { t.Barrier = 1; });
    for (int t : {Tile_Index(50, 100), Tile_Index(50, 101)}) {
        const int* offsets = Tile_Row(t) % 2 ? Odd_Offsets : Even_Offsets;
        // The first nine candidates are the tile and its neighbours in direction order.
        for (int d = 1; d <= 8; ++d) EXPECT_EQ(t + offsets[d], Neighbour(t, d));
        for (int k = 0; k < 25; ++k) {
            TMap_Tiles map = Map_Of(blocked);
            map[static_cast<size_t>(t + offsets[k])] = Floor();
            EXPECT_EQ(Find_Free_Tile(map, t), t + offsets[k]) << "only candidate " << k;
            if (k + 1 < 25) {
                map[static_cast<size_t>(t + offsets[k + 1])] = Floor();
                EXPECT_EQ(Find_Free_Tile(map, t), t + offsets[k]) << "candidates " << k << " and " << k + 1;
            }
        }
    }
}

// With Floor everywhere the centre itself is free. With every tile occupied there is no free
// candidate, so the centre comes back unchanged.
TEST(FindFreeTile, FreeTileIsItselfAndBlockedNeighbourhoodGivesItself) {
    TMap_Tiles map = Map_Of(Floor());
    EXPECT_EQ(Find_Free_Tile(map, 5050), 5050);
    map = Map_Of(With_Flag(Floor(), TILE_OCCUPIED));
    EXPECT_EQ(Find_Free_Tile(map, 5050), 5050);
    // Free tiles just beyond the 25 candidates are never chosen.
    map[5050 - 600] = Floor();
    map[5050 + 3] = Floor();
    map[5050 + 103] = Floor();
    EXPECT_EQ(Find_Free_Tile(map, 5050), 5050);
}

// Near the border some candidates fall outside the grid or wrap across a row
// edge (t - 1 at column 0 is the previous row's last tile); they are skipped.
TEST(FindFreeTile, BorderCandidatesNeverLeaveTheGridOrWrap) {
    const TTile blocked = Tile_Of([](TTile& t) { t.Barrier = 1; });
    const std::vector<int> border = {
        Tile_Index(0, 0),    Tile_Index(99, 0),   Tile_Index(0, 199),  Tile_Index(99, 199), // corners
        Tile_Index(50, 0),   Tile_Index(50, 1),   Tile_Index(50, 199), Tile_Index(50, 198), // top, bottom
        Tile_Index(0, 100),  Tile_Index(0, 101),  Tile_Index(1, 101),                       // left
        Tile_Index(99, 100), Tile_Index(99, 101), Tile_Index(98, 100),                      // right
    };
    for (int t : border) {
        TMap_Tiles map = Map_Of(blocked);
        // Only one tile free at a time: the answer is that tile when it is a real
        // candidate near t, else t itself.
        const int* offsets = Tile_Row(t) % 2 ? Odd_Offsets : Even_Offsets;
        // Each tile of the grid is made the only free one in turn. The expected answer is that
        // tile only when it is one of the 25 offsets and within 2 columns and 4 rows of the
        // centre, which rules out offsets that wrap across a row edge.
        for (int f = 0; f < MAP_TILE_COUNT; ++f) {
            map[static_cast<size_t>(f)] = Floor();
            bool candidate = false;
            for (int k = 0; k < 25; ++k) candidate |= f == t + offsets[k];
            const bool near =
                std::abs(Tile_Column(f) - Tile_Column(t)) <= 2 && std::abs(Tile_Row(f) - Tile_Row(t)) <= 4;
            const int want = candidate && near ? f : t;
            ASSERT_EQ(Find_Free_Tile(map, t), want) << "t " << t << " free " << f;
            map[static_cast<size_t>(f)] = blocked;
        }
    }
    // The named cases: t - 1 from column 0 of an odd row is the last tile of the
    // row before; t + 1 from column 99 is the first tile of the next row.
    TMap_Tiles map = Map_Of(blocked);
    // Tile 100 is column 0 of row 1, so its offset -1 lands on tile 99 at the end of row 0 and
    // must be skipped.
    map[99] = Floor();
    EXPECT_EQ(Find_Free_Tile(map, 100), 100);
    map[99] = blocked;
    // Tile 199 is column 99 of row 1, so its +1 would be tile 200 at the start of row 2.
    map[200] = Floor();
    EXPECT_EQ(Find_Free_Tile(map, 199), 199);
}

TEST(FindFreeTile, OutsideTheGridGivesTheTileBack) {
    TMap_Tiles map = Map_Of(Floor());
    // Indices outside the grid, and any index on an empty map, come back as given.
    EXPECT_EQ(Find_Free_Tile(map, -5), -5);
    EXPECT_EQ(Find_Free_Tile(map, MAP_TILE_COUNT), MAP_TILE_COUNT);
    TMap_Tiles empty;
    EXPECT_EQ(Find_Free_Tile(empty, 5050), 5050);
}

// Each case sets fields on a floor tile and gives the Light bits Apply_Light_Bits should derive,
// and whether it should also set TILE_OPEN_FLAME.
TEST(Tiles, LightBitsOnLoad) {
    struct TCase {
        std::function<void(TTile&)> Set;
        int Light;
        bool Flame;
    };
    // Tile code 25, object decals 2 and 4, objects 349 and 350 and base decal 101 give bit 1, and
    // base decal 101 also marks open flame. Codes 19 and 28 give bit 2, 26 gives bit 3, 27 bit 4
    // and 29 bit 5, and several sources combine by OR.
    const std::vector<TCase> cases = {
        {[](TTile& t) { t.Tile_Code = 25; }, 1 << 1, false},
        {[](TTile& t) { t.Obj_Decal = 2; }, 1 << 1, false},
        {[](TTile& t) { t.Obj_Decal = 4; }, 1 << 1, false},
        {[](TTile& t) { t.Obj_Decal = 3; }, 0, false},
        {[](TTile& t) { t.Obj = 349; }, 1 << 1, false},
        {[](TTile& t) { t.Obj = 350; }, 1 << 1, false},
        {[](TTile& t) { t.Base_Decal = 101; }, 1 << 1, true},
        {[](TTile& t) { t.Tile_Code = 19; }, 1 << 2, false},
        {[](TTile& t) { t.Tile_Code = 28; }, 1 << 2, false},
        {[](TTile& t) { t.Tile_Code = 26; }, 1 << 3, false},
        {[](TTile& t) { t.Tile_Code = 27; }, 1 << 4, false},
        {[](TTile& t) { t.Tile_Code = 29; }, 1 << 5, false},
        {[](TTile& t) { t.Tile_Code = 30; }, 0, false},
        {[](TTile& t) {
             t.Tile_Code = 26;
             t.Obj = 349;
             t.Base_Decal = 101;
         },
         (1 << 1) | (1 << 3), true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TTile t = Floor();
        cases[i].Set(t);
        Apply_Light_Bits(t);
        EXPECT_EQ(t.Light, cases[i].Light) << i;
        EXPECT_EQ(t.Has_Flag(TILE_OPEN_FLAME), cases[i].Flame) << i;
        // Apart from open flame, Apply_Light_Bits sets no flag bits.
        EXPECT_EQ(t.Flag & ~(1 << TILE_OPEN_FLAME), 0) << i;
    }
}

TEST(Tiles, AmbientSoundSlots) {
    // Codes 30 to 48 map to slots 1 to 19 as code minus 29, so 44 goes to slot 15. Every other
    // code gives slot 0, whose name is empty.
    EXPECT_EQ(Ambient_Sound_Slot(29), 0);
    EXPECT_EQ(Ambient_Sound_Slot(30), 1);
    EXPECT_EQ(Ambient_Sound_Slot(48), 19);
    EXPECT_EQ(Ambient_Sound_Slot(49), 0);
    EXPECT_EQ(Ambient_Sound_Slot(50), 0);
    EXPECT_EQ(Ambient_Sound_Name[Ambient_Sound_Slot(30)], "tavern");
    EXPECT_EQ(Ambient_Sound_Name[Ambient_Sound_Slot(39)], "town");
    EXPECT_EQ(Ambient_Sound_Name[Ambient_Sound_Slot(40)], "waterfall");
    EXPECT_EQ(Ambient_Sound_Name[Ambient_Sound_Slot(44)], "techie1");
    EXPECT_EQ(Ambient_Sound_Name[Ambient_Sound_Slot(48)], "omentor");
    EXPECT_EQ(Ambient_Sound_Name[0], "");
    for (int code = 30; code <= 48; ++code) EXPECT_FALSE(Ambient_Sound_Name[Ambient_Sound_Slot(code)].empty());
}

// Codes 1 and 18 count both as burnable and as holding an object, while 0 and 19 count as neither.
TEST(Tiles, TileCodeKinds) {
    for (int code : {1, 2, 5, 11, 15, 18}) EXPECT_TRUE(Tile_Code_Burnable(code)) << code;
    for (int code : {0, 3, 4, 13, 14, 19, 24}) EXPECT_FALSE(Tile_Code_Burnable(code)) << code;
    EXPECT_TRUE(Tile_Code_Has_Object(1));
    EXPECT_TRUE(Tile_Code_Has_Object(18));
    EXPECT_FALSE(Tile_Code_Has_Object(0));
    EXPECT_FALSE(Tile_Code_Has_Object(19));
}

} // namespace
