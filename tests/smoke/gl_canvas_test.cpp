// The OpenGL canvas in a real window: a test picture drawn, grabbed and
// checked pixel by pixel, and pointer mapping in windows of other sizes.

#include "platform/canvas.hpp"

#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

using namespace platform;

namespace {

struct Rgb {
    int R, G, B;
    // The defaulted equality lets EXPECT and the != on background compare whole colours.
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.R << ", " << c.G << ", " << c.B << ")";
}

// Reads a pixel packed as 0xAARRGGBB: red from bits 16 to 23, green from bits 8 to 15, blue from
// the low byte. Alpha is ignored.
Rgb At(const Pixmap& p, int x, int y) {
    uint32_t c = p.Get(x, y);
    return {int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255)};
}

// Each channel must be within the tolerance on its own. A tolerance of 0 demands an exact match.
void Expect_Near(const Pixmap& p, int x, int y, Rgb want, int tolerance) {
    Rgb got = At(p, x, y);
    EXPECT_TRUE(std::abs(got.R - want.R) <= tolerance && std::abs(got.G - want.G) <= tolerance &&
                std::abs(got.B - want.B) <= tolerance)
        << "at (" << x << ", " << y << "): " << got << ", want " << want;
}

void Expect_Exact(const Pixmap& p, int x, int y, Rgb want) {
    Expect_Near(p, x, y, want, 0);
}

const Rgb Background{10, 20, 30};

// 8 x 8 pixels, a different colour for each pixel, opaque.
uint32_t Pattern(int x, int y) {
    // Red is x × 32 + 7 and green is y × 32 + 7, so red runs from 7 to 231 for x from 0 to 7. Blue
    // is always 99. Every pixel differs from its neighbours, and none equals the background, so a
    // shift by one pixel fails the check.
    return 0xFF000000u | uint32_t(x * 32 + 7) << 16 | uint32_t(y * 32 + 7) << 8 | 99u;
}

std::shared_ptr<Image> Pattern_Image() {
    Pixmap p(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) p.Set(x, y, Pattern(x, y));
    return Image::Create(std::move(p));
}

void Expect_Pattern(const Pixmap& grab, int left, int top) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint32_t c = Pattern(x, y);
            Expect_Exact(grab, left + x, top + y, {int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255)});
        }
}

