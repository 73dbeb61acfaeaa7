// Tracing the animals' solids; see beast_model.hpp.

#include "beast_model.hpp"

#include "shade.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content::beast {

// Returns the right-handed cross product.
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A vector shorter than 1e-6 yields +x instead of dividing by nearly zero.
V3 Normal(V3 a) {
    float l = std::sqrt(Dot(a, a));
    return l > 1e-6f ? a * (1.0f / l) : V3{1, 0, 0};
}

// Builds the matrix each call and applies it.
V3 Rotate_Y(V3 v, float angle) {
    return Apply(Rotation_Y(angle), v);
}

// Sums the columns weighted by v's components, which is m times v.
V3 Apply(const M3& m, V3 v) {
    return m.X * v.x + m.Y * v.y + m.Z * v.z;
}

// Dots v with each column, which multiplies by the transpose. Every world-space ray, light and eye
// vector is brought into the model's frame this way.
V3 Apply_T(const M3& m, V3 v) {
    return {Dot(m.X, v), Dot(m.Y, v), Dot(m.Z, v)};
}

// The result's columns are b's columns mapped through a. Applying it therefore equals Apply(a,
// Apply(b, v)), that is, b first.
M3 Multiply(const M3& a, const M3& b) {
    return {Apply(a, b.X), Apply(a, b.Y), Apply(a, b.Z)};
}

// Turns +y toward +z by t.
M3 Rotation_X(float t) {
    float c = std::cos(t), s = std::sin(t);
    return {{1, 0, 0}, {0, c, s}, {0, -s, c}};
}

// A positive t turns +x toward -z. Rotation_Y(-pitch) therefore raises the nose.
M3 Rotation_Y(float t) {
    float c = std::cos(t), s = std::sin(t);
    return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
}

// Turns +x toward +y, counter-clockwise seen from above.
M3 Rotation_Z(float t) {
    float c = std::cos(t), s = std::sin(t);
    return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
}

// Axes keeps its default identity, so the ellipsoid is aligned with the model axes. Glow, Shine
// and Translucent keep their defaults.
Part Ellipsoid(V3 centre, V3 radii, const Rgba& top, const Rgba& under, float fur) {
    Part p;
    p.A = centre;
    p.Rad = radii;
    p.Top = top, p.Under = under, p.Fur = fur;
    return p;
}

// All three radii are set, though the capsule code reads only Rad.x.
Part Segment(V3 a, V3 b, float radius, const Rgba& top, const Rgba& under, float fur) {
    Part p;
    p.Capsule = true;
    p.A = a, p.B = b;
    p.Rad = {radius, radius, radius};
    p.Top = top, p.Under = under, p.Fur = fur;
    return p;
}

Part Oriented(V3 centre, V3 along, V3 radii, const Rgba& top, const Rgba& under, float fur) {
    Part p = Ellipsoid(centre, radii, top, under, fur);
    V3 x = Normal(along);
    // y is chosen horizontal: up crossed with x is perpendicular to both. When x is within about
    // 18 degrees of vertical that cross product nearly vanishes, so world +y is taken instead. The
    // third axis completes the frame as x crossed with y.
    V3 y = std::fabs(x.z) > 0.95f ? V3{0, 1, 0} : Normal(Cross({0, 0, 1}, x));
    p.Axes = {x, y, Cross(x, y)};
    return p;
}

Part Disc(V3 centre, V3 facing, float radius, float thickness, const Rgba& top, const Rgba& under) {
    // The thickness goes on the first axis, which is turned to face along facing, and the radius
    // on the other two. Fur is fixed at 0.02 and Shine at 0.2.
    Part p = Ellipsoid(centre, {thickness, radius, radius}, top, under, 0.02f);
    V3 x = Normal(facing);
    V3 y = std::fabs(x.z) > 0.95f ? V3{0, 1, 0} : Normal(Cross({0, 0, 1}, x));
    p.Axes = {x, y, Cross(x, y)};
    p.Shine = 0.2f;
    return p;
}

