// Mouse pointers drawn by code: the eight walking arrows, the gauntlet hands,
// the talk balloon, and the sword and arrow of attacks and ready skill feats.
// Each is painted at four times its size from shaded solids and shrunk, and
// its hot spot (the handle the game sets) is where the tip of the drawing is.

#include "shade.hpp"
#include "style.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using shade::Look;

constexpr float Pi = 3.14159265f;
constexpr int Big = 4; // drawing scale

const Rgba Steel = Hex(0xb4bac4);
const Rgba Dark_Steel = Hex(0x7c828e);
const Rgba Brass = Hex(0xcf9f4c);
const Rgba Leather = Hex(0x6e4426);
const Rgba Gold_Face = Hex(0xf4cf68);
const Rgba Gold_Side = Hex(0x8a5a20);
const Rgba Ink = Hex(0x120c08);

Look Make(const Rgba& base, float outline, bool metal = false, float shine = 0.5f) {
    Look l;
    l.Base = base;
    l.Outline = outline;
    l.Ink = Ink;
    l.Metal = metal;
    l.Shine = shine;
    return l;
}

// Shrinks a drawing made at Big times the size, with a soft shadow under it.
Image Finish(Image big, int w, int h, bool shadow = true) {
    if (shadow) shade::Drop_Shadow(big, 1.5f * Big, 2.0f * Big, Big, 0.45f);
    return Resize(big, w, h);
}

// Local drawing frame: a point (x, y) in the picture's own units, turned by
// an angle and scaled, then moved so that its origin lands on the hot spot.
struct Frame {
    float Ox, Oy, Scale, Cos, Sin;
    Frame(float ox, float oy, float scale, float degrees)
        : Ox(ox), Oy(oy), Scale(scale), Cos(std::cos(degrees * Pi / 180)), Sin(std::sin(degrees * Pi / 180)) {}
    float X(float x, float y) const { return Ox + (x * Cos - y * Sin) * Scale; }
    float Y(float x, float y) const { return Oy + (x * Sin + y * Cos) * Scale; }
    float R(float r) const { return r * Scale; }
    void Capsule(Image& img, float ax, float ay, float bx, float by, float ra, float rb, const Look& l) const {
        shade::Capsule(img, X(ax, ay), Y(ax, ay), X(bx, by), Y(bx, by), R(ra), R(rb), l);
    }
    void Blob(Image& img, float cx, float cy, float rx, float ry, const Look& l) const {
        shade::Blob(img, X(cx, cy), Y(cx, cy), R(rx), R(ry), l);
    }
    void Slab(Image& img, std::vector<float> xy, float bevel, const Look& l) const {
        for (size_t i = 0; i + 1 < xy.size(); i += 2) {
            float x = xy[i], y = xy[i + 1];
            xy[i] = X(x, y);
            xy[i + 1] = Y(x, y);
        }
        shade::Slab(img, xy, R(bevel), l);
    }
    void Line(Image& img, float ax, float ay, float bx, float by, float w, const Rgba& c) const {
        Stroke_Line(img, X(ax, ay), Y(ax, ay), X(bx, by), Y(bx, by), R(w), c);
    }
};

// --- Walking arrows ---------------------------------------------------------

