#include "app/bench_hitches.hpp"

#include "maps/map_load.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "render/renderer.hpp"
#include "session/game.hpp"
#include "session/new_game.hpp"
#include "ui/xflip.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Maps[] = {"5050", "5049", "4949", "weeping_mountain"};
constexpr int Frames_Between = 5; // ordinary frames between two measured events

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Ms_Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One frame of play: the map drawn and shown, without waiting for the display.
void Frame(TGame& G) {
    Render_Screen(G);
    Draw_Screen_Overlays(G);
    G.Canvas.Present(false);
}

// Peak resident memory of the process, in megabytes.
int Peak_Mb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == "VmHWM:" && status >> kb) break;
    return int(kb / 1024);
}

// Forgets a map's visit: no cached copy, no decoded pictures (of any map).
void Make_Cold(TGame& G, const std::string& name) {
    const std::string base = Map_Cache_Folder(G) + name;
    for (const char* ext : {".map", ".ent", ".fir", ".opq"}) platform::Files::Delete_File(base + ext);
    G.Picture_Cache.Clear();
}

} // namespace

bool Run_Bench_Hitches(TGame& G, int rounds, std::ostream& out) {
    // Starting where a new game starts, every cold visit below is to a map other than the current one.
    if (Quick_Start(G, "fighter", "weeping_mountain", 0) != 1) return false;
    std::vector<double> frame_ms, cold_ms, warm_ms, shot_ms, save_ms;
    auto ordinary = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const auto start = Clock::now();
            Frame(G);
            frame_ms.push_back(Ms_Since(start));
        }
    };
    // A change is the load (which ends a frame of its own) and the first frame on the new map.
    auto change = [&](const std::string& name, std::vector<double>& into) {
        const auto start = Clock::now();
        if (Load_Map(G, name, 0, 1) != 1) return false;
        Frame(G);
        into.push_back(Ms_Since(start));
        return true;
    };
    ordinary(Frames_Between * 4);
    std::vector<std::string> shots;
    std::vector<double> hop_ms; // not reported: the way between a cold visit and the warm one
    for (int round = 0; round < rounds; ++round) {
        // Each map cold, then its neighbour in the list, then back to it warm.
        for (size_t m = 0; m < std::size(Maps); ++m) {
            Make_Cold(G, Maps[m]);
            if (!change(Maps[m], cold_ms)) return false;
            ordinary(Frames_Between);
            if (!change(Maps[(m + 1) % std::size(Maps)], hop_ms)) return false;
            ordinary(Frames_Between);
            if (!change(Maps[m], warm_ms)) return false;
            ordinary(Frames_Between);
        }
        const auto start = Clock::now();
        Render_Screen(G);
        Draw_Screen_Overlays(G);
        const auto save = Clock::now();
        shots.push_back(Save_Screenshot(G));
        save_ms.push_back(Ms_Since(save));
        G.Canvas.Present(false);
        shot_ms.push_back(Ms_Since(start));
        ordinary(Frames_Between);
    }
    G.Screen_Captures.Wait();
    for (const std::string& shot : shots)
        if (!shot.empty()) platform::Files::Delete_File(G.Game_System.SavePath + shot);

    const double frame = Median(frame_ms), cold = Median(cold_ms), warm = Median(warm_ms), shot = Median(shot_ms);
    auto ratio = [frame](double v) { return frame > 0 ? v / frame : 0.0; };
    char line[400];
    std::snprintf(
        line, sizeof line,
        "frame_ms=%.2f cold_ms=%.2f warm_ms=%.2f shot_ms=%.2f cold_frames=%.2f warm_frames=%.2f "
        "shot_frames=%.2f save_ms=%.2f max_cold_ms=%.2f changes=%d pictures_kept=%zu kept_mb=%zu atlas_pages=%d "
        "peak_mb=%d",
        frame, cold, warm, shot, ratio(cold), ratio(warm), ratio(shot), Median(save_ms),
        cold_ms.empty() ? 0.0 : *std::max_element(cold_ms.begin(), cold_ms.end()),
        int(cold_ms.size() + warm_ms.size() + hop_ms.size()), G.Picture_Cache.Count(), G.Picture_Cache.Bytes() >> 20,
        G.Canvas.Atlas_Pages(), Peak_Mb());
    out << line << '\n';
    return true;
}

} // namespace app
