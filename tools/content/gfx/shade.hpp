#pragma once
// Shaded shapes for the small painted pictures (pointers, knobs, glyphs):
// each shape is lit as a solid (a cylinder, an ellipsoid or a bevelled slab)
// by one light from the upper left and ringed with a dark ink line, so that
// pieces drawn one over another read like a painted object. Draw at four
// times the final size and shrink with Resize for soft, clean edges.

#include "image.hpp"

#include <vector>

namespace content::shade {

struct Look {
    Rgba Base;                              // the lit colour
    float Outline = 0.0f;                   // ink width in pixels (outside the shape)
    Rgba Ink = {0.07f, 0.05f, 0.04f, 1.0f}; // outline colour
    float Shine = 0.5f;                     // specular strength
    float Gloss = 18.0f;                    // specular tightness
    bool Metal = false;                     // adds a sky/ground reflection band
};

// A tapered cylinder from (ax, ay) (radius ra) to (bx, by) (radius rb) with round ends.
void Capsule(Image& img, float ax, float ay, float bx, float by, float ra, float rb, const Look& look);
// An ellipsoid seen from above.
void Blob(Image& img, float cx, float cy, float rx, float ry, const Look& look);
// A flat polygon whose edges are bevelled over the given width.
void Slab(Image& img, const std::vector<float>& xy, float bevel, const Look& look);

// A soft shadow of the picture's own shape, offset and blurred, under it.
void Drop_Shadow(Image& img, float dx, float dy, int blur, float alpha);
// A coloured halo around the picture's shape (for glowing, ready pointers).
void Halo(Image& img, int radius, const Rgba& colour);
// Box blur of every channel (alpha-weighted), radius r, applied n times.
void Blur(Image& img, int r, int n = 2);

// Signed distance from a point to a polygon (negative inside).
float Polygon_Distance(const std::vector<float>& xy, float px, float py, float* out_x = nullptr,
                       float* out_y = nullptr);

} // namespace content::shade
