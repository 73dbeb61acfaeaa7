// Objects the free art lacks, painted by code in its light (from the upper
// left) and palette: sacks, kegs, pots and vases, corpse piles, coffins, the
// clam, pedestals, egg sacks, wall sconces and portcullises.

#include "style.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float Pi = 3.14159265f;

// Shaded ellipsoid: lit from the upper left.
void Blob(Image& img, float cx, float cy, float rx, float ry, const Rgba& base, float gloss = 0.25f) {
    // The one-pixel margin on each side keeps int() truncation from clipping the rim. Compared
    // with Shaded_Blob, this version uses weaker diffuse light (0.35 + 0.75, clamped 0.15..1.2), a
    // sharper alpha edge (full at d2 ≈ 0.917) and a specular power of 12.
    int x0 = int(cx - rx) - 1, x1 = int(cx + rx) + 1, y0 = int(cy - ry) - 1, y1 = int(cy + ry) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            float d2 = u * u + v * v;
            if (d2 > 1.0f) continue;
            float nz = std::sqrt(1 - d2);
            // At the centre, light = 0.35 + 0.75 * 0.6 = 0.8.
            float light = std::clamp(0.35f + 0.75f * (-0.5f * u - 0.6f * v + 0.6f * nz), 0.15f, 1.2f);
            Rgba c{base.R * light, base.G * light, base.B * light, std::clamp((1 - d2) * 12, 0.0f, 1.0f)};
            float spec = std::pow(std::max(0.0f, -0.45f * u - 0.55f * v + 0.7f * nz), 12.0f) * gloss;
            c.R = std::min(1.0f, c.R + spec), c.G = std::min(1.0f, c.G + spec), c.B = std::min(1.0f, c.B + spec);
            img.Blend(x, y, c);
        }
}

// Darkens an ellipse centred 3 px to the right of (cx, cy). Alpha is 0.35 at the centre and falls
// off linearly to 0 at the edge. The x loop runs 6 px past cx + rx so that it covers the shifted
// ellipse.
void Ground_Shadow(Image& img, float cx, float cy, float rx, float ry) {
    for (int y = int(cy - ry); y <= int(cy + ry); ++y)
        for (int x = int(cx - rx); x <= int(cx + rx + 6); ++x) {
            float d = std::hypot((x + 0.5f - cx - 3) / rx, (y + 0.5f - cy) / ry);
            if (d < 1) img.Blend(x, y, Hex(0x000000, 0.35f * (1 - d)));
        }
}

// A box in isometric view: footprint half-widths w (x) and h (y), height z, ground centre (cx, cy).
void Iso_Box(Image& img, float cx, float cy, float w, float d, float z, const Rgba& top, const Rgba& left,
             const Rgba& right) {
    // d is the footprint's half-depth on y. The left face runs from the left corner (cx - w, cy)
    // to the front corner (cx, cy + d), and the right face from the front corner to the right
    // corner; both are raised by z. The top diamond is painted last so it covers the faces' upper
    // edges.
    Fill_Polygon(img, {cx - w, cy, cx, cy + d, cx, cy + d - z, cx - w, cy - z}, left);
    Fill_Polygon(img, {cx, cy + d, cx + w, cy, cx + w, cy - z, cx, cy + d - z}, right);
    Fill_Polygon(img, {cx - w, cy - z, cx, cy + d - z, cx + w, cy - z, cx, cy - d - z}, top);
}

