// Item icons the free art lacks (reagents, food, tools, quest things), painted
// by code to sit beside its icons: soft light from the upper left, dark outline.

#include "style.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float Pi = 3.14159265f;

// Paints a filled ellipse centred on (cx, cy) with radii rx and ry, shaded as if it were a sphere.
// Each pixel's position becomes a unit surface normal, which is lit from the upper left. The gloss
// argument scales a tight specular highlight, so 0 gives a matte surface.
void Shaded_Blob(Image& img, float cx, float cy, float rx, float ry, const Rgba& base, float gloss = 0.3f) {
    // The box grows by one pixel on each side so that truncating with int() never clips the
    // ellipse's edge pixels.
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            // Pixel centres are mapped into the ellipse's unit circle: u = v = 0 at the centre and
            // d2 = 1 on the rim.
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            float d2 = u * u + v * v;
            if (d2 > 1) continue;
            // nz is the sphere's height at this point, so (u, v, nz) is a unit normal.
            float nz = std::sqrt(1 - d2);
            // Diffuse light is the dot product with the direction (-0.5, -0.6, 0.6), which points
            // up, left and toward the viewer, then biased and clamped to 0.12..1.25. The shaded
            // side never goes black, and the lit side can brighten past the base colour. At the
            // centre, l = 0.3 + 0.8 * 0.6 = 0.78.
            float l = std::clamp(0.3f + 0.8f * (-0.5f * u - 0.6f * v + 0.6f * nz), 0.12f, 1.25f);
            // The 14th power keeps only a small spot near the upper left. At the centre, 0.7^14 is
            // about 0.007, so it is negligible there.
            float spec = std::pow(std::max(0.0f, -0.45f * u - 0.55f * v + 0.7f * nz), 14.0f) * gloss;
            // Each channel is capped at 1. Alpha ramps from 0 at the rim to full at d2 = 0.9,
            // which gives the edge a soft, antialiased look.
            img.Blend(x, y,
                      {std::min(1.0f, base.R * l + spec), std::min(1.0f, base.G * l + spec),
                       std::min(1.0f, base.B * l + spec), std::clamp((1 - d2) * 10, 0.0f, 1.0f)});
        }
}

// A dark rim round everything drawn so far, as the free art's icons have.
void Outline(Image& img) {
    // Reads come from a snapshot, so rim pixels blended during this pass never count as neighbours
    // and thicken the outline.
    Image copy = img;
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            // Only nearly transparent pixels (alpha at most 40 of 255) can receive rim; solid
            // pixels stay as they are.
            if (copy.At(x, y)[3] > 40) continue;
            int near = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near = std::max<int>(near, copy.Inside(x + dx, y + dy) ? copy.At(x + dx, y + dy)[3] : 0);
            // Rim opacity follows the neighbour's coverage: a fully opaque neighbour gives 0.75,
            // and neighbours at 60 or below add nothing.
            if (near > 60) img.Blend(x, y, Hex(0x0a0806, 0.75f * near / 255.0f));
        }
}

// Builds a lens-shaped leaf from (x, y), len pixels long at angle ang. The half-width is sin(t *
// Pi) * 0.28 * len, which is 3.36 at mid-leaf when len is 12. The first loop walks out along one
// side and the second walks back along the other, so the 26 points form one closed outline in
// order.
void Leaf(Image& img, float x, float y, float len, float ang, const Rgba& c) {
    float dx = std::cos(ang), dy = std::sin(ang);
    // p holds interleaved x, y pairs, as Fill_Polygon takes them.
    std::vector<float> p;
    for (int i = 0; i <= 12; ++i) {
        float t = i / 12.0f, w = std::sin(t * Pi) * len * 0.28f;
        p.push_back(x + dx * len * t - dy * w);
        p.push_back(y + dy * len * t + dx * w);
    }
    for (int i = 12; i >= 0; --i) {
        float t = i / 12.0f, w = std::sin(t * Pi) * len * 0.28f;
        p.push_back(x + dx * len * t + dy * w);
        p.push_back(y + dy * len * t - dx * w);
    }
    Fill_Polygon(img, p, c);
    // The midrib is a translucent dark line over 90% of the leaf's length.
    Stroke_Line(img, x, y, x + dx * len * 0.9f, y + dy * len * 0.9f, 0.8f, Hex(0x000000, 0.3f));
}

