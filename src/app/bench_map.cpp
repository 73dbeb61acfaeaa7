/*
 * Builds a busy scene on a real map, then times three kinds of frames in one interleaved run and
 * prints their medians on one line. Run_Bench_Map turns off the recording canvas's record keeping,
 * and Prepare_Scene loads the map (or the fallback one). It then adds creatures with Populate,
 * sets up fog and fills the message log before installing the map view. Every round draws a map
 * frame, an empty frame and a backdrop fill frame, and the first two rounds are not counted.
 * Make_Backdrop and Make_Fog draw pictures in code so the run needs no extra files, and the
 * canvas's earlier Keep_Records setting is put back on every return after it is changed.
 */
#include "app/bench_map.hpp"

#include "core/messages.hpp"
#include "core/pictures.hpp"
#include "creatures/create_entity.hpp"
#include "maps/map_load.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/image.hpp"
#include "platform/pixmap.hpp"
#include "render/renderer.hpp"
#include "session/game.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// A corner of the valley where walls, trees and water share the view.
constexpr const char* Bench_Map = "5049";
constexpr int Bench_Tile = 17524;
constexpr const char* Fallback_Map = "5050";
constexpr int Creatures_In_View = 30;
constexpr int Fill_Layers = 6;
// Creature kinds of several sheets: wolves, boars, goblins, skeletons, guards.
constexpr int Kinds[] = {3, 4, 27, 28, 18, 147, 8, 1};

// Takes the vector by value, so sorting leaves the caller's samples alone; empty gives 0, and an
// even count averages the two middle values, e.g. {1, 3, 4, 9} gives (3 + 4) / 2 = 3.5.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Packs the channels as 0xAARRGGBB; each argument must stay within 0 to 255 or its bits spill into
// the next channel.
uint32_t Argb(int a, int r, int g, int b) {
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// The same full-screen picture the synthetic benchmark fills with.
std::shared_ptr<platform::Image> Make_Backdrop() {
    platform::Pixmap p(platform::Canvas::Width, platform::Canvas::Height);
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            // Alternates 0 and 30 on 32-pixel squares: x = 40, y = 10 gives (1 + 0) % 2 = 1, so 30
            // is added to red and blue.
            int check = ((x / 32) + (y / 32)) % 2 ? 30 : 0;
            p.Set(x, y, Argb(255, x / 4 + check, y / 3, 128 + check));
        }
    return platform::Image::Create(std::move(p));
}

// Soft banks of mist, for a pack that has no fog picture of its own.
std::shared_ptr<platform::Image> Make_Fog() {
    platform::Pixmap p(256, 256);
    // k is 2π over 256, so each sine term completes whole cycles across 256 pixels and the
    // picture's opposite edges match when it is repeated.
    const float k = 6.2831853f / 256.0f;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            float v = std::sin(k * float(x) * 2.0f) + std::sin(k * float(y) * 3.0f + std::sin(k * float(x)));
            // v lies between -2 and 2, so the alpha 40 + 30v spans -20 to 100 and is clamped to 0
            // to 100; v = 0 gives 40.
            int a = std::clamp(int(40.0f + 30.0f * v), 0, 255);
            p.Set(x, y, Argb(a, 210, 215, 225));
        }
    return platform::Image::Create(std::move(p));
}

// Creatures on free tiles spread over the view until about 30 stand in it.
void Populate(TGame& G) {
    const TMap_Display& d = G.Map_Display;
    auto in_view = [&](int t) {
        const int c = Tile_Column(t) - d.View_Col, r = Tile_Row(t) - d.View_Row;
        return c >= 3 && c <= 13 && r >= 2 && r <= 33;
    };
    int count = 0;
    // Creatures already standing in view count toward the target, so none are added when 30 or
    // more are there.
    for (const auto& e : G.Entity_List)
        if (e && in_view(e->Tile)) ++count;
    std::vector<int> free;
    // Candidates are every second row from 3 to 31 of columns 3 to 13, with odd columns one row
    // lower, all inside in_view's bounds.
    for (int r = 3; r <= 32; r += 2)
        for (int c = 3; c <= 13; ++c) {
            const int t = Tile_Index(d.View_Col + c, d.View_Row + r + (c & 1));
            if (Tile_In_Grid(t) && t != G.Player->Tile && Tile_Is_Free(G.Map_Tiles[size_t(t)])) free.push_back(t);
        }
    // Every few free tiles, so that the creatures stand all over the view.
    const size_t step = std::max<size_t>(1, free.size() / size_t(Creatures_In_View));
    for (size_t i = 0, k = 0; i < free.size() && count < Creatures_In_View; i += step, ++k) {
        // k counts attempts rather than placements, so kinds and facings 1 to 8 keep cycling when
        // Create_Entity returns null.
        auto e = Create_Entity(G, Kinds[k % std::size(Kinds)], free[i]);
        if (!e) continue;
        e->Facing = 1 + int(k % 8);
        G.Entity_List.push_back(std::move(e));
        ++count;
    }
}