// A bold arrow lying on the ground, seen at the map's slant: drawn in ground
// units pointing east, turned by the ground angle, then flattened vertically.
bool Gen_Walk_Arrow(const Gen_Args& a, Image& out, std::string&) {
    int dir = std::clamp(int(a.Num("dir", float(a.Number))), 0, 7); // 0 north, clockwise
    const float squash = a.Num("squash", 0.66f), size = a.Num("size", 32);
    int n = int(size) * Big;
    Image big(n, n);
    float ang = (90.0f - 45.0f * dir) * Pi / 180.0f; // ground angle, counter-clockwise from east
    float c = std::cos(ang), s = std::sin(ang);
    const float u = n / 32.0f; // ground unit in drawing pixels
    // Outline of the arrow pointing east, centred on the origin: a swallow-tailed shaft and a broad head.
    const std::vector<float> shape = {15, 0, 2, 10, 3, 4, -9, 4, -13, 8, -11, 0, -13, -8, -9, -4, 3, -4, 2, -10};
    auto to_screen = [&](float dz) {
        std::vector<float> xy;
        for (size_t i = 0; i + 1 < shape.size(); i += 2) {
            float gx = shape[i] * c - shape[i + 1] * s, gy = shape[i] * s + shape[i + 1] * c;
            xy.push_back(n / 2.0f + gx * u);
            xy.push_back(n / 2.0f - gy * u * squash + dz);
        }
        return xy;
    };
    // The thickness first (the arrow's edge, darker), then its face.
    shade::Slab(big, to_screen(2.6f * u), 1.0f * u, Make(Gold_Side, 1.4f * u, false, 0.2f));
    shade::Slab(big, to_screen(0), 2.2f * u, Make(Gold_Face, 1.1f * u, true, 0.6f));
    // A fine groove down the middle of the face.
    float gx0 = -8 * c, gy0 = -8 * s, gx1 = 6 * c, gy1 = 6 * s;
    Stroke_Line(big, n / 2.0f + gx0 * u, n / 2.0f - gy0 * u * squash, n / 2.0f + gx1 * u, n / 2.0f - gy1 * u * squash,
                0.9f * u, Hex(0x7a4a14, 0.55f));
    out = Finish(big, int(size), int(size));
    return true;
}

// --- Gauntlet hands ---------------------------------------------------------

// A hand is a few solids: the ink of the whole silhouette is laid first and
// the metal over it, so the outline runs round the hand, not round each piece.
struct Part {
    enum Kind { Capsule, Blob, Slab } Type;
    std::vector<float> V; // capsule: ax ay bx by ra rb; blob: cx cy rx ry; slab: polygon
    Rgba Colour;
};

void Draw_Parts(const Frame& f, Image& img, const std::vector<Part>& parts, float ink) {
    for (int pass = 0; pass < 2; ++pass)
        for (const Part& p : parts) {
            Look l = Make(pass == 0 ? Ink : p.Colour, pass == 0 ? ink * Big : 0.0f, pass == 1, 0.55f);
            const auto& v = p.V;
            if (p.Type == Part::Capsule)
                f.Capsule(img, v[0], v[1], v[2], v[3], v[4], v[5], l);
            else if (p.Type == Part::Blob)
                f.Blob(img, v[0], v[1], v[2], v[3], l);
            else
                f.Slab(img, v, 0.9f, l);
        }
}

