// The game screen of a real map in the real window: kael3 starts on "5050"
// under Xvfb and takes a screenshot. The floors, walls and creatures of the
// pack are replaced (through --data) by solid colours and everything that could
// lie over them by clear pictures, so the test can tell from single pixels that
// the floor, a wall, a creature and the screen frame are where the map puts them.

#include "creatures/create_entity.hpp"
#include "platform/files.hpp"
#include "platform/pixmap.hpp"
#include "session/game.hpp"
#include "world/map_files.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Staging = std::string(KAEL3_BINARY_DIR) + "/staging/";
constexpr uint32_t Magenta = 0xFFFF00FF, Cyan = 0xFF00FFFF, Yellow = 0xFFFFFF00;

struct TRect {
    int X, Y, W, H;
    bool Holds(int px, int py) const { return px >= X && px < X + W && py >= Y && py < Y + H; }
};

platform::Pixmap Read_Png(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::Pixmap p;
    platform::Png_Decode(bytes.data(), bytes.size(), p);
    return p;
}

void Write_Png(const fs::path& path, int w, int h, uint32_t argb) {
    platform::Pixmap p(w, h);
    p.Fill(argb);
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::Png_Encode(p, png, nullptr, 1));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// A picture of the pack's size, in one colour (0: clear).
void Replace(const fs::path& folder, const std::string& name, uint32_t argb) {
    platform::Pixmap original = Read_Png(Staging + "gfx/" + name);
    if (original.Empty()) return;
    Write_Png(folder / name, original.Width, original.Height, argb);
}

struct TRgb {
    int R, G, B;
};
TRgb At(const platform::Pixmap& p, int x, int y) {
    uint32_t c = p.Get(x, y);
    return {int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255)};
}
// The colour survives the light of the hour: its two strong channels well above the weak one.
bool Looks(const platform::Pixmap& p, int x, int y, uint32_t argb) {
    TRgb c = At(p, x, y);
    const int r = argb >> 16 & 255, g = argb >> 8 & 255, b = argb & 255;
    const int strong_min = std::min(r ? c.R : 255, std::min(g ? c.G : 255, b ? c.B : 255));
    const int weak_max = std::max(r ? 0 : c.R, std::max(g ? 0 : c.G, b ? 0 : c.B));
    return strong_min >= 24 && strong_min > 2 * weak_max;
}

std::string Describe(const platform::Pixmap& p, int x, int y) {
    TRgb c = At(p, x, y);
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(c.R) + "," +
           std::to_string(c.G) + "," + std::to_string(c.B);
}

