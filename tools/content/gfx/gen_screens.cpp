// Screens drawn by code: the title screen (dusk sky, drifting clouds, the
// mountain range with the volcano, its fire, smoke and glow, the hero on his
// crag, the logo), the main menu's buttons and the credits pages.
//
// The volcano's crater is at (606, 419) on the screen: the title screen
// starts its plume there, and the range is drawn at (0, 768 - its height).

#include "shade.hpp"
#include "style.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace content {

namespace {

using namespace style;

constexpr float Pi = 3.14159265f;
constexpr float Crater_X = 606, Crater_Y = 419; // on the screen

float Smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// --- Lettering ------------------------------------------------------------------

// Display lettering: a vertical gradient face, a lit top edge, an ink outline
// and a soft shadow or glow.
struct Lettering {
    Rgba Top = Hex(0xfff0b0), Bottom = Hex(0xc07818);
    Rgba Ink = Hex(0x1a0e04);
    int Outline = 2;
    Rgba Glow = Hex(0x000000, 0.0f);
    int Glow_Radius = 6;
    float Shadow = 0.6f;
};

void Draw_Lettering(Image& img, const Face& face, float x, float baseline, const std::string& text, float px,
                    const Lettering& l, int align = -1) {
    float w = face.Width(text, px);
    float left = align < 0 ? x : (align == 0 ? x - w / 2 : x - w);
    Image mask(img.Width, img.Height);
    face.Draw(mask, left, baseline, text, px, Hex(0xffffff));
    int x0, y0, x1, y1;
    if (!Opaque_Bounds(mask, x0, y0, x1, y1, 1)) return;
    // The ink: the mask grown by the outline width.
    Image ink(img.Width, img.Height);
    for (int y = std::max(0, y0 - l.Outline); y <= std::min(img.Height - 1, y1 + l.Outline); ++y)
        for (int x2 = std::max(0, x0 - l.Outline); x2 <= std::min(img.Width - 1, x1 + l.Outline); ++x2) {
            float best = 0;
            for (int dy = -l.Outline; dy <= l.Outline; ++dy)
                for (int dx = -l.Outline; dx <= l.Outline; ++dx) {
                    if (dx * dx + dy * dy > l.Outline * l.Outline + 1) continue;
                    if (mask.Inside(x2 + dx, y + dy)) best = std::max(best, mask.At(x2 + dx, y + dy)[3] / 255.0f);
                }
            if (best > 0) ink.Set(x2, y, {l.Ink.R, l.Ink.G, l.Ink.B, best * l.Ink.A});
        }
    if (l.Glow.A > 0) {
        Image glow = ink;
        for (size_t i = 0; i < glow.Pixels.size(); i += 4) {
            glow.Pixels[i] = uint8_t(l.Glow.R * 255);
            glow.Pixels[i + 1] = uint8_t(l.Glow.G * 255);
            glow.Pixels[i + 2] = uint8_t(l.Glow.B * 255);
            glow.Pixels[i + 3] = uint8_t(glow.Pixels[i + 3] * l.Glow.A);
        }
        shade::Blur(glow, l.Glow_Radius, 2);
        Draw_Over(img, glow, 0, 0);
    }
    if (l.Shadow > 0) {
        Image shadow = ink;
        Multiply_Alpha(shadow, l.Shadow);
        shade::Blur(shadow, 2, 1);
        Draw_Over(img, shadow, 2, 3);
    }
    Draw_Over(img, ink, 0, 0);
    float span = std::max(1, y1 - y0);
    for (int y = y0; y <= y1; ++y)
        for (int x2 = x0; x2 <= x1; ++x2) {
            float a = mask.At(x2, y)[3] / 255.0f;
            if (a <= 0) continue;
            Rgba c = Mix(l.Top, l.Bottom, (y - y0) / span);
            // A lit rim where the stroke's top edge is.
            float above = y > 0 ? mask.At(x2, y - 1)[3] / 255.0f : 0.0f;
            if (above < a) c = Mix(c, Hex(0xffffff), 0.55f * (a - above));
            c.A = a;
            img.Blend(x2, y, c);
        }
}

// --- Sky, clouds and the range ------------------------------------------------------

// The backdrop: a dusk sky over a far, hazy range, red-lit near the volcano.
bool Gen_Title_Sky(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    const struct {
        float Y;
        uint32_t C;
    } stops[] = {{0, 0x070816}, {180, 0x181434}, {330, 0x4a2040}, {440, 0xa8402a}, {520, 0xe88a3a}, {768, 0x3a1808}};
    for (int y = 0; y < h; ++y) {
        Rgba c = Hex(stops[0].C);
        for (size_t i = 0; i + 1 < std::size(stops); ++i)
            if (y >= stops[i].Y && y <= stops[i + 1].Y)
                c = Mix(Hex(stops[i].C), Hex(stops[i + 1].C), (y - stops[i].Y) / (stops[i + 1].Y - stops[i].Y));
        for (int x = 0; x < w; ++x) {
            // The volcano lights the lower sky round it.
            float d = std::hypot((x - Crater_X) / 1.6f, (y - Crater_Y) * 1.0f);
            float warm = std::exp(-d / 260.0f) * 0.45f;
            Rgba k = Mix(c, Hex(0xff6020), warm);
            float n = Fbm(x / 180.0f, y / 60.0f, a.Seed(), 4) - 0.5f;
            out.Set(x, y, {k.R * (1 + n * 0.12f), k.G * (1 + n * 0.12f), k.B * (1 + n * 0.12f), 1});
        }
    }
    // Stars, fading toward the horizon.
    Rng r(a.Seed() + 7);
    for (int i = 0; i < 260; ++i) {
        float x = r.Uniform(0, float(w)), y = r.Uniform(0, 330);
        float b = r.Uniform(0.3f, 1.0f) * (1 - y / 330.0f);
        Fill_Circle(out, x, y, r.Uniform(0.4f, 1.1f), Hex(0xfff4e0, b));
    }
    // The far range on the horizon, hazy.
    for (int x = 0; x < w; ++x) {
        float ridge = 470 + 40 * (Fbm(x / 160.0f, 3.3f, a.Seed() + 3, 5) - 0.5f) * 2 -
                      50 * std::exp(-std::pow((x - 180) / 120.0f, 2.0f)) -
                      35 * std::exp(-std::pow((x - 900) / 90.0f, 2.0f));
        for (int y = int(ridge); y < h; ++y) {
            float t = std::clamp((y - ridge) / 160.0f, 0.0f, 1.0f);
            out.Blend(x, y, Mix(Hex(0x6a3440, 0.85f), Hex(0x301820, 1.0f), t));
        }
    }
    return true;
}

// Drifting clouds, lit red from below: a band that repeats across its width.
bool Gen_Title_Clouds(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    const int period = 6;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = x * period / float(w), fy = y * period / float(w) * 2.6f;
            float n = Periodic_Fbm(fx, fy, period, 1 << 20, a.Seed(), 6);
            float band = std::exp(-std::pow((y - h * 0.45f) / (h * 0.32f), 2.0f));
            float d = std::clamp((n - 0.5f) * 2.6f + band - 0.55f, 0.0f, 1.0f);
            if (d <= 0) continue;
            // Darker tops, glowing undersides.
            float below = Periodic_Fbm(fx, fy + 0.12f, period, 1 << 20, a.Seed(), 4);
            float under = std::clamp((n - below) * 6.0f + y / float(h) * 0.6f, 0.0f, 1.0f);
            Rgba c = Mix(Hex(0x2a2030), Hex(0xd0603a), under * 0.8f);
            c.A = std::min(0.92f, d * 1.4f);
            out.Set(x, y, c);
        }
    return true;
}

