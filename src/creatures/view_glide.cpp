// The player's step is carried out by the view: the map glides under the
// player, who stays at his place on the screen, in whole pixels every frame
// and at the pace of a walking creature; when the glide has covered the tile
// the view moves on by exactly that tile, so nothing jumps at either row parity.

#include "creatures/creatures_state.hpp"
#include "creatures/movement.hpp"

#include <cstdlib>

namespace {

struct TGlide {
    int Step_X, Step_Y; // pixels a frame
    int Frames;
};

// By direction 1 (north) to 8 (north-west): 4 pixels across and 2 down a
// frame, as a creature walking at speed 2; a tile is 64 across and 32 down.
constexpr TGlide Glides[9] = {
    {0, 0, 0}, {0, -2, 16}, {4, -2, 8}, {4, 0, 16}, {4, 2, 8}, {0, 2, 16}, {-4, 2, 8}, {-4, 0, 16}, {-4, -2, 8},
};

} // namespace

void Glide_View(TCreatures_State& G) {
    TEntity& p = *G.Player;
    TMap_Display& d = G.Map_Display;
    const int dir = p.Travel_Dir;
    if (dir < 1 || dir > 8) {
        d.Scroll_X = d.Scroll_Y = 0;
        p.Ent_Slide_X = p.Ent_Slide_Y = 0.0f;
        if (p.Action == ACTION_WALK) Player_Arrival(G, Tile_Index(p.ToX, p.ToY));
        return;
    }
    const TGlide& g = Glides[dir];
    p.Ent_Slide_X += float(g.Step_X);
    p.Ent_Slide_Y += float(g.Step_Y);
    const int done_x = g.Step_X * g.Frames, done_y = g.Step_Y * g.Frames;
    const bool arrived =
        std::abs(int(p.Ent_Slide_X)) >= std::abs(done_x) && std::abs(int(p.Ent_Slide_Y)) >= std::abs(done_y);
    if (!arrived) {
        d.Scroll_X = -int(p.Ent_Slide_X);
        d.Scroll_Y = -int(p.Ent_Slide_Y);
        return;
    }
    // The view moves on by the tile just crossed; the cloud shadow stays where it lies on the ground.
    const int to = Tile_Index(p.ToX, p.ToY);
    const int moved_x = Tile_Pixel_X(to) - Tile_Pixel_X(p.Tile), moved_y = Tile_Pixel_Y(to) - Tile_Pixel_Y(p.Tile);
    G.Map.Cloud_X -= float(moved_x);
    G.Map.Cloud_Y -= float(moved_y);
    // The player arrives on the tile his step reserved, and the view is his
    // again (also after a developer key scrolled it away from him).
    d.View_Col = p.ToX - 8;
    d.View_Row = p.ToY - 18;
    d.Scroll_X = d.Scroll_Y = 0;
    p.Ent_Slide_X = p.Ent_Slide_Y = 0.0f;
    p.Travel_Dir = 0;
    Player_Arrival(G, to);
}