// Each kind draws around the ground point and returns on its own. A kind that matches nothing
// falls through to the error at the end.
bool Gen_Object(const Gen_Args& a, Image& out, std::string& error) {
    out = Image(a.Width, a.Height);
    std::string kind = a.Str("kind", "sack");
    // The ground point defaults to mid-width, 16 px above the bottom edge, and either coordinate
    // can be overridden.
    float gx = a.Num("gx", a.Width / 2.0f), gy = a.Num("gy", a.Height - 16.0f); // ground point
    Rng rng(a.Seed());
    if (kind == "sack") {
        Ground_Shadow(out, gx, gy, 12, 5);
        Blob(out, gx, gy - 8, 10, 9, Hex(0x8a6a40), 0.1f);
        Blob(out, gx, gy - 17, 4, 3, Hex(0x7a5a34), 0.1f);
        Stroke_Line(out, gx - 4, gy - 15, gx + 4, gy - 15, 1.5f, Hex(0x3a2a18));
        return true;
    }
    if (kind == "keg") {
        Ground_Shadow(out, gx, gy, 12, 5);
        // Sixteen ellipses rise 1.2 px each, bulging from a radius of 8.5 to 10 and lightening
        // toward the top.
        for (int i = 0; i < 16; ++i) {
            float y = gy - 2 - i * 1.2f;
            float r = 8.5f + 1.5f * std::sin(i / 15.0f * Pi);
            Fill_Ellipse(out, gx, y, r, r * 0.45f, Mix(Hex(0x5a3a1a), Hex(0x8a5a2a), i / 15.0f));
        }
        Fill_Ellipse(out, gx, gy - 21, 8.5f, 3.8f, Hex(0x9a6a38));
        Stroke_Circle(out, gx, gy - 21, 2, 1.0f, Hex(0x2a1a0a));
        Stroke_Line(out, gx - 10, gy - 6, gx + 10, gy - 6, 1.2f, Hex(0x3a3a40));
        Stroke_Line(out, gx - 10, gy - 16, gx + 10, gy - 16, 1.2f, Hex(0x3a3a40));
        // The label is drawn with the Sans_Bold font from a.Ctx, so this kind needs a.Ctx to point
        // at a valid context.
        a.Ctx->Sans_Bold.Draw_Centred(out, gx, gy - 8, "X", 8, Hex(0x202020, 0.8f));
        return true;
    }
    if (kind == "vase" || kind == "pot" || kind == "vessel" || kind == "vessel_cracked") {
        bool open = a.Num("open", 0) > 0;
        // The sizes are: pot h 14 and r 9, vase h 22 and r 8, and both vessel kinds h 26 and r 11.
        // Only the vessels use the blue-grey clay.
        float h = kind == "pot" ? 14 : kind == "vase" ? 22 : 26;
        float r = kind == "pot" ? 9 : kind == "vase" ? 8 : 11;
        Rgba clay = kind == "vessel" || kind == "vessel_cracked" ? Hex(0x5a6a8a) : Hex(0xa05a32);
        Ground_Shadow(out, gx, gy, r + 3, 4);
        // One flat blob is drawn per pixel of height. The profile is rr = r * (0.55 + 0.6 *
        // sin(min(1, 1.2t) * Pi) * neck), with neck = 0.6 above t = 0.85. For a pot (r = 9), rr is
        // 4.95 at the foot, widest at 10.35 at t ≈ 0.42, and back to 4.95 from t ≈ 0.83 up.
        for (int i = 0; i <= int(h); ++i) {
            float t = i / h;
            float rr = r * (0.55f + 0.6f * std::sin(std::min(1.0f, t * 1.2f) * Pi) * (t < 0.85f ? 1 : 0.6f));
            Blob(out, gx, gy - 2 - i, rr, rr * 0.45f, clay, 0.15f);
        }
        // The mouth is nearly black when "open" is set and clay-brown when it is closed.
        Fill_Ellipse(out, gx, gy - h - 2, r * 0.55f, r * 0.25f, open ? Hex(0x1a0e08) : Hex(0x6a3a20));
        if (kind == "vessel_cracked")
            for (int k = 0; k < 3; ++k)
                Stroke_Line(out, gx - 3 + k * 3, gy - h, gx - 6 + k * 5, gy - 6, 1.0f, Hex(0x101820));
        // Only the intact vessel glows; the cracked one gets three dark cracks instead.
        if (kind == "vessel") Glow(out, gx, gy - h - 2, 5, Hex(0x60a0ff, 0.5f), 1.5f);
        return true;
    }
    if (kind == "corpses") {
        Ground_Shadow(out, gx, gy, 20, 7);
        for (int i = 0; i < 4; ++i) {
            // Each body uses three random draws for position and angle and then one for its
            // colour, and sits 3 px above the previous body.
            float x = gx + rng.Uniform(-10, 10), y = gy - 3 - i * 3.0f, ang = rng.Uniform(-0.5f, 0.5f);
            Stroke_Line(out, x - 10 * std::cos(ang), y - 3 * std::sin(ang), x + 10 * std::cos(ang),
                        y + 3 * std::sin(ang), 6.0f, Mix(Hex(0x4a3a2a), Hex(0x6a5a48), rng.Uniform(0, 1)));
            // A pale head blob sits at the far end of each body.
            Blob(out, x + 10 * std::cos(ang), y + 3 * std::sin(ang) - 1, 3, 2.6f, Hex(0xb0a088), 0.1f);
        }
        Fill_Ellipse(out, gx + 4, gy - 2, 6, 2, Hex(0x4a0808, 0.7f));
        return true;
    }
    if (kind == "coffin") {
        bool open = a.Num("open", 0) > 0;
        bool flip = a.Num("flip", 0) > 0;
        // s mirrors every x offset about gx when "flip" is set.
        float s = flip ? -1.0f : 1.0f;
        Ground_Shadow(out, gx, gy, 22, 8);
        std::vector<float> top{gx - 20 * s, gy - 8, gx + 4 * s, gy + 4, gx + 20 * s, gy - 4, gx - 4 * s, gy - 16};
        std::vector<float> side{gx - 20 * s, gy - 8, gx + 4 * s, gy + 4, gx + 4 * s, gy + 10, gx - 20 * s, gy - 2};
        std::vector<float> side2{gx + 4 * s, gy + 4, gx + 20 * s, gy - 4, gx + 20 * s, gy + 2, gx + 4 * s, gy + 10};
        for (auto* p : {&top, &side, &side2})
            for (size_t i = 1; i < p->size(); i += 2) (*p)[i] -= 6;
        // The two sides are painted before the top so the lid's edges stay on top.
        Fill_Polygon(out, side, Hex(0x3a2414));
        Fill_Polygon(out, side2, Hex(0x2a1a0e));
        Fill_Polygon(out, top, open ? Hex(0x140c08) : Hex(0x5a3a22));
        if (open) {
            // An open coffin shows a skull and a bone inside, and its lid stands leaning past the
            // far end.
            Blob(out, gx - 8 * s, gy - 13, 3, 2.5f, Hex(0xc8b898), 0.1f);
            Stroke_Line(out, gx - 5 * s, gy - 12, gx + 10 * s, gy - 6, 3.0f, Hex(0x9a8a70));
            Stroke_Line(out, gx + 24 * s, gy - 14, gx + 6 * s, gy - 26, 3.0f, Hex(0x5a3a22));
        } else {
            Stroke_Line(out, gx - 8 * s, gy - 16, gx + 6 * s, gy - 9, 1.5f, Hex(0xb08a50));
            Stroke_Line(out, gx - 4 * s, gy - 8, gx + 2 * s, gy - 17, 1.5f, Hex(0xb08a50));
        }
        return true;
    }
    if (kind == "clam") {
        bool open = a.Num("open", 0) > 0;
        // "size" (default 14) scales every offset and radius of the clam.
        float r = a.Num("size", 14);
        Ground_Shadow(out, gx, gy, r + 4, r * 0.4f);
        Blob(out, gx, gy - r * 0.35f, r, r * 0.45f, Hex(0x8a8aa0), 0.3f);
        if (open) {
            Fill_Ellipse(out, gx, gy - r * 0.45f, r * 0.8f, r * 0.3f, Hex(0xe8c8d0));
            Fill_Circle(out, gx, gy - r * 0.5f, r * 0.18f, Hex(0xffffff));
            // The raised upper shell is filled pixel by pixel. Each pixel is tested against an
            // ellipse centred 1.2r above the ground with radii r and 0.8r, and the part with v ≥
            // 0.6 is cut off where the shell meets the lower half. The mix factor 0.5 - 0.4v
            // lightens the shell toward its top (0.9 at v = -1).
            for (int y = int(gy - r * 2.2f); y < int(gy - r * 0.4f); ++y)
                for (int x = int(gx - r); x < int(gx + r); ++x) {
                    float u = (x + 0.5f - gx) / r, v = (y + 0.5f - (gy - r * 1.2f)) / (r * 0.8f);
                    if (u * u + v * v < 1 && v < 0.6f)
                        out.Blend(x, y, Mix(Hex(0x6a6a80), Hex(0xa0a0b8), 0.5f - v * 0.4f));
                }
        } else {
            Blob(out, gx, gy - r * 0.6f, r * 0.95f, r * 0.4f, Hex(0x9a9ab0), 0.3f);
            // Seven ridges fan out from the hinge at gx, spread k * 0.3r to each side.
            for (int k = -3; k <= 3; ++k)
                Stroke_Line(out, gx, gy - r * 0.2f, gx + k * r * 0.3f, gy - r * 0.95f, 1.0f, Hex(0x5a5a6a, 0.7f));
        }
        return true;
    }
    if (kind == "cupboard" || kind == "drawers") {
        // Wooden furniture standing against a wall; "flip" turns it to face the other way.
        bool open = a.Num("open", 0) > 0, flip = a.Num("flip", 0) > 0, broken = a.Num("broken", 0) > 0;
        // A cupboard stands 38 px tall and drawers 22 px. A broken piece is drawn at half height.
        float z = kind == "cupboard" ? 38 : 22;
        float w = 14, d = 7;
        Ground_Shadow(out, gx, gy, 18, 7);
        Rgba wood = Hex(0x6a4828), dark = Hex(0x3e2a16), top = Hex(0x8a6236);
        // "flip" swaps which of the two side faces gets the lighter wood.
        Iso_Box(out, gx, gy - 2, w, d, broken ? z * 0.5f : z, top, flip ? dark : wood, flip ? wood : dark);
        float s = flip ? 1.0f : -1.0f; // the front is the lit face
        // The front face runs from the outer corner (gx + s * w, gy - 2) to the front corner (gx,
        // gy - 2 + d), and the panels are placed by interpolating along it.
        float fx0 = gx + s * w, fy0 = gy - 2, fx1 = gx, fy1 = gy - 2 + d;
        if (broken) {
            // Broken furniture gets five scattered planks and returns before any panels or handles
            // are drawn.
            for (int i = 0; i < 5; ++i) {
                float x = gx + rng.Uniform(-16, 16), y = gy + rng.Uniform(-4, 6);
                Stroke_Line(out, x - 5, y, x + 5, y - 2, 2.5f, Hex(0x5a3c20));
            }
            return true;
        }
        int rows = kind == "cupboard" ? 1 : 3;
        for (int r = 0; r < rows; ++r) {
            // The rows share 12% to 92% of the height, each with a 0.08 gap. Drawers get t0 =
            // 0.12, 0.387 and 0.653, each row 0.187 tall; a cupboard gets one panel from 0.12 to
            // 0.84.
            float t0 = 0.12f + r * (0.8f / rows), t1 = t0 + 0.8f / rows - 0.08f;
            // Each panel is inset 12% from both ends of the front edge and raised by z * t.
            std::vector<float> panel{fx0 + (fx1 - fx0) * 0.12f, fy0 + (fy1 - fy0) * 0.12f - z * t0,
                                     fx0 + (fx1 - fx0) * 0.88f, fy0 + (fy1 - fy0) * 0.88f - z * t0,
                                     fx0 + (fx1 - fx0) * 0.88f, fy0 + (fy1 - fy0) * 0.88f - z * t1,
                                     fx0 + (fx1 - fx0) * 0.12f, fy0 + (fy1 - fy0) * 0.12f - z * t1};
            // When open, the whole cupboard front goes dark, but for drawers only the bottom row
            // (r == 0) does, as one pulled-out drawer.
            Fill_Polygon(out, panel, open && (kind == "cupboard" || r == 0) ? Hex(0x140c06) : Hex(0x7e5a32));
            // hy averages the panel's left-edge y values and then adds half the slope across the
            // panel, which puts the handle at the panel's centre.
            float hx = (panel[0] + panel[2]) / 2, hy = (panel[1] + panel[7]) / 2 + (panel[3] - panel[1]) / 2;
            if (!open || (kind == "drawers" && r > 0)) Fill_Circle(out, hx, hy, 1.3f, Hex(0xd0b070));
        }
        if (open && kind == "cupboard") {
            // The door swung out.
            float ex = fx0 + (fx1 - fx0) * 0.12f, ey = fy0 + (fy1 - fy0) * 0.12f;
            Fill_Polygon(out,
                         {ex, ey - z * 0.12f, ex + s * 10, ey + 4 - z * 0.12f, ex + s * 10, ey + 4 - z * 0.88f, ex,
                          ey - z * 0.88f},
                         Hex(0x8a6236));
        }
        return true;
    }
    if (kind == "pedestal") {
        Ground_Shadow(out, gx, gy, 14, 6);
        Iso_Box(out, gx, gy - 2, 11, 5.5f, 18, Hex(0xa09a90), Hex(0x6a645c), Hex(0x54504a));
        // The gem and its glow appear only when "gem" is greater than 0.
        if (a.Num("gem", 0) > 0) {
            Glow(out, gx, gy - 26, 9, Hex(0xe0f0ff, 0.6f), 1.5f);
            Fill_Polygon(out, {gx, gy - 32, gx + 4, gy - 26, gx, gy - 21, gx - 4, gy - 26}, Hex(0xe8f4ff));
        }
        return true;
    }
    if (kind == "eggsack") {
        Ground_Shadow(out, gx, gy, 16, 6);
        // Six blobs of random size are heaped up to 12 px above the ground.
        for (int i = 0; i < 6; ++i)
            Blob(out, gx + rng.Uniform(-8, 8), gy - 6 - rng.Uniform(0, 12), rng.Uniform(5, 8), rng.Uniform(5, 7),
                 Hex(0x8a9a5a), 0.45f);
        return true;
    }
    if (kind == "rubble") {
        Ground_Shadow(out, gx, gy, 18, 6);
        for (int i = 0; i < 12; ++i) {
            float x = gx + rng.Uniform(-14, 14), y = gy - rng.Uniform(0, 9), s = rng.Uniform(2.5f, 5.5f);
            Blob(out, x, y, s, s * 0.7f, Mix(Hex(0x5a544c), Hex(0x8a847a), rng.Uniform(0, 1)), 0.05f);
        }
        return true;
    }
    if (kind == "waystone") {
        Ground_Shadow(out, gx, gy, 10, 4);
        // The stone's right half is redrawn darker as its shaded face, and a cross of light
        // strokes over a glow forms the mark.
        Fill_Polygon(out, {gx - 7, gy, gx + 7, gy, gx + 5, gy - 34, gx, gy - 38, gx - 5, gy - 34}, Hex(0x6a665e));
        Fill_Polygon(out, {gx, gy, gx + 7, gy, gx + 5, gy - 34, gx, gy - 38}, Hex(0x4e4a44));
        Glow(out, gx - 1, gy - 22, 6, Hex(0x60c0ff, 0.7f), 1.5f);
        Stroke_Line(out, gx - 3, gy - 26, gx + 1, gy - 18, 1.2f, Hex(0xc0f0ff));
        Stroke_Line(out, gx + 1, gy - 26, gx - 3, gy - 18, 1.2f, Hex(0xc0f0ff));
        return true;
    }
    if (kind == "sconce" || kind == "portcullis") {
        // Wall fittings in the 64 x 96 wall cell, ground point (gx, gy). Face "a" is a
        // wall's south-east face (the block's right face, a "/" wall), face "b" its
        // south-west face (left face, a "\\" wall).
        bool face_a = a.Str("face", "a") == "a";
        // Face "a" runs from (gx, gy + 16) up to (gx + 32, gy); face "b" runs from (gx - 32, gy)
        // down to (gx, gy + 16).
        float x0 = face_a ? gx : gx - 32, y0 = face_a ? gy + 16 : gy;
        float x1 = face_a ? gx + 32 : gx, y1 = face_a ? gy : gy + 16;
        if (kind == "sconce") {
            // The sconce sits at mid-face, 40 px above the base line. dir tilts its arm and flame
            // away from the wall on either face.
            float x = (x0 + x1) / 2, y = (y0 + y1) / 2 - 40;
            float dir = face_a ? 1.0f : -1.0f;
            Fill_Rect(out, x - 2, y, x + 2, y + 8, Hex(0x2a2620));
            Stroke_Line(out, x, y + 6, x + 3 * dir, y + 2, 2.0f, Hex(0x3a342c));
            // Here "lit" defaults to 0, so a sconce is unlit unless it is asked for.
            if (a.Num("lit", 0) > 0) {
                Stroke_Line(out, x + 2 * dir, y + 4, x + 3 * dir, y - 7, 2.5f, Hex(0x6a4420));
                Glow(out, x + 3 * dir, y - 12, 9, Hex(0xffa030, 0.55f), 1.5f);
                Fill_Ellipse(out, x + 3 * dir, y - 12, 2.6f, 4.5f, Hex(0xff8a1a));
                Fill_Ellipse(out, x + 3 * dir, y - 11, 1.4f, 2.5f, Hex(0xfff0a0));
            } else {
                Stroke_Line(out, x + 2 * dir, y + 4, x + 3 * dir, y - 5, 2.5f, Hex(0x3a2a1a));
            }
            return true;
        }
        bool raised = a.Num("raised", 0) > 0;
        float lift = raised ? 44.0f : 0.0f;
        float height = 60;
        // Seven bars sit at (k + 0.5) / 7 along the face, running from 60 px above the base down
        // to the lift. The clamp keeps every bar at least 8 px long; with the 44 px raise a bar is
        // 16 px long, so the clamp never applies to these values.
        for (int k = 0; k <= 6; ++k) {
            float t = (k + 0.5f) / 7.0f;
            float bx = x0 + (x1 - x0) * t, by = y0 + (y1 - y0) * t;
            float top = by - height, bottom = by - lift;
            if (bottom - top < 8) bottom = top + 8;
            Stroke_Line(out, bx, top, bx, bottom, 2.4f, Hex(0x26241f));
            Stroke_Line(out, bx - 0.7f, top, bx - 0.7f, bottom, 0.8f, Hex(0x77726a));
            Fill_Polygon(out, {bx - 1.6f, bottom, bx + 1.6f, bottom, bx, bottom + 3.5f}, Hex(0x26241f));
        }
        // Crossbars sit at 56, 40, 24 and 8 px above the base. The loop stops at the first bar
        // below the raised bottom, so a closed gate gets all four and a raised one only the top
        // bar.
        for (int k = 0; k < 4; ++k) {
            float yy = -height + 4 + k * 16.0f;
            if (yy > -lift - 2) break;
            Stroke_Line(out, x0, y0 + yy, x1, y1 + yy, 2.2f, Hex(0x34302b));
        }
        return true;
    }
    error = "unknown object kind " + kind;
    return false;
}

