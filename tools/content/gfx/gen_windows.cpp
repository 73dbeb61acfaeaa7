// Windows drawn by code in the stone-and-bronze style of the screen frame:
// the message window and its buttons, the backpack, the equipment window,
// containers, the statistics window, the spell book, the game statistics
// screen and their small parts. The game writes its text into dark recesses
// at fixed places; each generator notes the places it leaves for the game.

#include "shade.hpp"
#include "style.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using namespace style;

constexpr float Pi = 3.14159265f;

// --- Shared pieces ----------------------------------------------------------

// Gold corner pieces inside a frame: an L with a small diamond at its angle.
void Corner_Pieces(Image& img, float x0, float y0, float x1, float y1, float len) {
    const Rgba gold = Hex(0xe0b060);
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            float x = cx ? x1 : x0, y = cy ? y1 : y0, sx = cx ? -1.0f : 1.0f, sy = cy ? -1.0f : 1.0f;
            Stroke_Line(img, x, y, x + sx * len, y, 1.6f, gold);
            Stroke_Line(img, x, y, x, y + sy * len, 1.6f, gold);
            Stroke_Line(img, x + sx * 3, y + sy * 3, x + sx * len * 0.6f, y + sy * 3, 1.0f, Hex(0xe0b060, 0.6f));
            Stroke_Line(img, x + sx * 3, y + sy * 3, x + sx * 3, y + sy * len * 0.6f, 1.0f, Hex(0xe0b060, 0.6f));
            Fill_Polygon(img, {x - 3, y, x, y - 3, x + 3, y, x, y + 3}, Hex(0xf4d48a));
        }
}

// A dark recess for text, ringed by a thin bronze line, with a faint warm light from above.
void Text_Recess(Image& img, int x0, int y0, int x1, int y1, uint32_t seed, bool corners = true) {
    Inset(img, x0, y0, x1, y1, seed, Hex(0x1e1b18));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) img.Blend(x, y, Hex(0x5a4026, 0.10f * (1.0f - float(y - y0) / float(y1 - y0))));
    Stroke_Rect(img, x0 - 0.5f, y0 - 0.5f, x1 + 0.5f, y1 + 0.5f, 1.0f, Hex(0x000000, 0.6f));
    Stroke_Rect(img, x0 - 1.5f, y0 - 1.5f, x1 + 1.5f, y1 + 1.5f, 1.0f, Bronze);
    if (corners) Corner_Pieces(img, x0 + 3.5f, y0 + 3.5f, x1 - 3.5f, y1 - 3.5f, 10);
}

// An item slot: a square recess with a bronze rim.
void Slot_Well(Image& img, int x, int y, int size, uint32_t seed) {
    Inset(img, x, y, x + size, y + size, seed, Hex(0x1a1816));
    Stroke_Rect(img, x - 0.5f, y - 0.5f, x + size + 0.5f, y + size + 0.5f, 1.0f, Bronze_Dark);
}

