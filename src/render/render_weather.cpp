// The weather over the map view of an outdoor map: rain and snow falling in a
// near and a far layer, and the lightning of a thunderstorm with its thunder.

#include "core/seam.hpp"
#include "render/render_internal.hpp"
#include "render/renderer.hpp"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float Alpha_Step = 0.02f;
constexpr int Lightning_Chance = 550;

void Start_Strike(TRender_State& G) {
    TWeather& W = G.Weather;
    TRandom& R = G.Random;
    W.TriggerLightning = 1;
    W.LightningPulse = {R.Rand(2, 15), R.Rand(2, 10), R.Rand(2, 15), 0, 0};
    if (R.Rand(0, 1) == 1) W.LightningPulse[3] = R.Rand(2, 15), W.LightningPulse[4] = R.Rand(2, 10);
    if (R.Rand(0, 1) == 1) G.Seam().Play_Sound(R.Rand(0, 1) == 1 ? "thunder" : "thunder4");
}

// Runs the strike's pulses down one after another: the first, third and fifth flash.
void Run_Strike(TWeather& W) {
    W.Lightning = 0;
    if (!W.TriggerLightning) return;
    for (size_t i = 0; i < W.LightningPulse.size(); ++i) {
        if (W.LightningPulse[i] <= 0) continue;
        --W.LightningPulse[i];
        W.Lightning = i % 2 == 0 ? 255 : 0;
        return;
    }
    W.TriggerLightning = 0;
}

bool Off_Screen(const TWeatherElement& e) {
    return e.Y > float(View_Height) || e.X > float(View_Width) + 64 || e.X < -64;
}

void Draw_Rain(TFrame& F, const TWeatherElement& e, bool storm, const platform::Image* drop) {
    F.C.Set_Color(160, 140, 130);
    F.C.Set_Alpha((e.Far ? 0.45f : 0.8f) * F.G.Weather.CloudAlpha);
    if (storm)
        F.C.Draw_Line(e.X, e.Y, e.X - 45.0f, e.Y + 45.0f); // twice a drop's length, slanted
    else if (drop)
        F.C.Draw_Image(*drop, e.X, e.Y, e.Far ? 1 : 0);
    else
        F.C.Draw_Line(e.X, e.Y, e.X, e.Y + 32.0f);
}

// A flake takes the shade of the tile below it, a little brighter and bluer.
void Draw_Flake(TFrame& F, const TWeatherElement& e, const platform::Image& flake) {
    TRender_State& G = F.G;
    const int t = Screen_To_Tile(G, int(e.X), int(e.Y));
    const int shade = t >= 0 && size_t(t) < G.Map_Tiles.size() ? G.Map_Tiles[size_t(t)].Shader : 0xFFFFFF;
    auto channel = [shade](int shift, int add) { return std::min(255, ((shade >> shift) & 0xFF) + add); };
    F.C.Set_Color(channel(16, 20), channel(8, 20), channel(0, 30));
    F.C.Set_Alpha(F.G.Weather.CloudAlpha);
    F.C.Draw_Image(flake, e.X, e.Y, e.Far ? 1 : 0);
}

} // namespace

void Draw_Weather_Elements(TFrame& F) {
    TRender_State& G = F.G;
    TWeather& W = G.Weather;
    if (W.EventType == WEATHER_NONE) return;
    W.CloudAlpha = std::min(1.0f, W.CloudAlpha + Alpha_Step);
    if (W.IsElementsActive && int(W.ElementList.size()) < W.num_of_elem)
        Add_Event_Element(W, G.Random, View_Width, View_Height);
    if (W.EventType == WEATHER_THUNDERSTORM && W.IsElementsActive && !W.TriggerLightning &&
        G.Random.Rand(1, Lightning_Chance) == 1)
        Start_Strike(G);
    Run_Strike(W);

    const bool snow = W.EventType == WEATHER_SNOW || W.EventType == WEATHER_WINTER_STORM;
    const platform::Image* drop = Picture(G, "rain.png");
    const platform::Image* flake = Picture(G, "snowflakes.png");
    for (size_t i = 0; i < W.ElementList.size();) {
        TWeatherElement& e = W.ElementList[i];
        e.X += e.Speed_X + (snow ? std::sin(e.Y / 24.0f) * e.Sway : 0.0f);
        e.Y += e.Speed_Y;
        if (Off_Screen(e)) {
            if (!W.IsElementsActive) {
                W.ElementList.erase(W.ElementList.begin() + std::ptrdiff_t(i));
                continue;
            }
            // Back to the top (or the left edge, for the storm's wind).
            e.Y = float(G.Random.Rand(-50, 0));
            e.X = W.EventType == WEATHER_WINTER_STORM ? 0.0f : float(G.Random.Rand(1, View_Width + 64));
        }
        if (snow) {
            if (flake) Draw_Flake(F, e, *flake);
        } else {
            Draw_Rain(F, e, W.EventType == WEATHER_THUNDERSTORM, drop);
        }
        ++i;
    }
    F.C.Reset_State();
}

} // namespace render
