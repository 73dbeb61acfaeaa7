// Floors and floor marks the free art lacks: lava, swamp water, the void,
// ash and mud, carpets, salt crust; scorch and blood marks, ground shadows, trap marks.
// Floors use noise that repeats with the diamond grid, so they tile without seams.

#include "style.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float Pi = 3.14159265f;

// Tests the pixel centre against the 64 x 32 floor diamond in doubled units, which keeps the sum
// in integers: |x + 0.5 - 32| / 32 + |y + 0.5 - 16| / 16 < 1. The centre pixel (31, 15) gives 1 +
// 2 = 3 and is in; the corner (0, 0) gives 63 + 62 = 125 and is out.
bool In_Diamond(int x, int y) {
    return std::abs(2 * x - 63) + 2 * std::abs(2 * y - 31) < 64;
}

// Maps a pixel to grid coordinates in which one diamond spans exactly one unit. The tips (0, 16),
// (32, 0), (64, 16) and (32, 32) map to i from 0.5 to 1.5 and j from -0.5 to 0.5, and the
// neighbouring tile at (+32, +16) lands one unit further along i.
void Lattice(float x, float y, float& i, float& j) {
    i = (x / 32.0f + y / 16.0f) * 0.5f;
    j = (x / 32.0f - y / 16.0f) * 0.5f;
}

// Seamless fbm over the diamond grid at the given detail (periods per tile).
float Tile_Noise(int x, int y, int detail, uint32_t seed, int octaves = 4) {
    float i, j;
    Lattice(x + 0.5f, y + 0.5f, i, j);
    // The lattice coordinates are scaled by detail, and detail is also passed as the period on
    // both axes, so the pattern repeats once per lattice unit and meets the next tile's copy at
    // the shared edge.
    return Periodic_Fbm(i * detail, j * detail, detail, detail, seed, octaves);
}

