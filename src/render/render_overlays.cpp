// What lies behind and over the map: the map's parallax picture far below the
// floor, and over the map view the drifting cloud shadow, the weather, the fog
// and the darkened edges.

#include "render/render_internal.hpp"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float Fog_Fade_Step = 0.01f;
constexpr float Cloud_Drift_X = 0.25f, Cloud_Drift_Y = 0.125f;
constexpr int Edge_Lines = 14;

void Draw_Cloud_Shadow(TFrame& F) {
    TRender_State& G = F.G;
    const platform::Image* cloud = G.Map_Display.Cloud.get();
    if (!cloud || !Bit_Test(G.Map.Map_Flags, MAP_CLOUDS)) return;
    TMap_Header& h = G.Map;
    const float w = float(cloud->Width()), ht = float(cloud->Height());
    h.Cloud_X += Cloud_Drift_X;
    h.Cloud_Y += Cloud_Drift_Y;
    // The shadow picture tiles seamlessly: keep the offset within one picture
    // and cover the whole view with copies, so that no edge of it ever shows.
    h.Cloud_X = std::fmod(h.Cloud_X, w);
    if (h.Cloud_X > 0) h.Cloud_X -= w;
    h.Cloud_Y = std::fmod(h.Cloud_Y, ht);
    if (h.Cloud_Y > 0) h.Cloud_Y -= ht;
    F.C.Set_Color(255, 255, 255);
    for (float y = std::floor(h.Cloud_Y); y < float(View_Height); y += ht)
        for (float x = std::floor(h.Cloud_X); x < float(View_Width); x += w)
            F.C.Draw_Image(*cloud, x + float(F.Scroll_X), y + float(F.Scroll_Y));
}

void Draw_Fog(TFrame& F) {
    TRender_State& G = F.G;
    TSystem& S = G.Game_System;
    const platform::Image* fog = G.Map_Display.Fog.get();
    const bool foggy = fog && Bit_Test(G.Map.Map_Flags, MAP_FOG);
    S.FogFade = std::clamp(S.FogFade + (foggy ? Fog_Fade_Step : -Fog_Fade_Step), 0.0f, 1.0f);
    if (!fog || S.FogFade <= 0.0f || fog->Width() < 16 || fog->Height() < 16) return;
    const int w = fog->Width(), h = fog->Height();
    // The fog drifts slowly west and moves with the ground while the view glides.
    const int drift = (F.Ticks_60 / 4) % w;
    const int ox = ((F.Scroll_X - drift) % w + w) % w - w;
    const int oy = (F.Scroll_Y % h + h) % h - h;
    platform::Canvas& C = F.C;
    C.Set_Color(255, 255, 255);
    C.Set_Alpha(S.FogFade);
    for (int y = oy; y < View_Height; y += h)
        for (int x = ox; x < View_Width; x += w) C.Draw_Image(*fog, float(x), float(y));
    C.Set_Alpha(1.0f);
}

void Draw_Edges(TFrame& F) {
    platform::Canvas& C = F.C;
    C.Set_Color(0, 0, 0);
    for (int i = 0; i < Edge_Lines; ++i) {
        C.Set_Alpha(0.45f * float(Edge_Lines - i) / float(Edge_Lines));
        const float k = float(i);
        C.Draw_Rect(0, k, float(View_Width), 1);
        C.Draw_Rect(0, float(View_Height - 1) - k, float(View_Width), 1);
        C.Draw_Rect(k, float(i + 1), 1, float(View_Height - 2 * (i + 1)));
        C.Draw_Rect(float(View_Width - 1) - k, float(i + 1), 1, float(View_Height - 2 * (i + 1)));
    }
    C.Reset_State();
}

} // namespace

void Draw_Parallax(TFrame& F) {
    const TRender_State& G = F.G;
    const platform::Image* picture = G.Map_Display.Parallax.get();
    if (!picture) return;
    // Half the speed of the ground, as the load places it.
    const int x = G.Map.Parallax_X - (F.View_Col * 64) / 2 - ((F.View_Row & 1) != 0 ? 16 : 0) + F.Scroll_X / 2;
    const int y = G.Map.Parallax_Y - (F.View_Row * 32) / 4 + F.Scroll_Y / 2;
    F.C.Set_Color(255, 255, 255);
    F.C.Draw_Image(*picture, float(x), float(y));
}

void Draw_Map_Overlays(TFrame& F) {
    TRender_State& G = F.G;
    Draw_Cloud_Shadow(F);
    if (Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS)) Draw_Weather_Elements(F);
    Draw_Fog(F);
    Draw_Edges(F);
}

} // namespace render
