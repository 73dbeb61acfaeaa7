/*
 * Paints the interface's building blocks straight into an Image: noise-textured stone, dark
 * recesses, parchment, bronze frame lines with corner rivets, bevelled buttons, icons cut from a
 * 32 x 32 sheet, and shadowed text. The fill routines walk only the part of their rectangle that
 * lies inside the image. They compute one brightness factor k per pixel from Fbm, Hash01 or
 * Value_Noise seeded by the caller, so the same seed gives the same texture. Button layers Stone,
 * Bevel and Stroke_Rect in that order, and Label measures the text before passing it to
 * Shadow_Text.
 */
#include "style.hpp"

#include <algorithm>
#include <cmath>

namespace content::style {

void Stone(Image& img, int x0, int y0, int x1, int y1, uint32_t seed, const Rgba& base) {
    for (int y = std::max(0, y0); y < std::min(img.Height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.Width, x1); ++x) {
            float n = Fbm(x / 48.0f, y / 48.0f, seed, 5);
            float grain = Hash01(x, y, seed + 7) - 0.5f;
            float vein = std::fabs(Fbm(x / 90.0f + 3.1f, y / 70.0f, seed + 3, 4) - 0.5f);
            // k sits near 0.78 and follows the large-scale noise, with a little per-pixel grain.
            // Pixels where the second noise field lies within 0.015 of its midpoint lose another
            // 0.12, which draws thin dark veins. For example, n = 0.7 with no grain and no vein
            // gives k = 0.78 + 0.09 = 0.87.
            float k = 0.78f + 0.45f * (n - 0.5f) + 0.06f * grain - (vein < 0.015f ? 0.12f : 0.0f);
            Rgba c{base.R * k, base.G * k, base.B * (k * 0.98f), 1.0f};
            img.Set(x, y, c);
        }
}

void Inset(Image& img, int x0, int y0, int x1, int y1, uint32_t seed, const Rgba& base) {
    for (int y = std::max(0, y0); y < std::min(img.Height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.Width, x1); ++x) {
            float n = Fbm(x / 60.0f, y / 60.0f, seed, 4);
            float k = 0.85f + 0.35f * (n - 0.5f);
            // Inner shadow from the top-left edges.
            float d = float(std::min(x - x0, y - y0));
            // Within 6 pixels of the edge the shade ramps linearly from 0.55 to 1. For example, d
            // = 3 gives 0.775.
            float shade = d < 6 ? 0.55f + 0.45f * d / 6.0f : 1.0f;
            img.Set(x, y, {base.R * k * shade, base.G * k * shade, base.B * k * shade, 1.0f});
        }
    // A thin light edge at the bottom-right where the stone catches the light.
    for (int x = x0; x < x1; ++x) img.Blend(x, y1 - 1, Hex(0xffffff, 0.10f));
    for (int y = y0; y < y1; ++y) img.Blend(x1 - 1, y, Hex(0xffffff, 0.10f));
}

void Paper(Image& img, int x0, int y0, int x1, int y1, uint32_t seed) {
    float w = float(x1 - x0), h = float(y1 - y0);
    for (int y = std::max(0, y0); y < std::min(img.Height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.Width, x1); ++x) {
            float n = Fbm(x / 40.0f, y / 40.0f, seed, 5);
            float fibre = Value_Noise(x / 2.0f, y / 14.0f, seed + 11) - 0.5f;
            // ex and ey are the distances to the nearer vertical and horizontal edge, as fractions
            // of the width and height. Scaled by 12 and clamped, edge reaches 1 once a pixel is a
            // twelfth of the size in, for example 10 px into a 120 px wide sheet.
            float ex = std::min(x - x0, x1 - 1 - x) / w, ey = std::min(y - y0, y1 - 1 - y) / h;
            float edge = std::clamp(std::min(ex, ey) * 12.0f, 0.0f, 1.0f);
            // The second factor keeps edge pixels at 72% of the full brightness.
            float k = (0.82f + 0.28f * (n - 0.5f) + 0.05f * fibre) * (0.72f + 0.28f * edge);
            img.Set(x, y, {Parchment.R * k, Parchment.G * k, Parchment.B * k * 0.95f, 1.0f});
        }
}

void Trim(Image& img, int x0, int y0, int x1, int y1, int width) {
    for (int i = 0; i < width; ++i) {
        // t runs from 0 on the outermost ring to 1 on the innermost. The Mix weight |t - 0.3| *
        // 1.4 is smallest near the outside. With width 3 the weights are 0.42, 0.28 and 0.98.
        float t = width > 1 ? float(i) / float(width - 1) : 0.5f;
        // Light on the outer edge, dark inside: a rounded bronze rod.
        Rgba c = Mix(Hex(0xd8a860), Bronze_Dark, std::fabs(t - 0.3f) * 1.4f);
        // Ring i is inset by i on every side, so the rings nest one inside another.
        for (int x = x0 + i; x < x1 - i; ++x) {
            img.Set(x, y0 + i, c);
            img.Set(x, y1 - 1 - i, c);
        }
        for (int y = y0 + i; y < y1 - i; ++y) {
            img.Set(x0 + i, y, c);
            img.Set(x1 - 1 - i, y, c);
        }
    }
    // Rivets at the corners.
    for (auto [cx, cy] : {std::pair{x0, y0}, {x1 - 1, y0}, {x0, y1 - 1}, {x1 - 1, y1 - 1}}) {
        // Each rivet is a dark disc with a smaller light disc nudged up and to the left. With
        // width 3 the radii are 3.7 and 2.3.
        Fill_Circle(img, cx + 0.5f, cy + 0.5f, width * 0.9f + 1.0f, Bronze_Dark);
        Fill_Circle(img, cx + 0.2f, cy + 0.2f, width * 0.6f + 0.5f, Hex(0xe0b070));
    }
}

void Button(Image& img, int x0, int y0, int x1, int y1, uint32_t seed, bool pressed) {
    Stone(img, x0, y0, x1, y1, seed, pressed ? Stone_Dark : Stone_Mid);
    // A pressed button swaps the light and dark bevel colours so that the face reads as sunk.
    if (pressed)
        Bevel(img, x0, y0, x1 - 1, y1 - 1, 3, Hex(0x000000, 0.55f), Hex(0xffffff, 0.25f));
    else
        Bevel(img, x0, y0, x1 - 1, y1 - 1, 3, Hex(0xffffff, 0.35f), Hex(0x000000, 0.6f));
    Stroke_Rect(img, x0 + 0.5f, y0 + 0.5f, x1 - 1.5f, y1 - 1.5f, 1.0f, Hex(0x14100c, 0.9f));
}

bool Flare_Icon(Gfx_Context& ctx, Image& img, int n, float cx, float cy, float size, std::string& error,
                const std::string& set, bool strip_backdrop) {
    const Image* sheet = ctx.Flare->Picture(set, error);
    if (!sheet) return false;
    int cols = sheet->Width / 32;
    // The sheet is treated as a grid of 32-pixel cells in row order, and partial cells at the
    // right or bottom are ignored. A 320 x 96 sheet holds 10 columns and 30 icons, and n = 12 is
    // cut from (64, 32).
    if (n < 0 || n >= cols * (sheet->Height / 32)) {
        error = "no icon " + std::to_string(n);
        return false;
    }
    Image icon = Crop(*sheet, (n % cols) * 32, (n / cols) * 32, 32, 32);
    if (strip_backdrop) {
        // The power icons are white marks on grey stone: keep the marks only.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint8_t* p = icon.At(x, y);
                float l = (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
                // Alpha fades out below an average lightness of 0.55 and stays full from 0.85 up.
                float a = std::clamp((l - 0.55f) / 0.3f, 0.0f, 1.0f);
                p[3] = uint8_t(p[3] * a);
            }
    } else {
        // Item icons sit on black: fade pure black to transparent.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint8_t* p = icon.At(x, y);
                int m = std::max({p[0], p[1], p[2]});
                // Dark pixels lose alpha in proportion to their brightest channel. For example, a
                // maximum of 12 halves the alpha.
                if (m < 24) p[3] = uint8_t(p[3] * m / 24);
            }
    }
    // The icon's own centre (16, 16) is passed as the anchor, with scale size / 32.
    Place_Scaled(img, icon, 16, 16, size / 32.0f, cx, cy);
    return true;
}

void Shadow_Text(const Face& face, Image& img, float x, float baseline, const std::string& text, float px,
                 const Rgba& colour) {
    face.Draw(img, x + 1, baseline + 1, text, px, Hex(0x000000, 0.8f));
    face.Draw(img, x, baseline, text, px, colour);
}

void Label(const Face& face, Image& img, float x, float baseline, const std::string& text, float px, const Rgba& colour,
           int align) {
    float w = face.Width(text, px);
    // For example, text 40 px wide centred on x = 100 starts at 80, and right-aligned on x = 100
    // it starts at 60.
    float left = align < 0 ? x : (align == 0 ? x - w / 2 : x - w);
    Shadow_Text(face, img, left, baseline, text, px, colour);
}

} // namespace content::style
