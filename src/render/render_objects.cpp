// The object pass, back to front: for each tile its blast ring, object, wall
// or large object and tree, the creature standing there, the player, the
// object decal, the tile's effects and the glow of its light.

#include "render/render_hover.hpp"
#include "render/render_internal.hpp"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// A creature with this BloodType is drawn additively in plain white instead of the tile's shade.
constexpr int Spirit_Blood = 4;
// Entangled is read from each creature's effects, Predator Sight from the player's.
constexpr int Effect_Entangled = 3, Effect_Predator_Sight = 24;
// Index into FX_Images of the picture drawn over an entangled creature.
constexpr int Entangle_FX = 11;

// The later of two view cells in the drawing order (rows, then columns).
bool Later(int c1, int r1, int c0, int r0) {
    // Row-major order: (5, 3) is later than (9, 2) because its row is greater.
    return r1 > r0 || (r1 == r0 && c1 > c0);
}

// Which creature is drawn at which cell: the first of the list standing on a
// tile; one walking toward a cell further on is drawn there, so that what it
// walks past does not cover it.
void Place_Creatures(TFrame& F) {
    std::vector<TEntity*>& cells = F.Cache.Cell_Creature;
    // Resized to the whole shading area, every cell null, each frame.
    cells.assign(size_t(F.Shade_Width() * (F.Shade_Bottom - F.Shade_Top + 1)), nullptr);
    const TMap_Tiles& tiles = F.G.Map_Tiles;
    for (const auto& e : F.G.Entity_List) {
        // Dead creatures, tiles outside the grid and tiles not flagged occupied are skipped.
        if (!e || e->Action == ACTION_DEATH || !Tile_In_Grid(e->Tile) || size_t(e->Tile) >= tiles.size()) continue;
        if (!tiles[size_t(e->Tile)].Has_Flag(TILE_OCCUPIED)) continue;
        int c = Tile_Column(e->Tile) - F.View_Col, r = Tile_Row(e->Tile) - F.View_Row;
        if (e->Action == ACTION_WALK && e->Travel_Dir != 0) {
            const int dc = e->ToX - F.View_Col, dr = e->ToY - F.View_Row;
            // Only a move to a later cell moves the creature. Walking to an earlier cell leaves it
            // at its own, where it is drawn after what it walks toward.
            if (Later(dc, dr, c, r)) c = dc, r = dr;
        }
        // Checked before Cell_Index, which would otherwise point outside the vector.
        if (!F.In_Shade_Area(c, r)) continue;
        TEntity*& slot = cells[size_t(F.Cell_Index(c, r))];
        // The first creature in Entity_List claims a cell; any later one for the same cell is not
        // drawn.
        if (!slot) slot = e.get();
    }
}

int Sprite_Cell(const TEntity& e) {
    // -1 means nothing to draw. Creature_Under_Pointer then falls back to matching the pointer's
    // tile.
    if (e.FrameCount < 1 || e.Frame < 0 || e.Frame >= e.FrameCount) return -1;
    // A sheet with fewer than eight facings shows its first one.
    const int direction = e.Directions == 8 && e.Facing >= 1 && e.Facing <= 8 ? e.Facing - 1 : 0;
    // E.g. FrameCount 8, Facing 3, Frame 5 gives 5 + 2 × 8 = 21, within 8 × 8 = 64 cells.
    const int cell = e.Frame + direction * e.FrameCount;
    return cell < std::max(e.Directions, 1) * e.FrameCount ? cell : -1;
}

