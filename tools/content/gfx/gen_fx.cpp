// Effects drawn by code: flames, water and swamp surfaces, glows, sparks,
// weather particles and small projectile pictures the free art lacks.

#include "style.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float Pi = 3.14159265f;

// Isometric lattice coordinates: functions of (i, j) with period 1 tile the
// 64 x 32 diamond grid without seams.
void Lattice(float x, float y, float& i, float& j) {
    // i rises by 1 for each step of (32, 16), down-right, and j by 1 for each step of (32, -16),
    // up-right. The tile centre (32, 16) gives (1, 0), and the next tile to the right, (96, 16),
    // gives (2, 1), so anything with period 1 in i and j repeats from diamond to diamond.
    i = (x / 32.0f + y / 16.0f) * 0.5f;
    j = (x / 32.0f - y / 16.0f) * 0.5f;
}

float Diamond_Fade(float x, float y) {
    // u is 0 at the tile centre (32, 16) and 1 on the diamond's edge. Scaling by 5 makes the alpha
    // ramp only over the outer fifth: u = 0.9 gives 0.5, and u ≤ 0.8 gives full strength.
    float u = std::fabs(x - 32) / 32.0f + std::fabs(y - 16) / 16.0f;
    return std::clamp((1.0f - u) * 5.0f, 0.0f, 1.0f);
}

// A flame shape: fbm-warped teardrop, hot core, transparent outside.
void Flame(Image& img, float cx, float base_y, float w, float h, float t, uint32_t seed, float heat = 1.0f) {
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            // u is the horizontal offset in half-widths, so |u| = 1 is the nominal edge at the
            // base.
            float u = (x + 0.5f - cx) / (w * 0.5f);
            float v = (base_y - (y + 0.5f)) / h; // 0 at the base, 1 at the tip
            // Only rows from just below the base (v = -0.15) to just past the tip are drawn; the
            // rest of the image is left untouched.
            if (v < -0.15f || v > 1.2f) continue;
            // The warp is scaled by v, so the base stays put and the tip sways most; t shifts the
            // noise upward over time.
            float warp = (Fbm(x * 0.18f, y * 0.12f + t * 3.0f, seed, 3) - 0.5f) * 0.8f * std::max(0.0f, v);
            // Below the base, 1 + 4v shrinks the width to 0.4 at v = -0.15, which rounds the
            // bottom. Above it, (1 - v)^0.7 tapers to 0 at the tip, and the 0.05 floor on the next
            // line keeps the division finite there.
            float width = (v < 0 ? 1.0f + v * 4 : std::pow(1.0f - std::min(v, 1.0f), 0.7f)) * (0.9f + 0.2f * v);
            float d = std::fabs(u + warp) / std::max(0.05f, width);
            if (d > 1.0f) continue;
            // On the axis at the base with heat 1, core is 1 and the colour is the pale 0xfff8d0.
            // Heat falls off toward the edges and by 70% toward the tip.
            float core = (1.0f - d) * (1.0f - std::clamp(v, 0.0f, 1.0f) * 0.7f) * heat;
            // Two ramps meet at core 0.6: red to orange below it, orange to pale yellow above it.
            Rgba c = core > 0.6f ? Mix(Hex(0xffc040), Hex(0xfff8d0), (core - 0.6f) / 0.4f)
                                 : Mix(Hex(0xc02000), Hex(0xffc040), core / 0.6f);
            // The side fade is full inside d ≈ 0.55 and the tip fade is full below v = 0.65; both
            // reach zero at the edge and at v = 1.15.
            c.A = std::clamp((1.0f - d) * 2.2f, 0.0f, 1.0f) * std::clamp((1.15f - v) * 2.0f, 0.0f, 1.0f);
            img.Blend(x, y, c);
        }
}

bool Gen_Flame(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    float frames = a.Num("frames", 10);
    // t runs from 0 to 1 over the loop. All the wobble terms are sines of whole multiples of 2πt,
    // so frame `frames` looks the same as frame 0.
    float t = a.Number / frames;
    float w = a.Num("w", a.Width * 0.8f), h = a.Num("h", a.Height * 0.85f);
    float base = a.Num("base", a.Height - 2.0f);
    // The centre sways ±0.6 px once per loop, the width breathes twice per loop and the height
    // once, out of phase.
    Flame(out, a.Width / 2.0f + std::sin(t * 2 * Pi) * 0.6f, base, w * (0.92f + 0.08f * std::sin(t * 4 * Pi)),
          h * (0.9f + 0.1f * std::sin(t * 2 * Pi + 1)), t, a.Seed() / 7u);
    return true;
}

