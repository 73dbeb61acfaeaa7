#pragma once
// A headless game with a map built in code and small stand-in sheets of the
// map's pictures, so that drawing, picking and hover can be checked through
// the recording canvas.

#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "platform/pixmap.hpp"
#include "render/render_internal.hpp"
#include "render/render_state.hpp"
#include "render/renderer.hpp"
#include "support/headless.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct TMap_View_Game : THeadless<TRender_State> {
    static constexpr int Player_Col = 50, Player_Row = 100;

    TMap_View_Game() {
        G.Map_Tiles.assign(MAP_TILE_COUNT, TTile{});
        for (TTile& t : G.Map_Tiles) t.Base = 1;
        for (const char* name :
             {"iso_base.png", "iso_basedecals.png", "water_phase.png", "swamp_phase.png", "grid.png", "reticle.png"})
            Sheet(name, 64, 32, name == std::string("iso_basedecals.png") ? 512 : 128);
        Sheet("iso_obj.png", 64, 64, 256);
        Sheet("iso_walls.png", 64, 96, 160);
        Sheet("iso_objdecals.png", 64, 96, 160);
        Sheet("gui.png", 1024, 768, 1, false);
        G.Map_Display.Tree_Image = Make(96, 160, 5);
        G.View.Player_Look.Body = Make(64, 64, 216);
        G.View.Player_Look.Body->Set_Handle(0, 32);
        G.View.Player_Look.Body_Sex = 1;
        G.Mouse_Map = std::make_unique<platform::Pixmap>(Mouse_Map());
        Place_Player(Player_Col, Player_Row);
        Install_Map_View(G);
    }

    // A sheet of cw x ch cells, every pixel opaque white (or all clear).
    static std::shared_ptr<platform::Image> Make(int cw, int ch, int cells, bool opaque = true) {
        const int columns = std::max(1, std::min(cells, 1024 / cw));
        const int rows = (cells + columns - 1) / columns;
        platform::Pixmap p(cw * columns, ch * rows);
        if (opaque) p.Fill(0xFFFFFFFFu);
        return platform::Image::Create(std::move(p), cw, ch, cells);
    }
    std::shared_ptr<platform::Image> Sheet(const char* name, int cw, int ch, int cells, bool opaque = true) {
        auto image = Make(cw, ch, cells, opaque);
        G.Images[name] = image;
        return image;
    }

    // The mouse map as the catalogue draws it: red 255 inside the cell's own
    // diamond, 50, 100, 150, 200 in the corners up-left, up-right, down-right, down-left.
    static platform::Pixmap Mouse_Map() {
        platform::Pixmap p(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                int red = std::abs(2 * x - 63) + 2 * std::abs(2 * y - 31) < 64
                              ? 255
                              : (x < 32 ? (y < 16 ? 50 : 200) : (y < 16 ? 100 : 150));
                p.Set(x, y, 0xFF000000u | uint32_t(red) << 16);
            }
        return p;
    }

    void Place_Player(int col, int row) {
        TEntity& P = *G.Player;
        P.Set_Tile(Tile_Index(col, row));
        P.Action = ACTION_IDLE;
        P.Facing = 4;
        P.Frame = 11;
        G.Map_Display.View_Col = col - 8;
        G.Map_Display.View_Row = row - 18;
        G.Map_Tiles[size_t(P.Tile)].Set_Flag(TILE_OCCUPIED);
    }

    // A creature standing on a tile, drawn from its own all-opaque sheet.
    std::shared_ptr<TEntity> Creature(int kind, int tile, int alignment = 0) {
        auto e = std::make_shared<TEntity>();
        e->ID = kind;
        e->Directions = 8;
        e->FrameCount = 17;
        e->XoFF = 16, e->YoFF = 16;
        e->Facing = 4;
        e->Alignment = alignment;
        e->Action = ACTION_IDLE;
        e->Set_Tile(tile);
        if (!G.Creature_Images[size_t(kind)]) G.Creature_Images[size_t(kind)] = Make(80, 80, 136);
        G.Map_Tiles[size_t(tile)].Set_Flag(TILE_OCCUPIED);
        G.Entity_List.push_back(e);
        return e;
    }

    // Where the renderer draws a map tile in the current view.
    int Screen_X(int tile) const {
        const TMap_Display& d = G.Map_Display;
        const int c = Tile_Column(tile) - d.View_Col, r = Tile_Row(tile) - d.View_Row;
        const int shift = (r & 1) == 0 ? 0 : ((d.View_Row & 1) != 0 ? -32 : 32);
        return 64 * c - 192 + d.Scroll_X + G.Game_System.RendXOffset + shift;
    }
    int Screen_Y(int tile) const { return 16 * (Tile_Row(tile) - G.Map_Display.View_Row) + G.Map_Display.Scroll_Y; }

    platform::Recording_Canvas& Recorder() { return static_cast<platform::Recording_Canvas&>(*Canvas); }
    // Draws one game screen and returns its draws.
    const std::vector<platform::Draw_Record>& Draw() {
        Render_Screen(G);
        Recorder().Present(false);
        return Recorder().Last_Frame();
    }
    void Point_At(int x, int y) {
        G.Pointer.X = x, G.Pointer.Y = y;
        G.Pointer.Tile = Screen_To_Tile(G, x, y);
    }
    uint64_t Id(const char* name) const { return G.Images.at(name)->Id(); }
};
