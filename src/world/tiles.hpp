#pragma once
// The map grid: 100 columns by 200 rows of staggered isometric tiles, the
// per-tile record and the small queries every part of the game shares.

#include <array>
#include <string_view>
#include <vector>

constexpr int MAP_COLUMNS = 100;
constexpr int MAP_ROWS = 200;
constexpr int MAP_TILE_COUNT = MAP_COLUMNS * MAP_ROWS;

// Tile flag bits (TTile::Flag); bit n has the value 2^n.
constexpr int TILE_RESERVED = 1;       // counts as occupied for the free-tile search
constexpr int TILE_SWITCH = 2;         // scripted switch state
constexpr int TILE_EFFECT = 4;         // a visual effect is on the tile
constexpr int TILE_TRAP_FOUND = 5;     // the object's trap has been discovered
constexpr int TILE_BURNING = 6;        // a TFire_Tile exists for it
constexpr int TILE_OCCUPIED = 7;       // a creature or the player stands here
constexpr int TILE_DESTINATION = 8;    // reserved destination of a step in progress
constexpr int TILE_PROJECTILE = 9;     // a projectile is flying over it
constexpr int TILE_OPEN_FLAME = 10;    // fire decal, campfire, lit fire source
constexpr int TILE_CLEAN_REMAINS = 11; // remains here never pass on a disease
constexpr int TILE_BLAST_RING = 14;    // an explosion ring is animated here

// Light kinds (TTile::Light bits), set on load.
constexpr int LIGHT_KIND_1 = 1;
constexpr int LIGHT_KIND_2 = 2;
constexpr int LIGHT_KIND_3 = 3;
constexpr int LIGHT_KIND_4 = 4;
constexpr int LIGHT_KIND_5 = 5;

// Directions, clockwise from north; 0 is none.
constexpr int DIR_NONE = 0;
constexpr int DIR_N = 1;
constexpr int DIR_NE = 2;
constexpr int DIR_E = 3;
constexpr int DIR_SE = 4;
constexpr int DIR_S = 5;
constexpr int DIR_SW = 6;
constexpr int DIR_W = 7;
constexpr int DIR_NW = 8;

// Bits of a flag word by number; a number outside 0..31 names no bit.
constexpr unsigned Bit_Mask(int bit) {
    return bit >= 0 && bit <= 31 ? 1u << bit : 0u;
}
constexpr bool Bit_Test(int word, int bit) {
    return (static_cast<unsigned>(word) & Bit_Mask(bit)) != 0;
}
constexpr int Bit_Set(int word, int bit) {
    return static_cast<int>(static_cast<unsigned>(word) | Bit_Mask(bit));
}
constexpr int Bit_Clear(int word, int bit) {
    return static_cast<int>(static_cast<unsigned>(word) & ~Bit_Mask(bit));
}
constexpr int Bit_Toggle(int word, int bit) {
    return static_cast<int>(static_cast<unsigned>(word) ^ Bit_Mask(bit));
}

class TMap_Tiles;

struct TTile {
    int Barrier = 0; // 0 none; 1, 2 solid; 5 only for movers that ignore terrain
    int Base = 0;    // floor frame; 0 void
    int Base_Decal = 0;
    int Obj = 0;
    int Obj_Decal = 0;
    int Tile_Code = 0;
    int BaseShader = 0;
    int Shader = 0;
    int Flag = 0;
    int Light = 0;
    int LUM = 0;
    int Cart = 0;
    float Blast_Ring = 0.0f;

    static TTile New() { return TTile{}; }
    // A new tile with the first nine fields of tiles[index]; lighting and Cart
    // stay 0. An index outside the grid gives a new tile.
    static TTile Clone(const TMap_Tiles& tiles, int index);

    bool Has_Flag(int bit) const { return Bit_Test(Flag, bit); }
    void Set_Flag(int bit) { Flag = Bit_Set(Flag, bit); }
    void Clear_Flag(int bit) { Flag = Bit_Clear(Flag, bit); }

    // 0 free, 1 passable but unpleasant, 2 avoid, 3 blocked. ignore_terrain is
    // nonzero for movers that cross water and impassable floors.
    int ClearToMove(int ignore_terrain) const;
    // Fire on the tile: a scorch mark, and plants and wooden objects burn to ash.
    void ScorchGround();
};

