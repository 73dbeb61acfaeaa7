// The view glides the player's step: the map moves under him in equal whole
// pixels every frame, ends exactly one tile on, and moves on without a jump
// whether the view's row is odd or even.

#include "creatures/movement.hpp"
#include "map_view_fixture.hpp"

#include <cstdlib>

namespace {

TEST(View_Glide, Smooth_At_Both_Row_Parities) {
    for (int row : {100, 101})
        for (int dir = 1; dir <= 8; ++dir) {
            TMap_View_Game g;
            g.Place_Player(50, row);
            TEntity& P = *g.G.Player;
            const int from = P.Tile, to = Neighbour(from, dir);
            P.Action = ACTION_WALK;
            P.Travel_Dir = P.Facing = dir;
            P.ToX = Tile_Column(to), P.ToY = Tile_Row(to);
            g.G.Map_Tiles[size_t(to)].Set_Flag(TILE_DESTINATION);

            // A tile that stays put on the map, watched on the screen.
            const int mark = Tile_Index(45, 95);
            int x = g.Screen_X(mark), y = g.Screen_Y(mark);
            const int x0 = x, y0 = y;
            int step_x = 0, step_y = 0, frames = 0;
            while (P.Action == ACTION_WALK && frames < 40) {
                Glide_View(g.G);
                ++frames;
                const int nx = g.Screen_X(mark), ny = g.Screen_Y(mark);
                if (frames == 1) step_x = nx - x, step_y = ny - y;
                ASSERT_EQ(nx - x, step_x) << "row " << row << " dir " << dir << " frame " << frames;
                ASSERT_EQ(ny - y, step_y) << "row " << row << " dir " << dir << " frame " << frames;
                x = nx, y = ny;
            }
            // One tile on: the map moved by exactly the step, the other way.
            EXPECT_EQ(x - x0, -(Tile_Pixel_X(to) - Tile_Pixel_X(from))) << "row " << row << " dir " << dir;
            EXPECT_EQ(y - y0, -(Tile_Pixel_Y(to) - Tile_Pixel_Y(from))) << "row " << row << " dir " << dir;
            // A walking creature's pace: 4 pixels across and 2 down a frame.
            EXPECT_LE(std::abs(step_x), 4);
            EXPECT_LE(std::abs(step_y), 2);
            EXPECT_EQ(frames, (dir % 2) == 1 ? 16 : 8);
            // Arrived: the player stands on the tile, the view is his again.
            EXPECT_EQ(P.Tile, to);
            EXPECT_EQ(P.Action, ACTION_IDLE);
            EXPECT_EQ(g.G.Map_Display.View_Col, P.X - 8);
            EXPECT_EQ(g.G.Map_Display.View_Row, P.Y - 18);
            EXPECT_EQ(g.G.Map_Display.Scroll_X, 0);
            EXPECT_EQ(g.G.Map_Display.Scroll_Y, 0);
            EXPECT_TRUE(g.G.Map_Tiles[size_t(to)].Has_Flag(TILE_OCCUPIED));
            EXPECT_FALSE(g.G.Map_Tiles[size_t(from)].Has_Flag(TILE_OCCUPIED));
        }
}

// The player is drawn at his place while the view glides.
TEST(View_Glide, The_Player_Stays_At_His_Place) {
    TMap_View_Game g;
    TEntity& P = *g.G.Player;
    const int to = Neighbour(P.Tile, DIR_E);
    P.Action = ACTION_WALK;
    P.Travel_Dir = DIR_E;
    P.ToX = Tile_Column(to), P.ToY = Tile_Row(to);
    for (int frame = 0; frame < 5; ++frame) {
        Glide_View(g.G);
        for (const auto& d : g.Draw())
            if (d.Image_Id == g.G.View.Player_Look.Body->Id()) {
                EXPECT_EQ(d.X, 321.0f);
                EXPECT_EQ(d.Y, 287.0f);
            }
    }
    EXPECT_EQ(g.G.Map_Display.Scroll_X, -20);
}

} // namespace

namespace {

// The developer keys scroll the view away from the player; his next step
// takes him to the tile it reserved, and the view comes back to him.
TEST(View_Glide, A_Scrolled_View_Comes_Back_To_The_Player) {
    TMap_View_Game g;
    TEntity& P = *g.G.Player;
    g.G.Map_Display.View_Col -= 1;
    g.G.Map_Display.View_Row += 2;
    const int to = Neighbour(P.Tile, DIR_E);
    P.Action = ACTION_WALK;
    P.Travel_Dir = DIR_E;
    P.ToX = Tile_Column(to), P.ToY = Tile_Row(to);
    g.G.Map_Tiles[size_t(to)].Set_Flag(TILE_DESTINATION);
    for (int frame = 0; frame < 16; ++frame) Glide_View(g.G);
    EXPECT_EQ(P.Tile, to);
    EXPECT_EQ(g.G.Map_Display.View_Col, 51 - 8);
    EXPECT_EQ(g.G.Map_Display.View_Row, 100 - 18);
    EXPECT_FALSE(g.G.Map_Tiles[size_t(to)].Has_Flag(TILE_DESTINATION));
}

} // namespace
