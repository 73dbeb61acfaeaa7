// Animals drawn by code: wolves and hounds, boars, bears, rats and bats. The
// free art has no mammals, so each animal is built of shaded solids (oriented
// ellipsoids: body, haunches, leg segments, head, snout, ears, tail, wings),
// posed for every frame of a creature sheet, turned to each of the eight
// facings and seen from the game's camera (the 2:1 view of the tile grid). The
// picture is traced at three times its size, inked along its outline and where
// one part stands in front of another, and shrunk for soft edges.
//
//   creature FILE frames=17 xoff=X yoff=Y gen=beast kind=wolf|boar|bear|rat|bat
//            [size=S] [coat=RRGGBB] [belly=RRGGBB] [muzzle=RRGGBB] [eyes=RRGGBB] [glow=F]

#include "beast_model.hpp"
#include "gfx.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using namespace beast;

constexpr float Pi = 3.14159265f;

// The pose of one frame: where the body is, how the legs stand, the head's nod.
struct Pose {
    float Walk = -1;  // walk cycle phase 0..1, or < 0 standing
    float Bob = 0;    // body raised (pixels)
    float Lunge = 0;  // body moved forward (pixels)
    float Pitch = 0;  // body nose-up (radians)
    float Nod = 0;    // head nose-down (radians)
    float Jaw = 0;    // mouth open (radians)
    float Roll = 0;   // lying over on the side (radians, dying)
    float Spread = 0; // legs stretched out (dying)
    float Flap = 0;   // wing angle (bats)
    float Tail = 0;   // tail sway
};

Pose Frame_Pose(int frame, bool flier) {
    Pose p;
    switch (frame) {
    case 0:
        break;
    case 1:
        p.Bob = 0.6f, p.Nod = 0.08f, p.Tail = 0.3f;
        break;
    case 11:
        p.Lunge = -3, p.Nod = 0.25f, p.Bob = -1.5f, p.Jaw = 0.2f;
        break;
    case 12:
        p.Lunge = 4, p.Pitch = 0.1f, p.Nod = -0.1f, p.Jaw = 0.7f, p.Walk = 0.25f;
        break;
    case 13:
        p.Lunge = 2, p.Nod = 0.1f, p.Jaw = 0.3f;
        break;
    case 14:
        p.Lunge = -3, p.Pitch = 0.18f, p.Nod = -0.35f, p.Jaw = 0.4f;
        break;
    case 15:
        p.Roll = 0.8f, p.Spread = 0.4f, p.Nod = 0.2f, p.Jaw = 0.3f;
        break;
    case 16:
        p.Roll = 1.5f, p.Spread = 0.6f, p.Nod = 0.35f, p.Jaw = 0.2f;
        break;
    default:
        if (frame >= 2 && frame <= 10) {
            p.Walk = (frame - 2) / 9.0f;
            p.Bob = 0.8f * std::cos(p.Walk * 4 * Pi);
            p.Tail = std::sin(p.Walk * 2 * Pi);
        }
    }
    if (flier) {
        // Wings beat all the time; the attack is a swoop, the fall ends on the ground.
        float t = frame < 11 ? frame / 3.0f : frame * 0.9f;
        p.Flap = std::sin(t * 2 * Pi / 1.5f) * 0.9f;
        if (frame >= 15) p.Flap = frame == 15 ? 0.5f : 0.05f;
    }
    return p;
}

// What sets one animal apart from another.
struct Build {
    float Len = 22, Height = 15, Body_W = 4.6f, Body_H = 5.2f, Chest = 1.2f;
    float Leg = 1.7f, Leg_Len = 12, Stride = 5, Lift = 3;
    float Head = 4.2f, Neck = 4, Neck_Rise = 1.0f, Snout = 6.5f, Snout_R = 1.8f, Ear = 3.4f;
    enum Ears { Pointed, Round, Floppy } Ear_Kind = Pointed;
    enum Tails { Bushy, Thin, Stub, Whip } Tail_Kind = Bushy;
    float Tail_Len = 10;
    bool Tusks = false, Mane = false, Hump = false, Disc_Nose = false;
    Rgba Coat, Belly, Muzzle, Nose = Hex(0x1c1614), Eye = Hex(0x181210), Claw = Hex(0x2a221c), Tail_Tip;
    float Eye_Glow = 0;
};