// Moving highlights on water: a looping ripple pattern that tiles across diamonds.
bool Gen_Water_Overlay(const Gen_Args& a, Image& out, std::string&) {
    // The overlay is always one 64 x 32 diamond, whatever size is asked for.
    out = Image(64, 32);
    int frames = int(a.Num("frames", 20));
    bool swamp = a.Str("kind", "water") == "swamp";
    // The modulo wraps any frame number into the loop, so t stays in [0, 1).
    float t = float(a.Number % frames) / frames;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            float fade = Diamond_Fade(x + 0.5f, y + 0.5f);
            if (fade <= 0) continue;
            float i, j;
            Lattice(x + 0.5f, y + 0.5f, i, j);
            // Two noise layers drifting in opposite directions, one lattice period per loop.
            float n1 = Periodic_Fbm(i * 4 + t * 4, j * 4, 4, 4, 31, 3);
            // Scaling i and j by 4 with period 4 keeps both layers seamless across tiles. Shifting
            // by 4t moves each layer one full period per loop, so the last frame meets the first.
            float n2 = Periodic_Fbm(i * 4, j * 4 - t * 4, 4, 4, 57, 3);
            // The ridge peaks at 1 where the two layers sum to exactly 1, and it is positive only
            // within 0.25 of that. The thresholds below keep only the sharpest crests.
            float ridge = 1.0f - std::fabs(n1 + n2 - 1.0f) * 4.0f;
            if (swamp) {
                float scum = Periodic_Fbm(i * 2 + t * 2, j * 2, 2, 2, 91, 3);
                // The scum alpha starts where the noise passes 0.55 and is capped at 0.55. A noise
                // value of 0.7 gives 0.375 before the diamond fade is applied.
                Rgba c = Hex(0x6a7a2a, std::clamp((scum - 0.55f) * 2.5f, 0.0f, 0.55f) * fade);
                out.Blend(x, y, c);
                if (ridge > 0.75f) out.Blend(x, y, Hex(0xb0c080, (ridge - 0.75f) * 1.2f * fade));
            } else if (ridge > 0.72f) {
                // Sparse glints that drift: the water tile itself carries the colour.
                out.Blend(x, y, Hex(0xd8f0ff, std::min(0.3f, (ridge - 0.72f) * 1.2f) * fade));
            }
        }
    return true;
}

bool Gen_Glow(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    // strength becomes the glow's alpha; the radius is half the smaller side, so the glow just
    // touches the nearer edges.
    Rgba c = Hex(a.Colour("colour", 0xffc060), a.Num("strength", 0.8f));
    Glow(out, a.Width / 2.0f, a.Height / 2.0f, std::min(a.Width, a.Height) / 2.0f, c, a.Num("power", 1.8f));
    return true;
}

bool Gen_Magglow(const Gen_Args& a, Image& out, std::string&) {
    out = Image(50, 50);
    Rgba c = Hex(a.Colour("colour", 0x60a0ff));
    // There are four frames, so t is 0, 0.25, 0.5 or 0.75, and the pulse swings the halo alpha
    // between 0.75 and 1 of 0.55.
    float t = (a.Number % 4) / 4.0f;
    float pulse = 0.75f + 0.25f * std::sin(t * 2 * Pi);
    Glow(out, 25, 25, 24, {c.R, c.G, c.B, 0.55f * pulse}, 1.5f);
    // Four motes circling the icon.
    for (int k = 0; k < 4; ++k) {
        // The motes advance a quarter turn over the loop and are spaced a quarter turn apart, so
        // the frame after the last lines up with the first.
        float ang = t * Pi / 2 + k * Pi / 2;
        float x = 25 + 17 * std::cos(ang), y = 25 + 17 * std::sin(ang);
        Glow(out, x, y, 5, {1, 1, 1, 0.8f}, 1.5f);
        Glow(out, x, y, 3, {c.R, c.G, c.B, 1}, 1.0f);
    }
    return true;
}