// The mountain range with the volcano, its crater at (606, 419) on the screen.
bool Gen_Title_Range(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    const float top = 768.0f - h; // the picture's top on the screen
    const float cx = Crater_X, cy = Crater_Y - top;
    // Back peaks either side of the volcano: pointed summits, their faces
    // toward the crater lit by it.
    const float peaks[][3] = {{40, 240, 110}, {170, 205, 80}, {300, 150, 70},  {420, 90, 60},
                              {780, 120, 60}, {880, 235, 90}, {1000, 262, 100}};
    auto ridge_at = [&](float x) {
        float best = 0;
        for (const auto& p : peaks) {
            float u = (x - p[0]) / p[2];
            best = std::max(best, p[1] / (1 + u * u * (1 + 0.4f * std::fabs(u))));
        }
        return 350 - best - 30 * (Fbm(x / 34.0f, 2.2f, seed, 6) - 0.5f) * 2;
    };
    for (int x = 0; x < w; ++x) {
        float ridge = ridge_at(float(x));
        float d = (ridge_at(x + 6.0f) - ridge_at(x - 6.0f)) / 3.0f;
        float toward = x < cx ? d : -d; // positive on faces that look at the crater
        float lit = std::clamp(0.65f + toward * 0.2f, 0.45f, 0.95f);
        for (int y = std::max(0, int(ridge)); y < h; ++y) {
            float depth = (y - ridge) / 160.0f;
            float streak = Fbm(x / 6.0f, y / 45.0f, seed + 5, 4);
            // The slope's light shows near the skyline; lower down the rock evens out.
            float l2 = lit + (0.62f - lit) * std::min(1.0f, depth * 2.5f);
            float k = (0.7f + 0.5f * streak) * l2 * (1 - 0.4f * std::min(1.0f, depth));
            float glow = std::exp(-std::hypot(x - cx, (y - cy) * 1.4f) / 260.0f);
            Rgba c = Mix(Hex(0x2e2228), Hex(0x9a4024), glow * 0.75f);
            float snow = y - ridge < 5 ? 0.25f : 0.0f; // a lit rim along the skyline
            c = Mix(c, Hex(0xd07048), snow * glow * 2);
            out.Set(x, y, {std::min(1.0f, c.R * k), std::min(1.0f, c.G * k), std::min(1.0f, c.B * k), 1});
        }
    }
    // The volcano: a broad cone with a notched crater, gullies running from the top.
    for (int x = 0; x < w; ++x) {
        float dx = std::fabs(x - cx);
        float cone = cy + std::pow(std::max(0.0f, dx - 28) / 300.0f, 1.3f) * 330.0f;
        cone += 12 * (Fbm(x / 26.0f, 9.1f, seed + 9, 4) - 0.5f);
        if (dx < 28) cone = cy + 4 + 6 * (1 - dx / 28); // the crater's rim dips in the middle
        for (int y = std::max(0, int(cone)); y < h; ++y) {
            float t = (y - cone) / 300.0f;
            float theta = std::atan2(x - cx, y - cy + 40);
            float gully = Fbm(theta * 14.0f, (y - cy) / 70.0f, seed + 11, 5);
            float side = 0.62f + 0.38f * Smoothstep(cx + 50, cx - 50, float(x)); // the glow lights the left face more
            float k = (0.55f + 0.75f * gully) * side * (1 - 0.4f * std::min(1.0f, t));
            Rgba c = Mix(Hex(0x4a3230), Hex(0x1e1418), std::min(1.0f, t * 1.2f));
            float heat = std::exp(-std::hypot(x - cx, y - cy) / 90.0f);
            c = Mix(c, Hex(0xb04020), heat * 0.6f);
            float edge = std::max(0.0f, 1 - (y - cone) / 5.0f);
            c = Mix(c, Hex(0xd06030), edge * 0.55f);
            out.Set(x, y, {std::min(1.0f, c.R * k), std::min(1.0f, c.G * k), std::min(1.0f, c.B * k), 1});
        }
    }
    // Lava running down from the crater.
    Rng r(seed + 13);
    for (int s = 0; s < 9; ++s) {
        float x = cx + r.Uniform(-22, 22), y = cy + 6;
        float dir = x < cx ? -1.0f : 1.0f;
        float width = r.Uniform(1.2f, 3.0f), heat = r.Uniform(0.6f, 1.0f);
        float len = r.Uniform(90, 260);
        for (float k = 0; k < len; k += 1.5f) {
            float slope = 0.45f + 0.5f * k / len;
            x += dir * slope * 1.2f + r.Uniform(-0.8f, 0.8f);
            y += 1.3f;
            float fade = heat * (1 - k / len);
            Glow(out, x, y, width * 4, Hex(0xff5010, 0.18f * fade), 1.5f);
            Fill_Circle(out, x, y, width * (1 - 0.5f * k / len), Mix(Hex(0xff3000), Hex(0xffd060), fade));
        }
    }
    // The crater's glowing mouth.
    Glow(out, cx, cy + 6, 46, Hex(0xff8030, 0.9f), 1.2f);
    Fill_Ellipse(out, cx, cy + 7, 22, 6, Hex(0xffc050));
    Fill_Ellipse(out, cx, cy + 7, 13, 3.5f, Hex(0xfff0b0));
    // Foreground hills, dark, with a warm rim.
    for (int x = 0; x < w; ++x) {
        float ridge = h - 70 - 40 * Fbm(x / 110.0f, 5.5f, seed + 17, 5) - 30 * Smoothstep(700, 1024, float(x));
        for (int y = std::max(0, int(ridge)); y < h; ++y) {
            float rim = std::max(0.0f, 1 - (y - ridge) / 3.0f);
            Rgba c = Mix(Hex(0x100a0c), Hex(0x904020), rim * 0.7f);
            out.Set(x, y, c);
        }
    }
    return true;
}

