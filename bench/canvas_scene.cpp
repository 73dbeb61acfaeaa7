/*
 * Builds a fixed scene once (five drawn sprite sheets, a full-canvas backdrop, a font, 3,000
 * seeded sprites and 20 lines of text) and times it against an empty frame and a backdrop fill on
 * any platform::Canvas. Bench_Scene holds these assets behind a pointer, so repeated Run calls
 * draw the same images, while Run_Bench_Frames builds a fresh scene for each call. Run turns off
 * record keeping on a recording canvas for its length and then restores it. It interleaves the
 * three kinds of frame and prints medians of the frames it measures.
 */
#include "canvas_scene.hpp"

#include "platform/embedded_fonts.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace {

using platform::Blend_Mode;
using platform::Canvas;
using platform::Image;
using platform::Pixmap;

constexpr int Sheet_Count = 5;
constexpr int Cell = 64;
constexpr int Sheet_Columns = 8, Sheet_Rows = 4;
constexpr int Sprite_Count = 3000;
constexpr int Text_Lines = 20, Text_Columns = 40; // 800 glyphs
constexpr int Fill_Layers = 6;

// A small generator of our own: the scene is the same on every run.
struct Scene_Random {
    // The fixed seed and the fixed order of draws in the constructor make every run build the same
    // scene.
    uint32_t State = 12345;
    uint32_t Next() {
        // This is a linear congruential step mod 2^32; Next drops the low 8 bits, whose period is
        // short in such a generator.
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
    // Uses 16 bits, giving values from 0 up to 65535/65536, never 1.
    float Unit() { return float(Next() & 0xFFFF) / 65536.0f; }
    // n must be above zero, since it is a modulus.
    int Below(int n) { return int(Next() % uint32_t(n)); }
};

// Each component must be in 0..255, or it spills into the next byte.
uint32_t Argb(int a, int r, int g, int b) {
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// Sheets of 64 x 64 cells with soft-edged coloured shapes: circles, diamonds,
// rings, squares and crosses.
std::shared_ptr<Image> Make_Sheet(int kind) {
    // Makes a 512 x 256 pixmap holding 8 columns by 4 rows of cells.
    Pixmap p(Cell * Sheet_Columns, Cell * Sheet_Rows);
    for (int cell = 0; cell < Sheet_Columns * Sheet_Rows; ++cell) {
        int left = (cell % Sheet_Columns) * Cell, top = (cell / Sheet_Columns) * Cell;
        // With 8 columns, cell % 8 is the column, so the radius runs 14, 16, ... 28 from left to
        // right.
        float radius = 14.0f + float(cell % 8) * 2.0f;
        int r = 80 + (cell * 37 + kind * 60) % 176, g = 80 + (cell * 71 + kind * 20) % 176,
            b = 80 + (cell * 13 + kind * 90) % 176;
        for (int y = 0; y < Cell; ++y)
            for (int x = 0; x < Cell; ++x) {
                // Measures from the cell's true centre, 31.5, so shapes are symmetric across the
                // 64 pixels.
                float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
                float d = 0;
                switch (kind) {
                case 0:
                    d = std::sqrt(dx * dx + dy * dy);
                    break;
                case 1:
                    d = std::fabs(dx) + std::fabs(dy);
                    break;
                case 2:
                    // Ring: coverage is positive only while the distance is within 0.3 * radius +
                    // 0.5 of 0.7 * radius, which gives a band rather than a disc.
                    d = std::fabs(std::sqrt(dx * dx + dy * dy) - radius * 0.7f) + radius * 0.7f;
                    break;
                case 3:
                    d = std::max(std::fabs(dx), std::fabs(dy));
                    break;
                default:
                    d = std::min(std::fabs(dx), std::fabs(dy)) * 3.0f + std::max(std::fabs(dx), std::fabs(dy)) * 0.5f;
                }
                // This is a one-pixel soft edge; for example, radius 14 and d = 14 give coverage
                // 0.5, so alpha is 127.
                float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
                // Pixels outside the shape keep whatever the new Pixmap holds.
                if (coverage <= 0) continue;
                // Darkens toward the corners; at a corner, |dx| + |dy| = 63 gives 1 - 0.39, about
                // 0.61.
                float shade = 1.0f - 0.4f * (std::fabs(dx) + std::fabs(dy)) / 64.0f;
                p.Set(left + x, top + y,
                      Argb(int(coverage * 255), int(float(r) * shade), int(float(g) * shade), int(float(b) * shade)));
            }
    }
    // Passes the cell size, so the last argument of Draw_Image picks one 64 x 64 cell.
    return Image::Create(std::move(p), Cell, Cell);
}

std::shared_ptr<Image> Make_Backdrop() {
    Pixmap p(Canvas::Width, Canvas::Height);
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            // 32-pixel checker squares; alternate squares add 30 to red and blue.
            int check = ((x / 32) + (y / 32)) % 2 ? 30 : 0;
            p.Set(x, y, Argb(255, x / 4 + check, y / 3, 128 + check));
        }
    return Image::Create(std::move(p));
}

struct Font_Holder {
    std::vector<uint8_t> Disk_Data; // a face read from disk must outlive the font
    std::shared_ptr<platform::Font> Face;
};

// Prefers the embedded face; if several entries share the name, the last one loaded wins.
// Otherwise it reads the file from disk, and a missing or empty file leaves Face null.
Font_Holder Load_Font() {
    Font_Holder h;
    for (const auto& f : platform::Embedded_Fonts())
        if (std::string_view(f.Name) == "resources/cg.ttf") h.Face = platform::Font::Load(f.Data, f.Size, 14);
    if (h.Face) return h;
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    h.Disk_Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!h.Disk_Data.empty()) h.Face = platform::Font::Load(h.Disk_Data.data(), h.Disk_Data.size(), 14);
    return h;
}