// A faint engraved silhouette of one of the free art's icons (what a slot takes).
bool Ghost_Icon(Gfx_Context& ctx, Image& img, int icon, float cx, float cy, float size, float alpha, std::string& error,
                bool power = false) {
    Image mark(img.Width, img.Height);
    if (!Flare_Icon(ctx, mark, icon, cx, cy, size, error, "fantasycore/images/icons/icons.png", power)) return false;
    for (int y = 0; y < mark.Height; ++y)
        for (int x = 0; x < mark.Width; ++x) {
            uint8_t* p = mark.At(x, y);
            float l = (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
            float a = p[3] / 255.0f * std::clamp(0.35f + l, 0.0f, 1.0f) * alpha;
            p[0] = 215;
            p[1] = 200;
            p[2] = 170;
            p[3] = uint8_t(std::clamp(a, 0.0f, 1.0f) * 255);
        }
    Draw_Over(img, mark, 0, 0);
    return true;
}

// A small stone button with a gold mark drawn by the caller.
void Small_Button(Image& img, int x0, int y0, int x1, int y1, uint32_t seed) {
    Button(img, x0, y0, x1, y1, seed);
    Stroke_Rect(img, x0 + 0.5f, y0 + 0.5f, x1 - 0.5f, y1 - 0.5f, 1.0f, Bronze);
}

void Close_Mark(Image& img, float cx, float cy, float r) {
    Stroke_Line(img, cx - r, cy - r, cx + r, cy + r, 2.4f, Hex(0x000000, 0.6f));
    Stroke_Line(img, cx - r, cy + r, cx + r, cy - r, 2.4f, Hex(0x000000, 0.6f));
    Stroke_Line(img, cx - r, cy - r - 1, cx + r, cy + r - 1, 2.0f, Gold);
    Stroke_Line(img, cx - r, cy + r - 1, cx + r, cy - r - 1, 2.0f, Gold);
}

void Arrow_Mark(Image& img, float cx, float cy, float s, bool up) {
    float d = up ? -1.0f : 1.0f;
    Fill_Polygon(img, {cx, cy + d * s, cx + s, cy - d * s * 0.6f, cx - s, cy - d * s * 0.6f}, Gold);
}

// --- Message window and buttons -------------------------------------------------

// The message window (and the quantity dialog): text from (20, 23) in lines
// 18 apart, buttons 128 x 30 from H - 50 to H - 15 (H = height - 1).
bool Gen_Msg_Window(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    Stone(out, 0, 0, w, h, seed);
    Text_Recess(out, 11, 10, w - 11, h - 54, seed + 1);
    // An engraved rule under the buttons' places.
    Stroke_Line(out, 24, h - 8.5f, w - 24, h - 8.5f, 1.0f, Hex(0x000000, 0.35f));
    Stroke_Line(out, 24, h - 7.5f, w - 24, h - 7.5f, 1.0f, Hex(0xffffff, 0.12f));
    Trim(out, 0, 0, w, h, 4);
    return true;
}

// Buttons: cell 0 released, cell 1 pressed; the game writes the label in
// white, centred, 6 pixels below the top.
bool Gen_Button(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    bool pressed = a.Number == 1;
    out = Image(w, h);
    Button(out, 0, 0, w, h, a.Seed() + 5, pressed);
    // Darken the face so white lettering stands out.
    Fill_Rect(out, 3, 3, w - 3, h - 3, Hex(0x181410, pressed ? 0.45f : 0.35f));
    Rgba rim = pressed ? Hex(0xf0c060) : Bronze;
    Stroke_Rect(out, 1.5f, 1.5f, w - 1.5f, h - 1.5f, 1.6f, rim);
    if (pressed)
        for (int i = 0; i < 4; ++i)
            Stroke_Rect(out, 3.5f + i, 3.5f + i, w - 3.5f - i, h - 3.5f - i, 1.0f, Hex(0xffc860, 0.35f - i * 0.08f));
    for (auto [x, y] : {std::pair{4.5f, 4.5f}, {w - 4.5f, 4.5f}, {4.5f, h - 4.5f}, {w - 4.5f, h - 4.5f}})
        Fill_Circle(out, x, y, 1.6f, Hex(0xe8c080));
    return true;
}

// The quantity dialog's slider knob (drawn by its centre on the dark track):
// a bronze grip with a groove.
bool Gen_Slider_Knob(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    const int big = 4;
    Image img(w * big, h * big);
    shade::Look l;
    l.Base = Hex(0xd0a050);
    l.Outline = 1.2f * big;
    l.Metal = true;
    l.Shine = 0.7f;
    float cx = w * big / 2.0f, m = 1.5f * big;
    shade::Slab(img,
                {cx, m, w * big - m, h * big * 0.3f, w * big - m, h * big * 0.7f, cx, h * big - m, m, h * big * 0.7f, m,
                 h * big * 0.3f},
                3.0f * big, l);
    Stroke_Line(img, cx, h * big * 0.28f, cx, h * big * 0.72f, 1.2f * big, Hex(0x3a2408, 0.8f));
    shade::Drop_Shadow(img, 1.0f * big, 1.5f * big, big, 0.5f);
    out = Resize(img, w, h);
    return true;
}

// --- Backpack and equipment -------------------------------------------------------

// The backpack: drawn 6 pixels up and left of the window position, so its
// 8 x 10 grid of 50-pixel cells starts at (6, 6); the game draws the grid
// lines and the gold count in the last cell.
bool Gen_Inventory_Window(const Gen_Args& a, Image& out, std::string& error) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    Stone(out, 0, 0, w, h, seed);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 8; ++c) {
            int x = 6 + 50 * c, y = 6 + 50 * r;
            Inset(out, x + 1, y + 1, x + 50, y + 50, seed + uint32_t(r * 8 + c), Hex(0x1c1a17));
        }
    // The gold cell: a few coins, faint, above the count.
    int gx = 6 + 50 * 7, gy = 6 + 50 * 9;
    Fill_Rect(out, float(gx + 1), float(gy + 1), float(gx + 50), float(gy + 50), Hex(0x3a2a10, 0.35f));
    Image coins(w, h);
    if (!Flare_Icon(*a.Ctx, coins, 88, gx + 25.0f, gy + 19.0f, 30, error)) return false;
    Multiply_Alpha(coins, 0.55f);
    Draw_Over(out, coins, 0, 0);
    Trim(out, 0, 0, w, h, 3);
    return true;
}