// Particles of the plume and the glow over the crater.
bool Gen_Title_Particle(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    std::string kind = a.Str("kind", "fire");
    float cx = w / 2.0f, cy = h / 2.0f;
    if (kind == "fire") {
        // An ember: white-hot core, orange halo (drawn additively).
        Glow(out, cx, cy, w / 2.0f, Hex(0xff6010, 0.8f), 1.6f);
        Glow(out, cx, cy, w / 3.5f, Hex(0xffb040, 0.9f), 1.4f);
        Fill_Circle(out, cx, cy, w / 9.0f, Hex(0xfff0c0));
    } else if (kind == "smoke") {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / (w / 2.0f);
                float n = Fbm(x / 9.0f, y / 9.0f, a.Seed(), 4);
                float alpha = std::clamp((1 - d) * 1.6f, 0.0f, 1.0f) * (0.35f + 0.6f * n);
                Rgba c = Mix(Hex(0x4a3c38), Hex(0x1e1816), n);
                c.A = alpha * 0.75f;
                out.Set(x, y, c);
            }
    } else {
        // The flare: a wide orange glow over the crater (additive).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = std::hypot((x + 0.5f - cx) / (w / 2.0f), (y + 0.5f - cy) / (h / 2.0f));
                float k = std::pow(std::max(0.0f, 1 - d), 1.8f);
                out.Set(x, y, Hex(0xff7a30, k));
            }
    }
    return true;
}

