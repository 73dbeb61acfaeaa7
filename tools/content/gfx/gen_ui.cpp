// Interface pictures drawn by code: the screen frame, the menu bar, bars,
// compass, digits, status icons, markers and the mouse map.

#include "style.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using namespace style;

constexpr float Pi = 3.14159265f;

// The right panel's fixed places (the renderer and pointer use the same numbers).
struct Bar_Place {
    int X, Y;
    const char* Label;
};
// Six bar places in two columns (x 740 and 890) and three rows (y 449, 520, 589); Gen_Gui draws
// each box from X - 3 to X + 103 and Y - 3 to Y + 18, so a 100 x 15 Gen_Colour_Bar image at (X, Y)
// fits inside with a small margin.
const Bar_Place Bars[] = {{740, 449, "Health"},     {890, 449, "Mana"},   {740, 520, "Load"},
                          {890, 520, "Experience"}, {740, 589, "Hunger"}, {890, 589, "Thirst"}};

void Arrow_Button(Image& img, int x0, int y0, int x1, int y1, bool up, uint32_t seed) {
    Button(img, x0, y0, x1, y1, seed);
    float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    float s = std::min(x1 - x0, y1 - y0) * 0.28f;
    std::vector<float> tri = up ? std::vector<float>{cx, cy - s, cx + s, cy + s * 0.7f, cx - s, cy + s * 0.7f}
                                : std::vector<float>{cx, cy + s, cx + s, cy - s * 0.7f, cx - s, cy - s * 0.7f};
    Fill_Polygon(img, tri, Gold);
}

// Builds the 1024 x 768 screen frame. The order matters because each step paints over the last:
// stone everywhere, then the two holes cleared to transparent, then rims, recesses, bars, slots
// and the outer trim. Each recess gets its own seed offset so no two share a texture. Always
// returns true; error is never set.
bool Gen_Gui(const Gen_Args& a, Image& out, std::string& error) {
    out = Image(1024, 768);
    uint32_t seed = a.Seed();
    Stone(out, 0, 0, 1024, 768, seed);
    // The map view and the automap box are left open: the game draws them first.
    for (int y = 0; y < 560; ++y)
        for (int x = 0; x < 704; ++x) out.Set(x, y, {0, 0, 0, 0});
    for (int y = 12; y < 312; ++y)
        for (int x = 714; x < 1014; ++x) out.Set(x, y, {0, 0, 0, 0});
    // A bronze rim round the map view.
    for (int i = 0; i < 4; ++i) {
        // Four rim lines shading from a light bronze to Bronze_Dark (t = 0, 1/3, 2/3, 1). Each
        // pass lengthens by i so the bottom row and right column meet at the corner. The first
        // pass (row 559, column 703) lies on the map hole's last row and column.
        Rgba c = Mix(Hex(0xd8a860), Bronze_Dark, i / 3.0f);
        for (int x = 0; x < 704 + i; ++x) out.Set(x, 559 + i, c);
        for (int y = 0; y < 560 + i; ++y) out.Set(703 + i, y, c);
    }
    // Inner shadow on the map side of the right rim: columns 698 to 702 get black at alpha 0.12 to
    // 0.60, darkest next to the rim.
    for (int y = 0; y < 560; ++y)
        for (int x = 698; x < 703; ++x) out.Blend(x, y, Hex(0x000000, 0.12f * (x - 697)));
    // The same five-step shadow along the bottom rim, rows 554 to 558.
    for (int x = 0; x < 703; ++x)
        for (int y = 554; y < 559; ++y) out.Blend(x, y, Hex(0x000000, 0.12f * (y - 553)));
    // Menu bar channel behind the fifteen 45 x 45 buttons at x 17 + 45 n, y 560.
    Inset(out, 14, 563, 695, 608, seed + 1, Hex(0x24201c));
    // Message log.
    Inset(out, 4, 618, 688, 765, seed + 2);
    Trim(out, 2, 616, 690, 767, 2);
    Arrow_Button(out, 690, 609, 710, 639, true, seed + 3);
    Arrow_Button(out, 690, 736, 710, 765, false, seed + 4);
    Inset(out, 693, 642, 707, 733, seed + 5, Hex(0x24201c));
    // Automap frame and status icon well.
    Trim(out, 710, 8, 1018, 316, 4);
    Inset(out, 734, 335, 994, 404, seed + 6);
    Trim(out, 731, 332, 997, 407, 3);
    // Bars with their labels.
    for (const auto& b : Bars) {
        // X + Y gives each bar a different seed (1189, 1339, 1260, 1410, 1329, 1479), so the six
        // recesses differ. The .5 offsets on the stroke put the 1-pixel line on whole pixels.
        Inset(out, b.X - 3, b.Y - 3, b.X + 103, b.Y + 18, seed + uint32_t(b.X + b.Y), Hex(0x141210));
        Stroke_Rect(out, b.X - 3.5f, b.Y - 3.5f, b.X + 103.5f, b.Y + 18.5f, 1.0f, Bronze);
        Shadow_Text(a.Ctx->Serif_Bold, out, float(b.X - 1), float(b.Y - 7), b.Label, 13.0f, Gold);
    }
    // Ten quick item slots (two rows of five).
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) {
            // Columns are 61 apart (716, 777, 838, 899, 960), so the last 50-pixel slot ends at
            // 1010, inside the outer trim.
            int x = 716 + col * 61, y = row == 0 ? 636 : 698;
            // col * 7 + row gives ten distinct seeds (0, 1, 7, 8, ... 28, 29).
            Inset(out, x, y, x + 50, y + 50, seed + uint32_t(col * 7 + row), Hex(0x181614));
            Stroke_Rect(out, x - 0.5f, y - 0.5f, x + 50.5f, y + 50.5f, 1.0f, Bronze_Dark);
        }
    Shadow_Text(a.Ctx->Serif_Bold, out, 716, 628, "Quick Items", 13.0f, Gold);
    // Outer frame.
    Trim(out, 0, 0, 1024, 768, 3);
    (void)error;
    return true;
}

