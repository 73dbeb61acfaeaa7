/*
 * Implements the shared grid helpers: staggered neighbour arithmetic, layout pixels and distance,
 * the passability and free-tile tests, fire on a tile and the light bits set on load. A row is 100
 * tiles wide and odd rows are drawn 32 pixels to the right. So north and south are ±200, two rows
 * away in the same column. The diagonals are ±100 with a one-tile shift that depends on the row's
 * parity.
 */
#include "world/tiles.hpp"

#include <cmath>
#include <cstdlib>

namespace {

// Find_Free_Tile's 25 candidates: the tile, its neighbours in direction order,
// then the ring two steps out from north clockwise; by the parity of t's row.
constexpr std::array<int, 25> Free_Offsets_Even = {0, -200, -100, 1,   100, 200, 99,  -1, -101, -400, -300, -199, -99,
                                                   2, 101,  201,  300, 400, 299, 199, 98, -2,   -102, -201, -301};
// The odd-row table differs from the even one only in its diagonal offsets, each moved by one as
// in Neighbour.
constexpr std::array<int, 25> Free_Offsets_Odd = {0, -200, -99, 1,   101, 200, 100, -1, -100, -400, -299, -199, -98,
                                                  2, 102,  201, 301, 400, 300, 199, 99, -2,   -101, -201, -300};

bool In_Tiles(const TMap_Tiles& tiles, int t) {
    // Also bounded by tiles.size(), so a grid that is empty or short is never indexed past its
    // end.
    return Tile_In_Grid(t) && static_cast<size_t>(t) < tiles.size();
}

} // namespace

// Indexed by Ambient_Sound_Slot; slot 0 is the empty name of "no sound".
const std::array<std::string_view, AMBIENT_SOUND_SLOTS> Ambient_Sound_Name = {
    "",       "tavern",     "temple", "gap_rumble", "echo_trickle", "stream",  "river",
    "magick", "blacksmith", "swamp",  "town",       "waterfall",    "grotto",  "rift_wind",
    "waves",  "techie1",    "lava",   "campfire",   "begging",      "omentor",
};

TTile TTile::Clone(const TMap_Tiles& tiles, int index) {
    TTile copy;
    // An index outside the grid or the vector gives a blank tile.
    if (!In_Tiles(tiles, index)) return copy;
    const TTile& from = tiles[static_cast<size_t>(index)];
    copy.Barrier = from.Barrier;
    copy.Base = from.Base;
    copy.Base_Decal = from.Base_Decal;
    copy.Obj = from.Obj;
    copy.Obj_Decal = from.Obj_Decal;
    copy.Tile_Code = from.Tile_Code;
    copy.BaseShader = from.BaseShader;
    copy.Shader = from.Shader;
    copy.Flag = from.Flag;
    return copy;
}

// The order of the tests sets the result. Any blocking case returns 3 before flames are tested, so
// a burning tile that is also occupied gives 3, not 2.
int TTile::ClearToMove(int ignore_terrain) const {
    const bool walker = ignore_terrain == 0;
    if (Base == 0) return 3;
    // Floors 111 to 113 and 97 block walkers only; movers with ignore_terrain set may cross them.
    if (Base >= 111 && Base <= 113 && walker) return 3;
    if (Base == 97 && walker) return 3;
    if (Barrier == 1 || Barrier == 2) return 3;
    if (Barrier == 5 && walker) return 3;
    if (Has_Flag(TILE_OCCUPIED) || Has_Flag(TILE_DESTINATION)) return 3;
    if (Has_Flag(TILE_OPEN_FLAME) || Has_Flag(TILE_BURNING)) return 2;
    if (Tile_Code == 19) return 2;
    if (Tile_Code == 5) return 1;
    return 0;
}

void TTile::ScorchGround() {
    // A scorch mark appears only on a tile without a decal and with Base at most 109.
    if (Base_Decal == 0 && Base <= 109) Base_Decal = 24;
    // Clears the barrier and the object and lays the given ash decal over any scorch mark.
    auto burn = [this](int ash) {
        Barrier = 0;
        Obj = 0;
        Base_Decal = ash;
    };
    if (Obj == 81) burn(181);
    // These objects vanish without ash, and the barrier stays. Once Obj is 0, none of the tests
    // below can match.
    if (Obj == 82 || Obj == 97 || Obj == 98 || Obj == 113 || Obj == 114 || Obj == 115 || Obj == 129) Obj = 0;
    if (Obj == 47) burn(182);
    if (Obj == 48) burn(181);
    if (Obj >= 61 && Obj <= 64) burn(182);
    if (Obj >= 28 && Obj <= 31) burn(181);
    if (Obj >= 44 && Obj <= 46) burn(181);
}