namespace {

// sin and cos of the camera's 30-degree elevation.
constexpr float Elevation_Sin = 0.5f, Elevation_Cos = 0.8660254f;
// Miss also fills empty depth cells, so any real hit is nearer than it.
constexpr float Miss = std::numeric_limits<float>::max();

// Distance along a unit ray to the part, or Miss.
float Hit(const Part& p, V3 o, V3 d) {
    if (p.Capsule) {
        // This is a ray-capsule test. The quadratic uses terms multiplied by |ba|^2 instead of
        // normalising the axis. A body hit counts only if its projection y on the axis lies
        // strictly between the ends. Otherwise the ray is tested against the sphere cap at the end
        // it fell past.
        V3 ba = p.B - p.A, oa = o - p.A;
        float r = p.Rad.x;
        float baba = Dot(ba, ba), bard = Dot(ba, d), baoa = Dot(ba, oa), rdoa = Dot(d, oa), oaoa = Dot(oa, oa);
        float a = baba - bard * bard, b = baba * rdoa - baoa * bard, c = baba * oaoa - baoa * baoa - r * r * baba;
        float h = b * b - a * c;
        if (h < 0) return Miss;
        // a near zero means the ray runs along the axis. The cylinder test is skipped, and only
        // the caps are tried.
        if (a > 1e-6f) {
            float t = (-b - std::sqrt(h)) / a;
            float y = baoa + t * bard;
            if (y > 0 && y < baba) return t;
        }
        float y = baoa + ((a > 1e-6f) ? (-b - std::sqrt(h)) / a : 0) * bard;
        // y <= 0 picks the cap at A, anything else the cap at B. In the parallel case t is 0, so y
        // is just the origin's projection.
        V3 oc = y <= 0 ? oa : o - p.B;
        float b2 = Dot(d, oc), c2 = Dot(oc, oc) - r * r, h2 = b2 * b2 - c2;
        // A tangent ray (h2 == 0) counts as a miss.
        return h2 > 0 ? -b2 - std::sqrt(h2) : Miss;
    }
    V3 q = o - p.A;
    // Rotating into the part's axes and dividing by the radii turns the ellipsoid into a unit
    // sphere. The same linear map is applied to origin and direction, so t is still measured along
    // the original d.
    V3 lo{Dot(p.Axes.X, q) / p.Rad.x, Dot(p.Axes.Y, q) / p.Rad.y, Dot(p.Axes.Z, q) / p.Rad.z};
    V3 ld{Dot(p.Axes.X, d) / p.Rad.x, Dot(p.Axes.Y, d) / p.Rad.y, Dot(p.Axes.Z, d) / p.Rad.z};
    float a = Dot(ld, ld), b = Dot(lo, ld), c = Dot(lo, lo) - 1;
    float h = b * b - a * c;
    if (h < 0) return Miss;
    return (-b - std::sqrt(h)) / a;
}

V3 Surface_Normal(const Part& p, V3 at) {
    if (p.Capsule) {
        V3 ba = p.B - p.A;
        // k is the projection of the point onto the axis, clamped to [0, 1]. Points over the caps
        // therefore get normals pointing away from the nearest end.
        float k = std::clamp(Dot(at - p.A, ba) / std::max(1e-6f, Dot(ba, ba)), 0.0f, 1.0f);
        return Normal(at - (p.A + ba * k));
    }
    V3 q = at - p.A;
    // This is the gradient of the ellipsoid's quadratic form: each local coordinate is divided by
    // the radius squared. It is then turned back to model space through Axes.
    V3 l{Dot(p.Axes.X, q) / (p.Rad.x * p.Rad.x), Dot(p.Axes.Y, q) / (p.Rad.y * p.Rad.y),
         Dot(p.Axes.Z, q) / (p.Rad.z * p.Rad.z)};
    return Normal(Apply(p.Axes, l));
}

// The lowest point of a part after the rotation (for laying a body down).
float Lowest(const Part& p, const M3& r) {
    // The capsule's lowest point is its lower end less its radius.
    if (p.Capsule) return std::min(Apply(r, p.A).z, Apply(r, p.B).z) - p.Rad.x;
    M3 axes = Multiply(r, p.Axes);
    // e is the rotated ellipsoid's half-height: the root of the summed squares of each axis's z
    // component times its radius. An unrotated sphere of radius 2 gives e = 2.
    float e = std::sqrt(std::pow(axes.X.z * p.Rad.x, 2.0f) + std::pow(axes.Y.z * p.Rad.y, 2.0f) +
                        std::pow(axes.Z.z * p.Rad.z, 2.0f));
    return Apply(r, p.A).z - e;
}

// The largest radius is a conservative margin for the screen box in Trace_Model.
float Extent(const Part& p) {
    return p.Capsule ? p.Rad.x : std::max({p.Rad.x, p.Rad.y, p.Rad.z});
}

float Grain(V3 at, uint32_t seed) {
    auto hash = [&](int x, int y, int z) {
        uint32_t h = seed * 747796405u ^ uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ uint32_t(z) * 97u;
        h ^= h >> 15, h *= 2246822519u, h ^= h >> 13, h *= 3266489917u, h ^= h >> 16;
        // The low 16 bits are scaled to [0, 1] and then mapped to [-1, 1].
        return (h & 0xffff) / 65535.0f * 2 - 1;
    };
    // Fine grain, and strands drawn along the body.
    float fine = hash(int(std::floor(at.x * 1.6f)), int(std::floor(at.y * 1.6f)), int(std::floor(at.z * 1.6f)));
    float strand = hash(int(std::floor(at.x * 0.5f)), int(std::floor(at.y * 2.2f)), int(std::floor(at.z * 2.2f)) + 911);
    return 0.55f * fine + 0.45f * strand;
}

// A model point p lands in the world at Q * p * S + T.
struct Placement {
    M3 Q;        // the body's turn (roll, pitch, heading)
    float S = 1; // size
    V3 T;        // translation in the world
};

Placement Place(const Model& m, const Scene& s) {
    Placement pl;
    // Pitch is applied first, then roll.
    M3 body = Multiply(Rotation_X(s.Roll), Rotation_Y(-s.Pitch));
    // The body turns about its own middle (not about the ground under it), so a
    // fallen animal lies where it stood.
    V3 pivot{0, 0, s.Pivot_Z};
    // off shifts the turned body so the pivot stays put: the body turns about the pivot rather
    // than the origin.
    V3 off = pivot - Apply(body, pivot);
    float rest = 0;
    // Only a rolled body is lifted. Its lowest point after the turn is raised to z = 0; for
    // example, a low of -3 gives rest = 3.
    if (s.Roll > 0) {
        float low = Miss;
        for (const Part& p : m) low = std::min(low, Lowest(p, body) + off.z);
        rest = -low;
    }
    // Clockwise from north: north is world +y (away from the camera), east +x.
    M3 yaw = Rotation_Z(-s.Heading + 3.14159265f / 2);
    pl.Q = Multiply(yaw, body);
    pl.S = s.Size;
    // Lunge is added along model +x before the yaw, so it moves along the heading. The whole
    // offset is then scaled by Size like the body.
    pl.T = Apply(yaw, V3{s.Lunge + off.x, off.y, off.z + rest}) * s.Size;
    return pl;
}

// Per-pixel buffers at the supersampled size. Depth holds the nearest t, and Which the part index
// or -1. At and Norm hold the hit point and normal in model space.
struct Trace {
    int W = 0, H = 0;
    std::vector<float> Depth;
    std::vector<int> Which;
    std::vector<V3> At, Norm;
};

// Works as an orthographic camera: every pixel casts a parallel ray along view. Each part is
// tested only inside the padded screen box of its ends. The nearest t wins, so overlapping parts
// resolve by depth whatever their order in the model.
Trace Trace_Model(const Model& m, const Scene& s, const Placement& pl, int W, int H, float ss) {
    Trace tr;
    tr.W = W, tr.H = H;
    tr.Depth.assign(size_t(W) * H, Miss);
    tr.Which.assign(size_t(W) * H, -1);
    tr.At.resize(size_t(W) * H);
    tr.Norm.resize(size_t(W) * H);
    // view looks north and down 30 degrees, and up is the screen-up direction at right angles to
    // it. A world point w lands at x = Ground_X + w.x and y = Ground_Y - w . up.
    const V3 view{0, Elevation_Cos, -Elevation_Sin}, up{0, Elevation_Sin, Elevation_Cos};
    // Q is a rotation, so its transpose turns the one world direction into model space. The
    // direction is the same for every pixel.
    V3 d = Normal(Apply_T(pl.Q, view));
    for (size_t i = 0; i < m.size(); ++i) {
        const Part& p = m[i];
        float e = Extent(p) * pl.S;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // An ellipsoid visits A twice; a capsule visits both ends. Each is padded by the scaled
        // extent.
        for (V3 c : {p.A, p.Capsule ? p.B : p.A}) {
            V3 w = Apply(pl.Q, c) * pl.S + pl.T;
            float sx = s.Ground_X + w.x, sy = s.Ground_Y - Dot(w, up);
            x0 = std::min(x0, sx - e), x1 = std::max(x1, sx + e);
            y0 = std::min(y0, sy - e), y1 = std::max(y1, sy + e);
        }
        // The box is converted to supersampled pixels, widened by one pixel and clamped to the
        // image.
        int px0 = std::max(0, int(x0 * ss) - 1), px1 = std::min(W - 1, int(x1 * ss) + 1);
        int py0 = std::max(0, int(y0 * ss) - 1), py1 = std::min(H - 1, int(y1 * ss) + 1);
        for (int py = py0; py <= py1; ++py)
            for (int px = px0; px <= px1; ++px) {
                float sx = (px + 0.5f) / ss - s.Ground_X, sy = s.Ground_Y - (py + 0.5f) / ss;
                // The ray starts on the screen plane and is pulled 400 units back against the view
                // so it begins in front of the body.
                V3 ow = V3{sx, 0, 0} + up * sy - view * 400.0f;
                // The origin goes into model space the same way as d, so t is in model units. Ink
                // divides its gap by Size for this reason.
                V3 o = Apply_T(pl.Q, ow - pl.T) * (1.0f / pl.S);
                float t = Hit(p, o, d);
                size_t k = size_t(py) * W + px;
                // On an exact tie, the earlier part keeps the pixel.
                if (t == Miss || t >= tr.Depth[k]) continue;
                tr.Depth[k] = t;
                tr.Which[k] = int(i);
                tr.At[k] = o + d * t;
                tr.Norm[k] = Surface_Normal(p, tr.At[k]);
            }
    }
    return tr;
}

Rgba Shade(const Part& p, V3 n, V3 at, V3 light, V3 eye, const Scene& s) {
    // The colour blends Under to Top by a smoothstep of n.z over [-0.45, 0.45]. A sideways normal
    // (n.z = 0) gives t = 0.5, an even mix.
    float t = std::clamp((n.z + 0.45f) / 0.9f, 0.0f, 1.0f);
    Rgba base = Mix(p.Under, p.Top, t * t * (3 - 2 * t));
    float fur = p.Fur < 0 ? s.Fur : p.Fur;
    // Grain scales brightness by 1 plus or minus the fur strength. A negative Fur defers to the
    // scene's.
    float g = 1 + fur * Grain(at, s.Seed);
    float diff = Dot(n, light);
    // A translucent part is lit on either face, at 80%.
    if (p.Translucent) diff = std::fabs(diff) * 0.8f;
    // This is wrapped diffuse: diff -0.3 maps to 0 and 1 maps to 1, so light reaches a little past
    // the terminator.
    float wrap = std::clamp((diff + 0.3f) / 1.3f, 0.0f, 1.0f);
    float lit = (0.28f + 0.08f * n.z + 0.82f * wrap) * g;
    V3 refl = n * (2 * Dot(n, light)) - light;
    // A Phong highlight with exponent 10, scaled by the part's Shine.
    float spec = p.Shine * std::pow(std::max(0.0f, Dot(refl, eye)), 10.0f);
    Rgba c = base;
    // Glow replaces both lighting and grain with the constant 1 + Glow. The specular is still
    // added, and every channel is capped at 1.
    float k = p.Glow > 0 ? 1 + p.Glow : lit;
    c.R = std::min(1.0f, base.R * k + spec), c.G = std::min(1.0f, base.G * k + spec);
    c.B = std::min(1.0f, base.B * k + spec);
    c.A = 1;
    return c;
}

// Ink along the outline, lighter where a nearer part covers a farther one.
void Ink(Image& hi, const Trace& tr, float ss, float size) {
    // r is the distance to the neighbours checked, in supersampled pixels. With ss = 3 it is
    // int(2.3) = 2.
    int r = std::max(1, int(ss * 0.6f + 0.5f));
    // 4.5 picture pixels are converted to model units, so a small step between touching parts
    // draws no inner line.
    float gap = 4.5f / size;
    // Colours are read from an untouched copy, so darkening one pixel never compounds through its
    // neighbours.
    Image src = hi;
    for (int y = 0; y < tr.H; ++y)
        for (int x = 0; x < tr.W; ++x) {
            size_t k = size_t(y) * tr.W + x;
            if (tr.Which[k] < 0) continue;
            float ink = 1;
            const int dx[4] = {r, -r, 0, 0}, dy[4] = {0, 0, r, -r};
            for (int i = 0; i < 4; ++i) {
                int nx = x + dx[i], ny = y + dy[i];
                if (nx < 0 || ny < 0 || nx >= tr.W || ny >= tr.H) {
                    ink = std::min(ink, 0.45f);
                    continue;
                }
                size_t n = size_t(ny) * tr.W + nx;
                // Darkening is taken from the strongest case found. An empty or off-image
                // neighbour marks the outer outline (0.45). A different part nearer by more than
                // gap marks the covered pixel behind it (0.68).
                if (tr.Which[n] < 0)
                    ink = std::min(ink, 0.45f);
                else if (tr.Which[n] != tr.Which[k] && tr.Depth[n] < tr.Depth[k] - gap)
                    ink = std::min(ink, 0.68f);
            }
            if (ink < 1) {
                Rgba c = src.Get(x, y);
                c.R *= ink, c.G *= ink, c.B *= ink;
                hi.Set(x, y, c);
            }
        }
}

// A soft shadow where the body stands over the ground (seen from straight above).
void Contact_Shadow(Image& out, const Model& m, const Scene& s, const Placement& pl) {
    // Rays go straight up (world +z) from 50 units below ground, four per output pixel on a 2x2
    // grid. The count of rays that hit any part gives coverage of 0-4 quarters of Shadow's alpha.
    Image sh(out.Width, out.Height);
    V3 d = Normal(Apply_T(pl.Q, V3{0, 0, 1}));
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x) {
            int hits = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    // For a ground point, screen y = Ground_Y - w.y * 0.5, so w.y is twice the
                    // distance above Ground_Y.
                    float gx = x + 0.25f + 0.5f * i - s.Ground_X, gy = (s.Ground_Y - (y + 0.25f + 0.5f * j)) * 2;
                    V3 o = Apply_T(pl.Q, V3{gx, gy, -50} - pl.T) * (1.0f / pl.S);
                    for (const Part& p : m)
                        if (Hit(p, o, d) != Miss) {
                            ++hits;
                            break;
                        }
                }
            if (hits) sh.Set(x, y, Hex(0x000000, s.Shadow * hits / 4.0f));
        }
    shade::Blur(sh, 1, 2);
    // The shadow thins out before the cell's edges instead of being cut there.
    for (int y = 0; y < sh.Height; ++y)
        for (int x = 0; x < sh.Width; ++x) {
            // Alpha falls linearly over the outer four pixels: edge 0 clears it, and edge 2 halves
            // it.
            int edge = std::min({x, y, sh.Width - 1 - x, sh.Height - 1 - y});
            if (edge < 4) sh.At(x, y)[3] = uint8_t(sh.At(x, y)[3] * edge / 4);
        }
    Draw_Over(out, sh, 0, 0);
}

} // namespace