Build Animal(const std::string& kind) {
    Build b;
    if (kind == "wolf") {
        b.Coat = Hex(0x57534e), b.Belly = Hex(0xa89f92), b.Muzzle = Hex(0xbcb4a6);
    } else if (kind == "boar") {
        b.Len = 17, b.Height = 11, b.Body_W = 6.5f, b.Body_H = 7.5f, b.Chest = 1.3f;
        b.Leg = 2.0f, b.Leg_Len = 7.5f, b.Stride = 3.5f, b.Lift = 2;
        b.Head = 5.4f, b.Neck = 2.5f, b.Neck_Rise = 0.1f, b.Snout = 8, b.Snout_R = 2.3f, b.Ear = 2.8f;
        b.Ear_Kind = Build::Floppy, b.Tail_Kind = Build::Thin, b.Tail_Len = 5;
        b.Tusks = b.Mane = b.Disc_Nose = true;
        b.Coat = Hex(0x4e3a2c), b.Belly = Hex(0x6a5442), b.Muzzle = Hex(0x5a4438), b.Nose = Hex(0x8a625a);
    } else if (kind == "bear") {
        b.Len = 24, b.Height = 17, b.Body_W = 9.5f, b.Body_H = 9.5f, b.Chest = 1.1f;
        b.Leg = 3.6f, b.Leg_Len = 11, b.Stride = 4.5f, b.Lift = 2.5f;
        b.Head = 6.2f, b.Neck = 4, b.Neck_Rise = 0.35f, b.Snout = 5, b.Snout_R = 2.8f, b.Ear = 2.4f;
        b.Ear_Kind = Build::Round, b.Tail_Kind = Build::Stub, b.Tail_Len = 3;
        b.Hump = true;
        b.Coat = Hex(0x5e4030), b.Belly = Hex(0x7a5a42), b.Muzzle = Hex(0xa08464);
    } else if (kind == "rat") {
        b.Len = 11, b.Height = 5.5f, b.Body_W = 4.2f, b.Body_H = 4.2f, b.Chest = 0.9f;
        b.Leg = 1.2f, b.Leg_Len = 4, b.Stride = 2.2f, b.Lift = 1.2f;
        b.Head = 3.0f, b.Neck = 1.5f, b.Neck_Rise = 0.3f, b.Snout = 4.2f, b.Snout_R = 1.4f, b.Ear = 2.0f;
        b.Ear_Kind = Build::Round, b.Tail_Kind = Build::Whip, b.Tail_Len = 14;
        b.Coat = Hex(0x6a5a4c), b.Belly = Hex(0xa89a86), b.Muzzle = Hex(0x8a786a), b.Nose = Hex(0xd09890);
        b.Claw = Hex(0xc89890), b.Tail_Tip = Hex(0xc89a94);
    }
    if (b.Tail_Tip.A == 0) b.Tail_Tip = b.Coat;
    return b;
}