// The GL drivers are unloaded when the last window closes, and the leak
// checker can then no longer name them to apply its suppressions: keep every
// shared library loaded for the rest of the run.
void Keep_Libraries_Loaded() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> seen;
    for (std::string line; std::getline(maps, line);) {
        size_t slash = line.find('/');
        // Only mapping lines that carry a path and ".so" are considered. Each path is opened once,
        // via the seen set.
        if (slash == std::string::npos || line.find(".so") == std::string::npos) continue;
        std::string path = line.substr(slash);
        // RTLD_NOLOAD loads nothing new and only takes a reference to a library already resident,
        // and RTLD_NODELETE keeps it from ever being unloaded.
        if (seen.insert(path).second) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

std::unique_ptr<Canvas> Open(int w, int h) {
    Window_Options options;
    options.Title = "Kael III canvas check";
    options.Window_Width = w;
    options.Window_Height = h;
    std::string error;
    auto canvas = Create_GL_Canvas(options, &error);
    EXPECT_TRUE(canvas) << error;
    // Done only after a window opened, when the GL driver libraries are mapped.
    if (canvas) Keep_Libraries_Loaded();
    return canvas;
}

bool Have_Display() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::vector<uint8_t> Font_Data() {
    // A missing font file yields an empty vector, and the text checks below are skipped.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Gl_Canvas, DrawsTheTestPicture) {
    if (!Have_Display()) GTEST_SKIP() << "no display (run under tests/support/with_xvfb.sh)";
    auto canvas = Open(1024, 768);
    ASSERT_TRUE(canvas);
    auto pattern = Pattern_Image();
    Pixmap half(2, 1); // a half-transparent red pixel and a white one
    // Alpha 0x80 (128) over red 200, with green and blue both zero.
    half.Set(0, 0, 0x80C80000u);
    half.Set(1, 0, 0xFFFFFFFFu);
    auto translucent = Image::Create(std::move(half), 1, 1);
    Pixmap bar(20, 10); // left half red, right half blue
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) bar.Set(x, y, x < 10 ? 0xFFFF0000u : 0xFF0000FFu);
    auto turned = Image::Create(std::move(bar));
    turned->Centre_Handle();

    // Two frames: the second must not show anything of the first.
    canvas->Set_Color(255, 255, 0);
    canvas->Draw_Rect(0, 0, 1024, 768);
    canvas->Present(false);

    canvas->Set_Clear_Color(Background.R, Background.G, Background.B);
    canvas->Cls();
    canvas->Set_Color(255, 0, 0);
    canvas->Draw_Rect(100, 100, 50, 40);
    canvas->Set_Color(0, 255, 0);
    canvas->Set_Viewport(300, 100, 20, 20);
    // The 100-pixel rectangle is cut to the viewport, so green covers only x 300 to 319 and y 100
    // to 119.
    canvas->Draw_Rect(290, 90, 100, 100); // clipped to the viewport
    canvas->Reset_Viewport();
    canvas->Set_Color(255, 255, 255);
    canvas->Draw_Image(*pattern, 200, 200);
    canvas->Draw_Image(*translucent, 210, 300, 0);
    canvas->Set_Color(0, 255, 0);
    canvas->Draw_Image(*translucent, 212, 300, 1); // tinted white
    canvas->Set_Color(255, 255, 255);
    canvas->Set_Alpha(0.5f);
    canvas->Draw_Rect(400, 100, 10, 10);
    canvas->Set_Alpha(1.0f);
    canvas->Set_Blend(Blend_Mode::Additive);
    canvas->Set_Color(100, 50, 0);
    canvas->Draw_Rect(420, 100, 10, 10);
    canvas->Set_Alpha(0.5f);
    canvas->Draw_Rect(440, 100, 10, 10);
    canvas->Reset_State();
    canvas->Set_Color(255, 255, 0);
    canvas->Draw_Line(500, 500, 600, 500);
    canvas->Draw_Pixel(700, 700);
    canvas->Reset_State();
    canvas->Set_Rotation(90); // clockwise: the red left half ends on top
    canvas->Draw_Image(*turned, 800, 200);
    canvas->Reset_State();

    auto font_data = Font_Data();
    std::shared_ptr<Font> font;
    if (!font_data.empty()) font = Font::Load(font_data.data(), font_data.size(), 14);
    int text_w = 0, text_h = 0;
    if (font) {
        canvas->Set_Font(font.get());
        text_w = canvas->Text_Width("Hello, world");
        text_h = canvas->Text_Height();
        canvas->Draw_Text("Hello, world", 400, 300);
    }

    // Grab reads the frame before Present, so it sees exactly what has been drawn so far.
    Pixmap grab = canvas->Grab(); // before Present: what is batched so far
    ASSERT_EQ(grab.Width, 1024);
    ASSERT_EQ(grab.Height, 768);
    canvas->Present(false);
    EXPECT_EQ(canvas->Grab().Pixels, grab.Pixels); // the canvas outlives the frame
    EXPECT_EQ(grab.Alpha(5, 5), 255);

    Expect_Exact(grab, 5, 5, Background);
    Expect_Exact(grab, 1023, 767, Background);
    for (auto [x, y] : {std::pair{100, 100}, {149, 100}, {100, 139}, {149, 139}}) Expect_Exact(grab, x, y, {255, 0, 0});
    for (auto [x, y] : {std::pair{99, 100}, {150, 100}, {100, 99}, {100, 140}}) Expect_Exact(grab, x, y, Background);
    for (auto [x, y] : {std::pair{300, 100}, {319, 119}}) Expect_Exact(grab, x, y, {0, 255, 0});
    for (auto [x, y] : {std::pair{299, 100}, {320, 100}, {300, 99}, {300, 120}}) Expect_Exact(grab, x, y, Background);
    Expect_Pattern(grab, 200, 200);
    Expect_Exact(grab, 199, 200, Background);
    Expect_Exact(grab, 208, 207, Background);
    // Straight alpha 128 of red 200 over the background.
    const float keep = 1.0f - 128 / 255.0f;
    // Red 200 × 128 / 255 ≈ 100.4 plus 10 × 0.498 ≈ 5 gives about 105. Green 20 × 0.498 gives
    // about 10 and blue 30 × 0.498 about 15, allowing 2 for rounding.
    Expect_Near(grab, 210, 300,
                {int(200 * 128 / 255.0f + Background.R * keep), int(Background.G * keep), int(Background.B * keep)}, 2);
    Expect_Exact(grab, 212, 300, {0, 255, 0});
    // White at half alpha over (10, 20, 30) gives (132, 137, 142).
    Expect_Near(grab, 405, 105, {(255 + Background.R) / 2, (255 + Background.G) / 2, (255 + Background.B) / 2}, 2);
    // Additive blending adds (100, 50, 0) to the background: (110, 70, 30).
    Expect_Near(grab, 425, 105, {Background.R + 100, Background.G + 50, Background.B}, 1);
    // Additive at half alpha adds half the colour: (60, 45, 30).
    Expect_Near(grab, 445, 105, {Background.R + 50, Background.G + 25, Background.B}, 2);
    for (auto [x, y] : {std::pair{500, 500}, {600, 500}, {550, 500}, {700, 700}})
        Expect_Exact(grab, x, y, {255, 255, 0});
    for (auto [x, y] : {std::pair{499, 500}, {601, 500}, {550, 499}, {550, 501}, {701, 700}, {700, 701}})
        Expect_Exact(grab, x, y, Background);
    // Turned about its centred handle at (800, 200), the 20 × 10 bar now spans y 190 to 209 and x
    // 795 to 804. Red is above the centre and blue below.
    Expect_Exact(grab, 800, 193, {255, 0, 0});
    Expect_Exact(grab, 800, 206, {0, 0, 255});
    Expect_Exact(grab, 794, 200, Background); // 20 wide became 10 wide
    Expect_Exact(grab, 800, 189, Background);

    if (font) {
        // Ink inside the line box, none right of it.
        int ink = 0, stray = 0;
        // Ink is counted inside the measured line box. Columns starting two pixels right of the
        // measured width must show only background.
        for (int y = 300; y < 300 + text_h; ++y) {
            for (int x = 400; x < 400 + text_w; ++x) ink += At(grab, x, y).R > 128;
            for (int x = 400 + text_w + 2; x < 400 + text_w + 40; ++x) stray += At(grab, x, y) != Background;
        }
        EXPECT_GT(ink, 60);
        EXPECT_EQ(stray, 0);
    }

    EXPECT_EQ(canvas->Refresh_Rate(), 0);
    EXPECT_GE(canvas->Draw_Calls_Last_Frame(), 1);
    int cx = -1, cy = -1;
    // The window is the canvas size here, so mapping is one to one.
    canvas->Window_To_Canvas(512, 384, cx, cy);
    EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(512, 384));
    canvas->Set_Title("Kael III");
    canvas->Set_Icon(pattern->Pixels());
    canvas->Show_System_Pointer(false);
    canvas->Present(true); // with vsync: must return under a virtual display too
}

