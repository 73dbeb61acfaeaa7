// The pictures Tiled shows: the game's sheets copied from the build, and the
// marker tiles of the Barrier, Tile_Code and large-object layers drawn here.

#include "images.hpp"

#include <pugixml.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <array>
#include <cstdio>
#include <filesystem>
#include <stb_image.h>
#include <stb_image_write.h>
#include <vector>

namespace fs = std::filesystem;

namespace mapc {

namespace {

// RGBA pixels, four bytes each, row by row, starting fully transparent; Set drops anything outside
// the canvas, so drawing near a cell edge stays in bounds.
struct TCanvas {
    int W, H;
    std::vector<uint8_t> Px;
    TCanvas(int w, int h) : W(w), H(h), Px(size_t(w) * size_t(h) * 4, 0) {}
    void Set(int x, int y, std::array<uint8_t, 4> c) {
        if (x < 0 || y < 0 || x >= W || y >= H) return;
        for (int k = 0; k < 4; ++k) Px[(size_t(y) * size_t(W) + size_t(x)) * 4 + size_t(k)] = c[size_t(k)];
    }
};

// 3 x 5 glyphs for the digits and "L", one row per 3 bits.
const std::array<std::array<int, 5>, 11> Glyphs = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
    {4, 4, 4, 4, 7},
}};

// Centres the text in the 64 x 32 cell at (ox, oy), each glyph pixel drawn 2 x 2 and each
// character advancing 8 pixels. Example: "L12" is 3*8 - 2 = 22 wide, so it starts at ox + 21. For
// each character the black outline, every lit pixel grown by one on each side, is drawn before the
// ink so the ink stays on top.
void Draw_Label(TCanvas& c, int ox, int oy, const std::string& text, std::array<uint8_t, 4> ink) {
    const int scale = 2, advance = 4 * scale;
    const int width = int(text.size()) * advance - scale;
    int x0 = ox + 32 - width / 2, y0 = oy + 16 - 5 * scale / 2;
    for (char ch : text) {
        // "L" uses the eleventh glyph; a digit is its own row of Glyphs.
        const int g = ch == 'L' ? 10 : ch - '0';
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                // Bit 4 is the left column, bit 1 the right one.
                if (!(Glyphs[size_t(g)][size_t(row)] & (4 >> col))) continue;
                for (int dy = -1; dy <= scale; ++dy) // dark outline first
                    for (int dx = -1; dx <= scale; ++dx)
                        c.Set(x0 + col * scale + dx, y0 + row * scale + dy, {0, 0, 0, 255});
            }
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                if (!(Glyphs[size_t(g)][size_t(row)] & (4 >> col))) continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) c.Set(x0 + col * scale + dx, y0 + row * scale + dy, ink);
            }
        x0 += advance;
    }
}

// A translucent diamond filling a 64 x 32 cell, with a brighter rim.
void Draw_Diamond(TCanvas& c, int ox, int oy, std::array<uint8_t, 4> fill) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // The same diamond measure as Pixel_To_Tile, taken at pixel centres: d <= 1 is inside
            // the cell.
            const double d = std::abs(x + 0.5 - 32) / 32 + std::abs(y + 0.5 - 16) / 16;
            if (d > 1) continue;
            auto colour = fill;
            // The outer tenth of the diamond gets alpha 230 while the inside keeps the fill's
            // alpha, which gives the rim.
            if (d > 0.9) colour[3] = 230;
            c.Set(ox + x, oy + y, colour);
        }
}

// Cells run sixteen to a row, so tile i of the tileset shows label i: 40 markers make a 16 x 3
// sheet of 1024 x 96 pixels.
bool Write_Markers(const fs::path& file, int count, const std::array<uint8_t, 4>& fill, bool large,
                   std::string& error) {
    const int cols = count < 16 ? count : 16, rows = (count + cols - 1) / cols;
    TCanvas c(cols * 64, rows * 32);
    for (int i = 0; i < count; ++i) {
        const int ox = (i % cols) * 64, oy = (i / cols) * 32;
        // For large objects cell 0 is a real object and gets "L0".
        if (i == 0 && !large) continue; // value 0 is the empty tile
        Draw_Diamond(c, ox, oy, fill);
        Draw_Label(c, ox, oy, (large ? "L" : "") + std::to_string(i), {255, 255, 255, 255});
    }
    if (!stbi_write_png(file.string().c_str(), c.W, c.H, 4, c.Px.data(), c.W * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace

// Works through every .tsx in the folder and stops at the first failure; a failed
// create_directories shows up later as a failed write or copy.
bool Make_Tiled_Images(const std::string& tileset_folder, const std::string& gfx_folder, std::string& error) {
    const fs::path images = fs::path(tileset_folder) / "images";
    std::error_code ec;
    fs::create_directories(images, ec);
    int made = 0;
    for (const auto& entry : fs::directory_iterator(tileset_folder)) {
        if (entry.path().extension() != ".tsx") continue;
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str())) {
            error = "cannot read " + entry.path().string();
            return false;
        }
        pugi::xml_node ts = doc.child("tileset");
        pugi::xml_node image = ts.child("image");
        const std::string name = ts.attribute("name").value();
        // The tileset's image source is taken relative to the tileset folder, as Tiled resolves
        // it.
        const fs::path target = fs::path(tileset_folder) / image.attribute("source").value();
        const int width = image.attribute("width").as_int(), height = image.attribute("height").as_int();
        const int count = ts.attribute("tilecount").as_int();
        // These three tilesets have no sheet in the game, so their pictures are drawn here instead
        // of copied.
        if (name == "barrier" || name == "tile_codes" || name == "large_objects") {
            const std::array<uint8_t, 4> fill = name == "barrier"      ? std::array<uint8_t, 4>{200, 30, 30, 110}
                                                : name == "tile_codes" ? std::array<uint8_t, 4>{30, 80, 220, 110}
                                                                       : std::array<uint8_t, 4>{150, 40, 200, 110};
            if (!Write_Markers(target, count, fill, name == "large_objects", error)) return false;
        } else {
            // A sheet of the game: copied from the build, and it must fit the tileset.
            const fs::path source = fs::path(gfx_folder) / target.filename();
            int w = 0, h = 0, n = 0;
            if (!stbi_info(source.string().c_str(), &w, &h, &n)) {
                error = "cannot read " + source.string() + " (build the content first)";
                return false;
            }
            if (w != width || h != height) {
                error = source.string() + " is " + std::to_string(w) + " x " + std::to_string(h) + " but " +
                        entry.path().filename().string() + " expects " + std::to_string(width) + " x " +
                        std::to_string(height);
                return false;
            }
            fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                error = "cannot copy " + source.string() + ": " + ec.message();
                return false;
            }
        }
        ++made;
    }
    std::printf("kael3_mapc: %d tileset pictures in %s\n", made, images.string().c_str());
    return true;
}

} // namespace mapc