bool Gen_Spark(const Gen_Args& a, Image& out, std::string&) {
    // Ray length and line width follow the width alone, so a tall, narrow request gives rays sized
    // to the width.
    int s = a.Width;
    out = Image(a.Width, a.Height);
    Rgba c = Hex(a.Colour("colour", 0xffffff));
    float cx = a.Width / 2.0f, cy = a.Height / 2.0f;
    Glow(out, cx, cy, s * 0.5f, {c.R, c.G, c.B, 0.6f}, 2.2f);
    int rays = int(a.Num("rays", 4));
    for (int k = 0; k < rays; ++k) {
        // This reduces to k·π/rays, so the lines fan over a half turn. Each line crosses the
        // centre, which gives 2·rays spokes: with 4 rays the lines sit at 0°, 45°, 90° and 135°,
        // making 8 spokes.
        float ang = k * Pi / rays * 2 / 2 + (k % 2 ? 0.0f : 0.0f);
        // Even-numbered lines are long (0.48 s) and odd ones short (0.28 s), so long and short
        // spokes alternate.
        float len = (k % 2 ? 0.28f : 0.48f) * s;
        Stroke_Line(out, cx - std::cos(ang) * len, cy - std::sin(ang) * len, cx + std::cos(ang) * len,
                    cy + std::sin(ang) * len, std::max(1.0f, s / 16.0f), {c.R, c.G, c.B, 0.9f});
    }
    Glow(out, cx, cy, s * 0.16f, {1, 1, 1, 1}, 1.0f);
    return true;
}

bool Gen_Ring(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    Rgba c = Hex(a.Colour("colour", 0xffffff));
    // The ellipse is inset 3 px from each edge, so part of the ring's soft falloff stays inside
    // the image.
    float rx = a.Width / 2.0f - 3, ry = a.Height / 2.0f - 3;
    float thick = a.Num("thick", 4);
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x) {
            // k is 1 exactly on the ellipse. The distance on the next line is converted to pixels
            // with the smaller radius, which is exact for a circle and approximate for an ellipse.
            float k = std::hypot((x + 0.5f - a.Width / 2.0f) / rx, (y + 0.5f - a.Height / 2.0f) / ry);
            float d = std::fabs(k - 1.0f) * std::min(rx, ry);
            if (d > thick) continue;
            // The alpha falls off quadratically: with thick 4, a pixel 2 px off the ring gets f =
            // 0.5 and alpha 0.25.
            float f = 1.0f - d / thick;
            out.Blend(x, y, {c.R, c.G, c.B, f * f});
        }
    return true;
}

bool Gen_Swirl(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    Rgba c = Hex(a.Colour("colour", 0xc0e0ff));
    float cx = a.Width / 2.0f, cy = a.Height / 2.0f, R = std::min(cx, cy) - 2;
    for (int arm = 0; arm < 3; ++arm)
        for (float t = 0; t < 1.0f; t += 0.004f) {
            // The three arms start 120° apart, and each winds 1.75 turns (3.5π) while r grows from
            // the centre to R. The loop takes 250 steps per arm.
            float ang = arm * 2 * Pi / 3 + t * 3.5f * Pi;
            float r = R * t;
            // Dots grow from 0.8 to 3 px and grow from 0.1 to 0.45 alpha outward, so the outer rim
            // reads strongest.
            Fill_Circle(out, cx + r * std::cos(ang), cy + r * std::sin(ang), 0.8f + 2.2f * t,
                        {c.R, c.G, c.B, 0.35f * t + 0.1f});
        }
    Glow(out, cx, cy, R * 0.3f, {1, 1, 1, 0.6f}, 1.5f);
    return true;
}

bool Gen_Rain(const Gen_Args& a, Image& out, std::string&) {
    out = Image(1, 32);
    // Frame 0 is the heavier streak and every other frame the lighter one. The alpha ramps from
    // clear at the top to full strength at the bottom pixel.
    float strength = a.Number == 0 ? 0.55f : 0.35f;
    for (int y = 0; y < 32; ++y) out.Set(0, y, Hex(0xc8d8ff, strength * (y / 31.0f)));
    return true;
}

bool Gen_Snowflake(const Gen_Args& a, Image& out, std::string&) {
    out = Image(8, 8);
    if (a.Number == 0) {
        Fill_Circle(out, 4, 4, 1.6f, Hex(0xffffff, 0.95f));
        Glow(out, 4, 4, 3.5f, Hex(0xffffff, 0.4f), 1.5f);
    } else {
        for (int k = 0; k < 3; ++k) {
            float ang = k * Pi / 3;
            Stroke_Line(out, 4 - 3.2f * std::cos(ang), 4 - 3.2f * std::sin(ang), 4 + 3.2f * std::cos(ang),
                        4 + 3.2f * std::sin(ang), 1.0f, Hex(0xffffff, 0.95f));
        }
    }
    return true;
}

