/*
 * Puts blood and remains decals on open floor. Both go through Stainable, which rejects tiles
 * outside the grid, void floor and any barrier.
 */
#include "world/tile_stains.hpp"

namespace {

// The floor must be there and open: not void, no barrier.
TTile* Stainable(TMap_Tiles& tiles, int t) {
    TTile* tile = tiles.At(t);
    if (!tile || tile->Base == 0 || tile->Barrier > 0) return nullptr;
    return tile;
}

} // namespace

void Blood_Stain(TMap_Tiles& tiles, int t) {
    TTile* tile = Stainable(tiles, t);
    if (!tile) return;
    // A full stain (119) is not incremented, and other decals are never overwritten.
    if (tile->Base_Decal == 0)
        tile->Base_Decal = DECAL_BLOOD_FIRST;
    else if (tile->Base_Decal >= DECAL_BLOOD_FIRST && tile->Base_Decal < DECAL_BLOOD_LAST)
        ++tile->Base_Decal;
}

void Leave_Remains(TMap_Tiles& tiles, int t) {
    TTile* tile = Stainable(tiles, t);
    if (!tile) return;
    // A tile that already has a blood stain (116 to 119) keeps it and gets no remains.
    if (tile->Base_Decal == 0 || (tile->Base_Decal >= 61 && tile->Base_Decal <= 63)) tile->Base_Decal = DECAL_REMAINS;
}