struct Doll_Slot {
    int X, Y, Icon;
    bool Power;
};

// Equipment slots 1 to 13 (top-left of each 50 x 50 box) and the icon of what each takes.
const Doll_Slot Doll_Slots[13] = {
    {42, 37, 8, true},      {108, 37, 160, false}, {178, 63, 184, false},  {42, 103, 212, false},
    {108, 133, 161, false}, {26, 205, 98, false},  {108, 192, 208, false}, {193, 205, 162, false},
    {108, 251, 163, false}, {25, 271, 198, false}, {193, 271, 198, false}, {193, 336, 121, false},
    {108, 387, 164, false},
};

// The equipment window: the slot boxes at their fixed places over a faint
// figure, and the two "store configuration" buttons (x 9-92 and 174-257,
// y 445-488).
bool Gen_Paperdoll(const Gen_Args& a, Image& out, std::string& error) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    Stone(out, 0, 0, w, h, seed);
    // A figure carved into the stone behind the slots.
    Image fig(w, h);
    const Rgba carve = Hex(0x000000, 0.22f);
    Fill_Circle(fig, 133, 62, 20, carve);
    Fill_Polygon(fig, {92, 104, 174, 104, 188, 126, 168, 250, 98, 250, 78, 126}, carve);
    Fill_Polygon(fig, {78, 126, 92, 112, 70, 230, 56, 226}, carve);
    Fill_Polygon(fig, {188, 126, 174, 112, 196, 230, 210, 226}, carve);
    Fill_Polygon(fig, {98, 246, 131, 246, 124, 430, 104, 430}, carve);
    Fill_Polygon(fig, {135, 246, 168, 246, 162, 430, 142, 430}, carve);
    // Carved: a light lip on the lower right edge, the hollow itself darker.
    Image lip = fig;
    Tint(lip, Hex(0xffffff));
    for (size_t i = 0; i < lip.Pixels.size(); i += 4) {
        lip.Pixels[i] = lip.Pixels[i + 1] = lip.Pixels[i + 2] = 255;
        lip.Pixels[i + 3] = uint8_t(lip.Pixels[i + 3] / 3);
    }
    Draw_Over(out, lip, 1, 1);
    Draw_Over(out, fig, 0, 0);
    // Title.
    Label(a.Ctx->Kelt, out, w / 2.0f, 28, "Equipment", 22, Gold, 0);
    for (int k = 0; k < 13; ++k) {
        const Doll_Slot& s = Doll_Slots[k];
        Slot_Well(out, s.X, s.Y, 50, seed + uint32_t(k) * 17);
        if (!Ghost_Icon(*a.Ctx, out, s.Icon, s.X + 25.0f, s.Y + 25.0f, s.Power ? 34 : 40, 0.16f, error, s.Power))
            return false;
    }
    // The two buttons that store the worn equipment as configuration I or II.
    for (int n = 0; n < 2; ++n) {
        int x0 = n == 0 ? 9 : 174, x1 = x0 + 83;
        Small_Button(out, x0, 445, x1, 488, seed + 40 + uint32_t(n));
        Label(a.Ctx->Averia_Bold, out, (x0 + x1) / 2.0f, 462, "Store", 13, Gold, 0);
        Label(a.Ctx->Averia_Bold, out, (x0 + x1) / 2.0f, 479, n == 0 ? "Config #1" : "Config #2", 13, Gold, 0);
    }
    Trim(out, 0, 0, w, h, 4);
    return true;
}