// kind: 0 pointing (index finger up), 1 open hand, 2 gripping fist. Units are
// pixels of the finished pointer, measured from the hot spot.
bool Gen_Gauntlet(const Gen_Args& a, Image& out, std::string&) {
    int kind = int(a.Num("kind", 0));
    float hx = a.Num("hx", 10), hy = a.Num("hy", 5);
    int w = int(a.Num("w", 32)), h = int(a.Num("h", 32));
    Image big(w * Big, h * Big);
    Frame f(hx * Big, hy * Big, Big * a.Num("scale", 1.0f), a.Num("tilt", 0));
    const Rgba steel = Steel, knuckle = Hex(0xa4aab6), cuff = Brass;
    std::vector<Part> parts;
    std::vector<std::vector<float>> joints; // finger joint lines: x0 y0 x1 y1
    if (kind == 0) {
        parts = {{Part::Slab, {-4.5f, 20, 7, 20, 9, 26, -5.5f, 26}, cuff},
                 {Part::Capsule, {-2, 17, -6.5f, 10.5f, 2.4f, 2.1f}, steel},
                 {Part::Blob, {1.5f, 15.5f, 6.2f, 6.5f}, knuckle},
                 {Part::Capsule, {2, 10.5f, 7, 10.5f, 2.4f, 2.4f}, steel},
                 {Part::Capsule, {2, 14.5f, 7.5f, 14.5f, 2.5f, 2.5f}, steel},
                 {Part::Capsule, {2, 18.3f, 6.5f, 18.3f, 2.3f, 2.3f}, steel},
                 {Part::Capsule, {0, 3, 0, 12.5f, 3, 3.1f}, steel}};
        joints = {{-2.6f, 7, 2.6f, 7},
                  {-2.8f, 10, 2.8f, 10},
                  {4.5f, 8.2f, 4.5f, 12.7f},
                  {4.8f, 12.2f, 4.8f, 16.8f},
                  {4.3f, 16.2f, 4.3f, 20.4f}};
    } else if (kind == 1) {
        parts = {{Part::Slab, {-1, 17, 12, 17, 14, 22.5f, -2, 22.5f}, cuff},
                 {Part::Capsule, {-1.5f, 14.5f, -5.5f, 8.5f, 2.4f, 2.1f}, steel},
                 {Part::Blob, {5.5f, 13, 7, 6.5f}, knuckle},
                 {Part::Capsule, {12.5f, 5.5f, 11.5f, 12, 2.2f, 2.4f}, steel},
                 {Part::Capsule, {9, 2.5f, 8.8f, 11.5f, 2.5f, 2.6f}, steel},
                 {Part::Capsule, {4.6f, 1.2f, 4.8f, 11, 2.7f, 2.8f}, steel},
                 {Part::Capsule, {0, 2.5f, 1, 11.5f, 2.6f, 2.7f}, steel}};
        joints = {{-2.2f, 6, 2.6f, 6}, {2.4f, 5, 7, 5}, {6.6f, 6, 11.4f, 6}, {10.4f, 8.5f, 14.2f, 8.5f}};
    } else {
        parts = {{Part::Slab, {-1.5f, 10, 12.5f, 10, 14, 15.5f, -2.5f, 15.5f}, cuff},
                 {Part::Blob, {5.5f, 6.5f, 7.5f, 5}, knuckle},
                 {Part::Capsule, {0.5f, 1.5f, 0.5f, 4, 2.2f, 2.2f}, steel},
                 {Part::Capsule, {4.3f, 1.2f, 4.3f, 4, 2.2f, 2.2f}, steel},
                 {Part::Capsule, {8.1f, 1.4f, 8.1f, 4, 2.2f, 2.2f}, steel},
                 {Part::Capsule, {11.6f, 2.2f, 11.4f, 4.5f, 2.0f, 2.0f}, steel},
                 {Part::Capsule, {-2.5f, 9, 2.5f, 5.5f, 2.3f, 2.1f}, steel}};
        joints = {{2.4f, 0, 2.4f, 5.5f}, {6.2f, 0, 6.2f, 5.5f}, {10, 0.3f, 10, 5.5f}};
    }
    Draw_Parts(f, big, parts, a.Num("ink", 1.0f));
    for (const auto& j : joints) f.Line(big, j[0], j[1], j[2], j[3], 0.45f, Hex(0x202430, 0.8f));
    // Rivets on the cuff.
    const auto& c = parts.front().V;
    for (float t : {0.3f, 0.7f}) {
        float x = c[0] + (c[2] - c[0]) * t, y = (c[1] + c[5]) / 2;
        f.Blob(big, x, y, 0.8f, 0.8f, Make(Hex(0xf4dc98), 0.25f * Big, true, 0.9f));
    }
    out = Finish(big, w, h);
    return true;
}

// --- Talk balloon -------------------------------------------------------------

bool Gen_Talk(const Gen_Args& a, Image& out, std::string&) {
    int w = int(a.Num("w", 32)), h = int(a.Num("h", 24));
    Image big(w * Big, h * Big);
    Look paper = Make(Hex(0xf0e2bc), 4.5f, false, 0.25f);
    // The tail ends on the hot spot (0, 19), at the lower left.
    shade::Slab(big, {2, 19.0f * Big - 1, 7.5f * Big, 12.5f * Big, 15.5f * Big, 15.8f * Big}, 3, paper);
    shade::Blob(big, 17.5f * Big, 8.5f * Big, 13.5f * Big, 7.6f * Big, paper);
    // Redraw the tail's root without its ink so the two read as one shape.
    Look inner = paper;
    inner.Outline = 0;
    shade::Slab(big, {4.0f * Big, 17.2f * Big, 8.5f * Big, 12.0f * Big, 14.5f * Big, 14.6f * Big}, 3, inner);
    for (int k = 0; k < 3; ++k)
        shade::Blob(big, (11.5f + 6.0f * k) * Big, 8.8f * Big, 1.9f * Big, 1.9f * Big,
                    Make(Hex(0x5a3418), 0.8f, false, 0.3f));
    out = Finish(big, w, h);
    return true;
}