// The hero on his crag, lit by the volcano from the left: a figure built from
// the free art's avatar layers, enlarged and kept dark, with a fiery rim.
bool Gen_Title_Hero(const Gen_Args& a, Image& out, std::string& error) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    float scale = a.Num("scale", 4.2f);
    float fx = a.Num("feet_x", w * 0.55f), fy = a.Num("feet_y", h - 190.0f);
    int dir = int(a.Num("dir", 5));
    // The figure, layer by layer, its feet on (fx, fy).
    Image fig(w, h);
    std::string layers = a.Str("layers", "");
    size_t pos = 0;
    while (pos < layers.size()) {
        size_t comma = layers.find(',', pos);
        std::string path = layers.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        pos = comma == std::string::npos ? layers.size() : comma + 1;
        const Flare_Animation* anim = a.Ctx->Animation(path, error);
        if (!anim) return false;
        const Sprite_Rect* r = anim->Find(a.Str("section", "stance"), int(a.Num("frame", 0)), dir);
        if (!r) {
            error = "no stance frame in " + path;
            return false;
        }
        Image piece = a.Ctx->Flare->Cut(*r, error);
        if (piece.Empty()) return false;
        Place_Scaled(fig, piece, float(r->Ox), float(r->Oy), scale, fx, fy);
    }
    // Soften the enlarged pixels, then keep it dark against the sky with the
    // glow catching its left edges.
    shade::Blur(fig, 1, 1);
    Image lit = fig;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = lit.At(x, y);
            if (!p[3]) continue;
            Rgba c = fig.Get(x, y);
            float l = (c.R + c.G + c.B) / 3;
            Rgba k = Mix(Hex(0x140e10), Rgba{c.R, c.G, c.B, 1}, 0.12f + 0.12f * l);
            float rim = 0;
            for (int d = 2; d <= 7; ++d)
                if (!fig.Inside(x - d, y + d / 2) || fig.At(x - d, y + d / 2)[3] < 40)
                    rim = std::max(rim, 1 - d / 8.0f);
            k = Mix(k, Hex(0xff8a40), rim * 0.85f);
            lit.Set(x, y, {k.R, k.G, k.B, c.A});
        }
    // The crag: a jagged rock rising from the bottom to a ledge under the feet.
    Image crag(w, h);
    std::vector<float> poly = {fx - 120, fy + 14,  fx - 92,  fy + 2,   fx - 60,  fy - 6,   fx - 18,  fy + 2,
                               fx + 30,  fy - 4,   fx + 70,  fy + 4,   fx + 96,  fy + 26,  fx + 120, fy + 30,
                               fx + 150, fy + 80,  float(w), fy + 96,  float(w), float(h), 0,        float(h),
                               12,       fy + 170, fx - 170, fy + 110, fx - 150, fy + 56,  fx - 132, fy + 44};
    Fill_Polygon(crag, poly, Hex(0xffffff));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = crag.At(x, y);
            if (!p[3]) continue;
            float n = Fbm(x / 26.0f, y / 26.0f, seed + 3, 5);
            float cracks = std::fabs(Fbm(x / 40.0f + 7, y / 18.0f, seed + 4, 4) - 0.5f);
            float k = 0.55f + 0.6f * n - (cracks < 0.02f ? 0.35f : 0.0f);
            float edge = 0;
            for (int d = 1; d <= 10; d += 3)
                if (x - d < 0 || crag.At(x - d, y)[3] < 128 || (y >= d && crag.At(x, y - d)[3] < 128))
                    edge = std::max(edge, 1 - d / 11.0f);
            Rgba c = Mix(Hex(0x1e1618), Hex(0xb05028), edge * 0.75f);
            float a2 = p[3] / 255.0f;
            out.Blend(x, y, {c.R * k, c.G * k, c.B * k, a2});
        }
    shade::Drop_Shadow(lit, -6, 4, 4, 0.35f);
    Draw_Over(out, lit, 0, 0);
    return true;
}