struct Sprite {
    int Sheet, Cell_Index;
    float X, Y;
    int R, G, B;
    float Alpha;
    bool Additive, Transformed;
    float Scale, Rotation;
};

// Takes a copy to sort. An even count averages the middle pair: {1, 3, 5, 9} gives 4. Empty input
// gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

struct Bench_Scene::Assets {
    std::vector<std::shared_ptr<Image>> Sheets;
    std::shared_ptr<Image> Backdrop;
    Font_Holder Font;
    std::vector<Sprite> Sprites;
    std::vector<std::string> Lines;
};

Bench_Scene::Bench_Scene() : A(std::make_unique<Assets>()) {
    for (int k = 0; k < Sheet_Count; ++k) {
        A->Sheets.push_back(Make_Sheet(k));
        A->Sheets.back()->Centre_Handle();
    }
    A->Backdrop = Make_Backdrop();
    A->Font = Load_Font();
    if (!A->Font.Face) std::cerr << "kael3: no font for the benchmark's text; drawing the sprites only\n";

    Scene_Random random;
    A->Sprites.resize(Sprite_Count);
    // Changing the order of these random calls changes every sprite after that point.
    for (Sprite& s : A->Sprites) {
        s.Sheet = random.Below(Sheet_Count);
        s.Cell_Index = random.Below(Sheet_Columns * Sheet_Rows);
        s.X = random.Unit() * Canvas::Width;
        s.Y = random.Unit() * Canvas::Height;
        s.R = 128 + random.Below(128), s.G = 128 + random.Below(128), s.B = 128 + random.Below(128);
        // Alpha falls in 0.4..1.0, about one sprite in ten is additive and one in ten transformed,
        // scale runs 0.5..2.0 and rotation 0..360.
        s.Alpha = 0.4f + random.Unit() * 0.6f;
        s.Additive = random.Below(10) == 0;
        s.Transformed = random.Below(10) == 0;
        s.Scale = 0.5f + random.Unit() * 1.5f;
        s.Rotation = random.Unit() * 360.0f;
    }
    const std::string words = "The lantern gutters; somewhere below, water drips on old stone and iron. ";
    for (int i = 0; i < Text_Lines; ++i) {
        std::string line;
        // Each line is 40 characters of the phrase, starting 7 characters after the previous
        // line's start and wrapping at its end.
        for (int c = 0; c < Text_Columns; ++c) line += words[size_t(i * 7 + c) % words.size()];
        A->Lines.push_back(line);
    }
}

Bench_Scene::~Bench_Scene() = default;

int Run_Bench_Frames(Canvas& canvas, int frames, std::ostream& out) {
    // Returns before the costly asset build when there is nothing to draw.
    if (frames < 1) return 0;
    Bench_Scene scene;
    return scene.Run(canvas, frames, out);
}

