// The character editor's panel and parts, and the game-rules screen, drawn by
// code in the stone-and-bronze style. The places the game draws at are listed
// in CATALOGUE.md ("Character editor", "Game rules").

#include "shade.hpp"
#include "style.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using namespace style;

void Recess(Image& img, int x0, int y0, int x1, int y1, uint32_t seed) {
    Inset(img, x0, y0, x1, y1, seed, Hex(0x1c1a17));
    Stroke_Rect(img, x0 - 0.5f, y0 - 0.5f, x1 + 0.5f, y1 + 0.5f, 1.0f, Bronze_Dark);
}

void Plate(Image& img, int x0, int y0, int x1, int y1, uint32_t seed) {
    Button(img, x0, y0, x1, y1, seed);
    Stroke_Rect(img, x0 + 0.5f, y0 + 0.5f, x1 - 0.5f, y1 - 0.5f, 1.0f, Bronze);
}

void Arrow(Image& img, float cx, float cy, float s, bool up) {
    float d = up ? -1.0f : 1.0f;
    Fill_Polygon(img, {cx, cy + d * s, cx + s, cy - d * s * 0.6f, cx - s, cy - d * s * 0.6f}, Gold);
}

// A die seen at a slant, showing n pips.
void Die(Image& img, float x, float y, float s, int n, float tilt) {
    float c = std::cos(tilt), si = std::sin(tilt);
    auto P = [&](float u, float v) { return std::pair{x + (u * c - v * si) * s, y + (u * si + v * c) * s}; };
    auto [ax, ay] = P(-1, -1);
    auto [bx, by] = P(1, -1);
    auto [cx2, cy2] = P(1, 1);
    auto [dx, dy] = P(-1, 1);
    shade::Look l;
    l.Base = Hex(0xf0e8d8);
    l.Outline = 1.5f;
    l.Shine = 0.4f;
    shade::Slab(img, {ax, ay, bx, by, cx2, cy2, dx, dy}, s * 0.35f, l);
    static const float pips[7][6][2] = {
        {},
        {{0, 0}},
        {{-0.5f, -0.5f}, {0.5f, 0.5f}},
        {{-0.5f, -0.5f}, {0, 0}, {0.5f, 0.5f}},
        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}},
        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0}, {-0.5f, 0.5f}, {0.5f, 0.5f}},
        {{-0.5f, -0.55f}, {0.5f, -0.55f}, {-0.5f, 0}, {0.5f, 0}, {-0.5f, 0.55f}, {0.5f, 0.55f}}};
    for (int i = 0; i < n; ++i) {
        auto [px, py] = P(pips[n][i][0], pips[n][i][1]);
        Fill_Circle(img, px, py, s * 0.17f, Hex(0x601810));
    }
}

// --- Character editor ------------------------------------------------------------

const int Column_X[4] = {300, 476, 652, 828};
const char* const Column_Names[4] = {"Gender", "Origin", "Axiom", "Classification"};
const char* const Attribute_Names[8] = {"Strength",     "Dexterity", "Endurance",  "Speed",
                                        "Intelligence", "Wisdom",    "Perception", "Concentration"};