void Draw_Creature(TFrame& F, TEntity& e, const TTile& tile, int x, int y) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    // Set by drawing any creature whose Alignment is not 1.
    if (e.Alignment != 1) G.Game_System.EntityNearPlayer = 1;
    const float sx = float(x) + e.Ent_Slide_X, sy = float(y) + e.Ent_Slide_Y;
    Set_Shade(C, tile.Shader);
    // The ground decal is left out on lava, swamp and water bases (109 and up).
    if (tile.Base < 109)
        if (platform::Image* decals = Picture(G, "iso_basedecals.png"))
            C.Draw_Image(*decals, sx, sy, e.XoFF == 0 ? 22 : 6);

    const platform::Image* sheet =
        e.ID >= 0 && size_t(e.ID) < G.Creature_Images.size() ? G.Creature_Images[size_t(e.ID)].get() : nullptr;
    const int cell = Sprite_Cell(e);
    // XoFF is halved in integer arithmetic, e.g. 13 gives 6. The sprite is raised 32 pixels plus
    // YoFF.
    const float px = sx - float(e.XoFF / 2), py = sy - 32.0f - float(e.YoFF);

    // The first match in drawing order keeps the hover for the frame, and drawing runs back to
    // front.
    if (!F.Creature_Found && Creature_Under_Pointer(F, e, sheet, cell, px, py)) {
        F.Creature_Found = true;
        // Hover_Entity takes the list's shared owner of e. If e is not found, it keeps its old
        // value.
        for (const auto& p : G.Entity_List)
            if (p.get() == &e) G.Hover_Entity = p;
        G.View.Hover_Entity_Cell = cell;
        // The reticle is blue for Alignment 1 and pink otherwise. Its cell cycles with the 10 Hz
        // ticks.
        if (!G.Pointer.Windows.Backpack.Open)
            if (platform::Image* reticle = Picture(G, "reticle.png")) {
                if (e.Alignment == 1)
                    C.Set_Color(80, 140, 255);
                else
                    C.Set_Color(255, 90, 130);
                C.Draw_Image(*reticle, sx, sy, F.Ticks_10 % 10);
            }
    }

    if (sheet && cell >= 0) {
        if (e.BloodType == Spirit_Blood) {
            C.Set_Blend(platform::Blend_Mode::Additive);
            C.Set_Color(255, 255, 255);
        } else {
            Set_Shade(C, tile.Shader);
            // Predator Sight shows every creature in green.
            if (G.Player->Effect[Effect_Predator_Sight] > 0) C.Set_Color(C.State().Red, 255, C.State().Blue);
        }
        C.Draw_Image(*sheet, px, py, cell);
        // Always back to alpha blending, as the spirit case switched to additive.
        C.Set_Blend(platform::Blend_Mode::Alpha);
    }
    // The bounds check keeps a short FX_Images from being read past its end. The effect sits at
    // the unslid tile position.
    if (e.Effect[Effect_Entangled] > 0 && size_t(Entangle_FX) < G.FX_Images.size() && G.FX_Images[Entangle_FX]) {
        C.Set_Color(255, 255, 255);
        C.Draw_Image(*G.FX_Images[Entangle_FX], float(x), float(y - 32));
    }
    // Records the drawn position, truncated to whole pixels.
    e.Pixel_X = int(px), e.Pixel_Y = int(py);
}

// The blast ring of an explosion grows on its tile and fades.
void Draw_Blast_Ring(TFrame& F, TTile& t, int x, int y) {
    // Grows 0.03 per call, so it ends after about 34 frames and clears its own flag. At 0.5 it
    // draws at half scale in grey 127.
    t.Blast_Ring += 0.03f;
    if (t.Blast_Ring > 1.0f) {
        t.Clear_Flag(TILE_BLAST_RING);
        t.Blast_Ring = 0.0f;
        return;
    }
    platform::Image* ring = Picture(F.G, "blast_ring.png");
    if (!ring) return;
    platform::Canvas& C = F.C;
    const int grey = int(255.0f * (1.0f - t.Blast_Ring));
    C.Set_Blend(platform::Blend_Mode::Additive);
    C.Set_Color(grey, grey, grey);
    C.Set_Scale(t.Blast_Ring, t.Blast_Ring);
    C.Draw_Image(*ring, float(x + 32), float(y));
    // Scale and blend are restored so later drawing is unaffected.
    C.Set_Scale(1, 1);
    C.Set_Blend(platform::Blend_Mode::Alpha);
}

