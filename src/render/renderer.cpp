// Render_Screen: the game screen in its fixed order. The frame's view, bounds
// and pointer are worked out once, then each pass draws its layer.

#include "render/renderer.hpp"

#include "platform/clock.hpp"
#include "render/item_icon.hpp"
#include "render/render_internal.hpp"

#include <algorithm>

namespace render {

platform::Image* Picture(const TRender_State& G, const char* file) {
    auto it = G.Images.find(file);
    return it == G.Images.end() ? nullptr : it->second.get();
}

std::shared_ptr<platform::Image> Picture_Shared(const TRender_State& G, const char* file) {
    auto it = G.Images.find(file);
    return it == G.Images.end() ? nullptr : it->second;
}

void Set_Shade(platform::Canvas& c, int shade) {
    c.Set_Color((shade >> 16) & 0xFF, (shade >> 8) & 0xFF, shade & 0xFF);
}

namespace {

constexpr int GUI_No_Map_Pointer_Bit = 7;

bool Has_North(int d) {
    return d == DIR_N || d == DIR_NE || d == DIR_NW;
}
bool Has_South(int d) {
    return d == DIR_S || d == DIR_SE || d == DIR_SW;
}
bool Has_East(int d) {
    return d == DIR_NE || d == DIR_E || d == DIR_SE;
}
bool Has_West(int d) {
    return d == DIR_NW || d == DIR_W || d == DIR_SW;
}

// Step 1: the view, the bounds widened toward the player's step, the pointer.
void Begin_Frame(TFrame& F) {
    TRender_State& G = F.G;
    const TSystem& S = G.Game_System;
    const TMap_Display& d = G.Map_Display;
    const TEntity& P = *G.Player;
    F.View_Col = d.View_Col, F.View_Row = d.View_Row;
    F.Scroll_X = d.Scroll_X, F.Scroll_Y = d.Scroll_Y;
    F.X_Offset = S.RendXOffset;
    F.Ticks_60 = G.Clock.Ticks_60();
    F.Ticks_10 = G.Clock.Ticks_10();
    F.Gliding = P.Travel_Dir != 0 || F.Scroll_X != 0 || F.Scroll_Y != 0;

    F.Top = S.RendYmin, F.Bottom = S.RendYmax, F.Left = S.RendXmin, F.Right = S.RendXmax;
    const int dir = P.Travel_Dir;
    if (Has_North(dir)) F.Top -= 2;
    if (Has_South(dir)) F.Bottom += 2;
    if ((F.View_Row & 1) != 0) {
        if (Has_East(dir)) F.Left += 2, F.Right += 1;
        if (Has_West(dir)) F.Left += 1;
    } else {
        if (Has_East(dir)) F.Left += 1;
        if (Has_West(dir)) F.Right -= 1;
    }
    F.Shade_Top = F.Top - 2, F.Shade_Bottom = F.Bottom + 2;
    F.Shade_Left = F.Left - 3, F.Shade_Right = F.Right + 3;

    const TPointer& ptr = G.Pointer;
    F.Pointer_X = ptr.X, F.Pointer_Y = ptr.Y;
    F.Pointer_In_View = ptr.X >= 0 && ptr.X < View_Width && ptr.Y >= 0 && ptr.Y < View_Height &&
                        !Bit_Test(S.GUI_Mode, GUI_No_Map_Pointer_Bit) && !G.Sparkle_Active;
    F.Pointer_Tile = F.Pointer_In_View ? Screen_To_Tile(G, ptr.X, ptr.Y) : -1;

    const TView_Cell cell = Player_Draw_Cell(P.Travel_Dir, F.Scroll_Y);
    F.Player_Cell_C = cell.C, F.Player_Cell_R = cell.R;
}

void Clear_Hover(TRender_State& G) {
    G.Game_System.EntityNearPlayer = 0;
    G.Bash_Tile = 0;
    G.Hover_Entity.reset();
    G.Hover_Object_X = G.Hover_Object_Y = G.Hover_Object_Layer = 0;
    G.View.Hover_Object_Image.reset();
    G.View.Hover_Object_Code = 0;
    G.View.Hover_Entity_Cell = 0;
}

} // namespace

TView_Cell Player_Draw_Cell(int travel_dir, int scroll_y) {
    TView_Cell cell{Player_View_Col, Player_View_Row};
    if (travel_dir == DIR_S && scroll_y != -16) cell.R += 2;
    if ((travel_dir == DIR_NW || travel_dir == DIR_NE) && scroll_y == 6) cell.C -= 1;
    return cell;
}

} // namespace render

void Render_Screen(TRender_State& G) {
    using namespace render;
    TRender_View& V = G.View;
    if (!V.Cache) V.Cache = std::make_shared<TRender_Cache>();
    TRender_Cache& cache = *V.Cache;
    ++cache.Frames;
    platform::Canvas& C = G.Canvas;

    // A new map: once its pictures do not fit beside those already placed,
    // they are placed in the atlas afresh, in drawing order, so that they
    // share pages and the frame takes few draw calls. Pictures kept from an
    // earlier visit are already there: nothing is uploaded again.
    const void* scene = G.Map_Display.Tree_Image.get();
    if (scene != cache.Scene || G.Map.Map_File_Name != cache.Scene_Map) {
        C.Reset_Atlas_When_Full();
        cache.Scene = scene;
        cache.Scene_Map = G.Map.Map_File_Name;
    }
    // A clean frame: nothing hovered yet, a black screen.
    Clear_Hover(G);
    C.Reset_Viewport();
    C.Reset_State();
    C.Set_Clear_Color(0, 0, 0);
    C.Cls();
    TFrame F(G, cache);
    Begin_Frame(F);
    // The automap box, then the light of every tile in view.
    Draw_Automap_Panel(F);
    Shade_And_Light_Tiles(F);
    // The map view, clipped to its area; the parallax lies far below the floor.
    C.Set_Viewport(0, 0, View_Width, View_Height);
    Draw_Parallax(F);
    Draw_Floor(F);
    Draw_Player_Marker(F);
    Draw_Objects(F);
    Draw_Map_Overlays(F);
    C.Reset_Viewport();
    // The frame of panels around the view.
    Draw_Panels(F);
    C.Reset_State();

    TSystem& S = G.Game_System;
    S.RendXOffset = int(0.8f * float(S.RendXOffset));
}

void Install_Map_View(TRender_State& G) {
    G.Pointer.Screen_To_Tile = [&G](int x, int y) { return Screen_To_Tile(G, x, y); };
    G.Draw_Background = [&G] { Render_Screen(G); };
    G.Pointer.Held_Item_Icon = [&G](TPointer_State&, int x, int y) {
        if (G.Held_Item) DrawIcon(G, *G.Held_Item, x, y);
    };
}