// The editor's panel (drawn at the panel's corner; the numbers below are in
// its own pixels; see CATALOGUE.md for every place).
bool Gen_Editor_Panel(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    uint32_t seed = a.Seed();
    const Face& lab = a.Ctx->Averia_Bold;
    const Face& kelt = a.Ctx->Kelt;
    Stone(out, 0, 0, w, h, seed);
    // Left column: name, portrait, dice, own picture, title, points, attributes.
    Label(lab, out, 24, 90, "Name", 15);
    Recess(out, 72, 70, 284, 100, seed + 1);
    Recess(out, 24, 110, 92, 178, seed + 2);
    Stroke_Rect(out, 22.5f, 108.5f, 93.5f, 179.5f, 2.0f, Bronze);
    Label(lab, out, 104, 130, "Roll again", 14, Dim_Gold);
    Recess(out, 196, 106, 284, 144, seed + 3);
    Die(out, 222, 125, 11, 5, -0.25f);
    Die(out, 258, 125, 11, 3, 0.3f);
    Plate(out, 104, 150, 284, 178, seed + 4);
    Label(lab, out, 194, 169, "Own Picture", 14, Gold, 0);
    Label(lab, out, 24, 207, "Title", 14);
    Recess(out, 72, 188, 284, 216, seed + 5);
    Label(lab, out, 24, 242, "Attribute points", 14);
    Recess(out, 240, 224, 284, 248, seed + 6);
    Label(lab, out, 24, 270, "Skill points", 14);
    Recess(out, 240, 252, 284, 276, seed + 7);
    for (int k = 0; k < 8; ++k) {
        int y = 290 + 20 * k;
        Label(lab, out, 180, y + 15.0f, Attribute_Names[k], 14, Gold, 1);
        Recess(out, 188, y + 1, 232, y + 19, seed + 10 + uint32_t(k));
    }
    Stroke_Line(out, 22, 284.5f, 284, 284.5f, 1.0f, Bronze_Dark);
    // The four choice columns: a heading and five option rows each (gender has two).
    for (int c = 0; c < 4; ++c) {
        int x = Column_X[c];
        Plate(out, x, 64, x + 170, 90, seed + 20 + uint32_t(c));
        Label(kelt, out, x + 85.0f, 84, Column_Names[c], 18, Gold, 0);
        int rows = c == 0 ? 2 : 5;
        for (int r = 0; r < rows; ++r)
            Recess(out, x + 4, 96 + 30 * r, x + 166, 96 + 30 * r + 26, seed + 30 + uint32_t(c * 5 + r));
    }
    // Where gender has no more rows, the two signs.
    Stroke_Circle(out, 355, 200, 14, 3, Hex(0xa8783c, 0.6f));
    Stroke_Line(out, 365, 190, 376, 179, 3, Hex(0xa8783c, 0.6f));
    Stroke_Circle(out, 415, 196, 14, 3, Hex(0xa8783c, 0.6f));
    Stroke_Line(out, 415, 210, 415, 228, 3, Hex(0xa8783c, 0.6f));
    Stroke_Line(out, 407, 220, 423, 220, 3, Hex(0xa8783c, 0.6f));
    // The two skill lists, ten rows of 15, with their arrows.
    const struct {
        int X0, X1;
        const char* Title;
    } lists[2] = {{300, 640, "Skills to learn"}, {660, 1000, "Known skills"}};
    for (int k = 0; k < 2; ++k) {
        const auto& l = lists[k];
        Plate(out, l.X0, 262, l.X1, 284, seed + 50 + uint32_t(k));
        Label(kelt, out, (l.X0 + l.X1) / 2.0f, 280, l.Title, 17, Gold, 0);
        Recess(out, l.X0, 288, l.X1 - 18, 440, seed + 52 + uint32_t(k));
        Inset(out, l.X1 - 16, 303, l.X1, 424, seed + 54 + uint32_t(k), Hex(0x0e0c0a));
        Plate(out, l.X1 - 16, 288, l.X1, 302, seed + 56 + uint32_t(k));
        Arrow(out, l.X1 - 8.0f, 295, 4, true);
        Plate(out, l.X1 - 16, 426, l.X1, 440, seed + 58 + uint32_t(k));
        Arrow(out, l.X1 - 8.0f, 433, 4, false);
    }
    // The description panel (text from (35, 465), 17 apart) and the Done button.
    Recess(out, 20, 456, 780, 640, seed + 60);
    Stroke_Rect(out, 18.5f, 454.5f, 781.5f, 641.5f, 1.0f, Bronze);
    Recess(out, 796, 456, 1004, 640, seed + 61);
    Label(kelt, out, 900, 490, "Your hero", 18, Gold, 0);
    Label(a.Ctx->Averia, out, 900, 520, "Left-click to choose,", 14, Dim_Gold, 0);
    Label(a.Ctx->Averia, out, 900, 540, "to raise or to learn.", 14, Dim_Gold, 0);
    Label(a.Ctx->Averia, out, 900, 566, "Right-click a skill or", 14, Dim_Gold, 0);
    Label(a.Ctx->Averia, out, 900, 586, "attribute to sell back.", 14, Dim_Gold, 0);
    Label(a.Ctx->Averia, out, 900, 612, "Type the name.", 14, Dim_Gold, 0);
    Plate(out, 820, 660, 980, 716, seed + 62);
    Label(a.Ctx->Deco, out, 900, 699, "Done", 30, Gold, 0);
    Trim(out, 0, 0, w, h, 4);
    return true;
}

