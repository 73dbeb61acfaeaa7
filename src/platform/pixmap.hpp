#pragma once
// Pictures in memory: the pixels the game reads (mouse map, picking masks,
// the automap picture, screen grabs) and the source of every drawable image.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// RGBA, 8 bits a channel, straight alpha, rows top to bottom.
struct Pixmap {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height * 4 bytes: R, G, B, A

    Pixmap() = default;
    Pixmap(int width, int height); // transparent black; negative sizes give an empty pixmap

    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

    // Colours as 0xAARRGGBB. Reads outside give 0, writes outside are ignored.
    uint32_t Get(int x, int y) const;
    void Set(int x, int y, uint32_t argb);
    uint8_t Alpha(int x, int y) const { return Inside(x, y) ? Pixels[(size_t(y) * Width + x) * 4 + 3] : 0; }

    void Fill(uint32_t argb);
    // Copies a rectangle of src to (dx, dy), clipped on both sides; no blending.
    void Blit(const Pixmap& src, int sx, int sy, int w, int h, int dx, int dy);
};

// The largest picture side the game can draw: one texture atlas page. Larger
// pictures are refused when read, before their pixels are allocated.
inline constexpr int Max_Picture_Side = 4096;

// PNG through libpng. Any PNG colour type and depth decodes to RGBA8. A
// picture wider or taller than Max_Picture_Side is refused with its size.
bool Png_Decode(const uint8_t* data, size_t size, Pixmap& out, std::string* error = nullptr);
// compression_level: zlib's 0 (none) to 9 (smallest).
bool Png_Encode(const Pixmap& image, std::vector<uint8_t>& out, std::string* error = nullptr,
                int compression_level = 6);
// A picture without its alpha channel (an RGB PNG), encoded for speed rather
// than size: screen captures, which are opaque.
bool Png_Encode_Opaque(const Pixmap& image, std::vector<uint8_t>& out, std::string* error = nullptr);

} // namespace platform
