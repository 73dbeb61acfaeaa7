/*
 * Procedural painting for the content tools: a seeded random generator, hash-based value noise
 * (plain and tileable, with fractal sums), anti-aliased filled and stroked shapes, gradients,
 * bevels, a built-in 5 by 7 bitmap font and TrueType text through stb_truetype. Each shape hands a
 * signed distance function to Raster, which turns distance into one pixel of feathered coverage
 * and blends the colour "over" the picture. All noise comes from Hash01 of integer lattice points
 * and a seed, so the same inputs always give the same picture. Face keeps the font file bytes and
 * stb's font state together; Width and Draw return 0 and draw nothing until Load succeeds.
 */
#include "paint.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <stb_truetype.h>

namespace content {

namespace {

// Scrambles the bits through alternating xor-shifts and multiplies; Hash01 nests it to combine x,
// y and the seed into one value.
uint32_t Mix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Smoothstep on 0..1 with zero slope at both ends, so interpolated noise shows no creases along
// lattice lines; 0.25 maps to 0.15625.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Coverage from a signed distance (negative inside), one pixel of feather.
float Coverage(float d) {
    // A pixel centre half a pixel outside the edge gets 0, one on the edge 0.5, and one half a
    // pixel inside full coverage.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Evaluates sdf at each pixel centre in the bounding box widened by one pixel for the feather and
// clipped to the picture, then blends c with alpha scaled by coverage. The callback runs once per
// pixel in the box, so a loose box only costs time.
void Raster(Image& img, float x0, float y0, float x1, float y1, const Rgba& c,
            const std::function<float(float, float)>& sdf) {
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(img.Width - 1, int(std::ceil(x1)) + 1), iy1 = std::min(img.Height - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float cov = Coverage(sdf(x + 0.5f, y + 0.5f));
            if (cov <= 0.0f) continue;
            Rgba k = c;
            k.A *= cov;
            img.Blend(x, y, k);
        }
}

// Projects the point onto the segment with the parameter clamped to 0..1, so points beyond an end
// measure to that endpoint; a zero-length segment measures to its single point.
float Segment_Distance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    float qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

// 5 x 7 glyphs, one string of 35 characters per glyph ('#' = ink).
struct Glyph {
    char Ch;
    const char* Rows;
};

const Glyph Glyphs[] = {
    {'0', " ### #   ##  ### # ###  ##   # ### "},  {'1', "  #   ##    #    #    #    #   ### "},
    {'2', " ### #   #    #   #   #   #   #####"},  {'3', "#####   #   #     #     ##   # ### "},
    {'4', "   #   ##  # # #  # #####   #    # "},  {'5', "######    ####     #    ##   # ### "},
    {'6', "  ##  #   #    #### #   ##   # ### "},  {'7', "#####    #   #   #   #    #    #   "},
    {'8', " ### #   ##   # ### #   ##   # ### "},  {'9', " ### #   ##   # ####    #   #  ##  "},
    {'A', " ### #   ##   #######   ##   ##   #"},  {'B', "#### #   ##   ##### #   ##   ##### "},
    {'C', " ### #   ##    #    #    #   # ### "},  {'D', "#### #   ##   ##   ##   ##   ##### "},
    {'E', "######    #    #### #    #    #####"},  {'F', "######    #    #### #    #    #    "},
    {'G', " ### #   ##    # ####   ##   # ####"},  {'H', "#   ##   ##   #######   ##   ##   #"},
    {'I', " ###   #    #    #    #    #   ### "},  {'J', "  ###   #    #    #    # #  #  ##  "},
    {'K', "#   ##  # # #  ##   # #  #  # #   #"},  {'L', "#    #    #    #    #    #    #####"},
    {'M', "#   ### ### # ##   ##   ##   ##   #"},  {'N', "#   ##   ###  ## # ##  ###   ##   #"},
    {'O', " ### #   ##   ##   ##   ##   # ### "},  {'P', "#### #   ##   ##### #    #    #    "},
    {'Q', " ### #   ##   ##   ## # ##  #  ## #"},  {'R', "#### #   ##   ##### # #  #  # #   #"},
    {'S', " #####    #     ###     #    ##### "},  {'T', "#####  #    #    #    #    #    #  "},
    {'U', "#   ##   ##   ##   ##   ##   # ### "},  {'V', "#   ##   ##   ##   ##   # # #   #  "},
    {'W', "#   ##   ##   ## # ## # ## # # # # "},  {'X', "#   ##   # # #   #   # # #   ##   #"},
    {'Y', "#   ##   # # #   #    #    #    #  "},  {'Z', "#####    #   #   #   #   #    #####"},
    {'-', "               #####               "},  {'+', "       #    #  #####  #    #       "},
    {'!', "  #    #    #    #    #         #  "},  {'.', "                          ##   ##  "},
    {'/', "    #    #   #   #   #   #    #    "},  {':', "      ##   ##        ##   ##       "},
    {'?', " ### #   #    #   #   #         #  "},  {'%', "##  ###  #   #   #   #   #  ###  ##"},
    {'\'', "  #    #   #                       "}, {',', "                     ##    #   #   "},
    {'(', "   #   #   #    #    #     #     # "},  {')', " #     #     #    #    #   #   #   "},
    {'#', " # # ##### # # # # ##### # #       "},  {'*', "      # #   #  #####  #   # #      "},
    {'_', "                              #####"},  {' ', "                                   "},
};

// Lowercase letters use the uppercase entries; any other character not in the table yields null.
const Glyph* Find_Glyph(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const Glyph& g : Glyphs)
        if (g.Ch == c) return &g;
    return nullptr;
}

} // namespace

// Advances a 64-bit linear congruential state and builds the 32-bit output from the previous
// state: an xor-shift folds high bits down, then a rotation by the top five bits; (-rot) & 31
// keeps the left shift below 32 when rot is zero.
uint32_t Rng::Next() {
    uint64_t old = State;
    State = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

// Keeps the top 24 bits of the hash and divides by 2^24, so results lie in [0, 1) and are exact as
// floats; equal x, y and seed always give equal values.
float Hash01(int x, int y, uint32_t seed) {
    uint32_t h = Mix32(uint32_t(x) * 0x8da6b343U ^ Mix32(uint32_t(y) * 0xd8163841U ^ seed * 0xcb1ab31fU));
    return float(h >> 8) / float(1u << 24);
}

// Bilinear interpolation of the four hashed corners with smoothstep weights; at whole-number
// inputs it returns the corner hash itself, so results stay in [0, 1).
float Value_Noise(float x, float y, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = Smooth(x - float(xi)), fy = Smooth(y - float(yi));
    float a = Hash01(xi, yi, seed), b = Hash01(xi + 1, yi, seed);
    float c = Hash01(xi, yi + 1, seed), d = Hash01(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Each octave multiplies coordinates by lacunarity, amplitude by gain and shifts the seed;
// dividing by the summed amplitudes keeps the 0..1 range of one octave. Example: 3 octaves with
// gain 0.5 weigh 0.5, 0.25 and 0.125 and divide by 0.875. octaves must be at least one, or norm is
// zero.
float Fbm(float x, float y, uint32_t seed, int octaves, float lacunarity, float gain) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Value_Noise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        x *= lacunarity;
        y *= lacunarity;
        amp *= gain;
    }
    return sum / norm;
}

// Wraps lattice indices into 0..px-1 and 0..py-1 before hashing, the double modulo making
// negatives wrap too, so the noise repeats every px by py units and tiles seamlessly; px and py
// must be positive. Example: with px 8, lattice x -1 hashes as 7.
float Periodic_Noise(float x, float y, int px, int py, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = Smooth(x - float(xi)), fy = Smooth(y - float(yi));
    auto h = [&](int i, int j) {
        i = ((i % px) + px) % px;
        j = ((j % py) + py) % py;
        return Hash01(i, j, seed);
    };
    float a = h(xi, yi), b = h(xi + 1, yi), c = h(xi, yi + 1), d = h(xi + 1, yi + 1);
    float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
    return top + (bottom - top) * fy;
}

// The periods double with the coordinates each octave, so every octave repeats over the same span
// of the original coordinates and the sum stays tileable.
float Periodic_Fbm(float x, float y, int px, int py, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Periodic_Noise(x, y, px, py, seed + uint32_t(i) * 131u);
        norm += amp;
        x *= 2;
        y *= 2;
        px *= 2;
        py *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

// The distance is the larger per-axis distance outside the box and negative inside, which keeps
// the corners square rather than rounded.
void Fill_Rect(Image& img, float x0, float y0, float x1, float y1, const Rgba& c) {
    Raster(img, x0, y0, x1, y1, c, [&](float x, float y) {
        float dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
        return std::max(dx, dy);
    });
}

void Fill_Circle(Image& img, float cx, float cy, float r, const Rgba& c) {
    Raster(img, cx - r, cy - r, cx + r, cy + r, c, [&](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
}

// k is 1 on the ellipse; scaling k - 1 by the smaller radius approximates a pixel distance so the
// feather stays about one pixel wide. Non-positive radii draw nothing.
void Fill_Ellipse(Image& img, float cx, float cy, float rx, float ry, const Rgba& c) {
    if (rx <= 0 || ry <= 0) return;
    float m = std::min(rx, ry);
    Raster(img, cx - rx, cy - ry, cx + rx, cy + ry, c, [&](float x, float y) {
        float k = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (k - 1.0f) * m;
    });
}

// xy holds x, y pairs; an odd trailing value is ignored. Each pixel runs an even-odd crossing test
// for the sign and takes the nearest edge distance for the magnitude, so overlapping loops
// alternate filled and empty; cost is vertices times box pixels.
void Fill_Polygon(Image& img, const std::vector<float>& xy, const Rgba& c) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i < n; ++i) {
        x0 = std::min(x0, xy[2 * i]), x1 = std::max(x1, xy[2 * i]);
        y0 = std::min(y0, xy[2 * i + 1]), y1 = std::max(y1, xy[2 * i + 1]);
    }
    Raster(img, x0, y0, x1, y1, c, [&](float x, float y) {
        bool inside = false;
        float d = 1e9f;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // The two ends lying on opposite sides of the pixel's row means the edge crosses it,
            // which also keeps yj - yi nonzero in the division.
            if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
            d = std::min(d, Segment_Distance(x, y, xi, yi, xj, yj));
        }
        return inside ? -d : d;
    });
}

void Stroke_Line(Image& img, float x0, float y0, float x1, float y1, float width, const Rgba& c) {
    float h = width * 0.5f;
    Raster(img, std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, c,
           [&](float x, float y) { return Segment_Distance(x, y, x0, y0, x1, y1) - h; });
}

// The absolute box distance minus half the width gives a band centred on the outline, half inside
// and half outside.
void Stroke_Rect(Image& img, float x0, float y0, float x1, float y1, float width, const Rgba& c) {
    float h = width * 0.5f;
    Raster(img, x0 - h, y0 - h, x1 + h, y1 + h, c, [&](float x, float y) {
        float dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
        float outside = std::max(dx, dy);
        return std::fabs(outside) - h;
    });
}

void Stroke_Circle(Image& img, float cx, float cy, float r, float width, const Rgba& c) {
    float h = width * 0.5f;
    Raster(img, cx - r - h, cy - r - h, cx + r + h, cy + r + h, c,
           [&](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - h; });
}

// Alpha falls off as (1 - d)^power with d the distance over r; power 1 is a linear cone, larger
// powers gather light at the centre. Example: halfway out with power 2 gives a quarter of the
// colour's alpha. Blended over, not added.
void Glow(Image& img, float cx, float cy, float r, const Rgba& c, float power) {
    int x0 = std::max(0, int(cx - r) - 1), x1 = std::min(img.Width - 1, int(cx + r) + 1);
    int y0 = std::max(0, int(cy - r) - 1), y1 = std::min(img.Height - 1, int(cy + r) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1.0f) continue;
            Rgba k = c;
            k.A *= std::pow(1.0f - d, power);
            img.Blend(x, y, k);
        }
}

// Colour depends only on the row: t is the row centre's position between y0 and y1, clamped, then
// mixed from top to bottom. Rows and columns are clipped to the picture; zero height uses the top
// colour.
void Vertical_Gradient(Image& img, float x0, float y0, float x1, float y1, const Rgba& top, const Rgba& bottom) {
    for (int y = std::max(0, int(y0)); y < std::min(img.Height, int(std::ceil(y1))); ++y) {
        float t = y1 > y0 ? (y + 0.5f - y0) / (y1 - y0) : 0.0f;
        Rgba c = Mix(top, bottom, std::clamp(t, 0.0f, 1.0f));
        for (int x = std::max(0, int(x0)); x < std::min(img.Width, int(std::ceil(x1))); ++x) img.Blend(x, y, c);
    }
}

// Draws width nested one-pixel rings inward, top and left in light, bottom and right in dark, each
// fainter: width 3 fades alpha by 1, 0.75 and 0.5. The side loops skip the end rows so corners are
// not blended twice.
void Bevel(Image& img, int x0, int y0, int x1, int y1, int width, const Rgba& light, const Rgba& dark) {
    for (int i = 0; i < width; ++i) {
        float fade = 1.0f - float(i) / float(width + 1);
        Rgba l = light, d = dark;
        l.A *= fade;
        d.A *= fade;
        for (int x = x0 + i; x <= x1 - i; ++x) {
            img.Blend(x, y0 + i, l);
            img.Blend(x, y1 - i, d);
        }
        for (int y = y0 + i + 1; y < y1 - i; ++y) {
            img.Blend(x0 + i, y, l);
            img.Blend(x1 - i, y, d);
        }
    }
}

// Returns, in sixteenths, how much of the unit pixel with top-left (x, y) lies inside the diamond
// touching the midpoints of the box 0..w by 0..h; u <= 1 is that diamond's equation.
float Diamond_Coverage(float x, float y, float w, float h) {
    // Supersampled 4 x 4 for exact-looking edges.
    int inside = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            float px = x + (i + 0.5f) / 4.0f, py = y + (j + 0.5f) / 4.0f;
            float u = std::fabs(px - w / 2) / (w / 2) + std::fabs(py - h / 2) / (h / 2);
            if (u <= 1.0f) ++inside;
        }
    return inside / 16.0f;
}