TEST(Map_Screen, Floor_Wall_Creature_And_Frame) {
    const fs::path folder = fs::temp_directory_path() / ("kael3_map_screen_" + std::to_string(getpid()));
    const fs::path gfx = folder / "gfx"; // --data DIR overrides the pack's members by their paths
    fs::remove_all(folder);
    fs::create_directories(gfx);

    // The map as the pack has it.
    platform::Files files;
    TMap_File map;
    std::string error;
    auto stream = files.Open(Staging + "maps/5050.map", &error);
    ASSERT_TRUE(stream) << error;
    ASSERT_TRUE(Read_Map_File(*stream, TMap_Source::Pack, map, error)) << error;
    std::vector<TEnt_Record> creatures;
    auto ent = files.Open(Staging + "maps/5050.ent", &error);
    ASSERT_TRUE(ent) << error;
    ASSERT_TRUE(Read_Ent_File(*ent, TMap_Source::Pack, creatures, error)) << error;
    const std::string table = files.Read_Text(Staging + "data/entities.csv").value_or("");

    const int entry = map.Header.Entry_Tile;
    const int view_col = Tile_Column(entry) - 8, view_row = Tile_Row(entry) - 18;
    auto screen_x = [&](int t) {
        const int r = Tile_Row(t) - view_row;
        return 64 * (Tile_Column(t) - view_col) - 192 + ((r & 1) ? ((view_row & 1) ? -32 : 32) : 0);
    };
    auto screen_y = [&](int t) { return 16 * (Tile_Row(t) - view_row); };
    // Well inside the map view, away from the day dial and the pointer's likely place.
    const std::vector<TRect> keep_out = {{289, 0, 130, 70}, {460, 330, 110, 110}, {300, 230, 110, 110}};
    auto usable = [&](int x, int y) {
        if (x < 40 || x > 664 || y < 40 || y > 520) return false;
        for (const TRect& r : keep_out)
            if (r.Holds(x, y)) return false;
        return true;
    };

    // Replacements: floors magenta, walls cyan, the creatures' sheets yellow;
    // everything that lies over them is clear.
    Replace(gfx, "iso_base.png", Magenta);
    Replace(gfx, "iso_walls.png", Cyan);
    for (const char* clear : {"iso_basedecals.png", "iso_obj.png", "iso_objdecals.png", "water_phase.png",
                              "swamp_phase.png", "reticle.png", "torch_flame3.png", "lamp_glow.png", "lantern_glow.png",
                              "mush_glow.png", "zappy.png", "fire_phase.png", "grid.png"})
        Replace(gfx, clear, 0);
    Replace(gfx, "iso_trees" + std::to_string(map.Header.Tree_Set) + ".png", 0);
    Write_Png(gfx / "atmo_fog.png", 64, 64, 0);
    Write_Png(gfx / "cloud_a.png", 64, 64, 0);

    std::vector<TRect> creature_rects;
    int creature_x = -1, creature_y = -1;
    for (const TEnt_Record& r : creatures) {
        std::string row;
        if (!Find_Entity_Row(table, r.ID, row)) continue;
        TEntity e;
        Fill_Entity_From_Row(e, row);
        if (e.Sprite.empty()) continue;
        Replace(gfx, e.Sprite + ".png", Yellow);
        const int t = Tile_Index(r.X, r.Y);
        const TRect rect{screen_x(t) - e.XoFF / 2, screen_y(t) - 32 - e.YoFF, 64 + e.XoFF, 64 + e.YoFF};
        creature_rects.push_back(rect);
        const int cx = rect.X + rect.W / 2, cy = rect.Y + rect.H / 2;
        if (creature_x < 0 && usable(cx, cy)) creature_x = cx, creature_y = cy;
    }
    ASSERT_GE(creature_x, 0) << "no creature of 5050 stands in the first view";

    std::vector<TRect> wall_rects;
    for (int t = 0; t < MAP_TILE_COUNT; ++t) {
        const int obj = map.Tiles[size_t(t)].Obj;
        if (obj >= 256 && obj <= 415) wall_rects.push_back({screen_x(t), screen_y(t) - 64, 64, 96});
    }
    auto covered = [](const std::vector<TRect>& rects, int x, int y) {
        for (const TRect& r : rects)
            if (r.Holds(x, y)) return true;
        return false;
    };
    // A wall whose middle no creature covers, and a floor tile nothing covers.
    int wall_x = -1, wall_y = -1, floor_x = -1, floor_y = -1;
    for (const TRect& w : wall_rects) {
        const int x = w.X + 32, y = w.Y + 48;
        if (wall_x < 0 && usable(x, y) && !covered(creature_rects, x, y)) wall_x = x, wall_y = y;
    }
    for (int t = 0; t < MAP_TILE_COUNT && floor_x < 0; ++t) {
        const TTile& tile = map.Tiles[size_t(t)];
        const int x = screen_x(t) + 32, y = screen_y(t) + 16;
        if (tile.Base == 0 || tile.Base == 97 || tile.Obj >= 1000 || !usable(x, y)) continue;
        if (!covered(wall_rects, x, y) && !covered(creature_rects, x, y)) floor_x = x, floor_y = y;
    }
    ASSERT_GE(wall_x, 0) << "no wall in the first view of 5050";
    ASSERT_GE(floor_x, 0);

    const std::string shot = (folder / "screen.png").string();
    const std::string command = "'" KAEL3_BINARY "' --windowed --no-audio --frames 30 --map 5050 --data '" +
                                folder.string() + "' --save-dir '" + (folder / "save").string() + "' --screenshot '" +
                                shot + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const platform::Pixmap screen = Read_Png(shot);
    ASSERT_EQ(screen.Width, 1024);
    ASSERT_EQ(screen.Height, 768);

    EXPECT_TRUE(Looks(screen, floor_x, floor_y, Magenta)) << "floor " << Describe(screen, floor_x, floor_y);
    EXPECT_TRUE(Looks(screen, wall_x, wall_y, Cyan)) << "wall " << Describe(screen, wall_x, wall_y);
    EXPECT_TRUE(Looks(screen, creature_x, creature_y, Yellow))
        << "creature " << Describe(screen, creature_x, creature_y);
    // The frame is the pack's own picture where nothing is drawn over it.
    const platform::Pixmap frame = Read_Png(Staging + "gfx/gui.png");
    for (auto [x, y] : {std::pair{1019, 420}, std::pair{708, 420}, std::pair{350, 612}, std::pair{2, 300}}) {
        ASSERT_EQ(frame.Alpha(x, y), 255) << x << "," << y;
        const TRgb want = At(frame, x, y), got = At(screen, x, y);
        EXPECT_LE(std::abs(want.R - got.R) + std::abs(want.G - got.G) + std::abs(want.B - got.B), 12)
            << "frame " << Describe(screen, x, y);
    }
    fs::remove_all(folder);
}

} // namespace