// Chooses a drawing by "kind", which defaults to "root", and places every shape at fixed pixel
// offsets from the image centre. Random placement comes from the seeded Rng. An unknown kind fails
// before any outline is drawn. Every successful kind falls through to Outline, so new shapes must
// be painted before that point.
bool Gen_Item_Icon(const Gen_Args& a, Image& out, std::string& error) {
    out = Image(a.Width, a.Height);
    std::string k = a.Str("kind", "root");
    float cx = a.Width / 2.0f, cy = a.Height / 2.0f;
    Rng rng(a.Seed());
    // col is the tint for most kinds; the metal kinds and several others ignore it and use fixed
    // colours.
    Rgba col = Hex(a.Colour("colour", 0x8a6a40));
    if (k == "root") {
        for (int i = 0; i < 5; ++i) {
            // Five roots fan out with angles from -0.4 to 1.0 plus ±0.1 of jitter. Because x uses
            // sin and y uses cos, angle 0 points straight down. Stroke width tapers from 3.5 down
            // to 1.9.
            float ang = -0.4f + i * 0.35f + rng.Uniform(-0.1f, 0.1f);
            Stroke_Line(out, cx - 6, cy - 10, cx - 6 + std::sin(ang) * 22, cy - 10 + std::cos(ang) * 24,
                        3.5f - i * 0.4f, col);
        }
        // The knob is painted after the roots so that it covers the point where they join.
        Shaded_Blob(out, cx - 6, cy - 10, 8, 6, col, 0.1f);
        Leaf(out, cx - 6, cy - 14, 12, -2.0f, Hex(0x4a8a2a));
        Leaf(out, cx - 5, cy - 14, 11, -1.2f, Hex(0x5a9a30));
    } else if (k == "herb" || k == "leaf") {
        Stroke_Line(out, cx, cy + 16, cx + 2, cy - 12, 1.8f, Hex(0x3a6a1a));
        for (int i = 0; i < 6; ++i) {
            float y = cy + 10 - i * 4.5f;
            // Six leaves are spaced 4.5 px apart up the stem and shrink from 12 to 8 px. Odd
            // leaves point up and right (-0.5) and are lightened by 10%; even leaves point up and
            // left (Pi + 0.5) and keep col.
            Leaf(out, cx + 1, y, 12 - i * 0.8f, i % 2 ? -0.5f : Pi + 0.5f, Mix(col, Hex(0xffffff), 0.1f * (i % 2)));
        }
    } else if (k == "mushroom") {
        // The stem is drawn first so the cap overlaps its top.
        Fill_Rect(out, cx - 3.5f, cy - 2, cx + 3.5f, cy + 14, Hex(0xe8dcc0));
        Shaded_Blob(out, cx, cy - 4, 15, 9, col, 0.2f);
        for (int i = 0; i < 6; ++i)
            Fill_Circle(out, cx + rng.Uniform(-10, 10), cy - 6 + rng.Uniform(-3, 3), 1.8f, Hex(0x101010));
    } else if (k == "crystal") {
        // This is the five-point gem outline. The upper-right facet is lightened over it and the
        // bottom facet darkened, both sharing the inner point (cx, cy + 2).
        Fill_Polygon(out, {cx, cy - 17, cx + 10, cy - 4, cx + 6, cy + 15, cx - 6, cy + 15, cx - 10, cy - 4}, col);
        Fill_Polygon(out, {cx, cy - 17, cx + 10, cy - 4, cx, cy + 2}, Mix(col, Hex(0xffffff), 0.45f));
        Fill_Polygon(out, {cx, cy + 2, cx + 6, cy + 15, cx - 6, cy + 15}, Mix(col, Hex(0x000000), 0.35f));
    } else if (k == "powder") {
        Shaded_Blob(out, cx, cy + 8, 16, 7, col, 0.05f);
        // Forty single-pixel specks, each lightened by a random amount up to 50%, are scattered
        // over the heap.
        for (int i = 0; i < 40; ++i)
            out.Blend(int(cx + rng.Uniform(-14, 14)), int(cy + 8 + rng.Uniform(-5, 5)),
                      Mix(col, Hex(0xffffff), rng.Uniform(0, 0.5f)));
        Fill_Ellipse(out, cx, cy - 6, 10, 4, Hex(0x8a6a40));
        Fill_Rect(out, cx - 9, cy - 6, cx + 9, cy + 2, Hex(0x7a5a34));
    } else if (k == "vial") {
        Fill_Rect(out, cx - 3, cy - 17, cx + 3, cy - 10, Hex(0x8a6a40));
        // The glass body is painted first, then a smaller, lower blob of liquid, so the glass
        // shows as a band above the liquid.
        Shaded_Blob(out, cx, cy + 3, 9, 13, Hex(0xb0c8d0), 0.6f);
        Shaded_Blob(out, cx, cy + 7, 7.5f, 8, col, 0.4f);
    } else if (k == "silk") {
        for (int i = 0; i < 30; ++i) {
            float ang = rng.Uniform(0, 2 * Pi);
            Stroke_Circle(out, cx + std::cos(ang) * 3, cy + std::sin(ang) * 3, rng.Uniform(6, 14), 0.8f,
                          Hex(0xf0f0f8, 0.6f));
        }
        Shaded_Blob(out, cx, cy, 9, 9, Hex(0xe8e8f0), 0.2f);
    } else if (k == "heart") {
        Shaded_Blob(out, cx - 5, cy - 4, 9, 8, col, 0.4f);
        Shaded_Blob(out, cx + 5, cy - 4, 9, 8, col, 0.4f);
        Fill_Polygon(out, {cx - 13, cy - 1, cx + 13, cy - 1, cx, cy + 15}, Mix(col, Hex(0x000000), 0.2f));
    } else if (k == "bone") {
        Stroke_Line(out, cx - 12, cy + 10, cx + 12, cy - 10, 5.0f, Hex(0xe8dcc0));
        // s = -1 and s = 1 select the two ends of the shaft. Each end gets two knobs offset ±2 px
        // diagonally around (cx ± 13, cy ∓ 11).
        for (float s : {-1.0f, 1.0f}) {
            Shaded_Blob(out, cx + s * 13 - 2, cy - s * 11 - 2, 4, 4, Hex(0xe8dcc0), 0.1f);
            Shaded_Blob(out, cx + s * 13 + 2, cy - s * 11 + 2, 4, 4, Hex(0xe8dcc0), 0.1f);
        }
    } else if (k == "seeds" || k == "berries") {
        // Seeds are 14 small upright ovals (2.5 by 3.5); berries are 9 round blobs of radius 5
        // with one leaf.
        int n = k == "seeds" ? 14 : 9;
        for (int i = 0; i < n; ++i)
            Shaded_Blob(out, cx + rng.Uniform(-11, 11), cy + rng.Uniform(-8, 10), k == "seeds" ? 2.5f : 5.0f,
                        k == "seeds" ? 3.5f : 5.0f, col, 0.5f);
        if (k == "berries") Leaf(out, cx - 4, cy - 10, 12, -0.8f, Hex(0x3a7a2a));
    } else if (k == "cabbage") {
        Shaded_Blob(out, cx, cy + 2, 15, 13, col, 0.1f);
        // -Pi / 2 points straight up. The five leaves fan out from -1.2 to +1.2 rad around it.
        for (int i = 0; i < 5; ++i) Leaf(out, cx, cy + 4, 16, -Pi / 2 + (i - 2) * 0.6f, Mix(col, Hex(0xffffff), 0.15f));
    } else if (k == "fruit") {
        Shaded_Blob(out, cx, cy + 2, 13, 12, col, 0.5f);
        Stroke_Line(out, cx, cy - 9, cx + 2, cy - 15, 2.0f, Hex(0x4a3a20));
        Leaf(out, cx + 2, cy - 12, 10, -0.3f, Hex(0x4a8a2a));
    } else if (k == "bread") {
        Shaded_Blob(out, cx, cy + 2, 18, 11, Hex(0xc08a40), 0.2f);
        for (int i = -1; i <= 1; ++i)
            Stroke_Line(out, cx + i * 8 - 3, cy - 4, cx + i * 8 + 3, cy + 2, 1.5f, Hex(0x7a4a18));
    } else if (k == "meat") {
        Shaded_Blob(out, cx + 2, cy, 15, 10, Hex(0xa03a2a), 0.3f);
        Fill_Ellipse(out, cx + 3, cy, 8, 5, Hex(0xd08070));
        Stroke_Line(out, cx - 12, cy + 6, cx - 18, cy + 12, 4.0f, Hex(0xe8dcc0));
    } else if (k == "bowl") {
        Shaded_Blob(out, cx, cy + 4, 17, 9, Hex(0x8a5a30), 0.2f);
        Fill_Ellipse(out, cx, cy, 14, 4.5f, col);
    } else if (k == "waterskin") {
        Shaded_Blob(out, cx, cy + 3, 13, 14, Hex(0x8a5a30), 0.15f);
        Fill_Rect(out, cx - 3, cy - 17, cx + 3, cy - 9, Hex(0x5a3a1a));
        Stroke_Line(out, cx - 12, cy - 6, cx + 8, cy - 14, 1.5f, Hex(0x3a2a1a));
    } else if (k == "torch") {
        Stroke_Line(out, cx - 10, cy + 16, cx + 5, cy - 6, 5.0f, Hex(0x6a4420));
        Stroke_Line(out, cx + 2, cy - 2, cx + 6, cy - 9, 7.0f, Hex(0x3a2a1c));
        Glow(out, cx + 7, cy - 14, 11, Hex(0xffa030, 0.6f), 1.5f);
        Fill_Ellipse(out, cx + 7, cy - 14, 4.5f, 7, Hex(0xff8010));
        Fill_Ellipse(out, cx + 7, cy - 12.5f, 2.3f, 4, Hex(0xffec90));
    } else if (k == "lantern") {
        Stroke_Circle(out, cx, cy - 16, 4, 1.5f, Hex(0x2a2a2a));
        Fill_Rect(out, cx - 10, cy - 12, cx + 10, cy + 16, Hex(0x3a3028));
        // "lit" defaults to 1, so a lantern is lit unless "lit" is 0 or less. The same test picks
        // the window colour and whether the glow is drawn.
        Fill_Rect(out, cx - 7, cy - 8, cx + 7, cy + 12, a.Num("lit", 1) > 0 ? Hex(0xffd070) : Hex(0x504838));
        for (float x : {-3.5f, 3.5f}) Stroke_Line(out, cx + x, cy - 8, cx + x, cy + 12, 1.2f, Hex(0x2a2420));
        if (a.Num("lit", 1) > 0) Glow(out, cx, cy + 2, 20, Hex(0xffc060, 0.35f), 2.0f);
    } else if (k == "lockpick") {
        for (int i = 0; i < 3; ++i) {
            // Three picks sit 5 px apart (ox = -5, 0, 5). Each is a diagonal shaft with a short
            // hook at the top.
            float ox = i * 5.0f - 5;
            Stroke_Line(out, cx + ox - 6, cy + 14, cx + ox + 4, cy - 14, 1.8f, Hex(0xb8b8c0));
            Stroke_Line(out, cx + ox + 4, cy - 14, cx + ox + 8, cy - 12, 1.8f, Hex(0xb8b8c0));
        }
        Stroke_Circle(out, cx - 6, cy + 15, 4, 2.0f, Hex(0x8a7040));
    } else if (k == "keg") {
        // Twenty ellipses are stacked 1.3 px apart from the bottom up. Their radius bulges from 12
        // to 14 at mid-height and their colour lightens toward the top, so the overlapping rims
        // read as a shaded barrel.
        for (int i = 0; i < 20; ++i)
            Fill_Ellipse(out, cx, cy + 12 - i * 1.3f, 12 + 2 * std::sin(i / 19.0f * Pi), 5,
                         Mix(Hex(0x5a3a1a), Hex(0x8a5a2a), i / 19.0f));
        Fill_Ellipse(out, cx, cy - 14, 12, 5, Hex(0x9a6a38));
        for (float y : {-6.0f, 6.0f}) Stroke_Line(out, cx - 14, cy + y, cx + 14, cy + y, 1.5f, Hex(0x3a3a40));
        // The fuse is off unless "fuse" is greater than 0.
        if (a.Num("fuse", 0) > 0) {
            Stroke_Line(out, cx, cy - 14, cx + 6, cy - 20, 1.5f, Hex(0x3a3a3a));
            Glow(out, cx + 7, cy - 21, 5, Hex(0xffa030, 0.9f), 1.2f);
        }
    } else if (k == "crux") {
        // A four-pointed stone heart with its element's glow.
        Glow(out, cx, cy, 22, {col.R, col.G, col.B, 0.55f}, 1.6f);
        // A four-pointed star with tips 18 px out and waist points 6 px out on the diagonals,
        // darkened 35% toward near-black.
        Fill_Polygon(out,
                     {cx, cy - 18, cx + 6, cy - 6, cx + 18, cy, cx + 6, cy + 6, cx, cy + 18, cx - 6, cy + 6, cx - 18,
                      cy, cx - 6, cy - 6},
                     Mix(col, Hex(0x202020), 0.35f));
        // The upper quarter is lightened as the lit facet.
        Fill_Polygon(out, {cx, cy - 18, cx + 6, cy - 6, cx, cy, cx - 6, cy - 6}, Mix(col, Hex(0xffffff), 0.4f));
        Shaded_Blob(out, cx, cy, 5, 5, Mix(col, Hex(0xffffff), 0.5f), 0.8f);
    } else if (k == "head") {
        Shaded_Blob(out, cx, cy, 15, 13, col, 0.25f);
        // The ears are darkened triangles on either side of the head.
        Fill_Polygon(out, {cx - 14, cy - 2, cx - 20, cy - 14, cx - 8, cy - 10}, Mix(col, Hex(0x000000), 0.2f));
        Fill_Polygon(out, {cx + 14, cy - 2, cx + 20, cy - 14, cx + 8, cy - 10}, Mix(col, Hex(0x000000), 0.2f));
        Fill_Circle(out, cx - 5, cy - 2, 2.2f, Hex(0xffd040));
        Fill_Circle(out, cx + 5, cy - 2, 2.2f, Hex(0xffd040));
        Stroke_Line(out, cx - 6, cy + 7, cx + 6, cy + 7, 1.5f, Hex(0x200808));
    } else if (k == "branch") {
        Stroke_Line(out, cx - 16, cy + 14, cx + 14, cy - 14, 4.0f, Hex(0x5a3a1c));
        Stroke_Line(out, cx - 2, cy, cx - 12, cy - 10, 2.5f, Hex(0x5a3a1c));
        // Seven leaves step 4 px right and 4 px up along the branch, alternating 0.7 rad to either
        // side of straight up.
        for (int i = 0; i < 7; ++i)
            Leaf(out, cx - 12 + i * 4.0f, cy + 8 - i * 4.0f, 9, -Pi / 2 + (i % 2 ? 0.7f : -0.7f), Hex(0x5aa030));
        Glow(out, cx + 10, cy - 10, 8, Hex(0xc0ff90, 0.5f), 1.5f);
    } else if (k == "letter") {
        Fill_Polygon(out, {cx - 16, cy - 10, cx + 16, cy - 12, cx + 17, cy + 11, cx - 15, cy + 12}, Hex(0xe0d0a8));
        for (int i = 0; i < 4; ++i)
            Stroke_Line(out, cx - 11, cy - 5 + i * 5.0f, cx + 11, cy - 6 + i * 5.0f, 1.0f, Hex(0x4a3a2a, 0.6f));
        Shaded_Blob(out, cx + 8, cy + 7, 4, 4, Hex(0xb02020), 0.3f);
    } else if (k == "gear" || k == "bolt" || k == "bracket" || k == "spring") {
        Rgba metal = Hex(0xa0a0a8);
        if (k == "gear") {
            // Ten teeth are spaced Pi / 5 (36°) apart on a 14 px ring. The hub blob is painted
            // afterwards and covers their inner halves.
            for (int i = 0; i < 10; ++i) {
                float ang = i * Pi / 5;
                Fill_Circle(out, cx + std::cos(ang) * 14, cy + std::sin(ang) * 14, 3.5f, metal);
            }
            Shaded_Blob(out, cx, cy, 14, 14, metal, 0.5f);
            Fill_Circle(out, cx, cy, 5, Hex(0x202024));
        } else if (k == "bolt") {
            Stroke_Line(out, cx - 12, cy + 12, cx + 8, cy - 8, 6.0f, metal);
            for (int i = 0; i < 5; ++i)
                Stroke_Line(out, cx - 10 + i * 3.5f, cy + 7 - i * 3.5f, cx - 6 + i * 3.5f, cy + 11 - i * 3.5f, 1.0f,
                            Hex(0x5a5a60));
            Fill_Polygon(out, {cx + 6, cy - 16, cx + 16, cy - 10, cx + 14, cy - 2, cx + 4, cy - 8}, Hex(0x8a8a92));
        } else if (k == "bracket") {
            Stroke_Line(out, cx - 12, cy - 12, cx - 12, cy + 12, 6.0f, metal);
            Stroke_Line(out, cx - 12, cy + 12, cx + 12, cy + 12, 6.0f, metal);
            for (float y : {-6.0f, 4.0f}) Fill_Circle(out, cx - 12, cy + y, 1.6f, Hex(0x202024));
        } else {
            // There are 250 steps of 0.004. The angle t * 10 * Pi gives five turns while y climbs
            // 30 px and x swings ±9. The small dots overlap into a continuous coil.
            for (float t = 0; t < 1; t += 0.004f) {
                float ang = t * 10 * Pi;
                Fill_Circle(out, cx + std::cos(ang) * 9, cy + 15 - t * 30 + std::sin(ang) * 3, 1.6f, metal);
            }
        }
    } else if (k == "ingot") {
        Fill_Polygon(out, {cx - 16, cy + 6, cx + 10, cy + 12, cx + 18, cy + 2, cx - 8, cy - 4},
                     Mix(col, Hex(0x000000), 0.3f));
        Fill_Polygon(out, {cx - 12, cy - 2, cx + 10, cy + 4, cx + 15, cy - 4, cx - 6, cy - 10},
                     Mix(col, Hex(0xffffff), 0.2f));
    } else if (k == "coinbag") {
        Shaded_Blob(out, cx, cy + 4, 14, 13, Hex(0x8a6a40), 0.1f);
        Stroke_Line(out, cx - 5, cy - 8, cx + 5, cy - 8, 2.0f, Hex(0x3a2a18));
        for (int i = 0; i < 3; ++i) Shaded_Blob(out, cx - 8 + i * 8.0f, cy + 16, 5, 2.5f, Hex(0xe8c040), 0.6f);
    } else if (k == "coins") {
        // A pile that grows with count: one coin flat, then stacks and a heap.
        const int count = std::clamp(int(a.Num("count", 1)), 1, 40);
        for (int i = 0; i < count; ++i) {
            // A single coin is centred exactly and uses no random draws. Larger piles spread up to
            // ±12 px, scaled by count / 8: 4 coins spread ±6, and 8 or more use the full width.
            const float x = count == 1 ? cx : cx + rng.Uniform(-12, 12) * std::min(1.0f, count / 8.0f);
            // Each coin sits higher than the last: 1.5 px per coin for up to 12 coins, 0.7 px for
            // bigger piles so they stay in frame. The 40th coin sits 27.3 px above the first.
            const float y = count == 1 ? cy : cy + 10 - i * (count > 12 ? 0.7f : 1.5f) + rng.Uniform(-3, 3);
            Shaded_Blob(out, x, y + 1.5f, 8, 4, Hex(0x8a6a20), 0.1f); // the coin's edge
            // The face is painted 1.5 px above the darker edge blob, so only the rim of the edge
            // shows below it.
            Shaded_Blob(out, x, y, 8, 4, Hex(0xe8c040), 0.6f);
            Stroke_Circle(out, x, y, 5, 0.7f, Hex(0xa07820, 0.6f));
        }
    } else if (k == "arrow" || k == "spear") {
        // Diagonal from lower left to upper right: shaft, head, and fletching on arrows.
        const bool spear = k == "spear";
        // Spears get a longer shaft (21 against 17) and a thicker one (2.6 against 1.8).
        const float len = spear ? 21.0f : 17.0f;
        // The shaft stops 5 px short of the tip point (cx + len, cy - len). For an arrow, it runs
        // from (cx - 17, cy + 17) to (cx + 12, cy - 12), with the tip at (cx + 17, cy - 17).
        const float x0 = cx - len, y0 = cy + len, x1 = cx + len - 5, y1 = cy - len + 5;
        Stroke_Line(out, x0, y0, x1, y1, spear ? 2.6f : 1.8f, Hex(0x8a6a40));
        // The head has its own "head" colour; col tints only the fletching.
        const Rgba head = Hex(a.Colour("head", 0xb0b0b8));
        // The head triangle spans two points beside the shaft's end and the tip. A thinner
        // triangle lightened by 40% is laid over it as a highlight.
        Fill_Polygon(out, {x1 - 4, y1 - 1, x1 + 1, y1 + 4, cx + len, cy - len}, head);
        Fill_Polygon(out, {x1 - 2, y1 + 1, x1, y1 + 3, cx + len, cy - len}, Mix(head, Hex(0xffffff), 0.4f));
        if (!spear)
            for (int i = 0; i < 3; ++i) {
                // Three vanes sit 2.5 px apart near the tail, each made of two strokes in col.
                const float fx = x0 + 3 + i * 2.5f, fy = y0 - 3 - i * 2.5f;
                Stroke_Line(out, fx, fy, fx - 5, fy - 1, 1.6f, col);
                Stroke_Line(out, fx, fy, fx + 1, fy + 5, 1.6f, col);
            }
    } else if (k == "wand") {
        // A rod with a glowing stone at its tip.
        Stroke_Line(out, cx - 14, cy + 15, cx + 8, cy - 8, 3.0f, Hex(a.Colour("rod", 0x5a3a20)));
        // A lighter band near the butt of the rod.
        Stroke_Line(out, cx - 12, cy + 13, cx - 7, cy + 8, 3.6f, Hex(0xc0a060));
        Glow(out, cx + 10, cy - 10, 11, Mix(col, Hex(0x000000), 0.2f), 1.2f);
        Shaded_Blob(out, cx + 10, cy - 10, 5, 5, col, 0.7f);
    } else if (k == "star") {
        // Eight points alternate between radius 16 and 5 every 45°, rotated by 0.3 rad, which
        // gives four long tips.
        std::vector<float> p;
        for (int i = 0; i < 8; ++i) {
            const float r = i % 2 ? 5.0f : 16.0f, ang = i * Pi / 4 + 0.3f;
            p.push_back(cx + std::cos(ang) * r);
            p.push_back(cy + std::sin(ang) * r);
        }
        Fill_Polygon(out, p, Hex(0x9098a8));
        Shaded_Blob(out, cx, cy, 4, 4, Hex(0x505860), 0.5f);
    } else if (k == "tome") {
        // The cover comes first, then a pale page-edge strip along the bottom, then a gold ring on
        // the cover.
        Fill_Polygon(out, {cx - 14, cy - 12, cx + 10, cy - 16, cx + 14, cy + 12, cx - 10, cy + 16}, col);
        Fill_Polygon(out, {cx - 10, cy + 16, cx + 14, cy + 12, cx + 14, cy + 15, cx - 10, cy + 19}, Hex(0xe8dcc0));
        Stroke_Circle(out, cx + 1, cy, 5, 1.5f, Hex(0xe8c060));
    } else {
        // Returns before Outline, leaving out blank with the kind named in error.
        error = "unknown icon kind " + k;
        return false;
    }
    Outline(out);
    return true;
}

} // namespace

void Register_Icon_Generators() {
    // Gen_Item_Icon is reachable only under the generator name "item".
    Register_Generator("item", Gen_Item_Icon);
}

} // namespace content
