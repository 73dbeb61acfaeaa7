#pragma once
// Finding what lies under the pointer while the map is drawn.

#include "render/render_internal.hpp"

namespace render {

// Whether map objects of this Tile_Code answer to the pointer.
constexpr bool Hoverable_Code(int code) {
    return code != 0 && code != 13 && code != 22 && code <= 24;
}

// The object drawn from (image, cell) at (draw_x, draw_y) on a tile at
// (tile_x, tile_y) becomes the hovered object when the pointer is over one of
// its pixels, unless an object of code 4 or 15 already holds the hover.
void Hover_Object_Test(TFrame& F, int tile, int code, int layer, const std::shared_ptr<platform::Image>& image,
                       int cell, float draw_x, float draw_y, int tile_x, int tile_y);

// Whether the creature drawn from (image, cell) at (x, y) on its tile is under
// the pointer: over its picture, or the pointer's tile is its tile.
bool Creature_Under_Pointer(const TFrame& F, const TEntity& e, const platform::Image* image, int cell, float x,
                            float y);

} // namespace render
