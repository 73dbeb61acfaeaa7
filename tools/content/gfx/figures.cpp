// Figures: creature sheets and the hero's body and worn-equipment sheets,
// composed from the free art's animations (frame rectangles and ground points).
//
//   creature FILE frames=15|17 xoff=X yoff=Y anim=PATH [attack=swing|shoot|cast] [scale=S]
//            [map=N:SECTION:FRAME,...] [colour options]
//     8 rows (facing north, then clockwise), FRAMES columns; the feet stand on
//     the tile centre: (cell width / 2, 48 + Y).
//
//   figure FILE cell=W,H ground=X,Y frames=27|20 layers=TYPE:PATH,... [mask=TYPE:PATH,...]
//          [prop=torch|lantern|lantern_off hand=PATH] [colour options per layer: TYPE.tint=...]
//     The hero's 27 frames per facing (walk 0-9, stand 10-12, strike 13-17, flinch 18-19,
//     cast 20-23, bow 24-26). Layers are drawn in the free art's order for each facing;
//     "mask" names body layers that hide the equipment where they stand in front of it.

#include "gfx.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace content {

namespace {

// Names a frame by section and index within the section, not by sheet position.
struct Frame_Ref {
    std::string Section;
    int Frame = 0;
};

// The free art numbers its directions counter-clockwise from east (0 east,
// 2 north, 4 west, 6 south); ours run clockwise from north (1 north, 3 east).
int Flare_Direction(int facing) {
    // Facing 1 gives 2 (north), 3 gives 0 (east) and 5 gives 6 (south). The double modulo keeps
    // facings above 3 non-negative; for example, facing 8 gives 3, between north and west.
    return ((3 - facing) % 8 + 8) % 8;
}

// Tries the exact frame first, then falls back to the section's last frame. A missing or empty
// section gives nullptr, and so does a direction absent from the clamped frame.
const Sprite_Rect* Find_Frame(const Flare_Animation& a, const Frame_Ref& ref, int dir) {
    const Sprite_Rect* r = a.Find(ref.Section, ref.Frame, dir);
    if (r) return r;
    // A section shorter than asked for gives its last frame.
    auto it = a.Sections.find(ref.Section);
    if (it != a.Sections.end() && !it->second.Cells.empty()) {
        int last = int(it->second.Cells.size()) - 1;
        return a.Find(ref.Section, std::min(ref.Frame, last), dir);
    }
    return nullptr;
}

// An unknown section has 0 frames.
int Section_Frames(const Flare_Animation& a, const std::string& s) {
    auto it = a.Sections.find(s);
    return it == a.Sections.end() ? 0 : int(it->second.Cells.size());
}

// Returns the first listed name whose section has frames. Failing that it takes the first section
// of the animation, or an empty name if there are none.
std::string First_Section(const Flare_Animation& a, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (Section_Frames(a, n) > 0) return n;
    return a.Sections.empty() ? std::string() : a.Sections.begin()->first;
}

// The standard frames of a creature: 0-1 idle, 2-10 walk, 11-13 attack, 14 hit, 15-16 dying.
std::vector<Frame_Ref> Creature_Map(const Flare_Animation& a, int frames, const std::string& attack_pref) {
    std::vector<Frame_Ref> m(static_cast<size_t>(frames));
    std::string stance = First_Section(a, {"stance", "run"});
    std::string run = First_Section(a, {"run", "stance"});
    std::string attack = First_Section(a, {attack_pref.c_str(), "swing", "melee", "shoot", "ranged", "cast", "stance"});
    std::string hit = First_Section(a, {"hit", "stance"});
    std::string die = First_Section(a, {"die", "critdie", "hit"});
    // The floors of 1 keep a missing section at frame 0 rather than -1.
    int ns = std::max(1, Section_Frames(a, stance)), nr = std::max(1, Section_Frames(a, run));
    int na = std::max(1, Section_Frames(a, attack)), nd = std::max(1, Section_Frames(a, die));
    int nh = std::max(1, Section_Frames(a, hit));
    auto set = [&](int i, const std::string& s, int f) {
        // Slots past the sheet's frame count are dropped; a 15-frame sheet has no dying frames.
        if (i < frames) m[size_t(i)] = {s, f};
    };
    set(0, stance, 0);
    set(1, stance, std::min(ns - 1, ns / 2));
    for (int i = 0; i < 9; ++i) set(2 + i, run, (i * nr) / 9);
    // Wind-up, blow and follow-through out of the attack's frames.
    set(11, attack, std::min(na - 1, na >= 4 ? 1 : 0));
    set(12, attack, std::min(na - 1, na >= 4 ? 2 : na / 2));
    set(13, attack, na - 1);
    set(14, hit, nh - 1);
    set(15, die, std::max(0, nd / 2));
    set(16, die, nd - 1);
    // Figures with fewer frames (statues, rooted things) keep their first ones.
    return m;
}

// The hero's 27 frames per facing.
std::vector<Frame_Ref> Hero_Map(const Flare_Animation& a) {
    std::vector<Frame_Ref> m(27);
    int nr = std::max(1, Section_Frames(a, "run"));
    for (int i = 0; i < 10; ++i) m[size_t(i)] = {"run", (i * nr) / 10};
    m[10] = {"stance", 1};
    m[11] = {"stance", 0};
    m[12] = {"stance", 2};
    m[13] = {"stance", 3};
    for (int i = 0; i < 4; ++i) m[size_t(14 + i)] = {"swing", i};
    m[18] = {"hit", 0};
    m[19] = {"hit", 1};
    for (int i = 0; i < 4; ++i) m[size_t(20 + i)] = {"cast", i};
    m[24] = {"shoot", 1};
    m[25] = {"shoot", 2};
    m[26] = {"shoot", 3};
    return m;
}

// Each N:SECTION:FRAME entry overrides one slot; "3:die:2" puts die frame 2 in slot 3. atoi reads
// a non-number as 0. It stops at the first bad entry, leaving the earlier ones applied.
bool Apply_Map_Option(std::vector<Frame_Ref>& m, const std::string& spec, std::string& error) {
    for (const auto& item : Split(spec, ',')) {
        auto p = Split(item, ':');
        if (p.size() != 3) {
            error = "map entries are N:SECTION:FRAME, not " + item;
            return false;
        }
        int n = std::atoi(p[0].c_str());
        if (n < 0 || n >= int(m.size())) {
            error = "map frame " + p[0] + " outside the sheet";
            return false;
        }
        m[size_t(n)] = {p[1], std::atoi(p[2].c_str())};
    }
    return true;
}

// Draws one frame of an animation so that its ground point lands on (gx, gy).
bool Draw_Frame(Gfx_Context& ctx, Image& cell, const Flare_Animation& a, const Frame_Ref& ref, int dir, float s,
                float gx, float gy, const Options& colour, std::string& error) {
    const Sprite_Rect* r = Find_Frame(a, ref, dir);
    if (!r) return true; // a layer without this frame (e.g. no bow pose) draws nothing
    Image piece = ctx.Flare->Cut(*r, error);
    if (piece.Empty()) return false;
    if (a.Color_R != 1 || a.Color_G != 1 || a.Color_B != 1) Tint(piece, {a.Color_R, a.Color_G, a.Color_B, 1});
    if (a.Alpha != 1) Multiply_Alpha(piece, a.Alpha);
    Apply_Colour_Options(piece, colour);
    Place_Scaled(cell, piece, float(r->Ox), float(r->Oy), s, gx, gy);
    return true;
}

// An absent value or "world" gives World_Scale; otherwise the number is read, with World_Scale as
// the fallback.
float Scale_Option(const Options& o) {
    auto it = o.find("scale");
    if (it == o.end() || it->second == "world") return World_Scale;
    return Option_Float(o, "scale", World_Scale);
}

// The free art's drawing order of the hero's layers per direction.
std::vector<std::vector<std::string>> Layer_Order(Gfx_Context& ctx) {
    // Reads lines "layer=D,TYPE,..." with D a free-art direction 0-7. A later line for the same
    // direction replaces an earlier one. A missing file or direction takes the default list.
    // Earlier types rank lower and are painted first, underneath.
    std::vector<std::vector<std::string>> order(8);
    std::ifstream in(ctx.Flare->Root_Folder() + "/fantasycore/engine/hero_layers.txt");
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.rfind("layer=", 0) != 0) continue;
        auto v = Split(line.substr(6), ',');
        int d = std::atoi(v[0].c_str());
        if (d < 0 || d > 7) continue;
        order[size_t(d)].assign(v.begin() + 1, v.end());
        for (auto& t : order[size_t(d)]) t = Trim(t);
    }
    for (auto& o : order)
        if (o.empty()) o = {"main", "feet", "legs", "hands", "chest", "head", "off"};
    return order;
}