// Parts are placed in the animal's own frame: x forward, y to its left, z up,
// the origin on the ground under the middle of the body.
void Add_Leg(Model& m, const Build& b, const Pose& p, float x, float side, bool front, float phase) {
    float hip_z = b.Height - b.Body_H * 0.25f;
    V3 joint{x, side * b.Body_W * 0.62f, hip_z};
    float swing = 0, lift = 0;
    if (p.Walk >= 0) {
        float a = (p.Walk + phase) * 2 * Pi;
        swing = b.Stride * std::sin(a);
        lift = b.Lift * std::max(0.0f, std::cos(a));
    }
    float foot_r = b.Leg * 0.8f;
    V3 foot{x + swing, side * b.Body_W * (0.55f + 0.6f * p.Spread), lift + foot_r * 0.6f};
    if (p.Spread > 0) foot.x += (front ? 1 : -1) * b.Leg_Len * 0.5f * p.Spread, foot.z += b.Leg_Len * 0.2f * p.Spread;
    V3 mid = (joint + foot) * 0.5f;
    mid.x += (front ? -1.0f : 1.0f) * (b.Leg_Len * 0.1f) + (front ? 1.0f : -1.0f) * lift * 0.5f;
    if (!front) {
        // The haunch: a heavy thigh over the hock.
        m.push_back(Ellipsoid({x - b.Leg * 0.3f, joint.y * 0.85f, hip_z - b.Leg * 0.4f},
                              {b.Leg * 2.0f, b.Leg * 1.2f, b.Leg * 2.3f}, b.Coat, b.Belly));
    } else {
        m.push_back(Ellipsoid({x + b.Leg * 0.3f, joint.y * 0.85f, hip_z - b.Leg * 0.3f},
                              {b.Leg * 1.5f, b.Leg * 1.1f, b.Leg * 2.0f}, b.Coat, b.Belly));
    }
    m.push_back(Segment(joint, mid, b.Leg * 1.1f, b.Coat, b.Belly));
    m.push_back(Segment(mid, foot, b.Leg * 0.85f, b.Coat, Mix(b.Belly, b.Coat, 0.5f)));
    m.push_back(Ellipsoid(foot + V3{foot_r * 0.4f, 0, -foot_r * 0.25f}, {foot_r * 1.35f, foot_r, foot_r * 0.7f},
                          Mix(b.Coat, b.Claw, 0.4f), b.Claw));
}

void Add_Head(Model& m, const Build& b, const Pose& p, V3 neck_base) {
    // The head hangs from the neck; a nod turns it and the snout nose-down.
    float nod = p.Nod - p.Pitch;
    V3 head =
        neck_base + V3{b.Neck * (0.8f - 0.25f * b.Neck_Rise) + b.Head * 0.6f, 0, b.Head * 0.4f + b.Neck * b.Neck_Rise};
    m.push_back(Segment(neck_base, head, b.Head * 0.75f, b.Coat, b.Belly));
    m.push_back(Ellipsoid(head, {b.Head * 1.05f, b.Head * 0.9f, b.Head * 0.85f}, b.Coat, b.Muzzle));
    V3 dir{std::cos(nod), 0, -std::sin(nod) - 0.25f};
    dir = Normal(dir);
    V3 snout_end = head + dir * (b.Head * 0.6f + b.Snout);
    float upper_drop = b.Disc_Nose ? 0.0f : b.Snout_R * 0.25f;
    m.push_back(Oriented(head + dir * (b.Head * 0.45f + b.Snout * 0.45f) + V3{0, 0, upper_drop * 0.5f}, dir,
                         {b.Head * 0.4f + b.Snout * 0.6f, b.Snout_R * 1.15f, b.Snout_R}, b.Coat, b.Muzzle));
    // The lower jaw opens downward from under the snout.
    V3 jaw_dir = Normal(Rotate_Y(dir, p.Jaw));
    V3 jaw_base = head + dir * (b.Head * 0.3f) - V3{0, 0, b.Snout_R * 0.55f};
    if (p.Jaw > 0.05f) {
        m.push_back(Ellipsoid(jaw_base + dir * (b.Snout * 0.55f) - V3{0, 0, b.Snout_R * 0.2f},
                              {b.Snout * 0.5f, b.Snout_R * 0.8f, b.Snout_R * 0.5f}, Hex(0x6a1c18), Hex(0x4a1010)));
    }
    m.push_back(Segment(jaw_base, jaw_base + jaw_dir * (b.Snout * 0.95f), b.Snout_R * 0.6f, b.Muzzle, b.Muzzle));
    if (b.Disc_Nose) {
        m.push_back(Disc(snout_end, dir, b.Snout_R * 1.05f, b.Snout_R * 0.35f, b.Nose, Mix(b.Nose, Hex(0), 0.3f)));
    } else {
        m.push_back(Ellipsoid(snout_end + V3{0, 0, b.Snout_R * 0.35f},
                              {b.Snout_R * 0.55f, b.Snout_R * 0.65f, b.Snout_R * 0.5f}, b.Nose, b.Nose, 0.5f));
    }
    if (b.Tusks)
        for (float s : {-1.0f, 1.0f}) {
            V3 root = jaw_base + dir * (b.Snout * 0.75f) + V3{0, s * b.Snout_R * 0.95f, 0};
            m.push_back(Segment(root, root + V3{-b.Snout * 0.15f, s * 0.6f, b.Snout_R * 1.6f}, 0.7f, Hex(0xf0e8d4),
                                Hex(0xc8bca0), 0.7f));
        }
    // Eyes, set forward on the head's sides.
    for (float s : {-1.0f, 1.0f}) {
        V3 eye = head + V3{b.Head * 0.72f, s * b.Head * 0.5f, b.Head * 0.25f};
        Part e = Ellipsoid(eye, {b.Head * 0.2f, b.Head * 0.16f, b.Head * 0.16f}, b.Eye, b.Eye, 0.8f);
        e.Glow = b.Eye_Glow;
        m.push_back(e);
    }
    // Ears.
    for (float s : {-1.0f, 1.0f}) {
        V3 base = head + V3{-b.Head * 0.15f, s * b.Head * 0.55f, b.Head * 0.7f};
        if (b.Ear_Kind == Build::Pointed) {
            V3 along{-0.25f, s * 0.2f, 1.0f};
            m.push_back(Oriented(base + along * (b.Ear * 0.55f), along, {b.Ear * 0.75f, b.Ear * 0.42f, b.Ear * 0.16f},
                                 b.Coat, Mix(b.Coat, Hex(0x201818), 0.4f), 0.05f));
        } else if (b.Ear_Kind == Build::Round) {
            m.push_back(Disc(base + V3{0, s * b.Ear * 0.2f, b.Ear * 0.45f}, {1, s * 0.3f, 0.2f}, b.Ear, b.Ear * 0.35f,
                             b.Coat, b.Muzzle));
        } else {
            m.push_back(Segment(base, base + V3{-b.Ear * 0.4f, s * b.Ear * 1.0f, b.Ear * 0.4f}, b.Ear * 0.45f, b.Coat,
                                b.Belly));
        }
    }
}