// The game's logo: "Varnholm" over "KAEL III" and "The Weave of Days".
bool Gen_Title_Logo(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    const float k = w / 520.0f; // laid out for 520 x 224
    Lettering big;
    big.Outline = std::max(2, int(3 * k));
    big.Glow = Hex(0xff7020, 0.55f);
    big.Glow_Radius = int(10 * k);
    Lettering small = big;
    small.Outline = 2;
    small.Glow = Hex(0xff7020, 0.35f);
    small.Glow_Radius = int(6 * k);
    small.Top = Hex(0xf4e4c0);
    small.Bottom = Hex(0xb09070);
    float cx = w / 2.0f;
    Draw_Lettering(out, a.Ctx->Kelt, cx, 44 * k, "Varnholm", 40 * k, small, 0);
    Draw_Lettering(out, a.Ctx->Deco, cx, 150 * k, "KAEL III", 118 * k, big, 0);
    // A rule with a diamond under the name.
    for (float s2 : {-1.0f, 1.0f}) {
        Stroke_Line(out, cx + s2 * 24 * k, 170 * k, cx + s2 * 200 * k, 170 * k, 2.0f * k, Hex(0x1a0e04, 0.8f));
        Stroke_Line(out, cx + s2 * 24 * k, 169 * k, cx + s2 * 200 * k, 169 * k, 1.4f * k, Hex(0xe8b860));
    }
    Fill_Polygon(out, {cx - 9 * k, 169 * k, cx, 160 * k, cx + 9 * k, 169 * k, cx, 178 * k}, Hex(0xffd070));
    Draw_Lettering(out, a.Ctx->Kelt, cx, 206 * k, "The Weave of Days", 30 * k, small, 0);
    (void)h;
    return true;
}

