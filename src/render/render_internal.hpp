#pragma once
// The renderer's passes and what they share within one frame: the view's
// geometry, the widened bounds, the pointer, the light sources in view and the
// creatures by the cell they are drawn at.

#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "render/render_state.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render {

// Map view on screen, and where the player stands on it.
constexpr int View_Width = 704, View_Height = 560;
constexpr int Player_Screen_X = 321, Player_Screen_Y = 287;
constexpr int Player_View_Col = 8, Player_View_Row = 18;
constexpr int Max_Lights = 29;

struct TLight {
    float X = 0, Y = 0; // drawing position of the light's tile
    float R = 0, G = 0, B = 0;
};

} // namespace render

// The renderer's buffers, kept from frame to frame so that drawing allocates nothing.
struct TRender_Cache {
    std::vector<render::TLight> Lights;
    // The creature drawn at each cell of the shading area (row-major), or null.
    std::vector<TEntity*> Cell_Creature;
    // The automap picture as an image, and what it was made from.
    std::shared_ptr<platform::Image> Automap_Image;
    uint64_t Automap_Sum = 0;
    std::string Automap_Map;
    int Frames = 0;
    // The map last drawn: a new one starts the texture atlas afresh.
    const void* Scene = nullptr;
    std::string Scene_Map;
};

namespace render {

struct TFrame {
    TRender_State& G;
    platform::Canvas& C;
    TRender_Cache& Cache;
    int View_Col = 0, View_Row = 0;
    int Scroll_X = 0, Scroll_Y = 0, X_Offset = 0;
    // Widened bounds, in view columns and rows; the shading area around them.
    int Top = 0, Bottom = 0, Left = 0, Right = 0;
    int Shade_Top = 0, Shade_Bottom = 0, Shade_Left = 0, Shade_Right = 0;
    bool Gliding = false;
    int Ticks_60 = 0, Ticks_10 = 0;
    // The pointer, when it is over the map view.
    bool Pointer_In_View = false;
    int Pointer_X = 0, Pointer_Y = 0, Pointer_Tile = -1;
    // A creature already answered to the pointer this frame.
    bool Creature_Found = false;
    // The view cell at which the loop draws the player.
    int Player_Cell_C = Player_View_Col, Player_Cell_R = Player_View_Row;

    TFrame(TRender_State& g, TRender_Cache& cache) : G(g), C(g.Canvas), Cache(cache) {}

    int Map_Col(int c) const { return View_Col + c; }
    int Map_Row(int r) const { return View_Row + r; }
    bool In_Grid(int c, int r) const {
        const int col = Map_Col(c), row = Map_Row(r);
        return col >= 0 && col < MAP_COLUMNS && row >= 0 && row < MAP_ROWS;
    }
    // The map tile at a view cell, clamped into the grid.
    int Tile_At(int c, int r) const {
        const int t = Map_Col(c) + Map_Row(r) * MAP_COLUMNS;
        return t < 0 ? 0 : (t >= MAP_TILE_COUNT ? MAP_TILE_COUNT - 1 : t);
    }
    int Shift(int r) const {
        if ((r & 1) == 0) return 0;
        return (View_Row & 1) != 0 ? -32 : 32;
    }
    int Tile_X(int c, int r) const { return 64 * c - 192 + Scroll_X + X_Offset + Shift(r); }
    int Tile_Y(int r) const { return 16 * r + Scroll_Y; }
    int Shade_Width() const { return Shade_Right - Shade_Left + 1; }
    int Cell_Index(int c, int r) const { return (r - Shade_Top) * Shade_Width() + (c - Shade_Left); }
    bool In_Shade_Area(int c, int r) const {
        return c >= Shade_Left && c <= Shade_Right && r >= Shade_Top && r <= Shade_Bottom;
    }
};

// --- passes, in the order Render_Screen runs them
void Draw_Automap_Panel(TFrame& F);    // render_panels.cpp
void Shade_And_Light_Tiles(TFrame& F); // render_light.cpp
void Draw_Parallax(TFrame& F);         // render_overlays.cpp
void Draw_Floor(TFrame& F);            // render_floor.cpp
void Draw_Player_Marker(TFrame& F);    // render_floor.cpp
void Draw_Objects(TFrame& F);          // render_objects.cpp
void Draw_Map_Overlays(TFrame& F);     // render_overlays.cpp
void Draw_Panels(TFrame& F);           // render_panels.cpp

// --- pieces shared by the passes
// The view cell at which the object pass draws the player: his own, except
// during a step south (two rows down, but at its midpoint) and for a moment
// of a step north-east or north-west (one column left); renderer.cpp.
struct TView_Cell {
    int C, R;
};
TView_Cell Player_Draw_Cell(int travel_dir, int scroll_y);
// Draws the player (body, worn sheets, torch, glow) at the fixed place; render_player.cpp.
void Draw_Player(TFrame& F, const TTile& tile);
// The falling rain or snow and the lightning over an outdoor map (advances them too).
void Draw_Weather_Elements(TFrame& F);
// The image of a resident picture by file name, or null.
platform::Image* Picture(const TRender_State& G, const char* file);
std::shared_ptr<platform::Image> Picture_Shared(const TRender_State& G, const char* file);
// Sets the canvas colour from a packed 0xRRGGBB shade.
void Set_Shade(platform::Canvas& c, int shade);
// Pixel-exact: is the pointer over an opaque pixel of this cell drawn at (x, y)?
bool Pointer_Over(const TFrame& F, const platform::Image& image, int cell, float x, float y);
// The flicker factor of a flame with phase k at 10 Hz tick t: mostly 1, now
// and then lower, each flame on its own beat. Render-only: the game's random
// generator is never drawn from while drawing.
float Flicker_Alpha(int k, int t);

} // namespace render
