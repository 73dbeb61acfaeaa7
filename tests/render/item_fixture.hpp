/*
 * Extends the map-view game with the item sheets, icon backdrops, glows, a small font and the
 * backpack, paperdoll and warning pictures that item drawing uses, and installs a seam that
 * records screen effects into FX. Tests call Clear, draw, then read Now and filter it by image
 * with Of or by record kind with Kind.
 */
#pragma once
// A map view with stand-in pictures of the item icons and the item windows,
// and a seam that keeps the screen effects asked for.

#include "items/item.hpp"
#include "map_view_fixture.hpp"
#include "platform/embedded_fonts.hpp"
#include "platform/font.hpp"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Records every Screen_FX request as a kind and a position in a vector it only points to; Made
// must stay valid while the seam is installed.
struct TFX_Seam : TSeam {
    struct TFX {
        int Kind, X, Y;
    };
    std::vector<TFX>* Made;
    explicit TFX_Seam(std::vector<TFX>* made) : Made(made) {}
    void Screen_FX(int kind, int x, int y) override { Made->push_back({kind, x, y}); }
};

struct TItem_Game : TMap_View_Game {
    std::vector<TFX_Seam::TFX> FX;

    TItem_Game() {
        // Item sheets hold 100 cells of 50 by 50 with centred handles, so an icon drawn at a point
        // is centred on it.
        for (const char* name : {"weapons_sheet.png", "armor_sheet.png", "magic_sheet.png", "misc_sheet.png"})
            Sheet(name, 50, 50, 100)->Centre_Handle();
        for (const char* name : {"weapon_icon_blank.png", "armor_icon_blank.png", "icon_frame.png"})
            Sheet(name, 50, 50, 1)->Centre_Handle();
        for (const char* name : {"magglow.png", "magglow2.png", "magglow3.png"})
            Sheet(name, 50, 50, 4)->Centre_Handle();
        Sheet("combcorn.png", 7, 7, 1);
        Sheet("fireproof_flame.png", 14, 16, 1);
        // If no embedded font has this name, Font_Small8 is left as it was.
        for (const auto& f : platform::Embedded_Fonts())
            if (std::strcmp(f.Name, "resources/smallfont.ttf") == 0)
                G.Fonts.Font_Small8 = platform::Font::Load(f.Data, f.Size, 8);
        TWindow_Pictures& w = G.View.Windows;
        w.Loaded = true;
        w.Backpack = Make(412, 512, 1);
        w.Paperdoll = Make(264, 498, 1);
        w.Warning = Make(64, 64, 1);
        G.Install_Seam(std::make_unique<TFX_Seam>(&FX));
    }

    static TItem Item(int category, const std::string& name, int icon = 0) {
        TItem item;
        item.Item_Category = category;
        item.Description = name;
        item.Icon = icon;
        return item;
    }

    // The draws made since the last Present.
    const std::vector<platform::Draw_Record>& Now() { return Recorder().Current(); }
    // Presents the recorder, so draws made before this call are no longer in Now.
    void Clear() { Recorder().Present(false); }
    // Keeps only image draws with that id; rects, lines and text are never returned.
    std::vector<platform::Draw_Record> Of(const std::vector<platform::Draw_Record>& draws, uint64_t id) const {
        std::vector<platform::Draw_Record> out;
        for (const auto& d : draws)
            if (d.What == platform::Draw_Record::Kind::Image && d.Image_Id == id) out.push_back(d);
        return out;
    }
    std::vector<platform::Draw_Record> Of(const std::vector<platform::Draw_Record>& draws, const char* name) const {
        return Of(draws, Id(name));
    }
    static std::vector<platform::Draw_Record> Kind(const std::vector<platform::Draw_Record>& draws,
                                                   platform::Draw_Record::Kind kind) {
        std::vector<platform::Draw_Record> out;
        for (const auto& d : draws)
            if (d.What == kind) out.push_back(d);
        return out;
    }
};
