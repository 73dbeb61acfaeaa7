// The shading and light passes: every tile in and around the view starts from
// the colour of the hour (darkened by clouds, flashed by lightning) and is
// brightened by the lit tiles in view and by the light the player carries.

#include "render/render_internal.hpp"
#include "render/renderer.hpp"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float Light_Falloff_Of_Tiles = 0.65f;
constexpr int Cats_Eyes = 11; // the effect that lets the player see in the dark

int Channel(int shade, int shift) {
    return (shade >> shift) & 0xFF;
}

int Clamp_Channel(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The colour each kind of light gives its tile (light bits 1 to 5).
struct TLight_Colour {
    int R, G, B;
};
constexpr TLight_Colour Light_Kind_Colour[6] = {
    {0, 0, 0},       // unused
    {255, 170, 90},  // 1 torches, sconces, braziers, embers
    {255, 130, 60},  // 2 fires
    {80, 255, 150},  // 3 glowing fungus
    {120, 170, 255}, // 4 arcs and crystals
    {255, 225, 170}, // 5 lamps and lanterns
};

TLight Light_Of(int bits, float x, float y) {
    TLight l;
    l.X = x, l.Y = y;
    for (int kind = 1; kind <= 5; ++kind) {
        if (!Bit_Test(bits, kind)) continue;
        l.R = std::max(l.R, float(Light_Kind_Colour[kind].R));
        l.G = std::max(l.G, float(Light_Kind_Colour[kind].G));
        l.B = std::max(l.B, float(Light_Kind_Colour[kind].B));
    }
    return l;
}

} // namespace

void Shade_And_Light_Tiles(TFrame& F) {
    TRender_State& G = F.G;
    TSystem& S = G.Game_System;
    const TEntity& P = *G.Player;
    TMap_Tiles& tiles = G.Map_Tiles;
    if (tiles.size() < size_t(MAP_TILE_COUNT)) return;

    // Step 3: the base colour, and the lights in view (the 30th and later are ignored).
    int r0 = Channel(S.Map_Coloration, 16), g0 = Channel(S.Map_Coloration, 8), b0 = Channel(S.Map_Coloration, 0);
    if (Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS)) {
        const int add = G.Weather.Cloud_darkener + G.Weather.Lightning;
        r0 += add, g0 += add, b0 += add;
    }
    r0 = Clamp_Channel(r0), g0 = Clamp_Channel(g0), b0 = Clamp_Channel(b0);
    const int base = (r0 << 16) | (g0 << 8) | b0;

    std::vector<TLight>& lights = F.Cache.Lights;
    lights.clear();
    for (int r = F.Shade_Top; r <= F.Shade_Bottom; ++r)
        for (int c = F.Shade_Left; c <= F.Shade_Right; ++c) {
            if (!F.In_Grid(c, r)) continue;
            TTile& t = tiles[size_t(F.Tile_At(c, r))];
            t.BaseShader = base;
            if (t.Light != 0 && int(lights.size()) < Max_Lights)
                lights.push_back(Light_Of(t.Light, float(F.Tile_X(c, r)), float(F.Tile_Y(r))));
        }

    // Step 4: each channel is the brightest of the base and every light at its distance.
    const float px = float(320 + F.X_Offset), py = 288.0f;
    const float pr = float(P.LightR), pg = float(P.LightG), pb = float(P.LightB), pf = P.Light_Falloff;
    float brightest = std::max({pr, pg, pb});
    for (const TLight& l : lights) brightest = std::max({brightest, l.R, l.G, l.B});
    // By day nothing outshines the base colour: every tile takes it as it is.
    const bool lit = brightest > float(std::min({r0, g0, b0}));
    const int boost = std::clamp(S.GameOption[10], 0, 255) + (P.Effect[Cats_Eyes] > 0 ? 15 : 0);

    for (int r = F.Shade_Top; r <= F.Shade_Bottom; ++r) {
        const float ty = float(F.Tile_Y(r));
        for (int c = F.Shade_Left; c <= F.Shade_Right; ++c) {
            if (!F.In_Grid(c, r)) continue;
            TTile& t = tiles[size_t(F.Tile_At(c, r))];
            float R = float(r0), Gc = float(g0), B = float(b0);
            if (lit) {
                const float tx = float(F.Tile_X(c, r));
                for (const TLight& l : lights) {
                    const float dx = tx - l.X, dy = ty - l.Y;
                    const float d = Light_Falloff_Of_Tiles * std::sqrt(dx * dx + 4.0f * dy * dy);
                    R = std::max(R, l.R - d), Gc = std::max(Gc, l.G - d), B = std::max(B, l.B - d);
                }
                const float dx = tx - px, dy = ty - py;
                const float d = pf * std::sqrt(dx * dx + 4.0f * dy * dy);
                R = std::max(R, pr - d), Gc = std::max(Gc, pg - d), B = std::max(B, pb - d);
            }
            const int ri = int(R), gi = int(Gc), bi = int(B);
            if (!F.Gliding) t.LUM = std::max({ri, gi, bi});
            t.Shader = (Clamp_Channel(ri + boost) << 16) | (Clamp_Channel(gi + boost) << 8) | Clamp_Channel(bi + boost);
        }
    }
}

float Flicker_Alpha(int k, int t) {
    const int phase = ((k + t) % 10 + 10) % 10;
    if (phase != 3 && phase != 6) return 1.0f;
    // A small hash of the flame and the tick stands in for a random draw.
    uint32_t h = uint32_t(k) * 2654435761u ^ uint32_t(t) * 40503u;
    h ^= h >> 15, h *= 2246822519u, h ^= h >> 13;
    const float unit = float(h & 0xFFFF) / 65535.0f;
    return phase == 3 ? 0.7f + 0.3f * unit : 0.6f + 0.4f * unit;
}

} // namespace render

void Adjust_Light(TEntity& e) {
    struct TSource {
        int Bit, R, G, B;
        float Falloff;
        bool Coloured;
    };
    // In this order; the last set bit decides the falloff.
    static const TSource Sources[] = {
        {1, 200, 180, 160, 0.80f, true}, {2, 240, 120, 60, 0.92f, true},  {6, 50, 90, 230, 0.60f, true},
        {5, 15, 130, 80, 0.75f, true},   {4, 230, 220, 210, 0.76f, true}, {3, 0, 0, 0, 0.30f, false},
    };
    e.LightR = 8, e.LightG = 10, e.LightB = 20;
    e.Light_Falloff = 0.72f;
    for (const TSource& s : Sources) {
        if (!Bit_Test(e.Light, s.Bit)) continue;
        if (s.Coloured) {
            e.LightR = std::max(e.LightR, s.R);
            e.LightG = std::max(e.LightG, s.G);
            e.LightB = std::max(e.LightB, s.B);
        }
        e.Light_Falloff = s.Falloff;
    }
}