// A red frame drawn 7 pixels up and left of a slot whose item the hero lacks the skill for.
bool Gen_Warning_Frame(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    for (int i = 0; i < 7; ++i) {
        float t = i / 6.0f;
        Stroke_Rect(out, 0.5f + i, 0.5f + i, w - 0.5f - i, h - 0.5f - i, 1.0f,
                    Hex(0xff3020, 0.15f + 0.75f * std::sin(t * Pi)));
    }
    Stroke_Rect(out, 3.5f, 3.5f, w - 3.5f, h - 3.5f, 1.0f, Hex(0xffb080, 0.8f));
    return true;
}

// --- Containers ---------------------------------------------------------------

// A container window: eight slots in two rows of four from (26, 16), the
// close box in the top-right 19 x 19 corner and the take-all box under it.
bool Gen_Container(const Gen_Args& a, Image& out, std::string& error) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    std::string kind = a.Str("kind", "chest");
    if (kind == "chest") {
        // Oak boards with iron bands.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int board = y / 22;
                float grain = Fbm(x / 40.0f, y / 3.0f + board * 7.0f, seed + uint32_t(board), 4);
                float k = 0.65f + 0.5f * grain - (y % 22 == 0 ? 0.35f : 0.0f);
                out.Set(x, y, {0.42f * k, 0.27f * k, 0.15f * k, 1});
            }
        for (int bx : {4, w - 26}) Fill_Rect(out, float(bx), 0, float(bx + 10), float(h), Hex(0x3a3c40));
        for (int bx : {4, w - 26})
            for (int y = 8; y < h; y += 22) Fill_Circle(out, bx + 5.0f, y + 0.0f, 1.8f, Hex(0x9aa0a8));
    } else if (kind == "rock") {
        Stone(out, 0, 0, w, h, seed, Hex(0x5a5650));
    } else if (kind == "remains") {
        // Dark earth strewn with bones.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float n = Fbm(x / 30.0f, y / 30.0f, seed, 5);
                float k = 0.55f + 0.6f * n;
                out.Set(x, y, {0.24f * k, 0.19f * k, 0.14f * k, 1});
            }
        Rng r(seed);
        for (int i = 0; i < 14; ++i) {
            float x = r.Uniform(6, w - 6.0f), y = r.Uniform(6, h - 6.0f), ang = r.Uniform(0, Pi),
                  len = r.Uniform(6, 14);
            float dx = std::cos(ang) * len, dy = std::sin(ang) * len;
            Stroke_Line(out, x - dx, y - dy, x + dx, y + dy, 2.2f, Hex(0xb8ab90, 0.55f));
            Fill_Circle(out, x - dx, y - dy, 2.2f, Hex(0xb8ab90, 0.55f));
            Fill_Circle(out, x + dx, y + dy, 2.2f, Hex(0xb8ab90, 0.55f));
        }
    } else {
        // The inside of a giant clam: pearly ridges fanning out from the hinge.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float ang = std::atan2(float(h + 40 - y), float(x - w / 2.0f));
                float ridge = 0.5f + 0.5f * std::cos(ang * 28.0f);
                float n = Fbm(x / 50.0f, y / 50.0f, seed, 3);
                Rgba c = Mix(Hex(0xd8c8d0), Hex(0xf4eaf0), n);
                c = Mix(c, Hex(0xb8a0b8), ridge * 0.35f);
                out.Set(x, y, c);
            }
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) Slot_Well(out, 26 + 50 * c + 1, 16 + 50 * r + 1, 48, seed + uint32_t(r * 4 + c));
    // Close and take-all boxes.
    Small_Button(out, w - 19, 0, w, 19, seed + 50);
    Close_Mark(out, w - 9.5f, 9.5f, 4);
    Small_Button(out, w - 19, 19, w, 39, seed + 51);
    for (int k = 0; k < 2; ++k) Arrow_Mark(out, w - 9.5f, 25.5f + k * 6, 4.5f, false);
    (void)error;
    Trim(out, 0, 0, w, h, 3);
    return true;
}