bool Gen_Floor(const Gen_Args& a, Image& out, std::string& error) {
    // Always 64 x 32, whatever size the recipe gives, because In_Diamond and the lattice are fixed
    // to that size.
    out = Image(64, 32);
    std::string kind = a.Str("kind", "lava");
    uint32_t seed = a.Seed();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixels outside the diamond are never written.
            if (!In_Diamond(x, y)) continue;
            float n = Tile_Noise(x, y, 4, seed);
            float m = Tile_Noise(x, y, 8, seed + 5, 3);
            Rgba c;
            // The kind is compared for each pixel, so an unknown kind fails at the first pixel
            // inside the diamond, with nothing drawn.
            if (kind == "lava") {
                // Dark crust broken by glowing veins.
                float vein = 1.0f - std::fabs(Tile_Noise(x, y, 2, seed + 9) - 0.5f) * 9.0f;
                // High broad noise adds pools of heat as well: n = 0.8 adds (0.8 - 0.7) * 3 = 0.3.
                float heat = std::clamp(vein, 0.0f, 1.0f) * 0.9f + std::clamp((n - 0.7f) * 3.0f, 0.0f, 1.0f);
                heat = std::clamp(heat, 0.0f, 1.0f);
                Rgba crust = Mix(Hex(0x2a1a14), Hex(0x4a2c1c), m);
                // Squaring the heat keeps the melt orange until it is nearly full, so a heat of
                // 0.5 moves only a quarter of the way to yellow.
                Rgba molten = Mix(Hex(0xff5a00), Hex(0xffd860), std::pow(heat, 2.0f));
                c = Mix(crust, molten, heat);
            } else if (kind == "swamp") {
                c = Mix(Hex(0x1e2a18), Hex(0x3c4a22), n);
                // The moss tint starts at m = 0.6 and is capped at 0.6 from m = 0.9 upward, so the
                // water below always shows through.
                c = Mix(c, Hex(0x5a6a30), std::clamp((m - 0.6f) * 2.0f, 0.0f, 0.6f));
            } else if (kind == "abyss") {
                c = Mix(Hex(0x020204), Hex(0x14121a), n * 0.7f);
            } else if (kind == "ash") {
                c = Mix(Hex(0x2c2a28), Hex(0x5a5650), n);
                if (m > 0.72f) c = Mix(c, Hex(0x8a3a20), (m - 0.72f) * 1.5f);
            } else if (kind == "mud") {
                c = Mix(Hex(0x2a2014), Hex(0x4e3c26), n);
                if (m > 0.66f) c = Mix(c, Hex(0x70685a), (m - 0.66f) * 1.2f); // wet sheen
            } else if (kind == "carpet") {
                Rgba base = Hex(a.Colour("colour", 0x7a1e1e));
                float i, j;
                Lattice(x + 0.5f, y + 0.5f, i, j);
                // A woven border pattern aligned with the diamond's edges.
                float fi = i - std::floor(i), fj = j - std::floor(j);
                // The distance in lattice units to the nearest whole i or j line. Those lines run
                // parallel to the diamond's sides and cross at its centre, since (32, 16) maps to
                // i = 1, j = 0.
                float edge = std::min({fi, 1 - fi, fj, 1 - fj});
                c = Mix(base, Hex(0x1a0808), 0.35f * n);
                // Below 0.08 is the woven band, and from 0.08 to 0.11 a dark outline runs along
                // it.
                if (edge < 0.08f)
                    c = Mix(Hex(0x8a6a34), Hex(0x4a3418), n);
                else if (edge < 0.11f)
                    c = Hex(0x1a0c08);
                // Darkens about half the pixels by 12%, chosen by the hash, to give a speckled
                // weave.
                c = Mix(c, Hex(0x000000), 0.12f * (Hash01(x, y, seed) > 0.5f ? 1.0f : 0.0f));
            } else if (kind == "salt") {
                // A salt crust: off-white plates parted by fine grey seams, damp in places.
                c = Mix(Hex(0xa49e8e), Hex(0xc8c2b2), n);
                if (m > 0.7f) c = Mix(c, Hex(0x8a8272), std::min(0.6f, (m - 0.7f) * 2.0f));
                // As with lava, closeness to 0.5 traces contour lines. The narrow 0.022 cut makes
                // them hairline seams between plates.
                float seam = std::fabs(Tile_Noise(x, y, 4, seed + 21) - 0.5f);
                if (seam < 0.022f) c = Mix(c, Hex(0x7a7468), 0.55f);
                // Only the highest 3% of hash values become bright glints of salt.
                if (Hash01(x, y, seed + 7) > 0.97f) c = Mix(c, Hex(0xf0ece0), 0.5f);
            } else if (kind == "cracked") {
                c = Mix(Hex(0x8a7458), Hex(0xb09a78), n);
                float crack = std::fabs(Tile_Noise(x, y, 5, seed + 21) - 0.5f);
                if (crack < 0.025f) c = Mix(c, Hex(0x3a2a1a), 0.8f);
            } else {
                error = "unknown floor kind " + kind;
                return false;
            }
            // Every floor pixel is made fully opaque, whatever alpha the mixed colours carried.
            c.A = 1;
            out.Set(x, y, c);
        }
    return true;
}

