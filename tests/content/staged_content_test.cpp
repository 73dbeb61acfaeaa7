// The staged pictures that rules depend on pixel by pixel, and the content
// checker's verdicts on small made-up packs.

#include "image.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace content;

namespace {

const std::string Gfx = std::string(KAEL3_BINARY_DIR) + "/staging/gfx/";

Image Staged(const std::string& name) {
    Image img;
    std::string error;
    EXPECT_TRUE(Load_Png(Gfx + name, img, error)) << error << " (the data pack is built before the tests)";
    return img;
}

// The tile that a screen pixel picks, by the mouse map's red corners.
int Pick(const Image& map, int x, int y) {
    int cx = 64 * (x / 64), cy = 32 * (y / 32);
    int red = map.At(x % 64, y % 32)[0];
    if (red == 50) cx -= 32, cy -= 16;
    if (red == 100) cx += 32, cy -= 16;
    if (red == 150) cx += 32, cy += 16;
    if (red == 200) cx -= 32, cy += 16;
    // Tiles as (column, row) of the staggered grid: row r is 16 pixels down, odd rows 32 right.
    int row = cy / 16, col = (cx - (row % 2 ? 32 : 0)) / 64;
    return row * 1000 + col;
}

// The diamond that contains a pixel's centre, found geometrically.
int Diamond(int x, int y) {
    for (int row = 0; row <= 12; ++row)
        for (int col = -1; col <= 5; ++col) {
            float ox = col * 64.0f + (row % 2 ? 32.0f : 0.0f), oy = row * 16.0f;
            float u = std::abs(x + 0.5f - (ox + 32)) / 32 + std::abs(y + 0.5f - (oy + 16)) / 16;
            if (u < 1) return row * 1000 + col;
        }
    return -1;
}

int Run_Quietly(const std::string& command) {
    return std::system((command + " > /dev/null 2>&1").c_str());
}

} // namespace

TEST(StagedContent, MouseMapPicksTheDiamondUnderEveryPixel) {
    Image map = Staged("iso_mousemap.png");
    ASSERT_EQ(map.Width, 64);
    ASSERT_EQ(map.Height, 32);
    for (int y = 32; y < 160; ++y)
        for (int x = 64; x < 256; ++x) ASSERT_EQ(Pick(map, x, y), Diamond(x, y)) << "pixel " << x << ", " << y;
}

// Floors tile without seams: a patch of one floor laid on the staggered grid in
// drawing order leaves no pixel of the middle diamond uncovered.
TEST(StagedContent, FloorsTileWithoutSeams) {
    Image floors = Staged("iso_base.png");
    Image map = Staged("iso_mousemap.png");
    ASSERT_EQ(floors.Width % 64, 0);
    int cols = floors.Width / 64;
    for (int base = 1; base <= 128; ++base) {
        Image cell = Crop(floors, ((base - 1) % cols) * 64, ((base - 1) / cols) * 32, 64, 32);
        Image patch(256, 128);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 4; ++col) Draw_Over(patch, cell, col * 64 + (row % 2 ? 32 : 0), row * 16);
        // The diamond of row 3, column 1 lies well inside the patch.
        int holes = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                if (map.At(x, y)[0] == 255 && patch.At(96 + x, 48 + y)[3] < 250) ++holes;
        EXPECT_EQ(holes, 0) << "floor " << base << " leaves seams";
    }
}