TEST(Gl_Canvas, OtherWindowSizesFitWithBarsAndMapThePointer) {
    if (!Have_Display()) GTEST_SKIP() << "no display (run under tests/support/with_xvfb.sh)";
    auto pattern = Pattern_Image();
    {
        // The first window is closed at the end of this block, before the second is opened.
        auto first = Open(1024, 768);
        ASSERT_TRUE(first);
        first->Draw_Image(*pattern, 0, 0);
        first->Present(false);
    }
    auto canvas = Open(1280, 800);
    ASSERT_TRUE(canvas);
    // Fit: 1067 x 800 with bars of 106 pixels left and right.
    struct Case {
        float Wx, Wy;
        int Cx, Cy;
    };
    // Scale is 800 / 768 ≈ 1.042, so the picture is about 1067 wide with about 106-pixel bars.
    // Points in a bar or past the edge clamp to the nearest canvas column or row. 1171 lies about
    // 1065 pixels into the picture, which maps back to 1022.
    for (const Case& c : {Case{640, 400, 512, 384}, Case{106, 0, 0, 0}, Case{50, 400, 0, 384},
                          Case{1270, 799, 1023, 767}, Case{1171, 400, 1022, 384}}) {
        int cx = -1, cy = -1;
        canvas->Window_To_Canvas(c.Wx, c.Wy, cx, cy);
        EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(c.Cx, c.Cy)) << c.Wx << ", " << c.Wy;
    }
    // Whole multiples: 1 x, centred.
    canvas->Set_Scaling(Scale_Mode::Integer, Filter_Mode::Nearest);
    int cx = -1, cy = -1;
    canvas->Window_To_Canvas(128, 16, cx, cy);
    EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(0, 0));
    canvas->Window_To_Canvas(1151, 783, cx, cy);
    EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(1023, 767));

    // The picture drawn by the first window is placed again in this one.
    canvas->Cls();
    canvas->Draw_Image(*pattern, 30, 40);
    canvas->Present(false);
    Pixmap grab = canvas->Grab();
    Expect_Pattern(grab, 30, 40);
    // The pixel just left of the pattern is black after Cls in the new window.
    Expect_Exact(grab, 29, 40, {0, 0, 0});
}

TEST(Gl_Canvas, NoDisplayGivesNullAndSaysWhy) {
    // Point SDL at a display that is not there; the environment comes back after.
    struct Saved {
        std::string Name;
        std::optional<std::string> Value;
    };
    std::vector<Saved> saved;
    // Each variable's old value, or its absence, is saved and then unset. DISPLAY then points at
    // an unused display number.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        unsetenv(name);
    }
    setenv("DISPLAY", ":4093", 1);
    std::string error;
    auto canvas = Create_GL_Canvas(Window_Options{}, &error);
    // The environment is restored before any expectation runs, so a failure here leaves later
    // tests unaffected.
    for (const Saved& s : saved) {
        if (s.Value)
            setenv(s.Name.c_str(), s.Value->c_str(), 1);
        else
            unsetenv(s.Name.c_str());
    }
    EXPECT_FALSE(canvas);
    // On failure the factory returns null and writes the reason into error, which must mention the
    // missing display.
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}