void Add_Tail(Model& m, const Build& b, const Pose& p, V3 root) {
    float sway = p.Tail * 0.35f;
    if (b.Tail_Kind == Build::Bushy) {
        V3 end = root + V3{-b.Tail_Len * 0.75f, b.Tail_Len * sway * 0.6f, -b.Tail_Len * 0.55f};
        m.push_back(Segment(root, end, 2.6f, b.Coat, b.Belly, 0.14f));
        m.push_back(Ellipsoid(end + (end - root) * 0.08f, {2.2f, 2.0f, 2.0f}, b.Tail_Tip, b.Belly, 0.14f));
    } else if (b.Tail_Kind == Build::Stub) {
        m.push_back(Ellipsoid(root, {2.0f, 1.6f, 1.6f}, b.Coat, b.Belly));
    } else {
        // A thin tail in a gentle curve (rats trail theirs on the ground).
        bool whip = b.Tail_Kind == Build::Whip;
        int n = whip ? 10 : 4;
        V3 at = root;
        for (int i = 0; i < n; ++i) {
            float t = (i + 1) / float(n);
            V3 next = root + V3{-b.Tail_Len * t, b.Tail_Len * 0.35f * std::sin(t * 2.2f + p.Tail * 0.8f) * t,
                                whip ? -root.z * std::min(1.0f, t * 2.5f) + 0.6f : -2.0f * t};
            float r = (whip ? 0.95f : 0.8f) * (1 - 0.5f * t);
            m.push_back(Segment(at, next, r, whip ? b.Tail_Tip : b.Coat, b.Tail_Tip, 0.05f));
            at = next;
        }
    }
}