// The animals drawn by code fit their cells (no frame is cut at an edge), and all
// but the bat stand on the ground point, (cell width / 2, 48 + yoff), when idle.
TEST(StagedContent, AnimalsFitTheirCellsAndStandOnTheGround) {
    struct Sheet {
        const char* File;
        int Xoff, Yoff;
        bool Flies;
    };
    for (Sheet s : {Sheet{"giant_rat.png", 16, 16, false}, Sheet{"cave_bat.png", 16, 16, true},
                    Sheet{"grey_wolf.png", 16, 16, false}, Sheet{"frost_wolf.png", 16, 16, false},
                    Sheet{"greymuzzle.png", 32, 24, false}, Sheet{"wild_boar.png", 16, 16, false},
                    Sheet{"cave_bear.png", 32, 24, false}, Sheet{"ember_hound.png", 16, 16, false}}) {
        Image img = Staged(s.File);
        int cw = 64 + s.Xoff, ch = 64 + s.Yoff, ground = 48 + s.Yoff;
        ASSERT_EQ(img.Width, cw * 17) << s.File;
        ASSERT_EQ(img.Height, ch * 8) << s.File;
        for (int facing = 0; facing < 8; ++facing)
            for (int frame = 0; frame < 17; ++frame) {
                Image cell = Crop(img, frame * cw, facing * ch, cw, ch);
                int edge = 0;
                for (int i = 0; i < cw; ++i) edge = std::max({edge, int(cell.At(i, 0)[3]), int(cell.At(i, ch - 1)[3])});
                for (int j = 0; j < ch; ++j) edge = std::max({edge, int(cell.At(0, j)[3]), int(cell.At(cw - 1, j)[3])});
                EXPECT_LE(edge, 128) << s.File << ", facing " << facing + 1 << ", frame " << frame << " is cut";
                int x0, y0, x1, y1;
                ASSERT_TRUE(Opaque_Bounds(cell, x0, y0, x1, y1, 128)) << s.File << " has an empty frame";
                if (frame != 0 || s.Flies) continue;
                EXPECT_GE(y1, ground - 3) << s.File << ", facing " << facing + 1 << " floats";
                EXPECT_LE(y1, ground + 12) << s.File << ", facing " << facing + 1 << " stands too low";
                EXPECT_NEAR((x0 + x1) / 2, cw / 2, cw / 4) << s.File << ", facing " << facing + 1;
            }
    }
}

TEST(StagedContent, CheckerRejectsWrongSheetsAndNames) {
    std::string dir = std::string(::testing::TempDir()) + "/kael3_checker_fixture_" + std::to_string(::getpid());
    std::string checker = std::string(KAEL3_BINARY_DIR) + "/tools/content/content_check";
    for (const char* sub : {"", "/gfx", "/sound", "/music"}) ::mkdir((dir + sub).c_str(), 0755);
    std::remove((dir + "/sound/Tick.wav").c_str()); // left by an earlier run
    std::string error;
    Image sheet(64, 64); // four 32 x 32 cells
    for (int i = 0; i < 4; ++i) sheet.Set(i * 32 + 5, 5, {1, 1, 1, 1});
    ASSERT_TRUE(Save_Png(dir + "/gfx/icons.png", sheet, error)) << error;
    {
        std::ofstream wav(dir + "/sound/tick.wav", std::ios::binary);
        const unsigned char head[44] = {'R', 'I', 'F', 'F', 36, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                                        ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x22, 0x56, 0,   0,   0x44, 0xac,
                                        0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0};
        wav.write(reinterpret_cast<const char*>(head), 44);
    }
    auto catalogue = [&](const std::string& cells, const std::string& sound) {
        std::ofstream f(dir + "/cat.md");
        f << "## Pictures\n\n| File | Cell | Cells |\n|---|---|---|\n| icons.png | 32 x 32 | " << cells
          << " |\n\n## Sounds\n\n| Sound | Used for |\n|---|---|\n| " << sound << " | test |\n";
    };
    std::string run = checker + " --catalogue " + dir + "/cat.md --staging " + dir;
    catalogue("4", "tick");
    EXPECT_EQ(Run_Quietly(run), 0);
    catalogue("6", "tick"); // wrong cell count
    EXPECT_NE(Run_Quietly(run), 0);
    catalogue("4", "tock"); // missing sound
    EXPECT_NE(Run_Quietly(run), 0);
    catalogue("4", "tick");
    std::rename((dir + "/sound/tick.wav").c_str(), (dir + "/sound/Tick.wav").c_str()); // not lower-case
    EXPECT_NE(Run_Quietly(run), 0);
    std::filesystem::remove_all(dir);
}