void Draw_Object(TFrame& F, const TTile& t, int index, int x, int y) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    std::shared_ptr<platform::Image> image;
    int cell = 0, layer = 1;
    float dx = float(x), dy = float(y);
    // 1–255 are objects (cell Obj − 1, raised 32) and 256–415 are walls (raised 64, layer 2).
    // Large objects come from the map's slots. Any other value draws nothing; e.g. Obj 300 is wall
    // cell 44.
    if (t.Obj >= 1 && t.Obj <= 255) {
        image = Picture_Shared(G, "iso_obj.png"), cell = t.Obj - 1, dy -= 32;
    } else if (t.Obj >= 256 && t.Obj <= 415) {
        image = Picture_Shared(G, "iso_walls.png"), cell = t.Obj - 256, dy -= 64, layer = 2;
    } else if (t.Obj >= LARGE_OBJECT_FIRST && t.Obj < LARGE_OBJECT_FIRST + LARGE_OBJECT_SLOTS) {
        image = G.Map_Display.Large_Object[size_t(t.Obj - LARGE_OBJECT_FIRST)], dy -= 32;
    }
    if (!image) return;
    C.Draw_Image(*image, dx, dy, cell);
    if (t.Obj >= 251 && t.Obj <= 255 && G.Map_Display.Tree_Image) {
        // Objects 251–255 also get a tree: 251 maps to tree cell 3, 253 to cell 0.
        static const int tree_cell[5] = {3, 4, 0, 1, 2};
        C.Draw_Image(*G.Map_Display.Tree_Image, float(x - 16), float(y - 128), tree_cell[t.Obj - 251]);
    }
    // The hover records the drawn position and the tile position x, y, which includes any hit
    // shake.
    if (Hoverable_Code(t.Tile_Code)) Hover_Object_Test(F, index, t.Tile_Code, layer, image, cell, dx, dy, x, y);
}

// The light of light-giving tiles: flames on sconces and braziers, fire,
// glowing fungus, arcs and lamps.
void Draw_Glow(TFrame& F, const TTile& t, int index, int x, int y) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    const float flicker = Flicker_Alpha(index, F.Ticks_10);
    // Centres the glow picture on (cx, cy).
    auto glow = [&](const char* file, float cx, float cy, float alpha) {
        platform::Image* g = Picture(G, file);
        if (!g) return;
        C.Set_Alpha(alpha);
        C.Draw_Image(*g, cx - float(g->Width()) / 2.0f, cy - float(g->Height()) / 2.0f);
    };
    auto flame = [&](float fx, float fy) {
        if (platform::Image* f = Picture(G, "torch_flame3.png")) {
            C.Set_Alpha(flicker);
            // The frame is offset by the tile index so neighbouring flames do not move in step.
            C.Draw_Image(*f, fx, fy, (F.Ticks_10 + index) % 10);
        }
        glow("lamp_glow.png", fx, fy - 10.0f, 0.55f * flicker);
    };
    C.Set_Color(255, 255, 255);
    C.Set_Blend(platform::Blend_Mode::Additive);
    // Decal 2 puts the flame at the tile's right, decal 4 at its left.
    if (t.Obj_Decal == 2) flame(float(x + 51), float(y - 23));
    if (t.Obj_Decal == 4) flame(float(x + 13), float(y - 23));
    if (t.Obj == 349 || t.Obj == 350) glow("lantern_glow.png", float(x + 32), float(y - 24), 0.6f * flicker);
    if (t.Base_Decal == 101) glow("lamp_glow.png", float(x + 32), float(y + 8), 0.5f * flicker);
    if (t.Tile_Code == 25) glow("lantern_glow.png", float(x + 32), float(y - 16), 0.6f * flicker);
    if (Bit_Test(t.Light, LIGHT_KIND_2)) {
        if (platform::Image* fire = Picture(G, "fire_phase.png")) {
            // The fire itself is drawn opaque with alpha blending. Even tiles use cells 0–7, odd
            // tiles 8–15. Additive blending is then restored for the glow.
            C.Set_Blend(platform::Blend_Mode::Alpha);
            C.Set_Alpha(1.0f);
            const int frame = (F.Ticks_10 + index) % 8 + ((index & 1) ? 8 : 0);
            C.Draw_Image(*fire, float(x), float(y - 40), frame);
            C.Set_Blend(platform::Blend_Mode::Additive);
        }
        glow("lamp_glow.png", float(x + 32), float(y - 8), 0.6f * flicker);
    }
    // Fungus and lamp light do not flicker: their alpha is fixed.
    if (Bit_Test(t.Light, LIGHT_KIND_3)) glow("mush_glow.png", float(x + 32), float(y), 0.9f);
    if (Bit_Test(t.Light, LIGHT_KIND_4))
        if (platform::Image* arc = Picture(G, "zappy.png")) {
            C.Set_Alpha(flicker);
            // The arc advances one of 16 cells every three 60 Hz ticks.
            C.Draw_Image(*arc, float(x), float(y - 48), (F.Ticks_60 / 3 + index) % 16);
        }
    if (Bit_Test(t.Light, LIGHT_KIND_5)) glow("lamp_glow.png", float(x + 32), float(y - 16), 0.7f);
    // Restores alpha and blend for the creatures and objects drawn next.
    C.Set_Alpha(1.0f);
    C.Set_Blend(platform::Blend_Mode::Alpha);
}

} // namespace