// Paper darkened channel by channel (blue most), with alpha forced to 1 so the window is fully
// opaque.
bool Gen_Automap_Window(const Gen_Args& a, Image& out, std::string&) {
    out = Image(300, 300);
    Paper(out, 0, 0, 300, 300, a.Seed());
    // Darken towards a map-table brown so the charted colours read well.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            Rgba c = out.Get(x, y);
            out.Set(x, y, {c.R * 0.42f, c.G * 0.40f, c.B * 0.36f, 1});
        }
    // Any "title" other than "travel", including none, draws the faint map grid instead of the
    // ruled list.
    if (a.Str("title", "") == "travel") {
        // The quick-travel list: faint ruled lines under the 11 entries (y 42 + 24 n in the screen box).
        for (int n = 0; n < 11; ++n) {
            // This works out to 44 + 24 n: 44 for the first entry, 284 for the eleventh, all
            // inside the 300-pixel image.
            float y = 42 + 24 * n - 12 + 14;
            Stroke_Line(out, 30, y, 270, y, 1.0f, Hex(0xd8c49a, 0.18f));
        }
    } else {
        // Lines at 20, 60, ... 260: seven each way, since 300 fails the test.
        for (int i = 20; i < 300; i += 40) {
            Stroke_Line(out, float(i), 0, float(i), 300, 1.0f, Hex(0xd8c49a, 0.06f));
            Stroke_Line(out, 0, float(i), 300, float(i), 1.0f, Hex(0xd8c49a, 0.06f));
        }
    }
    Bevel(out, 0, 0, 299, 299, 5, Hex(0x000000, 0.5f), Hex(0x000000, 0.3f));
    return true;
}

// Menu bar icons, by button: the free art's icons where one fits, else drawn here.
struct Menu_Icon {
    // Negative values -1 to -5 pick one of the code-drawn icons in Draw_Menu_Icon; values of zero
    // or more are cells on the icon sheet.
    int Icon;        // -1: drawn by code
    // Passed through to Flare_Icon; it also makes the icon 34 pixels instead of 36.
    bool Power;      // a white power mark (strip its stone backdrop)
    const char* Set; // nullptr: the main icon sheet
};

// A torch scaled by s: a brown handle, a darker collar near its top, then a glow, an orange flame
// and a pale core set 1.5 s lower. The glow comes before the flame so the flame stays crisp.
void Torch_Icon(Image& img, float cx, float cy, float s) {
    Stroke_Line(img, cx - 4 * s, cy + 14 * s, cx + 3 * s, cy - 2 * s, 4.5f * s, Hex(0x6a4420));
    Stroke_Line(img, cx + 1 * s, cy + 2 * s, cx + 4 * s, cy - 4 * s, 6 * s, Hex(0x3a2a1c));
    Glow(img, cx + 4 * s, cy - 10 * s, 12 * s, Hex(0xffa030, 0.6f), 1.6f);
    Fill_Ellipse(img, cx + 4 * s, cy - 10 * s, 5 * s, 8 * s, Hex(0xff7a10));
    Fill_Ellipse(img, cx + 4 * s, cy - 8.5f * s, 2.6f * s, 4.5f * s, Hex(0xffe890));
}

// A roman numeral on a 14-pixel dark disc with a bronze ring. The text is drawn at cy + 7 and size
// 20 so it sits inside the ring.
void Numeral_Icon(const Gen_Args& a, Image& img, float cx, float cy, const std::string& text) {
    Fill_Circle(img, cx, cy, 14, Hex(0x2a2018));
    Stroke_Circle(img, cx, cy, 14, 2.0f, Bronze);
    a.Ctx->Serif_Bold.Draw_Centred(img, cx, cy + 7, text, 20, Gold);
}