// Centre of the opaque part of a frame, in cell coordinates: where a hand holds something.
bool Hand_Point(Gfx_Context& ctx, const Flare_Animation& a, const Frame_Ref& ref, int dir, float s, float gx, float gy,
                float& hx, float& hy, std::string& error) {
    const Sprite_Rect* r = Find_Frame(a, ref, dir);
    if (!r) return false;
    Image piece = ctx.Flare->Cut(*r, error);
    int x0, y0, x1, y1;
    if (!Opaque_Bounds(piece, x0, y0, x1, y1, 100)) return false;
    hx = gx + ((x0 + x1) / 2.0f - r->Ox) * s;
    hy = gy + ((y0 + y1) / 2.0f - r->Oy) * s;
    return true;
}

// A torch or lantern held at (hx, hy).
void Draw_Prop(Image& cell, const std::string& prop, float hx, float hy, int facing) {
    // Facings 2-4 lean the flame 3 px right, and 6-8 lean it 3 px left; north and south stay
    // upright. The torch's flame sits 12 px above the hand. The lantern hangs from hy + 2 to hy +
    // 10, and any prop other than "torch" or "lantern" draws it unlit.
    float lean = (facing >= 2 && facing <= 4) ? 3.0f : (facing >= 6 && facing <= 8) ? -3.0f : 0.0f;
    if (prop == "torch") {
        Stroke_Line(cell, hx - lean * 0.3f, hy + 5, hx + lean, hy - 9, 2.4f, Hex(0x5a3a1c));
        Stroke_Line(cell, hx + lean * 0.8f, hy - 6, hx + lean, hy - 9, 3.2f, Hex(0x3a2a1a));
        Glow(cell, hx + lean, hy - 12, 7.0f, Hex(0xffa030, 0.55f), 1.5f);
        Fill_Ellipse(cell, hx + lean, hy - 12, 2.6f, 4.2f, Hex(0xff8a1a, 0.95f));
        Fill_Ellipse(cell, hx + lean, hy - 11.5f, 1.4f, 2.4f, Hex(0xfff0a0, 0.95f));
    } else {
        bool lit = prop == "lantern";
        Stroke_Line(cell, hx, hy - 2, hx, hy + 2, 1.2f, Hex(0x2a2a2a));
        Fill_Rect(cell, hx - 3, hy + 2, hx + 3, hy + 10, Hex(0x3a3028));
        Fill_Rect(cell, hx - 2, hy + 3.5f, hx + 2, hy + 8.5f, lit ? Hex(0xffd070) : Hex(0x50483c));
        Stroke_Line(cell, hx - 3.5f, hy + 2, hx + 3.5f, hy + 2, 1.4f, Hex(0x1e1a16));
        Stroke_Line(cell, hx - 3.5f, hy + 10, hx + 3.5f, hy + 10, 1.4f, Hex(0x1e1a16));
        if (lit) Glow(cell, hx, hy + 6, 9.0f, Hex(0xffc060, 0.45f), 2.0f);
    }
}

} // namespace

