#include "app/bench_hitches.hpp"

#include "maps/map_load.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "render/renderer.hpp"
#include "session/game.hpp"
#include "session/new_game.hpp"
#include "ui/help_screens.hpp"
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

// A memory figure of the process from /proc/self/status ("VmHWM:" the peak
// resident memory, "VmRSS:" the resident memory now), in megabytes.
int Memory_Mb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == field && status >> kb) break;
    return int(kb / 1024);
}

// The screens that load pictures of their own when they open (the game
// statistics, the keyboard shortcuts, a playing tip), each opened and closed
// `times` times: every third frame of a screen presses Escape, which closes it.
void Open_Screens(TGame& G, int times) {
    int frame = 0;
    G.Harness.On_Frame = [&G, &frame] {
        const bool press = ++frame % 3 == 0;
        G.Input.Feed_Key(platform::Key::Escape, press);
        if (press) G.Input.Feed_Char(27);
    };
    for (int i = 0; i < times; ++i) {
        Show_Game_Stats(G);
        Show_Shortcuts(G);
        Show_Tips(G);
    }
    G.Harness.On_Frame = nullptr;
    G.Input.Feed_Key(platform::Key::Escape, false);
    G.Input.Flush_Keys();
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

    // Screens: once to load what they load, then many more times.
    Open_Screens(G, 1);
    const int pages_before = G.Canvas.Atlas_Pages(), rss_before = Memory_Mb("VmRSS:");
    const size_t kept_before = G.Picture_Cache.Bytes();
    constexpr int Screen_Openings = 100;
    Open_Screens(G, Screen_Openings);
    const int pages_after = G.Canvas.Atlas_Pages(), rss_after = Memory_Mb("VmRSS:");
    const size_t kept_after = G.Picture_Cache.Bytes();
    for (const std::string& shot : shots)
        if (!shot.empty()) platform::Files::Delete_File(G.Game_System.SavePath + shot);

    const double frame = Median(frame_ms), cold = Median(cold_ms), warm = Median(warm_ms), shot = Median(shot_ms);
    auto ratio = [frame](double v) { return frame > 0 ? v / frame : 0.0; };
    char line[600];
    std::snprintf(
        line, sizeof line,
        "frame_ms=%.2f cold_ms=%.2f warm_ms=%.2f shot_ms=%.2f cold_frames=%.2f warm_frames=%.2f "
        "shot_frames=%.2f save_ms=%.2f max_cold_ms=%.2f changes=%d pictures_kept=%zu kept_mb=%zu atlas_pages=%d "
        "peak_mb=%d screens_opened=%d atlas_pages_before_screens=%d atlas_pages_after_screens=%d "
        "rss_mb_before_screens=%d rss_mb_after_screens=%d kept_kb_before_screens=%zu kept_kb_after_screens=%zu",
        frame, cold, warm, shot, ratio(cold), ratio(warm), ratio(shot), Median(save_ms),
        cold_ms.empty() ? 0.0 : *std::max_element(cold_ms.begin(), cold_ms.end()),
        int(cold_ms.size() + warm_ms.size() + hop_ms.size()), G.Picture_Cache.Count(), G.Picture_Cache.Bytes() >> 20,
        G.Canvas.Atlas_Pages(), Memory_Mb("VmHWM:"), 3 * Screen_Openings, pages_before, pages_after, rss_before,
        rss_after, kept_before >> 10, kept_after >> 10);
    out << line << '\n';
    return true;
}

} // namespace app