// Small painted projectile pictures, pointing east (angle 0).
bool Gen_Projectile(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    // Any kind not matched below falls through to the coloured "bolt".
    std::string kind = a.Str("kind", "dart");
    float cy = a.Height / 2.0f, w = float(a.Width);
    if (kind == "spear") {
        // The shaft stops 12 px short of the right edge so that the head can finish at w - 1.
        Stroke_Line(out, 2, cy, w - 12, cy, 2.2f, Hex(0x7a5a34));
        Stroke_Line(out, 2, cy - 0.6f, w - 12, cy - 0.6f, 0.8f, Hex(0xa07a48));
        Fill_Polygon(out, {w - 14, cy - 3.5f, w - 1, cy, w - 14, cy + 3.5f}, Hex(0xb8c0c8));
        Stroke_Line(out, w - 14, cy - 3.5f, w - 1, cy, 0.8f, Hex(0xe8eef4));
    } else if (kind == "dart") {
        Stroke_Line(out, 3, cy, w - 6, cy, 1.6f, Hex(0x6a5030));
        Fill_Polygon(out, {w - 8, cy - 2.5f, w - 1, cy, w - 8, cy + 2.5f}, Hex(0xb8c0c8));
        Fill_Polygon(out, {2, cy - 3, 7, cy, 2, cy + 3}, Hex(0xc03020));
    } else if (kind == "demon") {
        // A thrown flask with a burning rag.
        Fill_Circle(out, w / 2, cy + 1, std::min(w, float(a.Height)) * 0.3f, Hex(0x8a3020));
        Fill_Circle(out, w / 2 - 1.5f, cy - 0.5f, std::min(w, float(a.Height)) * 0.12f, Hex(0xffb080, 0.7f));
        Fill_Rect(out, w / 2 - 1.5f, 2, w / 2 + 1.5f, cy - 3, Hex(0x6a5a4a));
        Glow(out, w / 2, 3, 4, Hex(0xffa030, 0.9f), 1.2f);
    } else if (kind == "fist") {
        Fill_Ellipse(out, w / 2, cy, w * 0.32f, a.Height * 0.3f, Hex(0xd09a70));
        for (int k = 0; k < 4; ++k) Fill_Circle(out, w / 2 + w * 0.22f, cy - 4.5f + k * 3, 1.8f, Hex(0xe0b088));
        Glow(out, w / 2, cy, w * 0.5f, Hex(0xffffff, 0.25f), 2.0f);
    } else if (kind == "poison") {
        Glow(out, w / 2, cy, std::min(w, float(a.Height)) * 0.5f, Hex(0x70e030, 0.8f), 1.2f);
        Fill_Ellipse(out, w / 2, cy, w * 0.25f, a.Height * 0.18f, Hex(0x3a8a10));
        Fill_Circle(out, w / 2 + 2, cy - 2, 1.5f, Hex(0xd0ff90));
    } else if (kind == "slime") {
        Glow(out, w / 2, cy, std::min(w, float(a.Height)) * 0.5f, Hex(0x202020, 0.9f), 1.0f);
        Fill_Ellipse(out, w / 2, cy, w * 0.28f, a.Height * 0.22f, Hex(0x101010));
        Fill_Circle(out, w / 2 + 2, cy - 2, 1.5f, Hex(0x808080));
    } else { // "bolt": a bright magic bolt of the given colour
        Rgba c = Hex(a.Colour("colour", 0x80a0ff));
        Glow(out, w / 2, cy, std::min(w, float(a.Height)) * 0.5f, {c.R, c.G, c.B, 0.85f}, 1.3f);
        Fill_Ellipse(out, w / 2 + 2, cy, w * 0.22f, a.Height * 0.14f, {1, 1, 1, 0.95f});
        for (int k = 1; k < 5; ++k)
            Fill_Circle(out, w / 2 - k * 3.0f, cy, 2.2f - k * 0.4f, {c.R, c.G, c.B, 0.7f - k * 0.12f});
    }
    return true;
}

