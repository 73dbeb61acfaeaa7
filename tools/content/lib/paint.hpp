#pragma once
// Drawing by code: shapes with soft edges, gradients, deterministic noise and
// text, for the pictures the free art does not provide.

#include "image.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Deterministic noise in 0..1 (value noise with smooth interpolation).
float Hash01(int x, int y, uint32_t seed);
float Value_Noise(float x, float y, uint32_t seed);
float Fbm(float x, float y, uint32_t seed, int octaves = 4, float lacunarity = 2.0f, float gain = 0.5f);
// Noise that wraps with the given period (for seamless tiles).
float Periodic_Noise(float x, float y, int period_x, int period_y, uint32_t seed);
float Periodic_Fbm(float x, float y, int period_x, int period_y, uint32_t seed, int octaves = 4);

// A small project-owned random source for generators (PCG32).
class Rng {
  public:
    explicit Rng(uint64_t seed) : State(seed * 6364136223846793005ULL + 1442695040888963407ULL) { Next(); }
    uint32_t Next();
    float Uniform(float a, float b) { return a + (b - a) * float(Next() >> 8) / float(1u << 24); }
    int Range(int a, int b) { return a + int(Next() % uint32_t(b - a + 1)); }

  private:
    uint64_t State;
};

// Shapes, composited "over" with coverage-based antialiasing.
void Fill_Rect(Image& img, float x0, float y0, float x1, float y1, const Rgba& c);
void Fill_Circle(Image& img, float cx, float cy, float r, const Rgba& c);
void Fill_Ellipse(Image& img, float cx, float cy, float rx, float ry, const Rgba& c);
void Fill_Polygon(Image& img, const std::vector<float>& xy, const Rgba& c);
void Stroke_Line(Image& img, float x0, float y0, float x1, float y1, float width, const Rgba& c);
void Stroke_Rect(Image& img, float x0, float y0, float x1, float y1, float width, const Rgba& c);
void Stroke_Circle(Image& img, float cx, float cy, float r, float width, const Rgba& c);
// Radial glow: colour at the centre fading to transparent at radius (alpha falls as (1-d/r)^power).
void Glow(Image& img, float cx, float cy, float r, const Rgba& c, float power = 2.0f);
void Vertical_Gradient(Image& img, float x0, float y0, float x1, float y1, const Rgba& top, const Rgba& bottom);
// A raised (or sunken) bevelled panel edge.
void Bevel(Image& img, int x0, int y0, int x1, int y1, int width, const Rgba& light, const Rgba& dark);

// Diamond of our floor tiles (64 x 32): coverage of pixel (x, y) in a w x h diamond.
float Diamond_Coverage(float x, float y, float w, float h);

// Text with the built-in 5 x 7 pixel font (digits, capitals, a few signs).
int Pixel_Text_Width(const std::string& text, int scale = 1);
void Pixel_Text(Image& img, int x, int y, const std::string& text, const Rgba& c, int scale = 1);

// Text from a TrueType face rendered at a pixel height (stb_truetype).
class Face {
  public:
    bool Load(const std::string& path, std::string& error);
    bool Loaded() const { return !Data.empty(); }
    float Width(const std::string& text, float px) const;
    // Baseline at y; returns the advance.
    float Draw(Image& img, float x, float y, const std::string& text, float px, const Rgba& c) const;
    void Draw_Centred(Image& img, float cx, float y, const std::string& text, float px, const Rgba& c) const;

  private:
    std::vector<uint8_t> Data;
    std::vector<uint8_t> Info; // stbtt_fontinfo, kept opaque here
};

} // namespace content