// Each glyph takes 5 columns plus one spacing column, times scale, minus the trailing space: "AB"
// at scale 2 is 2 * 12 - 2 = 22 pixels.
int Pixel_Text_Width(const std::string& text, int scale) {
    return text.empty() ? 0 : int(text.size()) * 6 * scale - scale;
}

// Each ink cell becomes a scale by scale block blended over the picture; characters without a
// glyph leave a blank of the same advance.
void Pixel_Text(Image& img, int x, int y, const std::string& text, const Rgba& c, int scale) {
    for (char ch : text) {
        const Glyph* g = Find_Glyph(ch);
        if (g) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->Rows[row * 5 + col] == '#')
                        for (int sy = 0; sy < scale; ++sy)
                            for (int sx = 0; sx < scale; ++sx) img.Blend(x + col * scale + sx, y + row * scale + sy, c);
        }
        x += 6 * scale;
    }
}

// Info is raw storage sized for stb's font info, which refers into Data, so Data must stay
// unchanged while the face is used. Only the first font of a collection file is loaded.
bool Face::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font " + path;
        return false;
    }
    Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Info.assign(sizeof(stbtt_fontinfo), 0);
    auto* info = reinterpret_cast<stbtt_fontinfo*>(Info.data());
    if (!stbtt_InitFont(info, Data.data(), stbtt_GetFontOffsetForIndex(Data.data(), 0))) {
        Data.clear();
        error = "bad font " + path;
        return false;
    }
    return true;
}