int Bench_Scene::Run(Canvas& canvas, int frames, std::ostream& out) {
    if (frames < 1) return 0;
    // A headless run measures the batching alone, without keeping records.
    auto* recorder = dynamic_cast<platform::Recording_Canvas*>(&canvas);
    const bool kept = recorder && recorder->Keep_Records;
    if (recorder) recorder->Keep_Records = false;
    const auto& sheets = A->Sheets;
    const auto& backdrop = A->Backdrop;
    const Font_Holder& font = A->Font;
    const auto& sprites = A->Sprites;
    const auto& lines = A->Lines;

    auto draw_scene = [&](int frame) {
        canvas.Cls();
        // Drift 0..31 moves sprites right and turns transformed ones frame by frame.
        float drift = float(frame % 32);
        Blend_Mode blend = Blend_Mode::Alpha;
        canvas.Set_Blend(blend);
        for (const Sprite& s : sprites) {
            Blend_Mode want = s.Additive ? Blend_Mode::Additive : Blend_Mode::Alpha;
            // Switches blend only at transitions, so only the additive sprites break the alpha
            // runs.
            if (want != blend) canvas.Set_Blend(blend = want);
            canvas.Set_Color(s.R, s.G, s.B);
            canvas.Set_Alpha(s.Alpha);
            if (s.Transformed) {
                canvas.Set_Scale(s.Scale, s.Scale);
                canvas.Set_Rotation(s.Rotation + drift);
                canvas.Draw_Image(*sheets[size_t(s.Sheet)], s.X + drift, s.Y, s.Cell_Index);
                // Resets after each transformed sprite so the plain draws that follow are unscaled
                // and unrotated.
                canvas.Set_Scale(1, 1);
                canvas.Set_Rotation(0);
            } else {
                canvas.Draw_Image(*sheets[size_t(s.Sheet)], s.X + drift, s.Y, s.Cell_Index);
            }
        }
        // Clears sprite colour, alpha and blend before the text is drawn.
        canvas.Reset_State();
        if (font.Face) {
            canvas.Set_Font(font.Face.get());
            for (int i = 0; i < Text_Lines; ++i) {
                canvas.Set_Color(255, 200 + i * 2, 150 + i * 4);
                canvas.Draw_Text(lines[size_t(i)], 20, 20.0f + float(i) * 18);
            }
            canvas.Reset_State();
        }
    };
    auto draw_empty = [&] { canvas.Cls(); };
    auto draw_fill = [&] {
        canvas.Cls();
        for (int layer = 0; layer < Fill_Layers; ++layer) {
            // One opaque layer, then five at half alpha: six full-canvas images of overdraw.
            canvas.Set_Alpha(layer == 0 ? 1.0f : 0.5f);
            canvas.Draw_Image(*backdrop, 0, 0);
        }
        canvas.Reset_State();
    };

    using Clock = std::chrono::steady_clock;
    std::vector<double> scene_ms, empty_ms, fill_ms, cpu_us;
    int draw_calls = 0;
    // Warm-up rounds place the pictures and glyphs in the atlas; then the three
    // kinds take turns, in a rotating order, so that noise hits them alike.
    const int warm_up = 2;
    for (int round = 0; round < frames + warm_up; ++round) {
        for (int k = 0; k < 3; ++k) {
            // Rotates the order: round 0 draws scene, empty, fill; round 1 empty, fill, scene;
            // round 2 fill, scene, empty.
            int kind = (round + k) % 3;
            auto start = Clock::now();
            if (kind == 0)
                draw_scene(round);
            else if (kind == 1)
                draw_empty();
            else
                draw_fill();
            // Present is inside the timed span of every kind.
            canvas.Present(false);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            // Warm-up frames are drawn and timed, but dropped.
            if (round < warm_up) continue;
            if (kind == 0) {
                scene_ms.push_back(ms);
                cpu_us.push_back(canvas.Batch_Us_Last_Frame());
                // Keeps only the last measured scene frame's count, not a median.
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
    if (recorder) recorder->Keep_Records = kept;
    // Equals frames, since every round after warm-up draws one scene frame.
    return int(scene_ms.size());
}

} // namespace app