// The band over the panel's top: the title.
bool Gen_Editor_Top(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    Stone(out, 0, 0, w, h, a.Seed(), Hex(0x4e4840));
    Fill_Rect(out, 0, float(h - 4), float(w), float(h), Bronze_Dark);
    Stroke_Line(out, 0, h - 4.5f, float(w), h - 4.5f, 1.0f, Hex(0xe0b060));
    Label(a.Ctx->Deco, out, w / 2.0f, h - 16.0f, a.Str("title", "Character Editor"), 34, Gold, 0);
    for (float s : {-1.0f, 1.0f}) {
        float x = w / 2.0f + s * 200;
        Stroke_Line(out, x, h / 2.0f, x + s * 220, h / 2.0f, 1.5f, Hex(0xe0b060, 0.8f));
        Fill_Polygon(out, {x - 6, h / 2.0f, x, h / 2.0f - 6, x + 6, h / 2.0f, x, h / 2.0f + 6}, Hex(0xf4d48a));
    }
    Trim(out, 0, 0, w, h, 3);
    return true;
}

// The gem beside the chosen option of a column.
bool Gen_Chicklet(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    const int big = 4;
    Image img(w * big, h * big);
    shade::Look l;
    l.Base = Hex(a.Colour("colour", 0x40c060));
    l.Outline = 1.2f * big;
    l.Shine = 0.9f;
    l.Gloss = 30;
    float cx = w * big / 2.0f, cy = h * big / 2.0f, r = w * big * 0.36f;
    shade::Slab(img, {cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy}, r * 0.45f, l);
    shade::Halo(img, big * 2, Hex(0x80ffa0, 0.5f));
    out = Resize(img, w, h);
    return true;
}

// The highlight over an attribute row (the row under the pointer).
bool Gen_Row_Highlight(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    for (int x = 0; x < w; ++x) {
        float t = std::min(x, w - 1 - x) / 24.0f;
        float k = std::min(1.0f, t);
        for (int y = 0; y < h; ++y) out.Set(x, y, Hex(0xffd070, 0.22f * k));
        out.Set(x, 0, Hex(0xffe090, 0.6f * k));
        out.Set(x, h - 1, Hex(0xffe090, 0.6f * k));
    }
    return true;
}

// The glow round the dice while the pointer is on them or they roll.
bool Gen_Dice_Glow(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = std::hypot((x + 0.5f - w / 2.0f) / (w / 2.0f), (y + 0.5f - h / 2.0f) / (h / 2.0f));
            out.Set(x, y, Hex(0xffc050, 0.75f * std::pow(std::max(0.0f, 1 - d), 1.5f)));
        }
    return true;
}