Image Render(const Model& model, const Scene& scene, int width, int height) {
    // The model is traced and shaded at three times the size, then shrunk with Resize, which
    // smooths its outline.
    constexpr float ss = 3;
    Placement pl = Place(model, scene);
    Trace tr = Trace_Model(model, scene, pl, int(width * ss), int(height * ss), ss);
    // The light comes from the left, the camera side and above. Light and eye are turned into
    // model space because At and Norm are stored there.
    V3 light = Normal(Apply_T(pl.Q, Normal(V3{-0.55f, -0.35f, 0.78f})));
    // eye points back toward the camera, opposite to view.
    V3 eye = Normal(Apply_T(pl.Q, V3{0, -Elevation_Cos, Elevation_Sin}));
    Image hi(tr.W, tr.H);
    for (int y = 0; y < tr.H; ++y)
        for (int x = 0; x < tr.W; ++x) {
            size_t k = size_t(y) * tr.W + x;
            if (tr.Which[k] < 0) continue;
            hi.Set(x, y, Shade(model[size_t(tr.Which[k])], tr.Norm[k], tr.At[k], light, eye, scene));
        }
    Ink(hi, tr, ss, scene.Size);
    Image out(width, height);
    // The shadow is drawn first, so the body covers it.
    Contact_Shadow(out, model, scene, pl);
    Draw_Over(out, Resize(hi, width, height), 0, 0);
    return out;
}

} // namespace content::beast
