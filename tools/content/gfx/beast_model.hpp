#pragma once
// Solids for the animals drawn by code (gen_beasts.cpp): oriented ellipsoids
// and capsules in the animal's own frame (x forward, y left, z up, the origin
// on the ground), traced from the game's camera and shaded like the painted
// figures: one light from the upper left, fur grain, an ink line along the
// outline and where one part stands in front of another.

#include "image.hpp"

#include <cstdint>
#include <vector>

namespace content::beast {

struct V3 {
    float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 a, V3 b);
V3 Normal(V3 a);
// Turns +x toward -z by the angle (a nose-down nod), about the y axis.
V3 Rotate_Y(V3 v, float angle);

// A rotation as its three columns: where the x, y and z axes go.
struct M3 {
    V3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
};
V3 Apply(const M3& m, V3 v);
V3 Apply_T(const M3& m, V3 v); // the inverse of a rotation
M3 Multiply(const M3& a, const M3& b);
M3 Rotation_X(float angle);
M3 Rotation_Y(float angle);
M3 Rotation_Z(float angle);

struct Part {
    bool Capsule = false; // capsule from A to B of radius Rad.x; otherwise an ellipsoid at A
    V3 A, B;
    V3 Rad{1, 1, 1};
    M3 Axes;                  // the ellipsoid's axes
    Rgba Top, Under;          // colour facing up and facing down
    float Fur = -1;           // grain strength (-1: the scene's)
    float Glow = 0;           // glows by itself (eyes of fire)
    float Shine = 0.08f;      // highlight strength
    bool Translucent = false; // thin skin lit from behind too (wings)
};
using Model = std::vector<Part>;

Part Ellipsoid(V3 centre, V3 radii, const Rgba& top, const Rgba& under, float fur = -1);
Part Segment(V3 a, V3 b, float radius, const Rgba& top, const Rgba& under, float fur = -1);
// An ellipsoid whose first radius lies along `along` (a snout, an ear).
Part Oriented(V3 centre, V3 along, V3 radii, const Rgba& top, const Rgba& under, float fur = -1);
// A flat round plate facing along `facing` (a pig's nose, a bear's ear).
Part Disc(V3 centre, V3 facing, float radius, float thickness, const Rgba& top, const Rgba& under);

struct Scene {
    float Heading = 0; // radians clockwise from north (screen up)
    float Lunge = 0;   // moved forward along the heading (pixels)
    float Pitch = 0;   // nose up (radians)
    float Roll = 0;    // over onto the side (radians); the body then rests on the ground
    float Pivot_Z = 0; // the height of the axis the body turns about
    float Size = 1;
    float Ground_X = 32, Ground_Y = 48; // where the origin lands in the picture
    float Fur = 0.1f;
    float Shadow = 0.38f; // the contact shadow's darkness (fliers cast a firmer one)
    uint32_t Seed = 7;
};

// The model drawn into a picture of the given size, with a soft contact shadow.
Image Render(const Model& model, const Scene& scene, int width, int height);

} // namespace content::beast