// The editor's pointer: a quill, its nib on (1, 1), the feather sweeping down to the right.
bool Gen_Quill(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    const float big = 4;
    Image img(w * int(big), h * int(big));
    const float r2 = 0.70710678f;
    // Along the quill (t) and across it (n), in pixels of the finished pointer.
    auto X = [&](float t, float n) { return (1 + (t - n) * r2) * big; };
    auto Y = [&](float t, float n) { return (1 + (t + n) * r2) * big; };
    shade::Look vane;
    vane.Base = Hex(0xf2ead6);
    vane.Outline = 1.0f * big;
    vane.Shine = 0.25f;
    std::vector<float> feather;
    const float side_a[] = {0, 3.5f, 5.5f, 6.5f, 6.5f, 5.5f, 3.5f, 1.0f};
    const float side_b[] = {0, 1.6f, 2.6f, 3.2f, 3.2f, 2.8f, 2.0f, 0.6f};
    for (int i = 0; i < 8; ++i) {
        float t = 11 + i * 4.3f;
        feather.push_back(X(t, side_a[i]));
        feather.push_back(Y(t, side_a[i]));
    }
    for (int i = 7; i >= 0; --i) {
        float t = 11 + i * 4.3f;
        feather.push_back(X(t, -side_b[i]));
        feather.push_back(Y(t, -side_b[i]));
    }
    shade::Slab(img, feather, 2.5f * big, vane);
    // Barbs across the vane, and the shaft.
    for (int k = 0; k < 8; ++k) {
        float t = 14 + k * 3.6f;
        Stroke_Line(img, X(t, 0), Y(t, 0), X(t + 2.5f, 5.0f), Y(t + 2.5f, 5.0f), 0.3f * big, Hex(0xa89878, 0.8f));
    }
    shade::Look shaft;
    shaft.Base = Hex(0xe0d4b8);
    shaft.Outline = 0.6f * big;
    shade::Capsule(img, X(5, 0), Y(5, 0), X(42, 0), Y(42, 0), 0.9f * big, 0.6f * big, shaft);
    // The dark, cut nib.
    shade::Look nib;
    nib.Base = Hex(0x3a3028);
    nib.Outline = 0.8f * big;
    nib.Shine = 0.8f;
    shade::Slab(img, {X(0, 0), Y(0, 0), X(7, 1.4f), Y(7, 1.4f), X(8, 0), Y(8, 0), X(7, -1.4f), Y(7, -1.4f)}, 0.8f * big,
                nib);
    shade::Drop_Shadow(img, 1.0f * big, 1.5f * big, int(big), 0.45f);
    out = Resize(img, w, h);
    return true;
}

// The help overlay: a dark veil with notes pointing at the panel's parts.
bool Gen_Editor_Help(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    out.Fill(Hex(0x000000, 0.6f));
    const Face& f = a.Ctx->Averia_Bold;
    struct Note {
        float X, Y;   // the note's box
        float Tx, Ty; // where it points
        const char* Text;
    } notes[] = {
        {24, 316, 150, 130, "Click the dice to roll the attributes again"},
        {300, 250, 560, 110, "Choose one in each column: they set your bonuses and title"},
        {24, 456, 130, 370, "Click an attribute to raise it"},
        {360, 456, 470, 360, "Click a skill to learn it (3 points) or raise it (1)"},
        {560, 650, 900, 690, "Done: check your choices and go on"},
        {24, 650, 150, 90, "Type your hero's name; F1 to F5 load a ready-made hero"},
    };
    for (const Note& n : notes) {
        float tw = f.Width(n.Text, 15) + 20;
        Stroke_Line(out, n.X + tw / 2, n.Y + 14, n.Tx, n.Ty, 2.0f, Hex(0xffd070, 0.8f));
        Fill_Circle(out, n.Tx, n.Ty, 4, Hex(0xffd070));
        Fill_Rect(out, n.X, n.Y, n.X + tw, n.Y + 28, Hex(0x201810, 0.92f));
        Stroke_Rect(out, n.X + 0.5f, n.Y + 0.5f, n.X + tw - 0.5f, n.Y + 27.5f, 1.0f, Hex(0xe0b060));
        f.Draw(out, n.X + 10, n.Y + 19, n.Text, 15, Hex(0xfff0d0));
    }
    return true;
}