namespace {

// Text is UTF-8: decoded to code points so names such as "Avería" draw right.
std::vector<int> Code_Points(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = (unsigned char)text[i];
        int cp = c, extra = 0;
        if (c >= 0xF0)
            cp = c & 0x07, extra = 3;
        else if (c >= 0xE0)
            cp = c & 0x0F, extra = 2;
        else if (c >= 0xC0)
            cp = c & 0x1F, extra = 1;
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i) cp = (cp << 6) | ((unsigned char)text[i] & 0x3F);
        out.push_back(cp);
    }
    return out;
}

} // namespace

// Sums scaled advances plus kerning between neighbouring code points, px being stb's pixel height;
// this matches Draw's pen movement, so Draw_Centred centres by advance.
float Face::Width(const std::string& text, float px) const {
    if (!Loaded()) return 0;
    auto* info = reinterpret_cast<const stbtt_fontinfo*>(Info.data());
    float scale = stbtt_ScaleForPixelHeight(info, px);
    float w = 0;
    std::vector<int> cps = Code_Points(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(info, cps[i], &adv, &lsb);
        w += adv * scale;
        if (i + 1 < cps.size()) w += scale * stbtt_GetCodepointKernAdvance(info, cps[i], cps[i + 1]);
    }
    return w;
}

