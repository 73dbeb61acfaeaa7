#pragma once
// Pictures for the content tools: 8-bit RGBA with straight alpha, rows top to
// bottom. Small and dependency-free on purpose; the game uses platform::Pixmap.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Rgba {
    float R = 0, G = 0, B = 0, A = 0; // 0..1, straight alpha
};

Rgba Hex(uint32_t rgb, float alpha = 1.0f); // 0xRRGGBB
Rgba Mix(const Rgba& a, const Rgba& b, float t);

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    Image() = default;
    Image(int width, int height);

    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    uint8_t* At(int x, int y) { return &Pixels[(size_t(y) * Width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &Pixels[(size_t(y) * Width + x) * 4]; }

    Rgba Get(int x, int y) const;            // transparent outside
    void Set(int x, int y, const Rgba& c);   // ignored outside
    void Blend(int x, int y, const Rgba& c); // "over" with the colour's alpha
    void Add(int x, int y, const Rgba& c);   // additive, keeps the larger alpha
    void Fill(const Rgba& c);
};

bool Load_Png(const std::string& path, Image& out, std::string& error);
bool Save_Png(const std::string& path, const Image& image, std::string& error);
bool Png_Size(const std::string& path, int& width, int& height);

Image Crop(const Image& src, int x, int y, int w, int h);
// Resamples with stb's Mitchell filter in linear light, alpha-weighted.
Image Resize(const Image& src, int width, int height);
// Scales src by s and places it so that source point (ox, oy) lands on
// destination point (ax, ay), with sub-pixel accuracy; composited "over".
void Place_Scaled(Image& dst, const Image& src, float ox, float oy, float s, float ax, float ay, bool flip_x = false);
void Draw_Over(Image& dst, const Image& src, int dx, int dy, float alpha = 1.0f);
void Draw_Add(Image& dst, const Image& src, int dx, int dy, float alpha = 1.0f);
Image Flip_X(const Image& src);

// Colour work on whole pictures.
void Tint(Image& img, const Rgba& mul); // multiply RGB
void Shift_Hue(Image& img, float degrees, float saturation = 1.0f, float value = 1.0f);
void Grey_Tint(Image& img, const Rgba& colour, float amount); // towards a toned greyscale
void Multiply_Alpha(Image& img, float a);

// Bounding box of pixels with alpha above the threshold; false when empty.
bool Opaque_Bounds(const Image& img, int& x0, int& y0, int& x1, int& y1, uint8_t threshold = 8);

} // namespace content