// Map_Tiles: the tile grid, MAP_TILE_COUNT tiles while a map is loaded. Held on
// the heap, so the game state can hold it without a megabyte on the stack.
// At() is the checked way in: an index read from a map, a script or a save
// gives null outside the grid, never another tile.
class TMap_Tiles {
  public:
    TMap_Tiles() = default;
    explicit TMap_Tiles(size_t count, const TTile& tile = TTile{}) : Tiles(count, tile) {}

    TTile* At(int t) { return t >= 0 && size_t(t) < Tiles.size() ? &Tiles[size_t(t)] : nullptr; }
    const TTile* At(int t) const { return t >= 0 && size_t(t) < Tiles.size() ? &Tiles[size_t(t)] : nullptr; }

    // Unchecked, for loops over the whole grid and indexes already checked.
    TTile& operator[](size_t t) { return Tiles[t]; }
    const TTile& operator[](size_t t) const { return Tiles[t]; }

    size_t size() const { return Tiles.size(); }
    bool empty() const { return Tiles.empty(); }
    void assign(size_t count, const TTile& tile) { Tiles.assign(count, tile); }
    void resize(size_t count) { Tiles.resize(count); }
    auto begin() { return Tiles.begin(); }
    auto end() { return Tiles.end(); }
    auto begin() const { return Tiles.begin(); }
    auto end() const { return Tiles.end(); }

  private:
    std::vector<TTile> Tiles;
};

constexpr int Tile_Column(int t) {
    return t % MAP_COLUMNS;
}
constexpr int Tile_Row(int t) {
    return t / MAP_COLUMNS;
}
constexpr int Tile_Index(int column, int row) {
    return row * MAP_COLUMNS + column;
}
constexpr bool Tile_In_Grid(int t) {
    return t >= 0 && t < MAP_TILE_COUNT;
}

// The reverse of direction 1..8; 0 for anything else.
constexpr int Reverse_Direction(int dir) {
    if (dir >= 1 && dir <= 4) return dir + 4;
    if (dir >= 5 && dir <= 8) return dir - 4;
    return 0;
}

// The neighbour of tile t in direction 1..8 (t itself for any other value).
// Not guarded at the map border: the result may lie outside the grid or wrap
// across a row edge.
int Neighbour(int t, int dir);

// Layout pixels of a tile: x = column * 64 (+32 on odd rows), y = row * 16.
int Tile_Pixel_X(int t);
int Tile_Pixel_Y(int t);

// Screen distance with the vertical distance doubled: east neighbour 64,
// diagonal neighbour about 45.25.
float Pixel_Distance(int a, int b);

// The nearest free tile around t (t itself first, then its neighbours, then
// the ring two steps out); t when none is free. Candidates outside the grid,
// or wrapped across a row edge, are skipped.
int Find_Free_Tile(const TMap_Tiles& tiles, int t);
// Whether a tile may receive something put down by Find_Free_Tile.
bool Tile_Is_Free(const TTile& tile);

// Sets the Light bits of a freshly loaded tile (and flag 10 for a flame decal).
void Apply_Light_Bits(TTile& tile);

// Tile_Code 1..18: the tile holds a map object.
constexpr bool Tile_Code_Has_Object(int code) {
    return code >= 1 && code <= 18;
}
// Tile_Code of an object a fire on the tile damages each turn.
constexpr bool Tile_Code_Burnable(int code) {
    return code == 1 || code == 2 || code == 5 || code == 11 || code == 15 || code == 18;
}

// Ambient sound sources: Tile_Code 30..48 drive slots 1..19.
constexpr int AMBIENT_SOUND_SLOTS = 20; // slot 0 unused
extern const std::array<std::string_view, AMBIENT_SOUND_SLOTS> Ambient_Sound_Name;
// The slot of an ambient sound code, 0 when the code is no sound source.
constexpr int Ambient_Sound_Slot(int tile_code) {
    return tile_code >= 30 && tile_code <= 48 ? tile_code - 29 : 0;
}