int Neighbour(int t, int dir) {
    // Example: t = 150 is row 1 (odd), column 50, so NE = 150 + 1 - 100 = 51, row 0 column 51.
    const int odd = Tile_Row(t) % 2 != 0 ? 1 : 0;
    switch (dir) {
    case DIR_N:
        return t - 200;
    case DIR_NE:
        return t + odd - 100;
    case DIR_E:
        return t + 1;
    case DIR_SE:
        return t + odd + 100;
    case DIR_S:
        return t + 200;
    case DIR_SW:
        return t + odd + 99;
    case DIR_W:
        return t - 1;
    case DIR_NW:
        return t + odd - 101;
    default:
        return t;
    }
}

int Tile_Pixel_X(int t) {
    // Example: t = 150 gives x = 50 * 64 + 32 = 3232 and y = 16.
    return Tile_Column(t) * 64 + (Tile_Row(t) % 2 != 0 ? 32 : 0);
}
int Tile_Pixel_Y(int t) {
    return Tile_Row(t) * 16;
}

float Pixel_Distance(int a, int b) {
    const float dx = static_cast<float>(std::abs(Tile_Pixel_X(b) - Tile_Pixel_X(a)));
    const float dy = static_cast<float>(std::abs(Tile_Pixel_Y(b) - Tile_Pixel_Y(a)));
    // Doubling dy makes the north neighbour (two rows up, dy 32) come out at 64, the same as the
    // east one.
    return std::sqrt(dx * dx + (2.0f * dy) * (2.0f * dy));
}

bool Tile_Is_Free(const TTile& tile) {
    // The tile must be bare floor: no object, no barrier, no tile code.
    if (tile.Base == 0 || tile.Obj != 0 || tile.Barrier != 0 || tile.Tile_Code != 0) return false;
    switch (tile.Base) {
    case 97:
    case 109:
    case 111:
    case 112:
    case 113:
    case 119:
    case 120:
        return false;
    default:
        break;
    }
    for (int bit : {TILE_RESERVED, TILE_SWITCH, TILE_TRAP_FOUND, TILE_OCCUPIED, TILE_DESTINATION, TILE_OPEN_FLAME})
        if (tile.Has_Flag(bit)) return false;
    return true;
}

int Find_Free_Tile(const TMap_Tiles& tiles, int t) {
    // t itself is returned when it lies outside the grid, so callers must check the result too.
    if (!In_Tiles(tiles, t)) return t;
    const auto& offsets = Tile_Row(t) % 2 != 0 ? Free_Offsets_Odd : Free_Offsets_Even;
    for (int offset : offsets) {
        const int c = t + offset;
        // Beyond the top or bottom row, or wrapped across the left or right edge.
        if (!In_Tiles(tiles, c) || std::abs(Tile_Column(c) - Tile_Column(t)) > 2) continue;
        if (Tile_Is_Free(tiles[static_cast<size_t>(c)])) return c;
    }
    return t;
}

void Apply_Light_Bits(TTile& tile) {
    // Fire sources and the flame decal 101 get light kind 1; the tile codes below set kinds 2 to
    // 5, and a tile can hold several bits.
    if (tile.Tile_Code == 25 || tile.Obj_Decal == 2 || tile.Obj_Decal == 4 || tile.Obj == 349 || tile.Obj == 350 ||
        tile.Base_Decal == 101)
        tile.Light = Bit_Set(tile.Light, LIGHT_KIND_1);
    // The flame decal also makes the tile count as open flame for ClearToMove and Tile_Is_Free.
    if (tile.Base_Decal == 101) tile.Set_Flag(TILE_OPEN_FLAME);
    if (tile.Tile_Code == 19 || tile.Tile_Code == 28) tile.Light = Bit_Set(tile.Light, LIGHT_KIND_2);
    if (tile.Tile_Code == 26) tile.Light = Bit_Set(tile.Light, LIGHT_KIND_3);
    if (tile.Tile_Code == 27) tile.Light = Bit_Set(tile.Light, LIGHT_KIND_4);
    if (tile.Tile_Code == 29) tile.Light = Bit_Set(tile.Light, LIGHT_KIND_5);
}
