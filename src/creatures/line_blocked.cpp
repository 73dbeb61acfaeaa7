// Whether walls stand between two tiles: a straight line in layout pixels
// from centre to centre, 4 pixels a step, each point turned into the tile
// whose diamond holds it.

#include "creatures/entity.hpp"

#include <climits>
#include <cstdlib>

namespace {

int Floor_Div(int a, int b) {
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The tile whose diamond (64 x 32, centred at x + 32, y + 16 of the tile's
// layout position) holds the point; -1 outside the grid. The diamonds tile the
// plane, so the nearest centre in the diamond metric is the one.
int Point_To_Tile(int px, int py) {
    const int row0 = Floor_Div(py - 16, 16);
    int best_metric = INT_MAX, best_col = 0, best_row = 0;
    for (int row = row0 - 1; row <= row0 + 2; ++row) {
        const int shift = (row & 1) ? 32 : 0;
        const int col0 = Floor_Div(px - 32 - shift, 64);
        for (int col = col0; col <= col0 + 1; ++col) {
            // |dx| / 32 + |dy| / 16, scaled by 32.
            int metric = std::abs(px - (col * 64 + shift + 32)) + 2 * std::abs(py - (row * 16 + 16));
            if (metric < best_metric) best_metric = metric, best_col = col, best_row = row;
        }
    }
    if (best_col < 0 || best_col >= MAP_COLUMNS || best_row < 0 || best_row >= MAP_ROWS) return -1;
    return Tile_Index(best_col, best_row);
}

} // namespace

int TEntity::Line_Blocked(const TMap_Tiles& tiles, int from, int to, int mode) {
    int x = Tile_Pixel_X(from) + 32, y = Tile_Pixel_Y(from) + 16;
    const int x1 = Tile_Pixel_X(to) + 32, y1 = Tile_Pixel_Y(to) + 16;
    const int dx = std::abs(x1 - x), dy = std::abs(y1 - y);
    const int sx = x1 >= x ? 1 : -1, sy = y1 >= y ? 1 : -1;
    const bool x_major = dx >= dy;
    const int longer = x_major ? dx : dy, shorter = x_major ? dy : dx;
    int error = 0;
    for (int travelled = 4; travelled <= longer; travelled += 4) {
        error += shorter;
        if (x_major) {
            x += 4 * sx;
            if (2 * error > longer) y += 4 * sy, error -= longer;
        } else {
            y += 4 * sy;
            if (2 * error > longer) x += 4 * sx, error -= longer;
        }
        int t = Point_To_Tile(x, y);
        if (t > 19999 || t < 1) return 0;
        if (t == to) return 0;
        if (size_t(t) >= tiles.size()) return 0;
        int barrier = tiles[size_t(t)].Barrier;
        if (mode == 0 ? (barrier == 1 || barrier == 2) : barrier != 0) return 1;
    }
    // The walk passed the end point.
    return 0;
}