// A full-tile wall block like the free art's: two faces and a capped top, in
// the 64 x 96 wall cell (ground point (32, 80)). "side" tells which face is
// the finished one (left faces south-west, right faces south-east); the other
// is left dark, as the free art does for faces that stand against others.
bool Gen_Wall_Block(const Gen_Args& a, Image& out, std::string& error) {
    // The cell is always 64 x 96, whatever size the arguments ask for.
    out = Image(64, 96);
    std::string kind = a.Str("kind", "logs");
    std::string side = a.Str("side", "both");
    float h = a.Num("height", 72);
    uint32_t seed = a.Seed();
    const float gx = 32, gy = 80;
    // Returns an opaque colour for a point on a face. Each kind's pattern is taken from Fbm noise
    // under the shared seed, so the same seed gives the same wall.
    auto texture = [&](float u, float v, bool left) -> Rgba {
        // u along the face (0..1), v height above ground (0..h). Light comes from the upper left,
        // so left faces are lit and right faces in shade.
        Rgba c;
        if (kind == "logs") {
            // Round logs: each course shaded like a cylinder, bark grain along it.
            float row = v / 8.0f;
            float f = row - std::floor(row);
            float n = Fbm(u * 10 + std::floor(row) * 3.1f, v * 0.6f, seed, 3);
            float round = std::sin(f * 3.14159f);
            c = Mix(Hex(0x3a2614), Hex(0x8a6438), 0.25f + 0.65f * round * (0.7f + 0.3f * n));
            c = Mix(c, Hex(0x1a1008), f < 0.1f ? 0.8f : 0.0f);
            // Notched ends show at the corners.
            if (u < 0.06f || u > 0.94f) c = Mix(c, Hex(0xb08a58), 0.5f * round);
        } else if (kind == "plaster") {
            float n = Fbm(u * 6, v * 0.15f, seed, 4);
            c = Mix(Hex(0xb0a288), Hex(0xd8ccb0), n);
            // The timber frame covers a centre post (within 0.05 of the middle), a base band under
            // 6 px, a rail 3 px either side of 55% of the height, the top 5 px, and both ends of
            // the face.
            float beam_u = std::fabs(u - 0.5f);
            if (beam_u < 0.05f || v < 6 || std::fabs(v - h * 0.55f) < 3 || v > h - 5 || u < 0.04f || u > 0.96f)
                c = Mix(Hex(0x3a2a1a), Hex(0x5a4028), n);
        } else if (kind == "palisade") {
            // Each face has seven poles. The darkening grows with the cube of the distance from a
            // pole's centre: none at f = 0.5, full at the seams.
            float pole = u * 7;
            float f = pole - std::floor(pole);
            float n = Fbm(u * 20, v * 0.2f, seed, 3);
            c = Mix(Hex(0x4a3620), Hex(0x7a5a34), n);
            c = Mix(c, Hex(0x20160c), std::pow(std::fabs(f - 0.5f) * 2, 3.0f));
        } else if (kind == "hedge") {
            float n = Fbm(u * 10, v * 0.25f, seed, 4);
            // Cells 1/64 of the face wide and 1 px tall whose hash exceeds 0.7 are brightened by
            // 0.15 as leaf highlights.
            float leaf = Hash01(int(u * 64), int(v), seed) > 0.7f ? 0.15f : 0.0f;
            c = Mix(Hex(0x1e3a14), Hex(0x4a7a2a), n + leaf);
        } else {
            // Dressed stone: courses of blocks with mortar lines.
            float row = v / 10.0f;
            float f = row - std::floor(row);
            float off = (int(std::floor(row)) % 2) * 0.5f;
            float b = u * 4 + off;
            float g = b - std::floor(b);
            float n = Fbm(u * 8, v * 0.3f, seed, 4);
            c = Mix(Hex(0x6a645a), Hex(0x9a9284), n);
            if (f < 0.1f || g < 0.04f) c = Mix(c, Hex(0x2a2622), 0.7f);
        }
        // The right face is kept at 62% of full light. An unfinished face drops to 0.55 on the
        // left and about 0.34 on the right.
        float shade = left ? 1.0f : 0.62f;
        // The unfinished face stands against another block: darker still, but never flat black.
        bool finished = side == "both" || side == (left ? "left" : "right");
        if (!finished) shade *= 0.55f;
        // Darker near the ground.
        shade *= 0.75f + 0.25f * std::min(1.0f, v / 20.0f);
        return {c.R * shade, c.G * shade, c.B * shade, 1};
    };
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Left face: above the edge from (0, gy) to (gx, gy + 16).
            if (px <= gx) {
                // The left face's base slopes from y = 80 at x = 0 down to y = 96 at the centre,
                // and v is the height above that line.
                float base = gy + (px / gx) * 16.0f;
                float v = base - py;
                if (v >= 0 && v <= h) {
                    out.Set(x, y, texture(px / gx, v, true));
                }
            } else {
                // The right face's base climbs from y = 96 at the centre back to y = 80 at x = 64.
                float base = gy + 16.0f - ((px - gx) / gx) * 16.0f;
                float v = base - py;
                if (v >= 0 && v <= h) {
                    out.Set(x, y, texture((px - gx) / gx, v, false));
                }
            }
            // The cap: the tile's diamond lifted by h.
            int d = std::abs(2 * x - 63) + 2 * std::abs(2 * int(y + h - 64) - 31);
            if (y + h - 64 >= 0 && y + h - 64 < 32 && d < 64) {
                float n = Fbm(x * 0.2f, y * 0.3f, seed + 5, 3);
                Rgba cap = kind == "hedge"      ? Mix(Hex(0x2a4a1a), Hex(0x5a8a3a), n)
                           : kind == "palisade" ? Mix(Hex(0x3a2a18), Hex(0x6a4a2a), n)
                           : kind == "logs"     ? Mix(Hex(0x4a3218), Hex(0x7a5630), n)
                           : kind == "plaster"  ? Mix(Hex(0x5a3a20), Hex(0x8a5a30), n)
                                                : Mix(Hex(0x6a6058), Hex(0x9a9080), n);
                out.Set(x, y, cap);
            }
        }
    if (kind == "palisade") {
        // Pointed tops along both top edges.
        for (int k = 0; k < 7; ++k) {
            // The seven points per face line up with the seven poles at (k + 0.5) / 7 and follow
            // each top edge's slope.
            float u = (k + 0.5f) / 7.0f;
            for (int f = 0; f < 2; ++f) {
                float x = f == 0 ? u * gx : gx + u * gx;
                float top = f == 0 ? gy + u * 16 - h : gy + 16 - u * 16 - h;
                Fill_Polygon(out, {x - 2.3f, top + 1, x + 2.3f, top + 1, x, top - 5}, Hex(0x5a4228));
            }
        }
    }
    (void)error;
    return true;
}