// Builds a sheet of 8 facing rows by frames columns. The source is chosen in this order: tile=,
// then gen=, then the anim= or layers= animations, with anim winning over layers. The options are
// validated first.
bool Run_Creature(Gfx_Context& ctx, const std::vector<std::string>& w, std::string& error) {
    if (w.size() < 2) {
        error = "creature needs a file";
        return false;
    }
    Options o = Parse_Options(w, 2);
    int frames = int(Option_Float(o, "frames", 15));
    int xoff = int(Option_Float(o, "xoff", 0)), yoff = int(Option_Float(o, "yoff", 0));
    if (frames < 1 || frames > 40 || xoff < 0 || yoff < 0 || xoff > 256 || yoff > 256 ||
        (!o.count("anim") && !o.count("layers") && !o.count("gen") && !o.count("tile"))) {
        error = w[1] + ": creature needs frames=1..40, xoff, yoff and anim=, layers=, tile= or gen=";
        return false;
    }
    // One animation, or several layered like the hero's (people dressed from the hero's wardrobe).
    std::vector<std::pair<std::string, const Flare_Animation*>> layers;
    if (o.count("anim")) {
        const Flare_Animation* a = ctx.Animation(o["anim"], error);
        if (!a) return false;
        layers.push_back({"main", a});
    } else if (o.count("layers")) {
        for (const auto& item : Split(o["layers"], ',')) {
            auto c = item.find(':');
            if (c == std::string::npos) {
                error = "layers entries are TYPE:PATH, not " + item;
                return false;
            }
            const Flare_Animation* a = ctx.Animation(item.substr(c + 1), error);
            if (!a) return false;
            layers.push_back({item.substr(0, c), a});
        }
    }
    // The cell is 64 px plus the offsets. The ground point is centred horizontally and sits 48 +
    // yoff down, moved by optional dx and dy.
    int cw = 64 + xoff, ch = 64 + yoff;
    float s = Scale_Option(o);
    float gx = cw / 2.0f + Option_Float(o, "dx", 0), gy = 48.0f + yoff + Option_Float(o, "dy", 0);
    Image sheet(cw * frames, ch * 8);
    // The one cell built here is copied into every frame of every facing.
    if (o.count("tile")) {
        // A rooted figure made of a tile of the free art (it never moves).
        auto v = Split(o["tile"], ':');
        const Flare_Tileset* set = v.size() == 2 ? ctx.Tileset(v[0], error) : nullptr;
        if (!set) {
            if (error.empty()) error = "tile= is SET:ID";
            return false;
        }
        auto it = set->Tiles.find(std::atoi(v[1].c_str()));
        if (it == set->Tiles.end()) {
            error = "no tile " + o["tile"];
            return false;
        }
        Image piece = ctx.Flare->Cut(it->second, error);
        if (piece.Empty()) return false;
        Apply_Colour_Options(piece, o);
        Image cell(cw, ch);
        Place_Scaled(cell, piece, float(it->second.Ox), float(it->second.Oy), s, gx, gy);
        // An unknown or failing overlay generator is skipped without error.
        if (o.count("overlay")) {
            const Generator* g = Find_Generator(o["overlay"]);
            if (g) {
                Gen_Args args;
                args.Name = o["overlay"];
                args.Width = cw;
                args.Height = ch;
                args.Params = o;
                args.Ctx = &ctx;
                Image over;
                if ((*g)(args, over, error)) Draw_Over(cell, over, 0, 0);
            }
        }
        for (int facing = 1; facing <= 8; ++facing)
            for (int f = 0; f < frames; ++f) Draw_Over(sheet, cell, f * cw, (facing - 1) * ch);
        return ctx.Save(w[1], sheet, error);
    }
    if (o.count("gen")) {
        const Generator* g = Find_Generator(o["gen"]);
        if (!g) {
            error = "no generator " + o["gen"];
            return false;
        }
        // A generator failure aborts the whole sheet. The ground point is passed as text
        // parameters.
        for (int facing = 1; facing <= 8; ++facing)
            for (int f = 0; f < frames; ++f) {
                Gen_Args args;
                args.Name = o["gen"];
                // Number packs facing and frame: facing 3, frame 4 gives 304.
                args.Number = f + 100 * facing;
                args.Width = cw;
                args.Height = ch;
                args.Params = o;
                args.Params["ground_x"] = std::to_string(gx);
                args.Params["ground_y"] = std::to_string(gy);
                args.Ctx = &ctx;
                Image cell;
                if (!(*g)(args, cell, error)) return false;
                Apply_Colour_Options(cell, o);
                Draw_Over(sheet, cell, f * cw, (facing - 1) * ch);
            }
        return ctx.Save(w[1], sheet, error);
    }
    // The frame map follows the first layer's sections. The attack role defaults to the swing
    // section.
    auto map = Creature_Map(*layers.front().second, frames, o.count("attack") ? o["attack"] : "swing");
    if (o.count("map") && !Apply_Map_Option(map, o["map"], error)) return false;
    auto order = Layer_Order(ctx);
    for (int facing = 1; facing <= 8; ++facing) {
        int dir = Flare_Direction(facing);
        const auto& ord = order[size_t(dir)];
        // A type's rank is its position in this direction's order; unlisted types rank after all
        // listed ones. stable_sort keeps the given order among equal ranks.
        auto rank = [&](const std::string& t) {
            auto it = std::find(ord.begin(), ord.end(), t);
            return it == ord.end() ? int(ord.size()) : int(it - ord.begin());
        };
        auto sorted = layers;
        if (sorted.size() > 1)
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
        for (int f = 0; f < frames; ++f) {
            Image cell(cw, ch);
            for (const auto& [type, anim] : sorted) {
                // Each layer starts from every option, and its TYPE.KEY entries then override KEY.
                // For example, main.tint replaces tint for the main layer only.
                Options colour = o;
                for (const auto& [k, v] : o)
                    if (k.rfind(type + ".", 0) == 0) colour[k.substr(type.size() + 1)] = v;
                if (!Draw_Frame(ctx, cell, *anim, map[size_t(f)], dir, s, gx, gy, colour, error)) return false;
            }
            Draw_Over(sheet, cell, f * cw, (facing - 1) * ch);
        }
    }
    return ctx.Save(w[1], sheet, error);
}