// --- Attack pointers ----------------------------------------------------------

// A sword pointing up and left, its point on the hot spot.
void Sword(Image& big, float tip, bool feat) {
    Frame f(tip * Big, tip * Big, Big / 4.0f, 45); // local x runs from the point down the blade
    Look blade = Make(feat ? Hex(0xfff0c0) : Hex(0xd8dde6), 4.0f, true, 0.9f);
    f.Slab(big, {0, 0, 16, 6.5f, 70, 7.5f, 70, -7.5f, 16, -6.5f}, 7, blade);
    f.Line(big, 12, 0, 66, 0, 1.6f, Hex(0x505868, 0.6f)); // fuller
    Look gold = Make(feat ? Hex(0xffd850) : Brass, 4.0f, true, 0.8f);
    f.Capsule(big, 72, -22, 72, 22, 5, 5, gold);
    f.Capsule(big, 78, 0, 98, 0, 5.5f, 5.0f, Make(Leather, 4.0f, false, 0.3f));
    for (int k = 0; k < 4; ++k) f.Line(big, 81 + k * 4.5f, -5, 83 + k * 4.5f, 5, 1.6f, Hex(0x2a160a, 0.6f));
    f.Blob(big, 104, 0, 7.5f, 7.5f, gold);
}

// An arrow pointing up and left, its head on the hot spot.
void Arrow(Image& big, float tip, bool feat) {
    Frame f(tip * Big, tip * Big, Big / 4.0f, 45);
    Look wood = Make(Hex(0xa8783c), 3.5f, false, 0.3f);
    f.Capsule(big, 16, 0, 102, 0, 3.2f, 3.2f, wood);
    Look fletch = Make(feat ? Hex(0xffd040) : Hex(0xc83428), 3.5f, false, 0.3f);
    for (float side : {-1.0f, 1.0f})
        f.Slab(big, {76, side * 2.5f, 100, side * 2.5f, 106, side * 11, 84, side * 10}, 3, fletch);
    f.Line(big, 80, 0, 104, 0, 1.4f, Hex(0xf0e0c0, 0.6f));
    f.Slab(big, {0, 0, 26, 10, 21, 0, 26, -10}, 6, Make(feat ? Hex(0xfff0c0) : Hex(0xc8ced8), 4.0f, true, 0.9f));
}

bool Gen_Attack(const Gen_Args& a, Image& out, std::string&) {
    std::string what = a.Str("what", "sword");
    bool feat = a.Num("feat", 0) > 0;
    float tip = a.Num("tip", 0.6f);
    int size = int(a.Num("size", 32));
    Image big(size * Big, size * Big);
    if (what == "arrow")
        Arrow(big, tip, feat);
    else
        Sword(big, tip, feat);
    if (feat) {
        // The ready feat glows gold and sparkles.
        shade::Halo(big, 3 * Big, Hex(0xffc040, 0.9f));
        float sx = 22.0f * Big, sy = 9.0f * Big;
        Glow(big, sx, sy, 5.0f * Big, Hex(0xfff0a0, 0.8f), 1.5f);
        for (int k = 0; k < 4; ++k) {
            float ang = k * Pi / 2;
            Stroke_Line(big, sx, sy, sx + std::cos(ang) * 5.5f * Big, sy + std::sin(ang) * 5.5f * Big, 0.9f * Big,
                        Hex(0xffffff, 0.95f));
        }
    }
    out = Finish(big, size, size);
    return true;
}

} // namespace

void Register_Pointer_Generators() {
    Register_Generator("walk_arrow", Gen_Walk_Arrow);
    Register_Generator("gauntlet", Gen_Gauntlet);
    Register_Generator("talk_pointer", Gen_Talk);
    Register_Generator("attack_pointer", Gen_Attack);
}

} // namespace content