// The intro's frame: a black band with a gold edge along the top of the
// screen (drawn again, mirrored, along the bottom).
bool Gen_Intro_Frame(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    float edge = h * 0.6f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float t = y < edge ? 1.0f : 1.0f - Smoothstep(edge, float(h), float(y));
            out.Set(x, y, Hex(0x000000, t));
        }
    Stroke_Line(out, 0, edge - 3, float(w), edge - 3, 1.2f, Hex(0x8a6030));
    Stroke_Line(out, 0, edge, float(w), edge, 2.0f, Hex(0xe0b060));
    for (int x = 32; x < w; x += 64)
        Fill_Polygon(out, {x - 5.0f, edge, float(x), edge - 5, x + 5.0f, edge, float(x), edge + 5}, Hex(0xf0c870));
    return true;
}

// The company's mark: a raven's head in profile on a pale disc in a bronze
// ring, over "Corvanth Games".
bool Gen_Company_Logo(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    float cx = w / 2.0f, cy = h * 0.36f, r = h * 0.28f;
    Glow(out, cx, cy, r * 1.6f, Hex(0xa0c0ff, 0.25f), 1.6f);
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            float d = std::hypot(x + 0.5f - cx + r * 0.3f, y + 0.5f - cy + r * 0.3f) / (r * 1.6f);
            float cov = std::clamp(r - std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f, 0.0f, 1.0f);
            if (cov <= 0) continue;
            Rgba c = Mix(Hex(0xe4eaf2), Hex(0x7888a0), std::clamp(d, 0.0f, 1.0f));
            c.A = cov;
            out.Blend(x, y, c);
        }
    Stroke_Circle(out, cx, cy, r, 4, Hex(0xc89a50));
    Stroke_Circle(out, cx, cy, r - 7, 1.5f, Hex(0x8a6a30, 0.7f));
    // The raven, facing left: a heavy beak, a rounded crown and a ruff of throat feathers.
    float s = r / 80.0f;
    auto P = [&](std::initializer_list<float> v) {
        std::vector<float> xy;
        int i = 0;
        for (float f : v) xy.push_back(i++ % 2 == 0 ? cx + f * s : cy + f * s);
        return xy;
    };
    Fill_Polygon(out, P({-64, 8,  -34, -8, -18, -20, -2, -34, 18, -44, 40, -38, 56, -16, 60, 14,  54,
                         44,  40, 62,  30, 50,  22,  66, 12,  50, 0,   62, -6,  42, -14, 30, -26, 18}),
                 Hex(0x12141a));
    // A blue sheen along the crown and the beak's ridge.
    Stroke_Line(out, cx - 30 * s, cy - 7 * s, cx - 4 * s, cy - 30 * s, 2.5f * s, Hex(0x5a6a90, 0.8f));
    Stroke_Line(out, cx + 4 * s, cy - 36 * s, cx + 38 * s, cy - 36 * s, 2.0f * s, Hex(0x5a6a90, 0.6f));
    Stroke_Line(out, cx - 60 * s, cy + 9 * s, cx - 20 * s, cy + 6 * s, 1.5f * s, Hex(0x3a4050));
    Fill_Circle(out, cx + 12 * s, cy - 16 * s, 5.5f * s, Hex(0xd8e8ff));
    Fill_Circle(out, cx + 11 * s, cy - 16 * s, 3.2f * s, Hex(0x0a0c10));
    Fill_Circle(out, cx + 12.5f * s, cy - 17.5f * s, 1.2f * s, Hex(0xffffff));
    Lettering l;
    l.Top = Hex(0xf0f4ff);
    l.Bottom = Hex(0x8a98b0);
    l.Outline = 2;
    Draw_Lettering(out, a.Ctx->Kelt, cx, h * 0.86f, "Corvanth Games", h * 0.15f, l, 0);
    return true;
}

