/*
 * Paints lit, ink-outlined shapes and picture-wide effects into an Image. Capsule, Blob and Slab
 * each give Paint a bounding box and a lambda that returns a signed distance (negative inside) and
 * writes a surface normal. Paint scans the padded box and turns that distance into fill and
 * outline coverage. It shades inside pixels with Lit and blends them into the image. Lit combines
 * one fixed light, a half-vector highlight and an optional metal band. Drop_Shadow and Halo build
 * a copy from the picture's alpha, soften it with Blur (a premultiplied separable box blur), draw
 * the picture over it and replace the picture with the result.
 */
#include "shade.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content::shade {

namespace {

struct Vec3 {
    float X, Y, Z;
};

// Returns unit length; a zero vector becomes (0, 0, 1), facing the viewer, so later dot products
// never see a zero normal.
Vec3 Normalise(Vec3 v) {
    float l = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    return l > 0 ? Vec3{v.X / l, v.Y / l, v.Z / l} : Vec3{0, 0, 1};
}

// Screen y grows downward, so negative X and Y put the light at the upper left, and positive Z
// points it toward the viewer.
const Vec3 Light = Normalise({-0.5f, -0.7f, 0.75f});

Rgba Lit(const Look& look, Vec3 n) {
    n = Normalise(n);
    // Lambert term: the cosine between normal and light, zero for faces turned away from it.
    float diff = std::max(0.0f, n.X * Light.X + n.Y * Light.Y + n.Z * Light.Z);
    // Half vector between the light and the view direction (0, 0, 1); the highlight peaks where
    // the normal matches it, and Gloss as the exponent narrows it.
    Vec3 h = Normalise({Light.X, Light.Y, Light.Z + 1.0f});
    float spec = std::pow(std::max(0.0f, n.X * h.X + n.Y * h.Y + n.Z * h.Z), look.Gloss) * look.Shine;
    // Brightness runs from 0.32 (ambient only) to 1.10 at full diffuse, so a face lit head-on can
    // pass Base before the min below clamps each channel.
    float k = 0.32f + 0.78f * diff;
    if (look.Metal) {
        // Polished metal mirrors a bright sky above and dark ground below.
        float up = -n.Y * (1.0f - n.Z * 0.5f);
        // -n.Y is positive on faces tilted up the screen; tanh maps it smoothly to a factor
        // between 0.40 and 1.30.
        k *= 0.85f + 0.45f * std::tanh(up * 3.0f);
    }
    return {std::min(1.0f, look.Base.R * k + spec), std::min(1.0f, look.Base.G * k + spec),
            std::min(1.0f, look.Base.B * k + spec), look.Base.A};
}

// Turns signed distance at a pixel centre into coverage over a one-pixel ramp: d = -0.5 gives 1, d
// = 0 gives 0.5, d = 0.5 or more gives 0.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Paints a shape given by a function that returns the signed distance and the surface normal at a point.
void Paint(Image& img, float x0, float y0, float x1, float y1, const Look& look,
           const std::function<float(float, float, Vec3&)>& shape) {
    // Pads the box by the ink width plus two pixels so the outline and its soft edge fall inside
    // the scan; the box is then clipped to the image.
    float pad = look.Outline + 2.0f;
    int ix0 = std::max(0, int(std::floor(x0 - pad))), iy0 = std::max(0, int(std::floor(y0 - pad)));
    int ix1 = std::min(img.Width - 1, int(std::ceil(x1 + pad))),
        iy1 = std::min(img.Height - 1, int(std::ceil(y1 + pad)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            Vec3 n{0, 0, 1};
            // Samples at the pixel centre; a shape that leaves n alone keeps the flat normal (0,
            // 0, 1).
            float d = shape(x + 0.5f, y + 0.5f, n);
            // outer covers the shape grown by Outline, inner the shape itself. With Outline 2, a
            // pixel at d = 1 gets outer 1 and inner 0, so it is drawn in Ink.
            float outer = Coverage(d - look.Outline), inner = Coverage(d);
            if (outer <= 0.0f) continue;
            Rgba c = inner > 0.0f ? Lit(look, n) : look.Ink;
            // Along the shape's own soft edge the lit colour fades into the ink, so no pale fringe
            // shows between fill and outline.
            if (inner > 0.0f && inner < 1.0f && look.Outline > 0.0f) c = Mix(look.Ink, c, inner);
            // Without an outline, alpha comes from the shape's own coverage.
            float a = look.Outline > 0.0f ? outer : inner;
            if (a <= 0.0f) continue;
            c.A *= a;
            img.Blend(x, y, c);
        }
}

} // namespace

void Capsule(Image& img, float ax, float ay, float bx, float by, float ra, float rb, const Look& look) {
    // len2 is zero when both ends coincide; the lambda then uses t = 0 and draws a disc of radius
    // ra.
    float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    float r = std::max(ra, rb);
    Paint(img, std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r, look,
          [&](float px, float py, Vec3& n) {
              // Projects the point onto the segment, clamped to its ends, so the round caps come
              // from the same rule as the sides.
              float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
              // The radius changes linearly along the axis: t = 0.5 with ra 4 and rb 8 gives 6.
              float cx = ax + t * dx, cy = ay + t * dy, rad = ra + (rb - ra) * t;
              float qx = (px - cx) / rad, qy = (py - cy) / rad;
              float q2 = qx * qx + qy * qy;
              // The offset from the nearest axis point, in radius units, gives a tube-like normal;
              // the added 0.05 keeps z above zero at and beyond the rim.
              n = {qx, qy, std::sqrt(std::max(0.0f, 1.0f - q2)) + 0.05f};
              // Distance to the nearest axis point minus the local radius, negative inside.
              return std::sqrt(q2) * rad - rad;
          });
}

void Blob(Image& img, float cx, float cy, float rx, float ry, const Look& look) {
    Paint(img, cx - rx, cy - ry, cx + rx, cy + ry, look, [&](float px, float py, Vec3& n) {
        float qx = (px - cx) / rx, qy = (py - cy) / ry;
        float q = std::sqrt(qx * qx + qy * qy);
        // Scaling the y component by rx / ry tilts the normal to suit the stretched ellipse.
        n = {qx, qy * (rx / ry), std::sqrt(std::max(0.0f, 1.0f - q * q)) + 0.05f};
        // Scaled by the smaller radius so distance stays close to pixel units near the rim.
        return (q - 1.0f) * std::min(rx, ry);
    });
}

// xy holds interleaved x, y vertex pairs. One pass over the edges runs an even-odd crossing test
// for the sign and a nearest-point search for the distance.
float Polygon_Distance(const std::vector<float>& xy, float px, float py, float* out_x, float* out_y) {
    size_t n = xy.size() / 2;
    float best = 1e9f, bx = px, by = py;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge from last to first is
    // included.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float ax = xy[j * 2], ay = xy[j * 2 + 1], cx = xy[i * 2], cy = xy[i * 2 + 1];
        // Toggles inside each time the horizontal ray to the right of the point crosses this edge.
        if ((cy > py) != (ay > py) && px < (ax - cx) * (py - cy) / (ay - cy) + cx) inside = !inside;
        float ex = cx - ax, ey = cy - ay, l2 = ex * ex + ey * ey;
        // Nearest point on the edge segment, as in Capsule; a zero-length edge uses its start
        // point.
        float t = l2 > 0 ? std::clamp(((px - ax) * ex + (py - ay) * ey) / l2, 0.0f, 1.0f) : 0.0f;
        float qx = ax + t * ex, qy = ay + t * ey;
        float d = std::hypot(px - qx, py - qy);
        if (d < best) {
            best = d;
            bx = qx;
            by = qy;
        }
    }
    // The nearest boundary point goes back to callers that need the direction to the edge.
    if (out_x) *out_x = bx;
    if (out_y) *out_y = by;
    return inside ? -best : best;
}