// --- Statistics window ------------------------------------------------------------

const char* const Attribute_Names[8] = {"Strength",     "Dexterity", "Endurance",  "Speed",
                                        "Intelligence", "Wisdom",    "Perception", "Concentration"};

// The character sheet. The game writes: the name (dark) centred on x 137 at
// y 7 and the two lines under it (dark brown) centred on x 171 at y 29 and 45;
// the portrait at (10, 32); the attributes centred on x 192 from y 70, 20
// apart; to-hit, damage, armour and damage reduction centred on x 115 at
// y 259, 277, 295, 313 (bonus damage on x 143); the resistances centred on
// x 240 at the same heights; nine skill rows from y 346, 17 apart, with
// scroll arrows at (198-212, 346-358) and (198-212, 485-498).
bool Gen_Stats_Window(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    const Face& label = a.Ctx->Averia_Bold;
    Stone(out, 0, 0, w, h, seed);
    // Parchment for the dark title lines.
    Paper(out, 6, 4, w - 6, 25, seed + 1);
    Paper(out, 80, 27, w - 8, 65, seed + 2);
    Stroke_Rect(out, 5.5f, 3.5f, w - 5.5f, 25.5f, 1.0f, Bronze_Dark);
    Stroke_Rect(out, 79.5f, 26.5f, w - 7.5f, 65.5f, 1.0f, Bronze_Dark);
    // Portrait frame.
    Fill_Rect(out, 8, 30, 76, 98, Hex(0x100e0c));
    Stroke_Rect(out, 7.5f, 29.5f, 76.5f, 98.5f, 2.0f, Bronze);
    Stroke_Rect(out, 5.5f, 27.5f, 78.5f, 100.5f, 1.0f, Bronze_Dark);
    // Attributes.
    for (int k = 0; k < 8; ++k) {
        float y = 70.0f + 20 * k;
        Inset(out, 179, int(y) - 1, 206, int(y) + 17, seed + 10 + uint32_t(k), Hex(0x181614));
        Label(label, out, 173, y + 13, Attribute_Names[k], 13, Gold, 1);
    }
    // A seal beside the attributes.
    Stroke_Circle(out, 242, 150, 22, 2.0f, Bronze);
    Stroke_Circle(out, 242, 150, 17, 1.0f, Hex(0xe0b060, 0.6f));
    Label(a.Ctx->Kelt, out, 242, 158, "K", 22, Dim_Gold, 0);
    // Combat figures and resistances.
    Label(a.Ctx->Kelt, out, 72, 250, "Combat", 17, Gold, 0);
    Label(a.Ctx->Kelt, out, 216, 250, "Resistance", 17, Gold, 0);
    static const char* combat[4] = {"To-Hit", "Damage", "Armour", "Dmg Red."};
    static const char* resist[4] = {"Elemental", "Toxic", "Magic", "Disease"};
    for (int k = 0; k < 4; ++k) {
        float y = 259.0f + 18 * k;
        Inset(out, 100, int(y), 130, int(y) + 17, seed + 20 + uint32_t(k), Hex(0x181614));
        if (k == 1) Inset(out, 132, int(y), 155, int(y) + 17, seed + 30, Hex(0x181614));
        Inset(out, 225, int(y), 255, int(y) + 17, seed + 24 + uint32_t(k), Hex(0x181614));
        Label(label, out, 96, y + 13, combat[k], 12, Gold, 1);
        Label(label, out, 221, y + 13, resist[k], 12, Gold, 1);
    }
    // Skills: the list's recess, the scroll track and its arrows.
    Label(a.Ctx->Kelt, out, 110, 338, "Skills", 17, Gold, 0);
    Text_Recess(out, 22, 343, 216, 502, seed + 40, false);
    Inset(out, 199, 359, 211, 485, seed + 41, Hex(0x0e0c0a));
    for (int k = 0; k < 2; ++k) {
        int y0 = k == 0 ? 346 : 485;
        Small_Button(out, 198, y0, 213, y0 + 13, seed + 42 + uint32_t(k));
        Arrow_Mark(out, 205.5f, y0 + 6.5f, 4, k == 0);
    }
    Trim(out, 0, 0, w, h, 4);
    return true;
}