void Draw_Objects(TFrame& F) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    TMap_Tiles& tiles = G.Map_Tiles;
    if (tiles.size() < size_t(MAP_TILE_COUNT)) return;
    // Must run before the loop, which reads Cell_Creature.
    Place_Creatures(F);
    platform::Image* objdecals = Picture(G, "iso_objdecals.png");
    TSeam& seam = G.Seam();

    for (int r = F.Top; r <= F.Bottom; ++r) {
        const int y = F.Tile_Y(r);
        for (int c = F.Left; c <= F.Right; ++c) {
            const bool player_here = c == F.Player_Cell_C && r == F.Player_Cell_R;
            if (!F.In_Grid(c, r)) {
                // The player is drawn even when his cell lies outside the grid, so he never
                // vanishes at the map edge.
                if (player_here) Draw_Player(F, tiles[size_t(G.Player->Tile)]);
                continue;
            }
            const int index = F.Tile_At(c, r);
            TTile& t = tiles[size_t(index)];
            const int x = F.Tile_X(c, r);
            if (t.Has_Flag(TILE_BLAST_RING)) Draw_Blast_Ring(F, t, x, y);
            // The object hit last shakes one pixel to the right.
            const int ox = G.Hit_Marker[0] != 0 && G.Hit_Marker[0] == index ? x + 1 : x;
            Set_Shade(C, t.Shader);
            // Tiles flagged as switches draw no object here.
            if (t.Obj != 0 && !t.Has_Flag(TILE_SWITCH)) Draw_Object(F, t, index, ox, y);
            if (F.In_Shade_Area(c, r))
                if (TEntity* e = F.Cache.Cell_Creature[size_t(F.Cell_Index(c, r))]) {
                    const int home = e->Tile;
                    const int hc = Tile_Column(home) - F.View_Col, hr = Tile_Row(home) - F.View_Row;
                    // Drawn at its own tile even when sorted by the tile it walks to.
                    const TTile& own = tiles[size_t(home)];
                    // The creature comes after the tile's object so it stands in front of it. It
                    // is shaded by its own tile.
                    Draw_Creature(F, *e, own, F.Tile_X(hc, hr), F.Tile_Y(hr));
                }
            // The player comes after any creature sorted to the same cell.
            if (player_here) Draw_Player(F, tiles[size_t(std::clamp(G.Player->Tile, 0, MAP_TILE_COUNT - 1))]);
            if (t.Obj_Decal > 0 && objdecals) {
                // Re-shaded because drawing a creature or the player changed the canvas colour.
                // The decal goes over them, 64 pixels up.
                Set_Shade(C, t.Shader);
                C.Draw_Image(*objdecals, float(ox), float(y - 64), t.Obj_Decal - 1);
            }
            // Effects use the unshaken x.
            seam.Draw_Tile_Effects(index, float(x), float(y));
            if (t.Light != 0) Draw_Glow(F, t, index, x, y);
        }
    }
    // Leaves the canvas in its default state for the overlay pass.
    C.Reset_State();
}

} // namespace render