// A seven-point upward arrow: point at cy - 15, head corners 12 to each side at cy - 1, and a
// 10-wide shaft down to cy + 13. A glow is drawn first and a pale line down the shaft last.
void Star_Arrow_Icon(Image& img, float cx, float cy) {
    std::vector<float> arrow{cx,      cy - 15, cx + 12, cy - 1, cx + 5, cy - 1,  cx + 5,
                             cy + 13, cx - 5,  cy + 13, cx - 5, cy - 1, cx - 12, cy - 1};
    Glow(img, cx, cy, 20, Hex(0xffd060, 0.5f), 2.0f);
    Fill_Polygon(img, arrow, Gold);
    Stroke_Line(img, cx, cy - 12, cx, cy + 10, 2.0f, Hex(0xfff4c0, 0.7f));
}

// n indexes the 15-entry table unchecked, so it must be 0 to 14; Gen_Menu_Button checks this
// first. Returns false only when a tileset or icon can't be drawn.
bool Draw_Menu_Icon(const Gen_Args& a, Image& img, int n, float cx, float cy, std::string& error) {
    static const Menu_Icon icons[15] = {
        {-1, false, nullptr},  {6, false, "empyrean_campaign/images/icons/icons_empyrean.png"},
        {145, false, nullptr}, {29, true, nullptr},
        {225, false, nullptr}, {226, false, nullptr},
        {28, true, nullptr},   {82, false, nullptr},
        {-2, false, nullptr},  {-3, false, nullptr},
        {-4, false, nullptr},  {-5, false, nullptr},
        {1, true, nullptr},    {16, true, nullptr},
        {224, false, nullptr},
    };
    const Menu_Icon& m = icons[n];
    switch (m.Icon) {
    case -1:
        Torch_Icon(img, cx, cy, 1.0f);
        return true;
    case -2:
        Numeral_Icon(a, img, cx, cy, "I");
        return true;
    case -3:
        Numeral_Icon(a, img, cx, cy, "II");
        return true;
    case -5:
        Star_Arrow_Icon(img, cx, cy);
        return true;
    // The camp icon is tile 72 of the "grassland" tileset. It is scaled so its width becomes 34
    // pixels, and its middle is placed one pixel below the button centre.
    case -4: {
        // A camp: a small tent from the free art's tiles.
        const Flare_Tileset* set = a.Ctx->Tileset("grassland", error);
        if (!set) return false;
        Image tent = a.Ctx->Flare->Cut(set->Tiles.at(72), error);
        Place_Scaled(img, tent, tent.Width / 2.0f, tent.Height / 2.0f, 34.0f / tent.Width, cx, cy + 1);
        return true;
    }
    default:
        // Entries with a Set path use that sheet; the rest use the main sheet.
        return Flare_Icon(*a.Ctx, img, m.Icon, cx, cy, m.Power ? 34 : 36, error,
                          m.Set ? m.Set : "fantasycore/images/icons/icons.png", m.Power);
    }
}

// Always draws the stone button, with the seed stepped by 7 per n so each button's texture
// differs. An n outside 0 to 14 leaves a blank button and still returns true.
bool Gen_Menu_Button(const Gen_Args& a, Image& out, std::string& error) {
    out = Image(45, 45);
    int n = a.Number;
    Button(out, 0, 0, 45, 45, a.Seed() + uint32_t(n) * 7);
    if (n < 0 || n > 14) return true;
    return Draw_Menu_Icon(a, out, n, 22.5f, 22.5f, error);
}

bool Gen_Combat_Mode(const Gen_Args& a, Image& out, std::string& error) {
    out = Image(45, 45);
    Button(out, 0, 0, 45, 45, a.Seed());
    static const int icon[4] = {5, 31, 32, 4}; // normal, power, finesse, parry
    // Clamping means an out-of-range Number shows the nearest mode rather than reading past the
    // tables. The icon sits at y 21 so the label fits under it at y 36.
    int n = std::clamp(a.Number, 0, 3);
    if (!Flare_Icon(*a.Ctx, out, icon[n], 22.5f, 21, 32, error, "fantasycore/images/icons/icons.png", true))
        return false;
    static const char* label[4] = {"NORM", "POWR", "FINE", "PARY"};
    // Centres the label: half its pixel width is taken from x 23.
    Pixel_Text(out, 23 - Pixel_Text_Width(label[n]) / 2, 36, label[n], Gold);
    return true;
}

bool Gen_Menu_Highlight(const Gen_Args& a, Image& out, std::string&) {
    out = Image(45, 45);
    // Five nested rings fading inward, alpha 0.70, 0.57, 0.44, 0.31 and 0.18, over a faint warm
    // fill.
    for (int i = 0; i < 5; ++i)
        Stroke_Rect(out, 1.5f + i, 1.5f + i, 43.5f - i, 43.5f - i, 1.0f, Hex(0xffe090, 0.7f - i * 0.13f));
    Fill_Rect(out, 2, 2, 43, 43, Hex(0xfff0c0, 0.10f));
    return true;
}