// A hero's portrait, 64 x 64: the free art's painted bust on a dark vignette.
bool Gen_Portrait(const Gen_Args& a, Image& out, std::string& error) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.4f) / (w * 0.7f);
            out.Set(x, y, Mix(Hex(a.Colour("back", 0x4a3c2c)), Hex(0x120e0a), std::clamp(d, 0.0f, 1.0f)));
        }
    const Image* src = a.Ctx->Flare->Picture(a.Str("src", ""), error);
    if (!src) return false;
    // The bust fills the frame from just above the head to the chest.
    float crop = a.Num("crop", 0.86f);
    float s = w / (src->Width * crop);
    Place_Scaled(out, *src, src->Width / 2.0f + a.Num("dx", 0), src->Height * (1 - crop / 2) + a.Num("dy", 0), s,
                 w / 2.0f, h / 2.0f);
    return true;
}

// --- Spell book -------------------------------------------------------------------

// The spell book. Places the game uses: drag handle (0-23, 0-22); close: the
// top strip right of x 283; realm tabs (the tab sheet at (0, 39)); nine list
// rows from y 100, 16 apart, x 14-277; list arrows (280-296, 98-112 and
// 224-237), thumb track x 283-293 from y 115; six level buttons of 46 x 46
// at (50 i, 266); readied spells 1-9 and 0 from y 60, 20 apart, numbers
// centred on x 319 and names from x 339; the ready button below y 318.
bool Gen_Spell_Tablet(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    const Face& kelt = a.Ctx->Kelt;
    Stone(out, 0, 0, w, h, seed, Hex(0x736b5f));
    // Title strip: the drag grip, the title, and the close bar on the right.
    Fill_Rect(out, 0, 0, float(w), 22, Hex(0x000000, 0.25f));
    Stroke_Line(out, 0, 22.5f, float(w), 22.5f, 1.0f, Bronze_Dark);
    Small_Button(out, 2, 2, 22, 21, seed + 1);
    for (int k = 0; k < 3; ++k) Stroke_Line(out, 7, 7.5f + k * 4, 17, 7.5f + k * 4, 1.2f, Gold);
    Label(kelt, out, 150, 18, "Spell Book", 18, Gold, 0);
    Stroke_Line(out, 283.5f, 2, 283.5f, 21, 1.0f, Bronze_Dark);
    Label(a.Ctx->Averia_Bold, out, w - 30.0f, 16, "Close", 13, Dim_Gold, 1);
    Small_Button(out, w - 24, 2, w - 4, 21, seed + 2);
    Close_Mark(out, w - 14.0f, 11.5f, 4);
    // The list and its scroll track.
    Text_Recess(out, 10, 96, 279, 248, seed + 3);
    Inset(out, 282, 113, 295, 224, seed + 4, Hex(0x0e0c0a));
    for (int k = 0; k < 2; ++k) {
        int y0 = k == 0 ? 98 : 224;
        Small_Button(out, 281, y0, 297, y0 + 14, seed + 5 + uint32_t(k));
        Arrow_Mark(out, 289, y0 + 7.0f, 4, k == 0);
    }
    Label(a.Ctx->Averia_Bold, out, 26, 92, "Spell", 12, Dim_Gold);
    Label(a.Ctx->Averia_Bold, out, 262, 92, "Mana", 12, Dim_Gold, 0);
    // Level sockets, lighter stone so the dark level marks read on them.
    for (int i = 0; i < 6; ++i) {
        float cx = 50.0f * i + 23, cy = 289;
        Fill_Circle(out, cx + 1, cy + 1, 22, Hex(0x000000, 0.45f));
        Fill_Circle(out, cx, cy, 21.5f, Hex(0x9a9080));
        Stroke_Circle(out, cx, cy, 21.5f, 1.5f, Bronze);
        Glow(out, cx - 6, cy - 7, 16, Hex(0xffffff, 0.18f), 1.5f);
    }
    Label(kelt, out, 398, 284, "Casting", 17, Gold, 0);
    Label(kelt, out, 398, 304, "Level", 17, Gold, 0);
    Fill_Polygon(out, {312, 289, 324, 281, 324, 297}, Gold);
    // Quick keys on the right.
    Label(kelt, out, 400, 46, "Quick Keys", 18, Gold, 0);
    Text_Recess(out, 303, 53, w - 8, 259, seed + 6);
    for (int i = 1; i <= 10; ++i) {
        float y = 40.0f + 20 * i;
        Fill_Circle(out, 319.5f, y + 8, 8, Hex(0x000000, 0.35f));
        Stroke_Circle(out, 319.5f, y + 8, 8, 1.0f, Hex(0xa8783c, 0.7f));
    }
    // The ready button along the bottom.
    Small_Button(out, 4, 320, w - 4, h - 4, seed + 7);
    Label(kelt, out, w / 2.0f, h - 10.0f, "Ready Spell", 20, Gold, 0);
    Trim(out, 0, 0, w, h, 3);
    return true;
}