// Particles and marks for the effect table.
bool Gen_Particle(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    std::string kind = a.Str("kind", "gib");
    float cx = a.Width / 2.0f, cy = a.Height / 2.0f, r = std::min(cx, cy);
    // The generator is seeded from the args, so the random kinds (smoke, entangle, splash) scatter
    // the same way for the same seed. An unknown kind returns a fully transparent image.
    Rng rng(a.Seed());
    if (kind == "gib") {
        Fill_Ellipse(out, cx, cy, r * 0.8f, r * 0.55f, Hex(0x7a0a0a));
        Fill_Ellipse(out, cx - r * 0.2f, cy - r * 0.15f, r * 0.35f, r * 0.22f, Hex(0xc03030));
    } else if (kind == "woodgib") {
        Fill_Polygon(
            out,
            {cx - r, cy - r * 0.3f, cx + r, cy - r * 0.5f, cx + r * 0.8f, cy + r * 0.3f, cx - r * 0.9f, cy + r * 0.4f},
            Hex(0x8a6030));
        Stroke_Line(out, cx - r * 0.8f, cy, cx + r * 0.7f, cy - r * 0.15f, 1.0f, Hex(0x5a3c1c));
    } else if (kind == "element") {
        Glow(out, cx, cy, r, Hex(0xffa040, 0.85f), 1.4f);
        Glow(out, cx, cy, r * 0.45f, Hex(0xfff0c0, 1.0f), 1.2f);
    } else if (kind == "smoke") {
        for (int i = 0; i < 7; ++i)
            Glow(out, cx + rng.Uniform(-r * 0.4f, r * 0.4f), cy + rng.Uniform(-r * 0.4f, r * 0.4f),
                 r * rng.Uniform(0.45f, 0.7f), Hex(0x8a8a8a, 0.35f), 1.3f);
    } else if (kind == "divine") {
        Glow(out, cx, cy, r, Hex(0xfff4c0, 0.8f), 1.5f);
        for (int k = 0; k < 8; ++k) {
            float ang = k * Pi / 4;
            Stroke_Line(out, cx, cy, cx + std::cos(ang) * r * 0.95f, cy + std::sin(ang) * r * 0.95f, 1.5f,
                        Hex(0xffffff, 0.7f));
        }
    } else if (kind == "nimbus") {
        Glow(out, cx, cy, r, Hex(0x80c0ff, 0.25f), 0.6f);
        Stroke_Circle(out, cx, cy, r - 2, 2.0f, Hex(0xc0e0ff, 0.8f));
        Fill_Ellipse(out, cx - r * 0.35f, cy - r * 0.4f, r * 0.2f, r * 0.12f, Hex(0xffffff, 0.7f));
    } else if (kind == "entangle") {
        // Vines rising round a creature's feet (drawn from the top-left).
        for (int v = 0; v < 7; ++v) {
            float x = rng.Uniform(6, a.Width - 6.0f), ph = rng.Uniform(0, 6.28f);
            for (float t = 0; t < 1.0f; t += 0.02f) {
                float y = a.Height - 2 - t * a.Height * rng.Uniform(0.55f, 0.95f) / 1.0f;
                Fill_Circle(out, x + std::sin(t * 9 + ph) * 4, y, 1.8f * (1.1f - t), Hex(0x3a7a20));
            }
            Fill_Ellipse(out, x + std::sin(ph) * 4, a.Height * 0.4f, 3, 1.8f, Hex(0x5aa030));
        }
    } else if (kind == "cog") {
        // The ten teeth sit 36° apart on a circle of 0.8 r and are drawn before the body, so the
        // body covers their inner halves.
        for (int k = 0; k < 10; ++k) {
            float ang = k * Pi / 5;
            Fill_Circle(out, cx + std::cos(ang) * r * 0.8f, cy + std::sin(ang) * r * 0.8f, r * 0.18f, Hex(0x8a8a90));
        }
        Fill_Circle(out, cx, cy, r * 0.75f, Hex(0x9a9aa0));
        Fill_Circle(out, cx, cy, r * 0.3f, {0, 0, 0, 0});
        // The loop writes transparent pixels directly, clearing the hole whatever Fill_Circle does
        // with a zero-alpha colour. The bronze ring drawn next covers the hole's edge.
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x)
                if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) < r * 0.28f) out.Set(x, y, {0, 0, 0, 0});
        Stroke_Circle(out, cx, cy, r * 0.3f, 1.5f, Hex(0x5a5a60));
    } else if (kind == "spring") {
        for (float t = 0; t < 1.0f; t += 0.005f) {
            // The spring makes four turns (8π) while rising from 0.8 r below the centre to 0.8 r
            // above it; the sine term tilts each coil.
            float ang = t * 8 * Pi;
            Fill_Circle(out, cx + std::cos(ang) * r * 0.5f, cy + r * 0.8f - t * r * 1.6f + std::sin(ang) * r * 0.15f,
                        1.0f, Hex(0xb0b0b8));
        }
    } else if (kind == "slash") {
        for (int k = 0; k < 3; ++k)
            Stroke_Line(out, 4 + k * 6.0f, a.Height - 6.0f, a.Width - 14 + k * 6.0f, 6.0f - k * 0, 2.5f - k * 0.5f,
                        Hex(0xffffff, 0.9f - k * 0.2f));
    } else if (kind == "splash") {
        for (int i = 0; i < 12; ++i)
            Fill_Circle(out, cx + rng.Uniform(-r * 0.8f, r * 0.8f), cy + rng.Uniform(-r * 0.6f, r * 0.6f),
                        rng.Uniform(1, 2.5f), Hex(0xc0e0ff, 0.85f));
    } else if (kind == "beam_v" || kind == "beam_h") {
        bool v = kind == "beam_v";
        Rgba c = Hex(a.Colour("colour", 0xfff0c0));
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x) {
                // d is the distance from the beam's centre line in half-widths, and the sine of
                // `along` fades both ends to zero. At the middle of the centre line the alpha is
                // 1.
                float d = v ? std::fabs(x + 0.5f - cx) / cx : std::fabs(y + 0.5f - cy) / cy;
                float along = v ? (y + 0.5f) / a.Height : (x + 0.5f) / a.Width;
                float fade = std::sin(along * Pi);
                out.Blend(x, y, {c.R, c.G, c.B, std::pow(std::max(0.0f, 1 - d), 2.0f) * fade});
            }
    } else if (kind == "flake") {
        for (int k = 0; k < 3; ++k) {
            float ang = k * Pi / 3;
            Stroke_Line(out, cx - std::cos(ang) * r * 0.9f, cy - std::sin(ang) * r * 0.9f,
                        cx + std::cos(ang) * r * 0.9f, cy + std::sin(ang) * r * 0.9f, 1.5f, Hex(0xe8f4ff));
        }
        Glow(out, cx, cy, r, Hex(0xa0d0ff, 0.35f), 1.5f);
    }
    return true;
}

