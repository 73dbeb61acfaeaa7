// Picking a tile from a screen pixel: the four corner triangles of a mouse-map
// cell, both parities of the view's row, the left edge, and agreement with
// where the renderer draws every tile.

#include "map_view_fixture.hpp"

#include <cstdlib>

namespace {

struct TPick_Case {
    const char* Name;
    int View_Row; // parity of the view
    int X, Y;     // screen pixel
    int Col, Row; // expected map tile, relative to the view's top-left tile
};

// Cell (5, 9) of the mouse-map grid spans x 320..383, y 288..319; its centre
// diamond is the view tile (8, 18), where the player stands.
const TPick_Case Cases[] = {
    {"centre, even view row", 80, 352, 304, 8, 18},
    {"centre, odd view row", 81, 352, 304, 8, 18},
    {"up-left corner, even view row", 80, 322, 290, 7, 17},
    {"up-right corner, even view row", 80, 381, 290, 8, 17},
    {"down-right corner, even view row", 80, 381, 317, 8, 19},
    {"down-left corner, even view row", 80, 322, 317, 7, 19},
    // With an odd view row the rows in between sit half a tile to the left:
    // their tiles lie one column further right.
    {"up-left corner, odd view row", 81, 322, 290, 8, 17},
    {"up-right corner, odd view row", 81, 381, 290, 9, 17},
    {"down-right corner, odd view row", 81, 381, 317, 9, 19},
    {"down-left corner, odd view row", 81, 322, 317, 8, 19},
    // The corner triangles at the screen's left edge belong to the column left
    // of the first one (floor division, not truncation toward zero).
    {"left edge, up-left corner", 80, 2, 290, 2, 17},
    {"left edge, down-left corner", 80, 2, 317, 2, 19},
    {"left edge, centre", 80, 32, 304, 3, 18},
};

TEST(Screen_To_Tile, Corners_And_Parities) {
    for (const TPick_Case& c : Cases) {
        TMap_View_Game g;
        g.G.Map_Display.View_Col = 40;
        g.G.Map_Display.View_Row = c.View_Row;
        EXPECT_EQ(Screen_To_Tile(g.G, c.X, c.Y), Tile_Index(40 + c.Col, c.View_Row + c.Row)) << c.Name;
    }
}

// Every pixel of the map view picks the tile whose drawn diamond holds it.
TEST(Screen_To_Tile, Agrees_With_Drawing) {
    for (int view_row : {80, 81}) {
        TMap_View_Game g;
        g.G.Map_Display.View_Col = 40;
        g.G.Map_Display.View_Row = view_row;
        for (int y = 0; y < 560; y += 3)
            for (int x = 0; x < 704; x += 5) {
                const int t = Screen_To_Tile(g.G, x, y);
                const int dx = 2 * (x - g.Screen_X(t)) - 63, dy = 2 * (y - g.Screen_Y(t)) - 31;
                ASSERT_LE(std::abs(dx) + 2 * std::abs(dy), 64)
                    << "view row " << view_row << " pixel " << x << "," << y << " picked " << t;
            }
    }
}

TEST(Screen_To_Tile, Stays_Inside_The_Grid) {
    TMap_View_Game g;
    g.G.Map_Display.View_Col = -8;
    g.G.Map_Display.View_Row = -18;
    EXPECT_EQ(Screen_To_Tile(g.G, 0, 0), 0);
    g.G.Map_Display.View_Col = 95;
    g.G.Map_Display.View_Row = 190;
    EXPECT_EQ(Screen_To_Tile(g.G, 703, 559), MAP_TILE_COUNT - 1);
}

// Without the mouse-map picture the same diamonds are worked out by hand.
TEST(Screen_To_Tile, Without_The_Mouse_Map) {
    TMap_View_Game g;
    g.G.Map_Display.View_Col = 40;
    g.G.Map_Display.View_Row = 81;
    std::vector<int> with;
    for (int x = 300; x < 400; x += 7) with.push_back(Screen_To_Tile(g.G, x, 291));
    g.G.Mouse_Map.reset();
    for (int i = 0, x = 300; x < 400; x += 7, ++i) EXPECT_EQ(Screen_To_Tile(g.G, x, 291), with[size_t(i)]) << x;
}

TEST(Tile_Is_Exposed, Needs_An_Outdoor_Map) {
    TMap_View_Game g;
    // No weather under way: nothing is exposed, indoors or out.
    g.G.Map.Map_Flags = Bit_Set(0, MAP_OUTDOORS);
    EXPECT_EQ(Tile_Is_Exposed(g.G, 5000), 0);
    g.G.Map.Map_Flags = 0;
    EXPECT_EQ(Tile_Is_Exposed(g.G, 5000), 0);
    EXPECT_EQ(Tile_Is_Exposed(g.G, -1), 0);
}

} // namespace