// The six casting levels: a numeral in a ring, light grey (the game tints it
// near black, white while the pointer is on it, rust red when chosen).
bool Gen_Spell_Level(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    static const char* numeral[6] = {"I", "II", "III", "IV", "V", "VI"};
    int n = std::clamp(a.Number, 0, 5);
    Stroke_Circle(out, w / 2.0f, h / 2.0f, w / 2.0f - 3, 2.5f, Hex(0xf0f0f0));
    a.Ctx->Kelt.Draw_Centred(out, w / 2.0f, h / 2.0f + 8, numeral[n], 24, Hex(0xffffff));
    return true;
}

// The realm tabs: cell 0 with the Elemental tab (x 20-145) in front, cell 1
// with the Divination tab (x 155-290) in front.
bool Gen_Realm_Tabs(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    int front = std::clamp(a.Number, 0, 1);
    const int x0[2] = {20, 155}, x1[2] = {145, 290};
    static const char* names[2] = {"Elemental", "Divination"};
    const Rgba tint[2] = {Hex(0xe08040), Hex(0x60a0e0)};
    // A base line the tabs stand on.
    Fill_Rect(out, 0, float(h - 4), float(w), float(h), Bronze_Dark);
    for (int pass = 0; pass < 2; ++pass) {
        int k = pass == 0 ? 1 - front : front; // the back tab first
        bool up = k == front;
        int top = up ? 1 : 6;
        Button(out, x0[k], top, x1[k], h - 3, a.Seed() + uint32_t(k), !up);
        Fill_Rect(out, float(x0[k] + 3), float(top + 3), float(x1[k] - 3), float(h - 4),
                  Hex(0x000000, up ? 0.15f : 0.45f));
        for (int y = top + 3; y < top + 9; ++y)
            for (int x = x0[k] + 3; x < x1[k] - 3; ++x)
                out.Blend(x, y, Rgba{tint[k].R, tint[k].G, tint[k].B, up ? 0.25f : 0.08f});
        Stroke_Rect(out, x0[k] + 0.5f, top + 0.5f, x1[k] - 0.5f, h - 2.5f, 1.0f, up ? Hex(0xf0c060) : Bronze_Dark);
        Label(a.Ctx->Kelt, out, (x0[k] + x1[k]) / 2.0f, top + 25.0f, names[k], 18, up ? Gold : Hex(0x9a8a70), 0);
    }
    return true;
}

// --- Game statistics ------------------------------------------------------------