// A floating eye with trailing tendrils, for creature sheets: bobs with the
// frame, looks along its facing. Number = frame + 100 x facing.
bool Gen_Eye(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    // Number 312, for example, gives frame 12 and facing 3.
    int frame = a.Number % 100, facing = a.Number / 100;
    float gx = a.Num("ground_x", a.Width / 2.0f), gy = a.Num("ground_y", a.Height - 16.0f);
    float r = a.Num("radius", 16);
    Rgba body = Hex(a.Colour("body", 0x6a3040)), iris = Hex(a.Colour("iris", 0xff8020));
    // The eye bobs up and down by up to 3 px as the frame advances.
    float bob = std::sin(frame * 0.7f) * 3.0f;
    float cy = gy - 34 - bob, cx = gx;
    // Frames 15 and above are the death. The eye drops 12 px per frame, and at the end its alpha
    // is scaled by 0.7, 0.4 and 0.1, then 0 from frame 18 on.
    bool dying = frame >= 15;
    if (dying) cy = gy - 34 + (frame - 14) * 12.0f;
    Ground_Shadow(out, gx, gy, r, r * 0.4f);
    // Five tendrils hang 0.35r apart. Each is a run of circles 1.3r long that shrink from a radius
    // of 3.8 toward 0.8 and sway more toward the tip.
    for (int t = 0; t < 5; ++t) {
        float x0 = cx + (t - 2) * r * 0.35f;
        for (float k = 0; k < 1.0f; k += 0.05f) {
            float sway = std::sin(frame * 0.6f + t + k * 5) * 4 * k;
            Fill_Circle(out, x0 + sway, cy + r * 0.6f + k * (r * 1.3f), 3.0f * (1 - k) + 0.8f,
                        Mix(body, Hex(0x000000), 0.3f));
        }
    }
    Glow(out, cx, cy, r * 2.0f, {iris.R, iris.G, iris.B, 0.35f}, 1.8f);
    Blob(out, cx, cy, r, r, body, 0.4f);
    // Facing 1 looks up, 3 looks right and 5 looks down. Vertical offsets are halved to suit the
    // view.
    float ang = (facing - 1) * Pi / 4;
    float lx = std::sin(ang), ly = -std::cos(ang) * 0.5f;
    // The white, the iris and the pupil are pushed progressively further along the gaze (0.35r,
    // 0.5r and 0.55r), which makes the eye read as round.
    Blob(out, cx + lx * r * 0.35f, cy + ly * r * 0.35f + 2, r * 0.55f, r * 0.55f, Hex(0xf0e8e0), 0.5f);
    Fill_Circle(out, cx + lx * r * 0.5f, cy + ly * r * 0.5f + 2, r * 0.3f, iris);
    Fill_Circle(out, cx + lx * r * 0.55f, cy + ly * r * 0.55f + 2, r * 0.14f, Hex(0x080808));
    // Frames 11 to 13 add a bright flash from the iris.
    if (frame >= 11 && frame <= 13)
        Glow(out, cx + lx * r * 0.6f, cy + ly * r * 0.6f, r, {iris.R, iris.G, iris.B, 0.8f}, 1.2f);
    if (dying) Multiply_Alpha(out, std::max(0.0f, 1.0f - (frame - 14) * 0.3f));
    return true;
}