Model Quadruped(const Build& b, const Pose& p) {
    Model m;
    float half = b.Len / 2;
    // Legs first: the diagonal pairs move together (a trot).
    Add_Leg(m, b, p, half * 0.78f, 1, true, 0.0f);
    Add_Leg(m, b, p, half * 0.78f, -1, true, 0.5f);
    Add_Leg(m, b, p, -half * 0.8f, 1, false, 0.5f);
    Add_Leg(m, b, p, -half * 0.8f, -1, false, 0.0f);
    // The trunk: chest, belly and rump blended by overlap.
    float z = b.Height;
    m.push_back(Ellipsoid({half * 0.45f, 0, z + 0.3f}, {half * 0.75f, b.Body_W * b.Chest, b.Body_H * b.Chest}, b.Coat,
                          b.Belly));
    m.push_back(Ellipsoid({-half * 0.1f, 0, z}, {half * 0.85f, b.Body_W * 0.92f, b.Body_H * 0.9f}, b.Coat, b.Belly));
    m.push_back(
        Ellipsoid({-half * 0.62f, 0, z + 0.2f}, {half * 0.5f, b.Body_W * 0.95f, b.Body_H * 0.95f}, b.Coat, b.Belly));
    if (b.Hump)
        m.push_back(Ellipsoid({half * 0.5f, 0, z + b.Body_H * 0.55f}, {half * 0.45f, b.Body_W * 0.75f, b.Body_H * 0.6f},
                              b.Coat, b.Coat));
    if (b.Mane)
        for (int i = 0; i < 5; ++i) {
            float x = half * (0.9f - i * 0.38f);
            float h = b.Body_H * (1.05f - 0.06f * i);
            m.push_back(Ellipsoid({x, 0, z + h * 0.82f}, {half * 0.26f, b.Body_W * 0.28f, b.Body_H * 0.35f},
                                  Mix(b.Coat, Hex(0x140e0a), 0.6f), b.Coat, 0.25f));
        }
    Add_Head(m, b, p, {half * 0.95f, 0, z + b.Body_H * 0.35f});
    Add_Tail(m, b, p, {-half * 1.05f, 0, z + b.Body_H * 0.3f});
    return m;
}

// A bat: a furry body, a big-eared head and two membrane wings that beat.
Model Bat(const Pose& p, const Rgba& coat, const Rgba& wing, const Rgba& eye_col, float glow) {
    Model m;
    bool grounded = p.Roll > 1.0f;
    float z = grounded ? 3.0f : 15.0f + 2.0f * std::sin(p.Flap * 1.7f) - (p.Roll > 0 ? 7.0f : 0.0f);
    z += p.Bob;
    V3 body{p.Lunge * 0.5f, 0, z - (p.Lunge > 3 ? 4.0f : 0.0f)};
    m.push_back(Ellipsoid(body, {4.2f, 3.0f, 3.2f}, coat, Mix(coat, Hex(0xa08070), 0.35f), 0.18f));
    V3 head = body + V3{4.2f, 0, 1.2f};
    m.push_back(Ellipsoid(head, {2.6f, 2.4f, 2.3f}, coat, coat, 0.15f));
    m.push_back(Ellipsoid(head + V3{2.1f, 0, -0.5f}, {1.3f, 1.2f, 1.0f}, Mix(coat, Hex(0x402020), 0.3f), coat));
    for (float s : {-1.0f, 1.0f}) {
        V3 ear = head + V3{-0.4f, s * 1.4f, 1.8f};
        m.push_back(Segment(ear, ear + V3{0.6f, s * 1.0f, 3.6f}, 1.05f, wing, coat, 0.05f));
        Part e = Ellipsoid(head + V3{1.8f, s * 1.1f, 0.5f}, {0.55f, 0.5f, 0.5f}, eye_col, eye_col, 0.0f);
        e.Glow = glow;
        m.push_back(e);
        // The wing: arm bones and two lobes of membrane, hinged at the shoulder.
        float a = grounded ? 0.05f : p.Flap;
        V3 shoulder = body + V3{1.0f, s * 2.2f, 1.0f};
        auto wing_point = [&](float along, float out, float up) {
            // Rotates a point of the spread wing about the body's long axis.
            float c = std::cos(a), sn = std::sin(a);
            return shoulder + V3{along, s * (out * c - up * sn), out * sn + up * c};
        };
        V3 elbow = wing_point(2.5f, 6.0f, 0), tip = wing_point(-1.5f, 15.0f, 0);
        m.push_back(Segment(shoulder, elbow, 0.8f, coat, coat, 0.05f));
        m.push_back(Segment(elbow, tip, 0.6f, coat, coat, 0.05f));
        for (int k = 0; k < 3; ++k) {
            V3 c = wing_point(-2.0f - k * 0.6f, 4.5f + k * 4.0f, 0);
            float len = 6.0f - k * 0.5f, width = 5.0f - k * 0.7f;
            Part mem = Ellipsoid(c, {len, width, 0.35f}, wing, Mix(wing, Hex(0x7a4a3a), 0.35f), 0.04f);
            mem.Axes = Rotation_X(s * a);
            mem.Translucent = true;
            m.push_back(mem);
        }
    }
    // Small feet tucked under the body.
    for (float s : {-1.0f, 1.0f})
        m.push_back(Segment(body + V3{-3.0f, s * 1.2f, -1.5f}, body + V3{-4.5f, s * 1.3f, -3.5f}, 0.45f, Hex(0x3a2a24),
                            Hex(0x2a1a14), 0.02f));
    return m;
}