// y is the baseline: stb's boxes are relative to it, by0 negative above. Each glyph is rasterised
// at the pen's fractional x offset to keep subpixel spacing, and its coverage scales the colour's
// alpha. Returns the total advance, equal to Width for the same text and size.
float Face::Draw(Image& img, float x, float y, const std::string& text, float px, const Rgba& c) const {
    if (!Loaded()) return 0;
    auto* info = reinterpret_cast<const stbtt_fontinfo*>(Info.data());
    float scale = stbtt_ScaleForPixelHeight(info, px);
    float start = x;
    std::vector<int> cps = Code_Points(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        int cp = cps[i];
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(info, cp, &adv, &lsb);
        float fx = x - std::floor(x);
        int bx0, by0, bx1, by1;
        stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scale, scale, fx, 0, &bx0, &by0, &bx1, &by1);
        int w = bx1 - bx0, h = by1 - by0;
        if (w > 0 && h > 0) {
            std::vector<uint8_t> bmp(size_t(w) * h);
            stbtt_MakeCodepointBitmapSubpixel(info, bmp.data(), w, h, w, scale, scale, fx, 0, cp);
            int ox = int(std::floor(x)) + bx0, oy = int(std::lround(y)) + by0;
            for (int j = 0; j < h; ++j)
                for (int i2 = 0; i2 < w; ++i2) {
                    uint8_t v = bmp[size_t(j) * w + i2];
                    if (!v) continue;
                    Rgba k = c;
                    k.A *= v / 255.0f;
                    img.Blend(ox + i2, oy + j, k);
                }
        }
        x += adv * scale;
        if (i + 1 < cps.size()) x += scale * stbtt_GetCodepointKernAdvance(info, cp, cps[i + 1]);
    }
    return x - start;
}

// Centres by advance width, not ink bounds, so glyphs with wide side bearings can look off centre.
void Face::Draw_Centred(Image& img, float cx, float y, const std::string& text, float px, const Rgba& c) const {
    Draw(img, cx - Width(text, px) / 2, y, text, px, c);
}

} // namespace content
