// The light pass: the colour of the hour, lit tiles reaching out by distance,
// the player's own light, the brightness option, and the limit of 29 lights.

#include "map_view_fixture.hpp"

namespace {

struct TRGB {
    int R, G, B;
    bool operator==(const TRGB&) const = default;
};
std::ostream& operator<<(std::ostream& o, const TRGB& c) {
    return o << "(" << c.R << ", " << c.G << ", " << c.B << ")";
}
TRGB Shade(const TMap_View_Game& g, int col, int row) {
    int s = g.G.Map_Tiles[size_t(Tile_Index(col, row))].Shader;
    return {(s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF};
}

struct TDark_Map : TMap_View_Game {
    TDark_Map() { G.Game_System.Map_Coloration = 0x000000; }
    void Light(int col, int row, int kind = LIGHT_KIND_1) {
        TTile& t = G.Map_Tiles[size_t(Tile_Index(col, row))];
        t.Light = Bit_Set(t.Light, kind);
    }
};

TEST(Light_Pass, A_Lit_Tile_Reaches_Out_By_Distance) {
    TDark_Map g;
    g.Light(45, 90); // a torch: (255, 170, 90)
    g.Draw();
    // Each channel loses 0.65 per pixel of sqrt(dx^2 + 4 dy^2), never below the base.
    EXPECT_EQ(Shade(g, 45, 90), (TRGB{255, 170, 90}));
    EXPECT_EQ(Shade(g, 46, 90), (TRGB{213, 128, 48})); // 64 pixels east
    EXPECT_EQ(Shade(g, 45, 91), (TRGB{225, 140, 60})); // the diagonal neighbour, 45.25 pixels
    EXPECT_EQ(Shade(g, 45, 92), (TRGB{213, 128, 48})); // two rows down: 32 pixels, doubled
    EXPECT_EQ(Shade(g, 53, 90), (TRGB{0, 0, 0}));      // 512 pixels: out of reach
    EXPECT_EQ(g.G.Map_Tiles[size_t(Tile_Index(46, 90))].LUM, 213);
}

TEST(Light_Pass, The_Thirtieth_Light_Is_Ignored) {
    for (int lights : {29, 30}) {
        TDark_Map g;
        // The first lights along the top of the shaded area, far from the last one.
        int placed = 0;
        for (int row = 76; placed < lights - 1; ++row)
            for (int col = 38; col <= 61 && placed < lights - 1; ++col, ++placed) g.Light(col, row);
        g.Light(55, 124);
        g.Draw();
        if (lights == 29)
            EXPECT_EQ(Shade(g, 55, 124), (TRGB{255, 170, 90})) << "the 29th light shines";
        else
            EXPECT_EQ(Shade(g, 55, 124), (TRGB{0, 0, 0})) << "the 30th light adds nothing";
    }
}

TEST(Light_Pass, The_Players_Light_Brightness_And_Cats_Eyes) {
    TDark_Map g;
    TEntity& P = *g.G.Player;
    P.Light = Bit_Set(0, 1); // a torch
    Adjust_Light(P);
    g.Draw();
    // The player's tile is drawn at (320, 288), his light's own centre.
    EXPECT_EQ(Shade(g, 50, 100), (TRGB{200, 180, 160}));
    // 64 pixels east at falloff 0.8: 51.2 less.
    EXPECT_EQ(Shade(g, 51, 100), (TRGB{148, 128, 108}));

    g.G.Game_System.GameOption[10] = 20;
    P.Effect[11] = 5; // Cat's Eyes: 15 more
    g.Draw();
    EXPECT_EQ(Shade(g, 51, 100), (TRGB{183, 163, 143}));
    EXPECT_EQ(Shade(g, 60, 80), (TRGB{35, 35, 35}));
}

TEST(Light_Pass, Clouds_And_Lightning_Outdoors_Only) {
    TMap_View_Game g;
    TWeather& weather = g.G.Weather;
    g.G.Game_System.Map_Coloration = 0x808080;
    weather.Cloud_darkener = -48;
    g.Draw();
    EXPECT_EQ(Shade(g, 50, 100), (TRGB{128, 128, 128})) << "indoors the weather does not darken";
    g.G.Map.Map_Flags = Bit_Set(0, MAP_OUTDOORS);
    g.Draw();
    EXPECT_EQ(Shade(g, 50, 100), (TRGB{80, 80, 80}));
    weather.Lightning = 255;
    g.Draw();
    EXPECT_EQ(Shade(g, 50, 100), (TRGB{255, 255, 255}));
}

TEST(Light_Pass, Brightness_Is_Kept_While_The_View_Glides) {
    TDark_Map g;
    g.Light(50, 100);
    g.Draw();
    EXPECT_EQ(g.G.Map_Tiles[size_t(Tile_Index(50, 100))].LUM, 255);
    g.G.Map_Tiles[size_t(Tile_Index(50, 100))].Light = 0;
    g.G.Map_Display.Scroll_X = -4; // gliding
    g.Draw();
    EXPECT_EQ(g.G.Map_Tiles[size_t(Tile_Index(50, 100))].LUM, 255) << "kept from before the glide";
    EXPECT_EQ(Shade(g, 50, 100), (TRGB{0, 0, 0}));
}

// The player's light by his light bits (colour, and the falloff of the last bit in order).
TEST(Adjust_Light, Light_Bits) {
    struct TCase {
        std::vector<int> Bits;
        TRGB Colour;
        float Falloff;
    } cases[] = {
        {{}, {8, 10, 20}, 0.72f},         {{1}, {200, 180, 160}, 0.80f},    {{1, 2}, {240, 180, 160}, 0.92f},
        {{1, 6}, {200, 180, 230}, 0.60f}, {{1, 4}, {230, 220, 210}, 0.76f}, {{3}, {8, 10, 20}, 0.30f},
        {{1, 3}, {200, 180, 160}, 0.30f},
    };
    for (const TCase& c : cases) {
        TEntity e;
        for (int b : c.Bits) e.Light = Bit_Set(e.Light, b);
        Adjust_Light(e);
        EXPECT_EQ((TRGB{e.LightR, e.LightG, e.LightB}), c.Colour) << c.Bits.size();
        EXPECT_FLOAT_EQ(e.Light_Falloff, c.Falloff);
    }
}

TEST(Flicker_Alpha, Two_Beats_In_Ten) {
    for (int k = 0; k < 20; ++k)
        for (int t = 0; t < 40; ++t) {
            const float a = render::Flicker_Alpha(k, t);
            const int phase = (k + t) % 10;
            if (phase == 3)
                EXPECT_TRUE(a >= 0.7f && a <= 1.0f) << a;
            else if (phase == 6)
                EXPECT_TRUE(a >= 0.6f && a <= 1.0f) << a;
            else
                EXPECT_EQ(a, 1.0f);
        }
}

} // namespace
