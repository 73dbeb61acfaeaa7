// Picking: a screen pixel to the map tile whose diamond holds it, by the mouse
// map picture; and whether weather reaches a tile.

#include "platform/pixmap.hpp"
#include "render/render_state.hpp"
#include "render/renderer.hpp"

#include <algorithm>

namespace {

int Floor_Div(int a, int b) {
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The red of the mouse map at a pixel of the 64 x 32 cell; without the
// picture, the same diamond worked out by hand.
int Mouse_Map_Red(const TRender_State& G, int mx, int my) {
    if (G.Mouse_Map && G.Mouse_Map->Inside(mx, my)) return int((G.Mouse_Map->Get(mx, my) >> 16) & 0xFF);
    if (std::abs(2 * mx - 63) + 2 * std::abs(2 * my - 31) < 64) return 255;
    return mx < 32 ? (my < 16 ? 50 : 200) : (my < 16 ? 100 : 150);
}

} // namespace

int Screen_To_Tile(const TRender_State& G, int x, int y) {
    const TMap_Display& d = G.Map_Display;
    // Floor division throughout: the corner triangles left of x 32 belong to
    // column -1 of the cell grid, not 0.
    int cx = 64 * Floor_Div(x, 64), cy = 32 * Floor_Div(y, 32);
    const int mx = x - cx, my = y - cy;
    switch (Mouse_Map_Red(G, mx, my)) {
    case 50:
        cx -= 32, cy -= 16;
        break;
    case 100:
        cx += 32, cy -= 16;
        break;
    case 150:
        cx += 32, cy += 16;
        break;
    case 200:
        cx -= 32, cy += 16;
        break;
    default:
        break;
    }
    int col = Floor_Div(cx, 64) + d.View_Col + 3;
    const int row = Floor_Div(cy, 16) + d.View_Row;
    if ((d.View_Row & 1) != 0 && (row & 1) == 0) col += 1;
    const long long t = (long long)col + 100LL * row;
    return int(std::clamp<long long>(t, 0, MAP_TILE_COUNT - 1));
}

int Tile_Is_Exposed(const TRender_State& G, int t) {
    if (!Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS)) return 0;
    const int weather = G.Weather.EventType;
    if (weather == 0 || weather == 3) return 0;
    if (!Tile_In_Grid(t) || size_t(t) >= G.Map_Tiles.size()) return 0;
    const int base = G.Map_Tiles[size_t(t)].Base;
    return base >= 33 && base <= 80 ? 0 : 1;
}