// Floor marks.
bool Gen_Decal(const Gen_Args& a, Image& out, std::string& error) {
    out = Image(a.Width, a.Height);
    std::string kind = a.Str("kind", "scorch");
    // The generator is seeded once. Only the scattered kinds draw from it, in a fixed order, so
    // reordering those draws changes every picture made from the same seed.
    Rng rng(a.Seed());
    float cx = a.Width / 2.0f, cy = a.Height / 2.0f;
    float size = a.Num("size", 1.0f);
    if (kind == "shadow") {
        // The ground marker under figures: a soft dark ellipse.
        float rx = a.Num("rx", 16) * size, ry = a.Num("ry", 7) * size;
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x) {
                float d = std::hypot((x + 0.5f - cx) / rx, (y + 0.5f - cy) / ry);
                // The alpha falls off with the squared distance: 0.38 at the centre, 0.285 halfway
                // out and 0 at the rim.
                if (d < 1) out.Blend(x, y, Hex(0x000000, 0.38f * (1 - d * d)));
            }
        return true;
    }
    if (kind == "soot") {
        // Burnt ground: a dark wash with the floors' repeating noise, so that
        // neighbouring tiles of it meet without a seam (the ground of a blast).
        uint32_t seed = uint32_t(a.Num("seed", 1)) * 977u + 13u;
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x) {
                // The diamond test assumes a 64 x 32 picture, so the wash lines up with the floor
                // tiles.
                if (!In_Diamond(x, y)) continue;
                float n = Tile_Noise(x, y, 3, seed), m = Tile_Noise(x, y, 7, seed + 3, 3);
                Rgba c = Mix(Hex(0x0e0c0a), Hex(0x3a3028), m);
                c.A = std::clamp(0.55f + 0.4f * n, 0.0f, 0.92f);
                out.Blend(x, y, c);
                // A rare orange speck, only where the detail noise is also high.
                if (Hash01(x, y, seed) > 0.985f && m > 0.5f) out.Blend(x, y, Hex(0xff7028, 0.55f));
            }
        return true;
    }
    if (kind == "scorch" || kind == "ash" || kind == "blastmark") {
        // The ellipse is half as tall as it is wide (r by r / 2), and the noise shifts the
        // distance by up to 0.35 either way to rag the edge.
        float r = (kind == "blastmark" ? 28.0f : kind == "ash" ? 16.0f : 22.0f) * size;
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x) {
                float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / (r * 0.5f);
                float n = Fbm(x * 0.15f, y * 0.3f, a.Seed(), 4);
                float d = std::hypot(dx, dy) + (n - 0.5f) * 0.7f;
                if (d >= 1) continue;
                Rgba c = kind == "ash" ? Mix(Hex(0x6a6660), Hex(0x2a2826), n) : Mix(Hex(0x0c0a08), Hex(0x2a221a), n);
                // The alpha reaches its 0.9 cap once d falls below about 0.59, so the middle is
                // flat and only the rim fades.
                c.A = std::clamp((1 - d) * 2.2f, 0.0f, 0.9f);
                out.Blend(x, y, c);
                // The speck hash is given 3, not the recipe seed, so the specks don't move when
                // the seed changes.
                if (kind == "ash" && Hash01(x, y, 3) > 0.93f) out.Blend(x, y, Hex(0xff6020, 0.5f * (1 - d)));
            }
        return true;
    }
    if (kind == "blood") {
        int level = int(a.Num("level", 1));
        // Level 1 gives 7 drops within 9 pixels around a 5.5 by 2.8 pool, and each level adds 4
        // drops and 4 pixels of spread.
        int drops = 3 + level * 4;
        float spread = 5.0f + level * 4.0f;
        Fill_Ellipse(out, cx, cy, 3.0f + level * 2.5f, 1.6f + level * 1.2f, Hex(0x5a0606, 0.85f));
        for (int i = 0; i < drops; ++i) {
            float ang = rng.Uniform(0, 2 * Pi), d = rng.Uniform(0, spread);
            // The vertical offset is halved, which flattens the splash onto the ground.
            Fill_Ellipse(out, cx + std::cos(ang) * d, cy + std::sin(ang) * d * 0.5f, rng.Uniform(0.8f, 2.2f),
                         rng.Uniform(0.5f, 1.2f), Hex(0x7a0a0a, 0.85f));
        }
        return true;
    }
    if (kind == "trap") {
        // A discovered trap: a red-edged plate with warning scratches.
        std::vector<float> d{cx, cy - 8, cx + 16, cy, cx, cy + 8, cx - 16, cy};
        Fill_Polygon(out, d, Hex(0x3a3430, 0.8f));
        for (int i = 0; i < 4; ++i)
            Stroke_Line(out, d[size_t(i * 2)], d[size_t(i * 2 + 1)], d[size_t((i * 2 + 2) % 8)],
                        d[size_t((i * 2 + 3) % 8)], 1.5f, Hex(0xd02818, 0.9f));
        Stroke_Line(out, cx - 6, cy - 3, cx + 6, cy + 3, 1.6f, Hex(0xff4020));
        Stroke_Line(out, cx - 6, cy + 3, cx + 6, cy - 3, 1.6f, Hex(0xff4020));
        return true;
    }
    if (kind == "plate") {
        bool down = a.Num("down", 0) > 0;
        std::vector<float> d{cx, cy - 7, cx + 14, cy, cx, cy + 7, cx - 14, cy};
        Fill_Polygon(out, d, down ? Hex(0x3a3632) : Hex(0x7a746a));
        // A raised plate gets a 2-pixel dark strip under its two lower edges, which reads as its
        // side. A pressed plate has none.
        if (!down)
            Fill_Polygon(out, {cx - 14, cy, cx, cy + 7, cx + 14, cy, cx + 14, cy + 2, cx, cy + 9, cx - 14, cy + 2},
                         Hex(0x4a4640));
        return true;
    }
    if (kind == "shards") {
        for (int i = 0; i < 9; ++i) {
            float x = cx + rng.Uniform(-14, 14), y = cy + rng.Uniform(-6, 6), s = rng.Uniform(1.5f, 3.5f);
            // Every third shard (i % 3 == 0) gets the darker colour.
            Fill_Polygon(out, {x - s, y, x, y - s * 0.6f, x + s, y + s * 0.2f}, i % 3 ? Hex(0xb06a3a) : Hex(0x8a4a2a));
        }
        return true;
    }
    if (kind == "embers") {
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x) {
                // A fixed 14 by 7 ellipse: unlike the other kinds, "size" has no effect here.
                float d = std::hypot((x + 0.5f - cx) / 14, (y + 0.5f - cy) / 7);
                if (d >= 1) continue;
                float n = Fbm(x * 0.3f, y * 0.5f, a.Seed(), 3);
                // The colour ramps from dark to orange as n goes from 0.45 to about 0.78.
                out.Blend(x, y, Mix(Hex(0x1a1008), Hex(0xff6010), std::clamp((n - 0.45f) * 3, 0.0f, 1.0f)));
            }
        return true;
    }
    if (kind == "planks") {
        for (int i = 0; i < 5; ++i) {
            float x = cx + rng.Uniform(-12, 12), y = cy + rng.Uniform(-5, 5), ang = rng.Uniform(-0.6f, 0.6f);
            float l = rng.Uniform(6, 12);
            Stroke_Line(out, x - std::cos(ang) * l, y - std::sin(ang) * l * 0.5f, x + std::cos(ang) * l,
                        y + std::sin(ang) * l * 0.5f, 3.0f, i % 2 ? Hex(0x6a4a2a) : Hex(0x8a6238));
        }
        return true;
    }
    if (kind == "puddle" || kind == "oil") {
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x) {
                float n = Fbm(x * 0.12f, y * 0.24f, a.Seed(), 3);
                float d = std::hypot((x + 0.5f - cx) / (15 * size), (y + 0.5f - cy) / (7 * size)) + (n - 0.5f) * 0.6f;
                if (d >= 1) continue;
                Rgba c = kind == "oil" ? Hex(0x101010, 0.75f) : Mix(Hex(0x3a5a6a), Hex(0x8ab0c0), n);
                // Oil keeps its own 0.75 alpha, while water is set to 0.6 over the noise colour.
                if (kind != "oil") c.A = 0.6f;
                out.Blend(x, y, c);
            }
        return true;
    }
    if (kind == "cracks") {
        for (int i = 0; i < 3; ++i) {
            float x = cx + rng.Uniform(-8, 8), y = cy + rng.Uniform(-4, 4);
            // Each crack is a random walk of six segments, each one starting where the last ended.
            for (int s = 0; s < 6; ++s) {
                float nx = x + rng.Uniform(-6, 6), ny = y + rng.Uniform(-3, 3);
                Stroke_Line(out, x, y, nx, ny, 1.0f, Hex(0x14100c, 0.7f));
                x = nx, y = ny;
            }
        }
        return true;
    }
    if (kind == "pebbles" || kind == "leaves" || kind == "straw") {
        int count = kind == "straw" ? 30 : 10;
        for (int i = 0; i < count; ++i) {
            // "size" widens only the spread of the pieces, not the pieces themselves.
            float x = cx + rng.Uniform(-18, 18) * size, y = cy + rng.Uniform(-7, 7) * size;
            if (kind == "pebbles") {
                Fill_Ellipse(out, x, y, rng.Uniform(1.2f, 2.8f), rng.Uniform(0.8f, 1.8f),
                             Mix(Hex(0x5a564e), Hex(0x9a948a), rng.Uniform(0, 1)));
            } else if (kind == "leaves") {
                Fill_Ellipse(out, x, y, 2.2f, 1.1f, Mix(Hex(0x8a5a1a), Hex(0xb08a2a), rng.Uniform(0, 1)));
            } else {
                float ang = rng.Uniform(0, Pi);
                Stroke_Line(out, x, y, x + std::cos(ang) * 5, y + std::sin(ang) * 2.5f, 1.0f, Hex(0xc8a860, 0.9f));
            }
        }
        return true;
    }
    error = "unknown decal kind " + kind;
    return false;
}

} // namespace

void Register_Terrain_Generators() {
    // These names are the ones recipes use to pick the generators.
    Register_Generator("floor", Gen_Floor);
    Register_Generator("decal", Gen_Decal);
}

} // namespace content
