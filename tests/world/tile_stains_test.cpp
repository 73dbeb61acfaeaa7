// Blood stains darken with each wound; remains cover bare floor and shards.

#include "world/tile_stains.hpp"

#include <gtest/gtest.h>

namespace {

// The decal expected on one tile after Blood_Stain, and, starting again from Decal, after
// Leave_Remains.
struct TStain_Case {
    int Base, Barrier, Decal;
    int After_Blood, After_Remains;
};

TEST(TileStains, DecalsChangeOnlyOnOpenFloor) {
    // Blood turns decal 0 into 116 and raises 116 to 118 by one, stopping at 119. Remains put 120
    // on decals 0, 61 and 63. Nothing changes on base 0 or on any barrier.
    const TStain_Case cases[] = {
        {1, 0, 0, 116, 120},   {1, 0, 116, 117, 116}, {1, 0, 117, 118, 117}, {1, 0, 118, 119, 118},
        {1, 0, 119, 119, 119}, {1, 0, 24, 24, 24},    {1, 0, 61, 61, 120},   {1, 0, 63, 63, 120},
        {1, 0, 64, 64, 64},    {0, 0, 0, 0, 0},       {1, 1, 0, 0, 0},       {1, 5, 0, 0, 0},
    };
    const int t = Tile_Index(10, 20);
    for (const TStain_Case& c : cases) {
        TMap_Tiles map(MAP_TILE_COUNT);
        map[t].Base = c.Base;
        map[t].Barrier = c.Barrier;
        map[t].Base_Decal = c.Decal;
        Blood_Stain(map, t);
        EXPECT_EQ(map[t].Base_Decal, c.After_Blood) << "blood on decal " << c.Decal << " base " << c.Base;
        // Restores the starting decal so Leave_Remains is judged on its own.
        map[t].Base_Decal = c.Decal;
        Leave_Remains(map, t);
        EXPECT_EQ(map[t].Base_Decal, c.After_Remains) << "remains on decal " << c.Decal << " base " << c.Base;
    }
}

// Indices outside the grid, and any index on an empty map, must be ignored without touching the
// tiles.
TEST(TileStains, TilesOutsideTheGridAreIgnored) {
    TMap_Tiles map(MAP_TILE_COUNT);
    for (int t : {-1, MAP_TILE_COUNT, MAP_TILE_COUNT + 500}) {
        Blood_Stain(map, t);
        Leave_Remains(map, t);
    }
    TMap_Tiles empty;
    Blood_Stain(empty, 5);
    Leave_Remains(empty, 5);
    SUCCEED();
}

} // namespace