bool Gen_Beast(const Gen_Args& a, Image& out, std::string& error) {
    int frame = a.Number % 100, facing = a.Number / 100;
    std::string kind = a.Str("kind", "wolf");
    bool bat = kind == "bat";
    if (!bat && kind != "wolf" && kind != "boar" && kind != "bear" && kind != "rat") {
        error = "beast kind must be wolf, boar, bear, rat or bat, not " + kind;
        return false;
    }
    Pose p = Frame_Pose(frame, bat);
    Model m;
    float pivot = 0;
    if (bat) {
        m = Bat(p, Hex(a.Colour("coat", 0x6a5444)), Hex(a.Colour("wing", 0x4a3630)), Hex(a.Colour("eyes", 0x100808)),
                a.Num("glow", 0));
    } else {
        Build b = Animal(kind);
        if (a.Params.count("coat")) {
            b.Coat = Hex(a.Colour("coat", 0));
            if (kind != "rat") b.Tail_Tip = b.Coat;
        }
        if (a.Params.count("belly")) b.Belly = Hex(a.Colour("belly", 0));
        if (a.Params.count("muzzle")) b.Muzzle = Hex(a.Colour("muzzle", 0));
        if (a.Params.count("tail_tip")) b.Tail_Tip = Hex(a.Colour("tail_tip", 0));
        if (a.Params.count("eyes")) b.Eye = Hex(a.Colour("eyes", 0));
        b.Eye_Glow = a.Num("glow", 0);
        m = Quadruped(b, p);
        pivot = b.Height;
    }
    float size = a.Num("size", 1.0f);
    Scene s;
    s.Heading = (facing - 1) * Pi / 4;
    s.Lunge = bat ? 0 : p.Lunge;
    s.Pitch = p.Pitch;
    s.Roll = bat ? 0 : p.Roll;
    s.Pivot_Z = pivot;
    s.Size = size;
    s.Ground_X = a.Num("ground_x", a.Width / 2.0f);
    s.Ground_Y = a.Num("ground_y", a.Height - 16.0f);
    s.Seed = uint32_t(a.Num("seed", 7));
    s.Fur = a.Num("fur", 0.1f);
    if (bat) s.Shadow = 0.75f;
    out = Render(m, s, a.Width, a.Height);
    return true;
}

} // namespace

void Register_Beast_Generators() {
    Register_Generator("beast", Gen_Beast);
}

} // namespace content