bool Prepare_Scene(TGame& G) {
    // The fallback map is tried only when the bench map fails, and it is entered at tile 0.
    const bool loaded = Load_Map(G, Bench_Map, Bench_Tile, 0) == 1 || Load_Map(G, Fallback_Map, 0, 0) == 1;
    if (!loaded) return false;
    Populate(G);
    G.Map.Map_Flags = Bit_Set(G.Map.Map_Flags, MAP_FOG);
    if (!G.Map_Display.Fog) {
        G.Map_Display.Fog = Load_Gfx(G, "atmo_fog.png");
        if (!G.Map_Display.Fog) G.Map_Display.Fog = Make_Fog();
    }
    G.Game_System.FogFade = 1.0f;
    for (int i = 0; i < 60; ++i)
        Add_Message(
            G, "The lantern gutters; somewhere below, water drips on old stone and iron. (" + std::to_string(i) + ")",
            1 + i % 7);
    // The pointer rests on the map, so the hover tests run as in play.
    G.Pointer.X = 420, G.Pointer.Y = 240;
    Install_Map_View(G);
    return true;
}

} // namespace

int Run_Bench_Map(TGame& G, int frames, std::ostream& out) {
    // Zero frames returns before the canvas or the game is touched.
    if (frames < 1) return 0;
    platform::Canvas& canvas = G.Canvas;
    auto* recorder = dynamic_cast<platform::Recording_Canvas*>(&canvas);
    const bool kept = recorder && recorder->Keep_Records;
    if (recorder) recorder->Keep_Records = false;
    if (!Prepare_Scene(G)) {
        if (recorder) recorder->Keep_Records = kept;
        return 0;
    }
    auto backdrop = Make_Backdrop();

    std::vector<double> scene_ms, empty_ms, fill_ms, cpu_us;
    int draw_calls = 0;
    const int warm_up = 2;
    // kind = (round + k) % 3 rotates the order each round (round 0 draws 0, 1, 2; round 1 draws 1,
    // 2, 0), so no kind always follows the same one.
    for (int round = 0; round < frames + warm_up; ++round) {
        for (int k = 0; k < 3; ++k) {
            const int kind = (round + k) % 3;
            const auto start = Clock::now();
            double build_us = 0;
            if (kind == 0) {
                Render_Screen(G);
                Draw_Screen_Overlays(G);
                // build_us stops before Present, while ms below also includes Present.
                build_us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            } else if (kind == 1) {
                canvas.Cls();
            } else {
                canvas.Cls();
                for (int layer = 0; layer < Fill_Layers; ++layer) {
                    // The first layer is opaque and the other five blend at half alpha.
                    canvas.Set_Alpha(layer == 0 ? 1.0f : 0.5f);
                    canvas.Draw_Image(*backdrop, 0, 0);
                }
                // Clears the alpha so it does not carry into the next frame drawn.
                canvas.Reset_State();
            }
            canvas.Present(false);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (round < warm_up) continue;
            if (kind == 0) {
                scene_ms.push_back(ms);
                cpu_us.push_back(build_us);
                // Only the last measured map frame's draw-call count is reported.
                draw_calls = canvas.Draw_Calls_Last_Frame();
            } else {
                (kind == 1 ? empty_ms : fill_ms).push_back(ms);
            }
        }
    }
    char line[200];
    std::snprintf(line, sizeof line, "frame_ms=%.3f empty_ms=%.3f fill_ms=%.3f draw_calls=%d cpu_us=%d",
                  Median(scene_ms), Median(empty_ms), Median(fill_ms), draw_calls, int(std::lround(Median(cpu_us))));
    out << line << '\n';
    // The scene itself, for a look at what was measured.
    if (!G.Harness.Final_Screenshot.empty()) {
        Render_Screen(G);
        Draw_Screen_Overlays(G);
        std::vector<uint8_t> png;
        std::string why;
        if (!platform::Png_Encode(canvas.Grab(), png, &why) ||
            !platform::Files::Write_File(G.Harness.Final_Screenshot, png, &why))
            out << "kael3: cannot write the screenshot " << G.Harness.Final_Screenshot << ": " << why << '\n';
        canvas.Present(false);
    }
    if (recorder) recorder->Keep_Records = kept;
    // One map frame per counted round, so this equals frames whenever the scene was prepared.
    return int(scene_ms.size());
}

} // namespace app
