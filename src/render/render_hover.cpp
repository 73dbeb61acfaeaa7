// Hover tests: a sprite is under the pointer when the pointer's pixel falls
// on an opaque pixel of the cell as drawn (the sheets keep 1-bit masks).

#include "render/render_hover.hpp"

#include <cmath>

namespace render {

bool Pointer_Over(const TFrame& F, const platform::Image& image, int cell, float x, float y) {
    if (!F.Pointer_In_View || !image.Valid_Cell(cell)) return false;
    const int lx = int(std::floor(float(F.Pointer_X) - (x - image.Handle_X)));
    const int ly = int(std::floor(float(F.Pointer_Y) - (y - image.Handle_Y)));
    if (lx < 0 || ly < 0 || lx >= image.Width() || ly >= image.Height()) return false;
    return image.Opaque_At(cell, lx, ly);
}

void Hover_Object_Test(TFrame& F, int tile, int code, int layer, const std::shared_ptr<platform::Image>& image,
                       int cell, float draw_x, float draw_y, int tile_x, int tile_y) {
    TRender_State& G = F.G;
    TRender_View& V = G.View;
    if (!image || !F.Pointer_In_View) return;
    // Objects of these codes keep the hover against what is drawn in front of them.
    if (G.Bash_Tile != 0 && (V.Hover_Object_Code == 4 || V.Hover_Object_Code == 15)) return;
    if (!Pointer_Over(F, *image, cell, draw_x, draw_y)) return;
    G.Bash_Tile = tile;
    G.Hover_Object_X = tile_x;
    G.Hover_Object_Y = tile_y;
    G.Hover_Object_Layer = layer;
    V.Hover_Object_Image = image;
    V.Hover_Object_Cell = cell;
    V.Hover_Object_Draw_X = draw_x;
    V.Hover_Object_Draw_Y = draw_y;
    V.Hover_Object_Code = code;
}

bool Creature_Under_Pointer(const TFrame& F, const TEntity& e, const platform::Image* image, int cell, float x,
                            float y) {
    if (!F.Pointer_In_View) return false;
    if (F.Pointer_Tile == e.Tile) return true;
    return image && cell >= 0 && Pointer_Over(F, *image, cell, x, y);
}

} // namespace render