// The main menu's buttons, drawn centred at (300, 380 + 50 n): cells 0-3 New
// Game, Load Game, Credits, Exit and 4 a blank plaque; cells 5-9 the same lit.
bool Gen_Menu_Plaque(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    int n = a.Number % 5;
    bool lit = a.Number >= 5;
    static const char* labels[5] = {"New Game", "Load Game", "Credits", "Exit", ""};
    // A stone plaque with bevelled ends, bronze rim.
    std::vector<float> shape = {14,           2,  float(w - 14), 2, float(w - 2), h / 2.0f, float(w - 14),
                                float(h - 2), 14, float(h - 2),  2, h / 2.0f};
    Image plate(w, h);
    Fill_Polygon(plate, shape, Hex(0xffffff));
    Image stone(w, h);
    Stone(stone, 0, 0, w, h, a.Seed() + uint32_t(n), lit ? Hex(0x7a6e5e) : Hex(0x4a443e));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m = plate.At(x, y)[3] / 255.0f;
            if (m <= 0) continue;
            Rgba c = stone.Get(x, y);
            float shade = 1.0f - 0.35f * std::fabs(y - h / 2.0f) / (h / 2.0f);
            out.Set(x, y, {c.R * shade, c.G * shade, c.B * shade, m});
        }
    for (size_t i = 0; i < shape.size(); i += 2) {
        size_t j = (i + 2) % shape.size();
        Stroke_Line(out, shape[i], shape[i + 1], shape[j], shape[j + 1], 2.5f, lit ? Hex(0xffd070) : Bronze);
    }
    if (lit) {
        Image halo(w, h);
        for (size_t i = 0; i < shape.size(); i += 2) {
            size_t j = (i + 2) % shape.size();
            Stroke_Line(halo, shape[i], shape[i + 1], shape[j], shape[j + 1], 6, Hex(0xffb040, 0.6f));
        }
        shade::Blur(halo, 3, 2);
        Draw_Over(out, halo, 0, 0);
    }
    for (float x : {10.0f, w - 10.0f}) Fill_Circle(out, x, h / 2.0f, 2.5f, Hex(0xf0d090));
    if (*labels[n]) {
        Lettering l;
        l.Outline = 2;
        if (lit) {
            l.Top = Hex(0xffffe0);
            l.Bottom = Hex(0xffc040);
            l.Glow = Hex(0xffa030, 0.7f);
            l.Glow_Radius = 5;
        } else {
            l.Top = Hex(0xf0dcb0);
            l.Bottom = Hex(0xb08850);
        }
        Draw_Lettering(out, a.Ctx->Kelt, w / 2.0f, h / 2.0f + 10, labels[n], 30, l, 0);
    }
    return true;
}

// --- Credits ----------------------------------------------------------------------

// Reads a text file beside the recipe (its folder is named after the recipe).
bool Read_Side_File(const Gen_Args& a, const std::string& name, std::vector<std::string>& lines, std::string& error) {
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
        error = "bad text file name '" + name + "'";
        return false;
    }
    std::string path = a.Ctx->Recipe_Dir + "/" + name;
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