// Two hint lines for the bottom of the screen: 0 how to open the help, 1 how to close it.
bool Gen_Editor_Help_Message(const Gen_Args& a, Image& out, std::string&) {
    int w = a.Width, h = a.Height;
    out = Image(w, h);
    static const char* text[2] = {"F7: help     F1-F5: a ready-made hero     ESC: back to the menu",
                                  "F7: close the help"};
    Fill_Rect(out, 0, 0, float(w), float(h), Hex(0x000000, 0.55f));
    Label(a.Ctx->Averia_Bold, out, w / 2.0f, h / 2.0f + 6, text[std::clamp(a.Number, 0, 1)], 16, Hex(0xfff0c0), 0);
    return true;
}

// --- Game rules -----------------------------------------------------------------

const char* const Rule_Names[4] = {"Food Required", "Equipment Degrades", "Limited Saves", "Not Random"};
const char* const Rule_Texts[4][2] = {
    {"Your hero must eat and drink. Hunger and thirst", "weaken, and at last they kill."},
    {"Weapons and armour wear with every blow and every", "road, and must be mended or replaced."},
    {"Saving and restoring the game is limited:", "every choice weighs more."},
    {"Chance is fixed by your hero: the same deeds", "bring the same rewards."},
};
// The marker that rises behind the screen's gauge window as rules are added:
// a column of fire, its bright top edge at the top of the picture.
void Draw_Marker(Image& img, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float t = y / float(h);
            Rgba c = Mix(Hex(0xffe070), Hex(0xc02010), std::min(1.0f, t * 3));
            c = Mix(c, Hex(0x400808), std::max(0.0f, t - 0.4f));
            float n = Fbm((x0 + x) / 8.0f, y / 14.0f, 91, 3);
            img.Blend(x0 + x, y0 + y, {c.R * (0.8f + 0.4f * n), c.G * (0.8f + 0.4f * n), c.B, 1});
        }
    for (int x = 0; x < w; ++x) img.Blend(x0 + x, y0, Hex(0xffffff, 0.9f));
}

// The rules screen: the gauge window (x 312-372, y 120-560) is left open so the
// marker drawn behind shows through it; check boxes round (124, 201 + 50 n)
// for the marks at (108, 185 / 235 / 285 / 360); reset (347-678, 651-725);
// the continue arrow (777-934, 503-607).
void Draw_Rules_Screen(const Gen_Args& a, Image& out) {
    int w = out.Width, h = out.Height;
    uint32_t seed = a.Seed();
    const Face& kelt = a.Ctx->Kelt;
    Stone(out, 0, 0, w, h, seed);
    Label(a.Ctx->Deco, out, w / 2.0f, 70, "Rules of the Game", 46, Gold, 0);
    Label(a.Ctx->Averia, out, w / 2.0f, 100, "Each rule makes the journey harder, and the treasure a little richer.",
          17, Dim_Gold, 0);
    for (int r = 0; r < 4; ++r) {
        // Each row's box sits round its check mark; the click rows (y 200-248, 248-298,
        // 298-350, 372-425) overlap them.
        int mark_y = r < 3 ? 185 + 50 * r : 360;
        int y0 = mark_y - 6, y1 = mark_y + 39;
        Inset(out, 100, mark_y - 6, 148, mark_y + 38, seed + uint32_t(r), Hex(0x1c1a17));
        Stroke_Rect(out, 99.5f, mark_y - 6.5f, 148.5f, mark_y + 38.5f, 1.5f, Bronze);
        Label(kelt, out, 160, mark_y + 24.0f, Rule_Names[r], 19, Gold);
        Inset(out, 392, y0 + 2, 1000, y1, seed + 10 + uint32_t(r), Hex(0x1e1b18));
        Label(a.Ctx->Averia, out, 404, y0 + 19.0f, Rule_Texts[r][0], 16, Hex(0xf0e4cc));
        Label(a.Ctx->Averia, out, 404, y0 + 38.0f, Rule_Texts[r][1], 16, Hex(0xf0e4cc));
    }
    // The gauge: open in the middle, in a bronze frame, "Hard" above, "Easy" below.
    Stroke_Rect(out, 308.5f, 116.5f, 375.5f, 563.5f, 3.0f, Bronze);
    for (int y = 120; y < 560; ++y)
        for (int x = 312; x < 372; ++x) out.Set(x, y, Hex(0x000000, 0.0f));
    for (int k = 0; k <= 4; ++k) {
        float y = 512.0f - 95 * k;
        Stroke_Line(out, 300, y, 308, y, 2, Gold);
        Stroke_Line(out, 376, y, 384, y, 2, Gold);
    }
    Label(kelt, out, 342, 588, "Easy", 17, Hex(0x90e090), 0);
    Label(kelt, out, 268, 138, "Hard", 17, Hex(0xff9060), 0);
    // Reset and continue.
    Button(out, 347, 651, 679, 726, seed + 20);
    Stroke_Rect(out, 347.5f, 651.5f, 678.5f, 725.5f, 1.5f, Bronze);
    Label(kelt, out, 513, 698, "Reset to the usual rules", 22, Gold, 0);
    std::vector<float> arrow = {777, 525, 882, 525, 882, 503, 934, 555, 882, 607, 882, 587, 777, 587};
    Image plate(w, h);
    Fill_Polygon(plate, arrow, Hex(0xffffff));
    Image stone(w, h);
    Stone(stone, 760, 490, 950, 620, seed + 21, Hex(0x8a7a60));
    for (int y = 490; y < 620; ++y)
        for (int x = 760; x < 950; ++x) {
            float m = plate.At(x, y)[3] / 255.0f;
            if (m > 0) {
                Rgba c = stone.Get(x, y);
                c.A = m;
                out.Blend(x, y, c);
            }
        }
    for (size_t i = 0; i < arrow.size(); i += 2) {
        size_t j = (i + 2) % arrow.size();
        Stroke_Line(out, arrow[i], arrow[i + 1], arrow[j], arrow[j + 1], 2.5f, Hex(0xf0c060));
    }
    Label(kelt, out, 842, 563, "Continue", 22, Hex(0xfff0c0), 0);
    Trim(out, 0, 0, w, h, 4);
}

