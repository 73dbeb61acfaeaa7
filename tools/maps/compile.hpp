#pragma once
// A Tiled map turned into the data pack's ".map" and ".ent" files.

#include "tmx.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace mapc {

constexpr int COLUMNS = 100, ROWS = 200, TILES = COLUMNS * ROWS;

struct TCompiled {
    std::vector<uint8_t> Map, Ent;
    std::vector<std::string> Warnings;
};

// Errors name the file, the layer or object, and the tile.
bool Compile_Map(const std::string& path, const TTmx& tmx, TCompiled& out, std::vector<std::string>& errors);

// The tile whose diamond holds a point of the staggered layout (odd rows
// shifted right); -1 outside the map.
int Pixel_To_Tile(double x, double y);

} // namespace mapc