std::vector<std::string> Wrap(const Face& f, const std::string& text, float px, float width) {
    std::vector<std::string> out;
    std::string line, word;
    auto flush_word = [&]() {
        if (word.empty()) return;
        std::string trial = line.empty() ? word : line + " " + word;
        if (!line.empty() && f.Width(trial, px) > width) {
            out.push_back(line);
            line = word;
        } else {
            line = trial;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            flush_word();
        else
            word += c;
    }
    flush_word();
    if (!line.empty()) out.push_back(line);
    return out;
}

// One page of the credits, transparent round light lettering. The text file
// holds the pages separated by "---"; "# " starts a title, "## " a heading,
// other lines are wrapped paragraphs, an empty line leaves a gap.
bool Gen_Credits_Page(const Gen_Args& a, Image& out, std::string& error) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    std::vector<std::string> lines;
    if (!Read_Side_File(a, a.Str("text", ""), lines, error)) return false;
    std::vector<std::vector<std::string>> pages(1);
    for (const auto& l : lines) {
        if (l == "---")
            pages.emplace_back();
        else
            pages.back().push_back(l);
    }
    if (a.Number < 0 || a.Number >= int(pages.size())) {
        error = "the credits text has " + std::to_string(pages.size()) + " pages, not " + std::to_string(a.Number + 1);
        return false;
    }
    const Face& body = a.Ctx->Averia;
    Lettering title;
    title.Outline = 2;
    title.Glow = Hex(0xff8030, 0.35f);
    // "mid" and "wrap" keep a panel inside the part of it that shows on the screen.
    float y = a.Num("top", 22), mid = a.Num("mid", w / 2.0f), wrap = a.Num("wrap", w - 56.0f);
    for (const auto& l : pages[size_t(a.Number)]) {
        if (l.empty()) {
            y += 10;
        } else if (l.rfind("# ", 0) == 0) {
            y += 34;
            Draw_Lettering(out, a.Ctx->Deco, mid, y, l.substr(2), 34, title, 0);
            y += 12;
        } else if (l.rfind("## ", 0) == 0) {
            y += 26;
            Shadow_Text(a.Ctx->Kelt, out, mid - a.Ctx->Kelt.Width(l.substr(3), 21) / 2, y, l.substr(3), 21,
                        Hex(0xf0c870));
            y += 6;
        } else {
            for (const auto& part : Wrap(body, l, 15, wrap)) {
                y += 19;
                float lw = body.Width(part, 15);
                body.Draw(out, mid - lw / 2 + 1, y + 1, part, 15, Hex(0x000000, 0.9f));
                body.Draw(out, mid - lw / 2, y, part, 15, Hex(0xf4ead8));
            }
        }
        if (y > h - 8) {
            error = "page " + std::to_string(a.Number + 1) + " of the credits runs past the bottom";
            return false;
        }
    }
    return true;
}

// The dark veil behind the credits pages, fading out at its edges.
bool Gen_Credit_Fade(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float ex = std::min(x + 0.5f, w - x - 0.5f) / 40.0f, ey = std::min(y + 0.5f, h - y - 0.5f) / 60.0f;
            float k = Smoothstep(0, 1, std::min(ex, ey));
            out.Set(x, y, Hex(0x0c0806, 0.78f * k));
        }
    return true;
}

} // namespace

void Register_Screen_Generators() {
    Register_Generator("title_sky", Gen_Title_Sky);
    Register_Generator("title_clouds", Gen_Title_Clouds);
    Register_Generator("title_range", Gen_Title_Range);
    Register_Generator("title_particle", Gen_Title_Particle);
    Register_Generator("title_hero", Gen_Title_Hero);
    Register_Generator("title_logo", Gen_Title_Logo);
    Register_Generator("intro_frame", Gen_Intro_Frame);
    Register_Generator("company_logo", Gen_Company_Logo);
    Register_Generator("menu_plaque", Gen_Menu_Plaque);
    Register_Generator("credits_page", Gen_Credits_Page);
    Register_Generator("credit_fade", Gen_Credit_Fade);
}

} // namespace content