bool Gen_Menu_Active(const Gen_Args& a, Image& out, std::string&) {
    out = Image(45, 45);
    Fill_Rect(out, 0, 0, 45, 45, Hex(0x000000, 0.28f));
    Bevel(out, 0, 0, 44, 44, 3, Hex(0x000000, 0.5f), Hex(0xffffff, 0.2f));
    Stroke_Rect(out, 3.5f, 3.5f, 41.5f, 41.5f, 1.5f, Hex(0x70d0ff, 0.85f));
    return true;
}

bool Gen_Level_Up(const Gen_Args& a, Image& out, std::string&) {
    out = Image(45, 45);
    Glow(out, 22.5f, 20, 24, Hex(0xffd070, 0.55f), 1.5f);
    Star_Arrow_Icon(out, 22.5f, 19);
    Pixel_Text(out, 23 - Pixel_Text_Width("LEVEL") / 2, 36, "LEVEL", Hex(0xfff0b0));
    return true;
}

// d steps 45 degrees clockwise from north. With y pointing down, (dx, dy) is (0, -1) for d = 0
// (up) and (1, 0) for d = 2 (right). (px, py) is the same vector turned a quarter, used for the
// width of the triangle's base.
bool Gen_Compass(const Gen_Args& a, Image& out, std::string&) {
    out = Image(32, 32);
    int d = std::clamp(a.Number, 0, 7); // 0 north, clockwise
    float ang = d * Pi / 4.0f;
    float dx = std::sin(ang), dy = -std::cos(ang);
    // Screen directions of the isometric grid: north is straight up.
    Fill_Circle(out, 16, 16, 13, Hex(0x2e2a24, 0.85f));
    Stroke_Circle(out, 16, 16, 13, 2.0f, Bronze);
    float px = -dy, py = dx;
    // Triangle point 11 pixels out along the direction; its base corners lie 5 pixels to either
    // side, 2 pixels behind the centre.
    std::vector<float> tri{16 + dx * 11,         16 + dy * 11,         16 + px * 5 - dx * 2,
                           16 + py * 5 - dy * 2, 16 - px * 5 - dx * 2, 16 - py * 5 - dy * 2};
    Fill_Polygon(out, tri, d == 0 ? Hex(0xe04030) : Gold);
    static const char* letter[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    std::string l = letter[d];
    // The letter is pushed 4 pixels towards the tail, away from the point. For d = 0 it lands at y
    // 17; int() truncates, so for NE the x shift is 2, not 2.83.
    Pixel_Text(out, 16 - Pixel_Text_Width(l) / 2 - int(dx * 4), 13 - int(dy * 4) + 0, l, Hex(0xfff4d8, 0.9f));
    return true;
}

bool Gen_Colour_Bar(const Gen_Args& a, Image& out, std::string&) {
    out = Image(100, 15);
    static const uint32_t col[8] = {0xc02020, 0x2850d0, 0xa07840, 0xd8b020, 0xd07020, 0x30b0d0, 0x40b030, 0x9040c0};
    Rgba c = Hex(col[std::clamp(a.Number, 0, 7)]);
    for (int y = 0; y < 15; ++y) {
        // A rounded glassy bar: bright band near the top, darker at the bottom.
        float t = y / 14.0f;
        // Brightness down the bar: a bell peaking near t = 0.28, minus a slope. The top row gets k
        // about 0.89, the peak about 1.23, and the bottom row about 0.30. Where k pushes a channel
        // past 1, std::min caps it.
        float k = 0.55f + 0.75f * std::exp(-std::pow((t - 0.28f) * 3.2f, 2.0f)) - 0.25f * t;
        for (int x = 0; x < 100; ++x) {
            // Hash01 of x / 3 keeps the grain the same across each three-column run, giving short
            // streaks; the factor stays between 0.94 and 1.0.
            float n = 0.94f + 0.06f * Hash01(x / 3, y, 77);
            out.Set(x, y, {std::min(1.0f, c.R * k * n), std::min(1.0f, c.G * k * n), std::min(1.0f, c.B * k * n), 1});
        }
    }
    for (int x = 0; x < 100; ++x) out.Blend(x, 2, Hex(0xffffff, 0.35f));
    return true;
}

bool Gen_Tinynums(const Gen_Args& a, Image& out, std::string&) {
    out = Image(5, 7);
    // One clamped digit, so Numbers above 9 or below 0 draw 9 or 0.
    Pixel_Text(out, 0, 0, std::to_string(std::clamp(a.Number, 0, 9)), Hex(0xffffff));
    return true;
}

// Status icons: cell = effect - 1 (effects 1..30), 29 + bit for condition bits 1..26, 63 the outline.
struct Status_Def {
    // Cell on the icon sheet passed to Flare_Icon.
    int Icon;
    uint32_t Mark; // colour of the mark
    // Indexes the three frame colours in Gen_Status_Icon.
    int Kind;      // 0 good, 1 bad, 2 feat
};

// Indexed directly by Number 0 to 29.
const Status_Def Effects[30] = {
    {29, 0x90e090, 0}, {4, 0xe0d0ff, 0},  {14, 0x70c040, 1}, {17, 0xd0d0ff, 1}, {27, 0x80e040, 1}, {12, 0xe0e0e0, 1},
    {20, 0xffe060, 1}, {9, 0xe0c090, 1},  {15, 0x90c0ff, 0}, {5, 0x80d0ff, 0},  {6, 0x60ff90, 0},  {37, 0xff5030, 0},
    {19, 0xfff0a0, 0}, {13, 0x80ffff, 0}, {31, 0xffa060, 0}, {29, 0xb0c0ff, 0}, {4, 0xc09060, 0},  {9, 0x90ffb0, 0},
    {16, 0xc0e0ff, 0}, {4, 0xb0b0b0, 0},  {6, 0xffe080, 0},  {18, 0xff8030, 0}, {24, 0x80e0ff, 0}, {16, 0xff6060, 0},
    {10, 0x70a0ff, 0}, {4, 0xffd060, 0},  {26, 0x70b0ff, 0}, {6, 0xff5050, 1},  {0, 0xffffff, 0},  {0, 0xffffff, 0},
};
// Indexed by Number - 30, for Numbers 30 to 55.
const Status_Def Conditions[26] = {
    {17, 0xff8060, 1}, {17, 0xff8060, 1}, {29, 0xffe060, 1}, {25, 0xe0a060, 1}, {25, 0x60b0ff, 1}, {12, 0xc060ff, 1},
    {27, 0xd0c060, 1}, {27, 0x60a0ff, 1}, {27, 0xff6040, 1}, {27, 0xb080ff, 1}, {27, 0x60ff80, 1}, {1, 0xff7070, 1},
    {4, 0xff9070, 1},  {4, 0xff6060, 1},  {4, 0xffb070, 1},  {30, 0xe0c080, 1}, {30, 0xff6050, 1}, {29, 0x7080a0, 0},
    {17, 0xa0a0c0, 0}, {31, 0xffd060, 2}, {33, 0xffd060, 2}, {31, 0xffb040, 2}, {16, 0xffd060, 2}, {5, 0xffd060, 2},
    {8, 0xffd060, 2},  {32, 0xffd060, 2},
};

// Number 63 gives only the outline, with a transparent middle. Numbers in neither table fall back
// to a grey mark of cell 0 in a "good" frame. The icon is drawn into its own image and tinted
// before compositing, so the tint doesn't touch the button.
bool Gen_Status_Icon(const Gen_Args& a, Image& out, std::string& error) {
    out = Image(32, 32);
    int n = a.Number;
    if (n == 63) {
        Stroke_Rect(out, 1, 1, 31, 31, 2.0f, Hex(0xffe070));
        Stroke_Rect(out, 3, 3, 29, 29, 1.0f, Hex(0xffffff, 0.5f));
        return true;
    }
    Status_Def d{0, 0xa0a0a0, 0};
    if (n >= 0 && n < 30)
        d = Effects[n];
    else if (n >= 30 && n < 56)
        d = Conditions[n - 30];
    static const uint32_t frame[3] = {0x3a8a7a, 0xa03028, 0xc89838};
    Button(out, 0, 0, 32, 32, uint32_t(n) * 13 + 5);
    Stroke_Rect(out, 1, 1, 31, 31, 2.0f, Hex(frame[d.Kind]));
    Image mark(32, 32);
    if (!Flare_Icon(*a.Ctx, mark, d.Icon, 16, 16, 26, error, "fantasycore/images/icons/icons.png", true)) return false;
    Tint(mark, Hex(d.Mark));
    Draw_Over(out, mark, 0, 0);
    // A slash marks lost abilities (broken arms, blindness).
    if (n == 27 || n == 30 || n == 31) Stroke_Line(out, 7, 25, 25, 7, 2.5f, Hex(0xff3020, 0.9f));
    return true;
}

bool Gen_Floatie(const Gen_Args& a, Image& out, std::string&) {
    out = Image(80, 10);
    static const char* words[7] = {"MISS", "BLOCKED", "PARRIED", "DODGED", "CRITICAL!", "RIPOSTE", "DOUBLE!"};
    static const uint32_t col[7] = {0xd0d0d0, 0x90b0ff, 0x90e0ff, 0xa0ffa0, 0xff6040, 0xffd060, 0xffa030};
    // The word is clamped to 0 to 6 and centred in the 80-pixel width.
    int n = std::clamp(a.Number, 0, 6);
    std::string w = words[n];
    int x = (80 - Pixel_Text_Width(w)) / 2;
    // Eight black copies at one-pixel offsets make an outline before the coloured word goes on
    // top.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            if (ox || oy) Pixel_Text(out, x + ox, 1 + oy, w, Hex(0x000000, 0.85f));
    Pixel_Text(out, x, 1, w, Hex(col[n]));
    return true;
}

bool Gen_Player_Marker(const Gen_Args&, Image& out, std::string&) {
    out = Image(4, 4);
    // White border with a 2 x 2 red centre.
    out.Fill(Hex(0xffffff));
    out.Set(1, 1, Hex(0xff2020));
    out.Set(2, 1, Hex(0xff2020));
    out.Set(1, 2, Hex(0xff2020));
    out.Set(2, 2, Hex(0xff2020));
    return true;
}

bool Gen_Pixel(const Gen_Args&, Image& out, std::string&) {
    out = Image(1, 1);
    out.Set(0, 0, Hex(0xffffff));
    return true;
}

bool Gen_Grid(const Gen_Args&, Image& out, std::string&) {
    out = Image(64, 32);
    // The diamond's corners in order: top, right, bottom, left. Each pass joins corner i to corner
    // i + 1, and % 8 wraps the last pass from the left corner back to the top.
    std::vector<float> d{32, 0.5f, 63.5f, 16, 32, 31.5f, 0.5f, 16};
    for (int i = 0; i < 4; ++i)
        Stroke_Line(out, d[size_t(i * 2)], d[size_t(i * 2 + 1)], d[size_t((i * 2 + 2) % 8)], d[size_t((i * 2 + 3) % 8)],
                    1.0f, Hex(0xffffff, 0.35f));
    return true;
}

bool Gen_Reticle(const Gen_Args& a, Image& out, std::string&) {
    out = Image(64, 32);
    // Each Number turns the arcs by pi / 20 (9 degrees). The four arcs repeat every 90 degrees, so
    // Number 10 looks the same as Number 0.
    float phase = a.Number * (2 * Pi / 10.0f) / 4.0f;
    // Four arcs on a ground ellipse, turning; white so the game can tint it.
    for (int k = 0; k < 4; ++k) {
        // Each arc runs from a quarter mark plus 0.25 to the next quarter mark minus 0.25, leaving
        // 0.5-radian gaps centred on the quarters.
        float a0 = phase + k * Pi / 2 + 0.25f, a1 = a0 + Pi / 2 - 0.5f;
        // Dots of radius 1.3 every 0.02 radians along the 27 x 12 ellipse overlap into a solid
        // stroke.
        for (float t = a0; t < a1; t += 0.02f) {
            float x = 32 + 27 * std::cos(t), y = 16 + 12 * std::sin(t);
            Fill_Circle(out, x, y, 1.3f, Hex(0xffffff, 0.9f));
        }
    }
    return true;
}

bool Gen_Pointer_Reticle(const Gen_Args&, Image& out, std::string&) {
    out = Image(32, 32);
    Stroke_Circle(out, 16, 16, 10, 2.0f, Hex(0xffffff, 0.9f));
    // Four spokes from radius 6 to 15 at right angles, crossing the radius-10 ring.
    for (int k = 0; k < 4; ++k) {
        float ang = k * Pi / 2;
        Stroke_Line(out, 16 + std::cos(ang) * 6, 16 + std::sin(ang) * 6, 16 + std::cos(ang) * 15,
                    16 + std::sin(ang) * 15, 2.0f, Hex(0xffffff, 0.9f));
    }
    return true;
}

bool Gen_Mousemap(const Gen_Args&, Image& out, std::string&) {
    // Red marks the four corner triangles that belong to the neighbouring
    // diamonds: 50 up-left, 100 up-right, 150 down-right, 200 down-left.
    // Pixel (x, y) is inside the cell's own diamond when its centre is:
    // |2x - 63| + 2 |2y - 31| < 64 (never equal, so no pixel is shared).
    out = Image(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Examples: (20, 8) gives 23 + 30 = 53, inside, so it stays white; (10, 8) gives 43 +
            // 30 = 73, so it is red 50, the up-left neighbour.
            int d = std::abs(2 * x - 63) + 2 * std::abs(2 * y - 31);
            int red = 255;
            if (d > 64) red = y < 16 ? (x < 32 ? 50 : 100) : (x < 32 ? 200 : 150);
            uint8_t* p = out.At(x, y);
            p[0] = uint8_t(red);
            // Green and blue follow red, so the cell's own pixels are pure white and the
            // neighbours' are pure shades of red.
            p[1] = red == 255 ? 255 : 0;
            p[2] = red == 255 ? 255 : 0;
            p[3] = 255;
        }
    return true;
}

bool Gen_Icon_Backdrop(const Gen_Args& a, Image& out, std::string& error) {
    out = Image(50, 50);
    Inset(out, 1, 1, 49, 49, a.Seed(), Hex(0x22201c));
    std::string kind = a.Str("kind", "armor");
    // "frame" throws away the recess drawn above by starting a new image, keeping only three
    // bronze rings and four rivets.
    if (kind == "frame") {
        out = Image(50, 50);
        for (int i = 0; i < 3; ++i) {
            // Ring colours at t = 0, 0.5 and 1, light outside to dark inside.
            Rgba c = Mix(Hex(0xd8a860), Bronze_Dark, i / 2.0f);
            Stroke_Rect(out, 0.5f + i, 0.5f + i, 49.5f - i, 49.5f - i, 1.0f, c);
        }
        for (auto [x, y] : {std::pair{2.5f, 2.5f}, {47.5f, 2.5f}, {2.5f, 47.5f}, {47.5f, 47.5f}})
            Fill_Circle(out, x, y, 2.0f, Hex(0xe8c080));
        return true;
    }
    // A faint silhouette tells armour and weapon slots apart.
    Image mark(50, 50);
    // "weapon" selects cell 5; any other kind, including the default "armor", selects cell 4.
    if (!Flare_Icon(*a.Ctx, mark, kind == "weapon" ? 5 : 4, 25, 25, 40, error, "fantasycore/images/icons/icons.png",
                    true))
        return false;
    Multiply_Alpha(mark, 0.10f);
    Draw_Over(out, mark, 0, 0);
    Stroke_Rect(out, 0.5f, 0.5f, 49.5f, 49.5f, 1.0f, Hex(0x000000, 0.8f));
    return true;
}

bool Gen_Combcorn(const Gen_Args&, Image& out, std::string&) {
    out = Image(7, 7);
    // Fills the top-right half of the 7 x 7 square; the dark line runs along its diagonal.
    Fill_Polygon(out, {0, 0, 7, 0, 7, 7}, Hex(0xe8c060));
    Stroke_Line(out, 0.5f, 0.5f, 6.5f, 6.5f, 1.0f, Hex(0x5a3c1c, 0.8f));
    return true;
}

bool Gen_Minispell(const Gen_Args&, Image& out, std::string&) {
    out = Image(17, 17);
    Glow(out, 8.5f, 8.5f, 8.5f, Hex(0x80a0ff, 0.7f), 1.5f);
    for (int k = 0; k < 4; ++k) {
        // Four lines through the centre at 45-degree steps make eight rays; the diagonal ones (odd
        // k) are thinner.
        float ang = k * Pi / 4;
        Stroke_Line(out, 8.5f - 7 * std::cos(ang), 8.5f - 7 * std::sin(ang), 8.5f + 7 * std::cos(ang),
                    8.5f + 7 * std::sin(ang), k % 2 ? 1.0f : 1.6f, Hex(0xe8f0ff));
    }
    Fill_Circle(out, 8.5f, 8.5f, 2.2f, Hex(0xffffff));
    return true;
}

bool Gen_Target(const Gen_Args& a, Image& out, std::string&) {
    std::string kind = a.Str("kind", "target");
    // "mark" draws a 31 x 31 red ring with four ticks on the diagonals. Any other kind draws the
    // 33 x 33 crosshair. The odd sizes put the .5 centres on a middle pixel.
    if (kind == "mark") {
        out = Image(31, 31);
        Stroke_Circle(out, 15.5f, 15.5f, 6, 2.0f, Hex(0xff4030));
        Fill_Circle(out, 15.5f, 15.5f, 2.0f, Hex(0xffe0a0));
        for (int k = 0; k < 4; ++k) {
            float ang = k * Pi / 2 + Pi / 4;
            Stroke_Line(out, 15.5f + 9 * std::cos(ang), 15.5f + 9 * std::sin(ang), 15.5f + 14 * std::cos(ang),
                        15.5f + 14 * std::sin(ang), 2.0f, Hex(0xff4030));
        }
        return true;
    }
    out = Image(33, 33);
    Stroke_Circle(out, 16.5f, 16.5f, 14, 1.5f, Hex(0xffe090, 0.9f));
    Stroke_Circle(out, 16.5f, 16.5f, 7, 1.5f, Hex(0xffe090, 0.9f));
    Stroke_Line(out, 16.5f, 0, 16.5f, 33, 1.0f, Hex(0xffe090, 0.6f));
    Stroke_Line(out, 0, 16.5f, 33, 16.5f, 1.0f, Hex(0xffe090, 0.6f));
    return true;
}

bool Gen_Sun_Moon(const Gen_Args& a, Image& out, std::string&) {
    std::string part = a.Str("part", "disc");
    if (part == "dial") {
        // The window the sun and moon pass through: a half disc of sky in a bronze rim.
        out = Image(128, 68);
        for (int y = 0; y < 68; ++y)
            for (int x = 0; x < 128; ++x) {
                // The dial's circle is centred at (64, -2), above the image, so only a bit less
                // than its lower half shows.
                float d = std::hypot(x + 0.5f - 64, y + 0.5f + 2);
                if (d > 62) continue;
                // y / 60 is clamped, so the last rows all use the end colour.
                Rgba sky = Mix(Hex(0x1a2440), Hex(0x4a6a9a), std::clamp(y / 60.0f, 0.0f, 1.0f));
                // Within the last pixel inside radius 62, coverage falls from 1 to 0, smoothing
                // the edge.
                float cov = std::clamp(62 - d, 0.0f, 1.0f);
                sky.A = cov;
                out.Blend(x, y, sky);
            }
        Stroke_Circle(out, 64, -2, 62, 4.0f, Bronze);
        Stroke_Circle(out, 64, -2, 59, 1.0f, Hex(0xe8c080));
        return true;
    }
    if (part == "cloud") {
        out = Image(120, 34);
        // A fixed seed gives the same 14 puffs every run.
        Rng r(a.Seed());
        for (int i = 0; i < 14; ++i) {
            float x = r.Uniform(15, 105), y = r.Uniform(12, 22), rad = r.Uniform(7, 13);
            Glow(out, x, y, rad, Hex(0xe8ecf4, 0.55f), 1.2f);
        }
        return true;
    }
    // The disc turns clockwise a quarter degree a minute, and its centre is the
    // top edge of the screen: only its lower half shows in the dial's window.
    // The sun sits where a turn of 81 degrees (minute 325, the middle of the
    // day's light) brings it to the bottom; the moon opposite, at the bottom
    // in the middle of the night. So the sun sets on the left at dusk (minute
    // 700) and rises on the right at dawn (about minute 1390).
    out = Image(112, 112);
    // Sun and moon are mirror images through the centre (56, 56): 41.5 across and 6.6 down or up,
    // about 42 pixels out. The sun sits 9 degrees below the right horizontal, so a clockwise turn
    // of 81 degrees brings it straight down.
    const float sx = 97.5f, sy = 62.6f, mx = 14.5f, my = 49.4f;
    Glow(out, sx, sy, 14, Hex(0xffd060, 0.7f), 1.5f);
    Fill_Circle(out, sx, sy, 8.0f, Hex(0xffd850));
    // Eight rays from 9.5 to 12.5 pixels out, just past the 8-pixel disc.
    for (int k = 0; k < 8; ++k) {
        float ang = k * Pi / 4;
        Stroke_Line(out, sx + 9.5f * std::cos(ang), sy + 9.5f * std::sin(ang), sx + 12.5f * std::cos(ang),
                    sy + 12.5f * std::sin(ang), 1.6f, Hex(0xffe070));
    }
    Glow(out, mx, my, 13, Hex(0xc0d0ff, 0.4f), 1.5f);
    Fill_Circle(out, mx, my, 7.5f, Hex(0xe8ecf8));
    // Cut the crescent: clear what a second circle covers.
    for (int y = 36; y < 62; ++y)
        for (int x = 2; x < 30; ++x)
            if (std::hypot(x + 0.5f - (mx + 4), y + 0.5f - (my - 3)) < 6.5f) out.Set(x, y, {0, 0, 0, 0});
    return true;
}

} // namespace