// The statistics and challenges screen over the game: the labels of the twelve
// statistics (values from x 380, y 34, 19 apart) and of the thirteen challenges
// (marks at x 372 from y 291, labels ending at x 370).
bool Gen_Gamestats(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    // A dark veil over the game, and a stone panel behind the text.
    out.Fill(Hex(0x000000, 0.55f));
    int px0 = 150, py0 = 6, px1 = 874, py1 = 560;
    Stone(out, px0, py0, px1, py1, seed);
    Text_Recess(out, px0 + 14, py0 + 20, px1 - 14, py0 + 256, seed + 1);
    Text_Recess(out, px0 + 14, py0 + 270, px1 - 14, py1 - 12, seed + 2);
    Trim(out, px0, py0, px1, py1, 4);
    const Face& f = a.Ctx->Averia;
    static const char* stats[12] = {
        "Time played:",      "Turns taken:",        "Days in the world:", "Largest blow dealt:",
        "Creatures slain:",  "Slain by arrows:",    "Slain by spells:",   "Slain by blunt force:",
        "Best lock opened:", "Best trap disarmed:", "Quests completed:",  "Secrets found:"};
    for (int i = 0; i < 12; ++i) Label(f, out, 370, 34.0f + 19 * i + 14, stats[i], 15, Gold, 1);
    Label(a.Ctx->Kelt, out, 512, 24, "Game Statistics", 18, Hex(0xfff0c0), 0);
    Label(a.Ctx->Kelt, out, 512, 287, "Challenges", 18, Hex(0xfff0c0), 0);
    static const char* challenges[13] = {
        "The True Thief",    "The True Mage",   "The True Warrior",    "The True Ranger", "The True Healer",
        "The Journeymaster", "The Untouchable", "The Alchemist",       "The Immaculate",  "The Wealthy",
        "The Slayer",        "The Pacifist",    "The Master of Skills"};
    for (int i = 0; i < 13; ++i) Label(f, out, 368, 291.0f + 19 * i + 14, challenges[i], 15, Gold, 1);
    Label(a.Ctx->Averia, out, 512, py1 - 20.0f, "Click a challenge to read it. Press ESC to return.", 13, Dim_Gold, 0);
    return true;
}

// A check mark and a cross (challenges, game rules), painted like the pointers.
bool Gen_Mark(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    const int big = 4;
    Image img(w * big, h * big);
    shade::Look l;
    l.Outline = 1.2f * big;
    l.Shine = 0.6f;
    float s = w * big / 32.0f;
    if (a.Str("kind", "check") == "check") {
        l.Base = Hex(0x50d040);
        shade::Capsule(img, 7 * s, 17 * s, 13 * s, 24 * s, 3.2f * s, 3.2f * s, l);
        shade::Capsule(img, 13 * s, 24 * s, 26 * s, 7 * s, 3.2f * s, 2.6f * s, l);
    } else {
        l.Base = Hex(0xe03828);
        shade::Capsule(img, 8 * s, 8 * s, 24 * s, 24 * s, 3.2f * s, 3.2f * s, l);
        shade::Capsule(img, 24 * s, 8 * s, 8 * s, 24 * s, 3.2f * s, 3.2f * s, l);
    }
    shade::Drop_Shadow(img, 1.0f * big, 1.5f * big, big, 0.5f);
    out = Resize(img, w, h);
    return true;
}

// --- Map overlays ---------------------------------------------------------------

// Cloud shadows drifting over the map: soft dark patches on a seamless tile.
bool Gen_Cloud_Shadow(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    // Soft shapes: worked out at a quarter of the size, then enlarged.
    int sw = std::max(1, w / 4), sh = std::max(1, h / 4);
    Image small(sw, sh);
    int period = int(a.Num("period", 4));
    float cover = a.Num("cover", 0.52f), dark = a.Num("dark", 0.38f);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            float n = Periodic_Fbm(x * period / float(sw), y * period / float(sh), period, period, a.Seed(), 4);
            float t = std::clamp((n - cover) / 0.22f, 0.0f, 1.0f);
            small.Set(x, y, Hex(0x0a0c14, dark * t * t * (3 - 2 * t)));
        }
    out = Resize(small, w, h);
    return true;
}

} // namespace

void Register_Window_Generators() {
    Register_Generator("msg_window", Gen_Msg_Window);
    Register_Generator("text_button", Gen_Button);
    Register_Generator("slider_knob", Gen_Slider_Knob);
    Register_Generator("inventory_window", Gen_Inventory_Window);
    Register_Generator("paperdoll", Gen_Paperdoll);
    Register_Generator("warning_frame", Gen_Warning_Frame);
    Register_Generator("container", Gen_Container);
    Register_Generator("stats_window", Gen_Stats_Window);
    Register_Generator("portrait", Gen_Portrait);
    Register_Generator("spell_tablet", Gen_Spell_Tablet);
    Register_Generator("spell_level", Gen_Spell_Level);
    Register_Generator("realm_tabs", Gen_Realm_Tabs);
    Register_Generator("gamestats", Gen_Gamestats);
    Register_Generator("mark", Gen_Mark);
    Register_Generator("cloud_shadow", Gen_Cloud_Shadow);
}

} // namespace content