bool Gen_Fire_Mark(const Gen_Args& a, Image& out, std::string&) {
    // The small flame drawn on fire-proof items' icons.
    out = Image(14, 16);
    // Fixed size, time and seed make the mark come out the same on every run.
    Flame(out, 7, 15, 11, 14, 0.3f, 17);
    return true;
}

bool Gen_Zap(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    // The generator is seeded from the frame number, so each frame gets a different but repeatable
    // pair of bolts.
    Rng rng(uint64_t(a.Number) * 977 + 5);
    float cx = a.Width / 2.0f, top = 6, bottom = a.Height - 10.0f;
    Glow(out, cx, bottom - 6, 14, Hex(0x80a0ff, 0.5f), 1.5f);
    for (int bolt = 0; bolt < 2; ++bolt) {
        float x = cx + rng.Uniform(-4, 4), y = top;
        // Each step moves down by at least 4 px, so the loop ends. The last segment can pass
        // `bottom` by up to 9 px, which still stays inside the image.
        while (y < bottom) {
            float nx = x + rng.Uniform(-7, 7), ny = y + rng.Uniform(4, 9);
            // The x coordinate is clamped 8 px from the sides to leave room for the 3.5 px halo
            // line.
            nx = std::clamp(nx, 8.0f, a.Width - 8.0f);
            // Each segment is drawn twice: a wide, faint blue halo first, then a thin bright core
            // over it.
            Stroke_Line(out, x, y, nx, ny, 3.5f, Hex(0x6080ff, 0.45f));
            Stroke_Line(out, x, y, nx, ny, 1.4f, Hex(0xeef4ff));
            x = nx, y = ny;
        }
    }
    return true;
}

} // namespace

void Register_Fx_Generators() {
    // Each string is the name the function is registered under; the kind-specific variants are
    // chosen by the "kind" argument within a single generator.
    Register_Generator("flame", Gen_Flame);
    Register_Generator("water_overlay", Gen_Water_Overlay);
    Register_Generator("glow", Gen_Glow);
    Register_Generator("magglow", Gen_Magglow);
    Register_Generator("spark", Gen_Spark);
    Register_Generator("ring", Gen_Ring);
    Register_Generator("swirl", Gen_Swirl);
    Register_Generator("rain", Gen_Rain);
    Register_Generator("snowflake", Gen_Snowflake);
    Register_Generator("projectile", Gen_Projectile);
    Register_Generator("particle", Gen_Particle);
    Register_Generator("fire_mark", Gen_Fire_Mark);
    Register_Generator("zap", Gen_Zap);
}

} // namespace content