void Slab(Image& img, const std::vector<float>& xy, float bevel, const Look& look) {
    // Fewer than six numbers make fewer than three points, which enclose no area.
    if (xy.size() < 6) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        x0 = std::min(x0, xy[i]);
        x1 = std::max(x1, xy[i]);
        y0 = std::min(y0, xy[i + 1]);
        y1 = std::max(y1, xy[i + 1]);
    }
    Paint(img, x0, y0, x1, y1, look, [&](float px, float py, Vec3& n) {
        float qx, qy;
        float d = Polygon_Distance(xy, px, py, &qx, &qy);
        float depth = -d;
        // Within bevel pixels of the boundary, the normal tilts outward toward the nearest edge
        // point. The tilt is full at the edge and gone at the bevel's inner line: bevel 4 and
        // depth 1 give k 0.75 and z 0.55.
        if (depth < bevel && depth > 0.0f) {
            float ox = qx - px, oy = qy - py, l = std::hypot(ox, oy);
            float k = 1.0f - depth / bevel;
            if (l > 0) n = {ox / l * k, oy / l * k, 1.0f - 0.6f * k};
        } else {
            n = {0, 0, 1};
        }
        return d;
    });
}

// Each pass runs a horizontal box, then a vertical one. Pixels beyond the image count as zero
// while the divisor stays 2r + 1, so content near the border loses weight. With radius 2, five
// pixels are averaged per direction.
void Blur(Image& img, int r, int passes) {
    if (r <= 0) return;
    int w = img.Width, h = img.Height;
    // Premultiplied so transparent pixels do not darken the edges.
    std::vector<float> p(size_t(w) * h * 4), tmp(p.size());
    for (int i = 0; i < w * h; ++i) {
        float a = img.Pixels[size_t(i) * 4 + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) p[size_t(i) * 4 + c] = img.Pixels[size_t(i) * 4 + c] / 255.0f * a;
        p[size_t(i) * 4 + 3] = a;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    float s = 0;
                    for (int k = -r; k <= r; ++k) {
                        int xx = std::clamp(x + k, 0, w - 1);
                        s += (x + k < 0 || x + k >= w) ? 0.0f : p[(size_t(y) * w + xx) * 4 + c];
                    }
                    tmp[(size_t(y) * w + x) * 4 + c] = s / float(2 * r + 1);
                }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    float s = 0;
                    for (int k = -r; k <= r; ++k) {
                        int yy = y + k;
                        if (yy >= 0 && yy < h) s += tmp[(size_t(yy) * w + x) * 4 + c];
                    }
                    p[(size_t(y) * w + x) * 4 + c] = s / float(2 * r + 1);
                }
    }
    // Undoes premultiplication; a pixel whose alpha ends at zero gets colour 0.
    for (int i = 0; i < w * h; ++i) {
        float a = p[size_t(i) * 4 + 3];
        for (int c = 0; c < 3; ++c)
            img.Pixels[size_t(i) * 4 + c] =
                uint8_t(std::clamp(a > 0 ? p[size_t(i) * 4 + c] / a : 0.0f, 0.0f, 1.0f) * 255.0f + 0.5f);
        img.Pixels[size_t(i) * 4 + 3] = uint8_t(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

// Each shadow pixel takes the picture's alpha at (x - dx, y - dy), rounded, times alpha, so the
// shape lands shifted by (dx, dy). Only alpha is written. The picture is then drawn over the
// blurred shadow, and that result replaces img.
void Drop_Shadow(Image& img, float dx, float dy, int blur, float alpha) {
    Image shadow(img.Width, img.Height);
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            int sx = int(std::lround(x - dx)), sy = int(std::lround(y - dy));
            if (!img.Inside(sx, sy)) continue;
            uint8_t* p = shadow.At(x, y);
            p[3] = uint8_t(img.At(sx, sy)[3] * alpha);
        }
    Blur(shadow, blur);
    Draw_Over(shadow, img, 0, 0);
    img = shadow;
}

// Builds a copy in one colour that carries the picture's alpha, spreads it, and draws the picture
// over it.
void Halo(Image& img, int radius, const Rgba& colour) {
    Image glow(img.Width, img.Height);
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            uint8_t* p = glow.At(x, y);
            p[0] = uint8_t(colour.R * 255);
            p[1] = uint8_t(colour.G * 255);
            p[2] = uint8_t(colour.B * 255);
            p[3] = img.At(x, y)[3];
        }
    // Two blur passes, then alpha is raised by 2.2 times colour.A and capped at 255: a blurred
    // alpha of 100 with A = 1 becomes 220.
    Blur(glow, radius, 2);
    for (auto i = 3u; i < glow.Pixels.size(); i += 4)
        glow.Pixels[i] = uint8_t(std::min(255.0f, glow.Pixels[i] * 2.2f * colour.A));
    Draw_Over(glow, img, 0, 0);
    img = glow;
}

} // namespace content::shade