bool Gen_Rules_Screen(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    Draw_Rules_Screen(a, out);
    if (a.Str("part", "screen") == "standin") {
        // The screen as it first shows (the usual rules, food and wear, on),
        // seen behind the editor as it slides away.
        Image full(a.Width, a.Height);
        full.Fill(Hex(0x000000));
        Draw_Marker(full, 312, 512 - 95 * 2, 60, 480);
        Draw_Over(full, out, 0, 0);
        for (int r = 0; r < 2; ++r) {
            shade::Look l;
            l.Base = Hex(0x50d040);
            l.Outline = 4.8f;
            l.Shine = 0.6f;
            Image big(128, 128);
            shade::Capsule(big, 28, 68, 52, 96, 12.8f, 12.8f, l);
            shade::Capsule(big, 52, 96, 104, 28, 12.8f, 10.4f, l);
            Draw_Over(full, Resize(big, 32, 32), 108, 185 + 50 * r);
        }
        out = full;
    }
    return true;
}

// The marker (drawn behind the rules screen at (312, V)).
bool Gen_Rules_Marker(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    Draw_Marker(out, 0, 0, a.Width, a.Height);
    return true;
}

} // namespace

void Register_Editor_Generators() {
    Register_Generator("editor_panel", Gen_Editor_Panel);
    Register_Generator("editor_top", Gen_Editor_Top);
    Register_Generator("chicklet", Gen_Chicklet);
    Register_Generator("row_highlight", Gen_Row_Highlight);
    Register_Generator("dice_glow", Gen_Dice_Glow);
    Register_Generator("quill", Gen_Quill);
    Register_Generator("editor_help", Gen_Editor_Help);
    Register_Generator("editor_help_message", Gen_Editor_Help_Message);
    Register_Generator("rules_screen", Gen_Rules_Screen);
    Register_Generator("rules_marker", Gen_Rules_Marker);
}

} // namespace content