// The grandfather tree's face: eyes and a mouth glowing faintly in the bark.
bool Gen_Bark_Face(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    // The face sits at mid-width and 60% of the height unless "face_x" or "face_y" is given.
    float cx = a.Num("face_x", a.Width / 2.0f), cy = a.Num("face_y", a.Height * 0.6f);
    // s = -1 and s = 1 draw the mirrored eyes, each with a dark brow above it.
    for (float s : {-1.0f, 1.0f}) {
        Glow(out, cx + s * 7, cy, 6, Hex(0xc8ff90, 0.55f), 1.5f);
        Fill_Ellipse(out, cx + s * 7, cy, 2.6f, 1.6f, Hex(0xe8ffc0));
        Stroke_Line(out, cx + s * 3, cy - 4, cx + s * 11, cy - 6, 1.5f, Hex(0x2a1c10, 0.9f));
    }
    Fill_Ellipse(out, cx, cy + 12, 6, 2.5f, Hex(0x140c06, 0.9f));
    Glow(out, cx, cy + 12, 6, Hex(0x90d060, 0.25f), 1.5f);
    return true;
}

} // namespace

void Register_Object_Generators() {
    // These names are how the generators are reached; Gen_Object also serves "object" requests for
    // the item-like kinds such as keg.
    Register_Generator("bark_face", Gen_Bark_Face);
    Register_Generator("eye", Gen_Eye);
    Register_Generator("object", Gen_Object);
    Register_Generator("wall_block", Gen_Wall_Block);
}

} // namespace content