// Binds 23 names to the generators in this file.
void Register_Ui_Generators() {
    Register_Generator("gui", Gen_Gui);
    Register_Generator("automap_window", Gen_Automap_Window);
    Register_Generator("menu_button", Gen_Menu_Button);
    Register_Generator("combat_mode", Gen_Combat_Mode);
    Register_Generator("menu_highlight", Gen_Menu_Highlight);
    Register_Generator("menu_active", Gen_Menu_Active);
    Register_Generator("level_up", Gen_Level_Up);
    Register_Generator("compass", Gen_Compass);
    Register_Generator("colour_bar", Gen_Colour_Bar);
    Register_Generator("tinynums", Gen_Tinynums);
    Register_Generator("status_icon", Gen_Status_Icon);
    Register_Generator("floatie", Gen_Floatie);
    Register_Generator("player_marker", Gen_Player_Marker);
    Register_Generator("pixel", Gen_Pixel);
    Register_Generator("grid", Gen_Grid);
    Register_Generator("reticle", Gen_Reticle);
    Register_Generator("pointer_reticle", Gen_Pointer_Reticle);
    Register_Generator("mousemap", Gen_Mousemap);
    Register_Generator("icon_backdrop", Gen_Icon_Backdrop);
    Register_Generator("combcorn", Gen_Combcorn);
    Register_Generator("minispell", Gen_Minispell);
    Register_Generator("target", Gen_Target);
    Register_Generator("sun_moon", Gen_Sun_Moon);
}

} // namespace content