// Builds the hero's body or equipment sheet. The cell defaults to 64x64 with its ground point at
// (32, 48), and frames run 1-27. For each frame the layers are drawn in rank order, then the held
// prop, and then the masks cut away what they cover.
bool Run_Figure(Gfx_Context& ctx, const std::vector<std::string>& w, std::string& error) {
    if (w.size() < 2) {
        error = "figure needs a file";
        return false;
    }
    Options o = Parse_Options(w, 2);
    float cwf = 64, chf = 64, gx = 32, gy = 48;
    // Reads "A,B" pairs. Any other count leaves the defaults, and a non-number makes std::stof
    // throw.
    auto pair = [&](const char* key, float& a, float& b) {
        if (!o.count(key)) return;
        auto v = Split(o[key], ',');
        if (v.size() == 2) a = std::stof(v[0]), b = std::stof(v[1]);
    };
    pair("cell", cwf, chf);
    pair("ground", gx, gy);
    int cw = int(cwf), ch = int(chf);
    int frames = int(Option_Float(o, "frames", 27));
    if (cw <= 0 || ch <= 0 || cw > 512 || ch > 512 || frames < 1 || frames > 27) {
        error = w[1] + ": bad cell or frame count";
        return false;
    }
    float s = Scale_Option(o);
    auto order = Layer_Order(ctx);

    struct Layer_Def {
        std::string Type;
        const Flare_Animation* Anim = nullptr;
        Options Colour;
    };
    // Unlike Run_Creature, a layer's Colour holds only its own TYPE.KEY options. Unprefixed
    // options reach no layer.
    auto read_layers = [&](const std::string& key, std::vector<Layer_Def>& out) -> bool {
        if (!o.count(key)) return true;
        for (const auto& item : Split(o[key], ',')) {
            auto c = item.find(':');
            if (c == std::string::npos) {
                error = key + " entries are TYPE:PATH, not " + item;
                return false;
            }
            Layer_Def d;
            d.Type = item.substr(0, c);
            d.Anim = ctx.Animation(item.substr(c + 1), error);
            if (!d.Anim) return false;
            // Per-layer colour options: "chest.tint=..." and the like.
            for (const auto& [k, v] : o)
                if (k.rfind(d.Type + ".", 0) == 0) d.Colour[k.substr(d.Type.size() + 1)] = v;
            out.push_back(d);
        }
        return true;
    };
    std::vector<Layer_Def> layers, masks;
    if (!read_layers("layers", layers) || !read_layers("mask", masks)) return false;
    const Flare_Animation* hand = nullptr;
    // The hand animation is optional, but naming one that fails to load ends the run.
    if (o.count("hand") && !(hand = ctx.Animation(o["hand"], error))) return false;
    std::string prop = o.count("prop") ? o["prop"] : "";
    if (layers.empty() && prop.empty()) {
        error = w[1] + ": figure has no layers";
        return false;
    }
    // With no layers, the hand's animation drives the frame map. Hero_Map reads only the run
    // length from it.
    const Flare_Animation& ref_anim = layers.empty() ? *hand : *layers.front().Anim;
    auto map = Hero_Map(ref_anim);
    if (o.count("map") && !Apply_Map_Option(map, o["map"], error)) return false;

    Image sheet(cw * frames, ch * 8);
    for (int facing = 1; facing <= 8; ++facing) {
        int dir = Flare_Direction(facing);
        const auto& ord = order[size_t(dir)];
        auto rank = [&](const std::string& t) {
            auto it = std::find(ord.begin(), ord.end(), t);
            return it == ord.end() ? int(ord.size()) : int(it - ord.begin());
        };
        for (int f = 0; f < frames; ++f) {
            Image cell(cw, ch);
            std::vector<const Layer_Def*> sorted;
            for (const auto& l : layers) sorted.push_back(&l);
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const Layer_Def* a, const Layer_Def* b) { return rank(a->Type) < rank(b->Type); });
            for (const Layer_Def* l : sorted)
                if (!Draw_Frame(ctx, cell, *l->Anim, map[size_t(f)], dir, s, gx, gy, l->Colour, error)) return false;
            // The prop needs the hand animation. A missing or fully clear hand frame skips the
            // prop for that frame.
            if (!prop.empty() && hand) {
                float hx, hy;
                if (Hand_Point(ctx, *hand, map[size_t(f)], dir, s, gx, gy, hx, hy, error))
                    Draw_Prop(cell, prop, hx, hy, facing);
            }
            // Body parts that stand in front of the equipment hide it there.
            if (!masks.empty()) {
                // lowest is the rank of the rearmost layer drawn; a held prop counts as "off".
                // 1000 is above any real rank.
                int lowest = 1000;
                for (const auto& l : layers) lowest = std::min(lowest, rank(l.Type));
                if (!prop.empty()) lowest = std::min(lowest, rank("off"));
                Image cover(cw, ch);
                // Only masks ranking in front of that rearmost layer are drawn. Each cell pixel
                // keeps alpha times (255 - cover alpha) / 255: a fully opaque cover clears it, and
                // cover 128 roughly halves it. The prop is drawn before this, so masks cut it too.
                for (const auto& m : masks)
                    if (rank(m.Type) > lowest)
                        if (!Draw_Frame(ctx, cover, *m.Anim, map[size_t(f)], dir, s, gx, gy, {}, error)) return false;
                for (int y = 0; y < ch; ++y)
                    for (int x = 0; x < cw; ++x) {
                        uint8_t* p = cell.At(x, y);
                        p[3] = uint8_t(p[3] * (255 - cover.At(x, y)[3]) / 255);
                    }
            }
            // The finished cell goes to column f and row facing - 1.
            Draw_Over(sheet, cell, f * cw, (facing - 1) * ch);
        }
    }
    return ctx.Save(w[1], sheet, error);
}

} // namespace content
