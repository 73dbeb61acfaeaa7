// Sheets: cells filled from the free art's tiles, animations and icons, or
// drawn by generators, written as strips of equal cells.

#include "gfx.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace content {

namespace {

// A function-local static is built on first use, so registration works no matter when other
// statics are initialised.
std::map<std::string, Generator>& Registry() {
    static std::map<std::string, Generator> r;
    return r;
}

// Splits on whitespace; a word starting with '#' ends the line, so comment lines yield no words.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        if (w[0] == '#') break;
        out.push_back(w);
    }
    return out;
}

// Reads "X,Y" into a and b. Returns false without a comma or when a number does not parse, and in
// the second case a may already be set.
bool Parse_Pair(const std::string& s, float& a, float& b) {
    auto c = s.find(',');
    if (c == std::string::npos) return false;
    try {
        a = std::stof(s.substr(0, c));
        b = std::stof(s.substr(c + 1));
    } catch (...) {
        return false;
    }
    return true;
}

// One drawing step of a cell: the source words (kind and arguments) and the key=value or flag
// options after them.
struct Layer {
    std::vector<std::string> Source; // the source words
    Options Opt;
};

// A sheet collected between sheet and end. Count cells of Cw x Ch are numbered from First in the
// recipe, laid out Cols per row (0 picks automatically), and pieces are placed at the anchor Ax,
// Ay with Scale.
struct Sheet {
    std::string File;
    bool Diamond = false; // floors: each cell fills exactly the tile's diamond
    int Cw = 0, Ch = 0, Count = 0, First = 0, Cols = 0;
    float Ax = 0, Ay = 0, Scale = 1.0f;
    std::map<int, std::vector<Layer>> Cells; // by cell index (0-based)
    // The recipe line of the sheet command, reported when end is missing.
    int Line = 0;
};

// Removes rows from the middle of a tall wall piece so its top fits the cell;
// brick and rock repeat vertically, so the cut does not show.
Image Squeeze(const Image& src, int remove, int keep_top) {
    // Returns the piece unchanged when nothing is to be removed or fewer than keep_top + 8 rows
    // would remain.
    if (remove <= 0 || src.Height - remove < keep_top + 8) return src;
    Image out(src.Width, src.Height - remove);
    for (int y = 0; y < out.Height; ++y) {
        // Top rows are copied unchanged; rows below them come from past the removed band. For
        // height 100, remove 40 and keep_top 28, rows 0..27 come from 0..27 and rows 28..59 from
        // 68..99.
        int sy = y < keep_top ? y : y + remove;
        std::copy(src.At(0, sy), src.At(0, sy) + src.Width * 4, out.At(0, y));
    }
    // Soften the seam over two rows.
    for (int x = 0; x < out.Width && keep_top > 0 && keep_top < out.Height; ++x) {
        // Row keep_top becomes the average of the last kept top row and the first row after the
        // gap, but only where both are opaque.
        Rgba a = src.Get(x, keep_top - 1), b = src.Get(x, keep_top + remove);
        if (a.A > 0 && b.A > 0) out.Set(x, keep_top, Mix(a, b, 0.5f));
    }
    return out;
}

// scale=world picks World_Scale, a number is used as given, and anything else gives the fallback.
float Scale_Of(const Options& o, float fallback) {
    auto it = o.find("scale");
    if (it == o.end()) return fallback;
    if (it->second == "world") return World_Scale;
    try {
        return std::stof(it->second);
    } catch (...) {
        return fallback;
    }
}

// Places a ground-anchored piece (tile or animation frame) on the cell.
void Place_Piece(Image& cell, Image piece, float ox, float oy, const Sheet& sh, const Options& o) {
    // A layer's own scale wins over the sheet's.
    float s = Scale_Of(o, sh.Scale);
    if (o.count("centre")) {
        // Centred on the cell instead of standing on the ground (projectiles, icons).
        int x0, y0, x1, y1;
        // Crops to the opaque area, then places the piece again with its centre on the cell's
        // centre. Removing centre and at lets the second call take the normal path. A piece with
        // no opaque pixels draws nothing.
        if (Opaque_Bounds(piece, x0, y0, x1, y1, 4)) {
            piece = Crop(piece, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
            Options c = o;
            c.erase("centre");
            c.erase("at");
            Sheet mid = sh;
            mid.Ax = sh.Cw / 2.0f;
            mid.Ay = sh.Ch / 2.0f;
            Place_Piece(cell, piece, piece.Width / 2.0f, piece.Height / 2.0f, mid, c);
        }
        return;
    }
    // "origin=X,Y" overrides the piece's own ground point (the free art draws water a tile low).
    auto org = o.find("origin");
    if (org != o.end()) Parse_Pair(org->second, ox, oy);
    // at=X,Y moves the anchor within the cell, and dx, dy then shift it further, in cell pixels.
    float ax = sh.Ax, ay = sh.Ay;
    auto at = o.find("at");
    if (at != o.end()) Parse_Pair(at->second, ax, ay);
    ax += Option_Float(o, "dx", 0);
    ay += Option_Float(o, "dy", 0);
    if (o.count("squeeze")) {
        // How far the piece reaches above the cell top, in source pixels.
        int over = int(std::ceil(oy - ay / s));
        if (over > 0) {
            // At most a third of the piece, and no more than 28 rows, is kept whole at the top;
            // the ground point moves up by the rows taken out.
            piece = Squeeze(piece, over, int(std::min(piece.Height / 3.0f, 28.0f)));
            oy -= float(over);
        }
    }
    Apply_Colour_Options(piece, o);
    bool flip = o.count("flip") > 0;
    // With add, the piece is first placed on an empty cell-sized image, then added to the cell
    // rather than drawn over it.
    if (o.count("add")) {
        Image tmp(cell.Width, cell.Height);
        Place_Scaled(tmp, piece, ox, oy, s, ax, ay, flip);
        Draw_Add(cell, tmp, 0, 0);
    } else {
        Place_Scaled(cell, piece, ox, oy, s, ax, ay, flip);
    }
}

// Draws one layer into cell according to its first source word: tile SET N, anim PATH with three
// more words, rect IMAGE X Y W H [OX OY], icon N, gen NAME, or same N. number is the cell's recipe
// number, and done holds finished cells by index. Any failure returns false with error set.
bool Render_Layer(Gfx_Context& ctx, const Sheet& sh, int number, const Layer& layer, Image& cell,
                  const std::map<int, Image>& done, std::string& error) {
    const auto& w = layer.Source;
    const std::string& kind = w[0];
    if (kind == "tile" && w.size() >= 3) {
        // Tilesets are cached in ctx, so many layers from one set load it once.
        const Flare_Tileset* set = ctx.Tileset(w[1], error);
        if (!set) return false;
        auto it = set->Tiles.find(std::atoi(w[2].c_str()));
        if (it == set->Tiles.end()) {
            error = "no tile " + w[2] + " in " + w[1];
            return false;
        }
        Sprite_Rect r = it->second;
        if (layer.Opt.count("frame")) {
            // A frame of an animated tile.
            auto fr = set->Frames.find(it->first);
            int n = int(Option_Float(layer.Opt, "frame", 0));
            if (fr == set->Frames.end() || fr->second.empty()) {
                error = "tile " + w[2] + " of " + w[1] + " is not animated";
                return false;
            }
            // Frame numbers wrap both ways: with four frames, frame=-1 picks 3 and frame=5 picks
            // 1.
            n = ((n % int(fr->second.size())) + int(fr->second.size())) % int(fr->second.size());
            // Only the position changes; size and ground point stay those of the tile's own rect.
            r.X = fr->second[size_t(n)].first;
            r.Y = fr->second[size_t(n)].second;
        }
        Image piece = ctx.Flare->Cut(r, error);
        if (piece.Empty()) return false;
        Place_Piece(cell, piece, float(r.Ox), float(r.Oy), sh, layer.Opt);
        return true;
    }
    if (kind == "anim" && w.size() >= 5) {
        const Flare_Animation* anim = ctx.Animation(w[1], error);
        if (!anim) return false;
        const Sprite_Rect* r = anim->Find(w[2], std::atoi(w[3].c_str()), std::atoi(w[4].c_str()));
        if (!r) {
            error = "no frame " + w[2] + " " + w[3] + " " + w[4] + " in " + w[1];
            return false;
        }
        Image piece = ctx.Flare->Cut(*r, error);
        if (piece.Empty()) return false;
        Place_Piece(cell, piece, float(r->Ox), float(r->Oy), sh, layer.Opt);
        return true;
    }
    if ((kind == "rect" && w.size() >= 6) || (kind == "icon" && w.size() >= 2)) {
        Sprite_Rect r;
        if (kind == "icon") {
            int n = std::atoi(w[1].c_str());
            r.Image = "fantasycore/images/icons/icons.png";
            if (layer.Opt.count("set")) r.Image = layer.Opt.at("set");
            // Icons are 32-pixel squares, eight to a row: icon 10 sits at (64, 32).
            r.X = (n % 8) * 32;
            r.Y = (n / 8) * 32;
            r.W = r.H = 32;
        } else {
            r.Image = w[1];
            r.X = std::atoi(w[2].c_str());
            r.Y = std::atoi(w[3].c_str());
            r.W = std::atoi(w[4].c_str());
            r.H = std::atoi(w[5].c_str());
        }
        // The ground point defaults to the rect's centre; a rect line may give it as two further
        // words.
        r.Ox = r.W / 2;
        r.Oy = r.H / 2;
        if (kind == "rect" && w.size() >= 8) {
            r.Ox = std::atoi(w[6].c_str());
            r.Oy = std::atoi(w[7].c_str());
        }
        Image piece = ctx.Flare->Cut(r, error);
        if (piece.Empty()) return false;
        if (kind == "icon" && !layer.Opt.count("keep_black")) {
            // The free art's item icons sit on black: fade it out so ours sit on any ground.
            for (int y = 0; y < piece.Height; ++y)
                for (int x = 0; x < piece.Width; ++x) {
                    uint8_t* p = piece.At(x, y);
                    int m = std::max({p[0], p[1], p[2]});
                    // Pixels whose brightest channel is below 28 lose alpha in proportion: a
                    // maximum of 14 keeps half.
                    if (m < 28) p[3] = uint8_t(p[3] * m / 28);
                }
        }
        float ox = float(r.Ox), oy = float(r.Oy);
        Options o = layer.Opt;
        // "fit=W,H" scales the piece to fit that box, centred on the anchor.
        auto fit = o.find("fit");
        if (fit != o.end()) {
            float fw = 0, fh = 0;
            if (Parse_Pair(fit->second, fw, fh)) {
                int x0, y0, x1, y1;
                // Crops to the opaque area and centres the origin on it, then sets a scale that
                // fits the box. An 80 x 20 piece in fit=40,20 gets 0.5. This replaces any scale
                // option.
                if (Opaque_Bounds(piece, x0, y0, x1, y1, 4)) {
                    piece = Crop(piece, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
                    ox = piece.Width / 2.0f;
                    oy = piece.Height / 2.0f;
                }
                float s = std::min(fw / piece.Width, fh / piece.Height);
                o["scale"] = std::to_string(s);
            }
        }
        // Without at, these pieces anchor at the cell centre instead of the sheet's anchor.
        Sheet centred = sh;
        if (!o.count("at")) {
            centred.Ax = sh.Cw / 2.0f;
            centred.Ay = sh.Ch / 2.0f;
        }
        Place_Piece(cell, piece, ox, oy, centred, o);
        return true;
    }
    if (kind == "gen" && w.size() >= 2) {
        const Generator* g = Find_Generator(w[1]);
        if (!g) {
            error = "no generator " + w[1];
            return false;
        }
        Gen_Args args;
        args.Name = w[1];
        args.Width = sh.Cw;
        args.Height = sh.Ch;
        // Words after the name become parameters; layer options are added only for keys not
        // already given there.
        args.Params = Parse_Options(w, 2);
        for (const auto& [k, v] : layer.Opt) args.Params.emplace(k, v);
        // "as=N" draws the generator's cell N (a floor's own texture, for its transitions).
        args.Number = args.Params.count("as") ? int(Option_Float(args.Params, "as", 0)) : number;
        args.Ctx = &ctx;
        Image piece;
        if (!(*g)(args, piece, error)) {
            error = w[1] + ": " + error;
            return false;
        }
        // The layer options (colour, shift, additive) apply to what the generator drew.
        const Options& lo = args.Params;
        Apply_Colour_Options(piece, lo);
        // The shift is truncated to whole pixels and measured from the cell's top left.
        int dx = int(Option_Float(lo, "dx", 0)), dy = int(Option_Float(lo, "dy", 0));
        if (lo.count("add"))
            Draw_Add(cell, piece, dx, dy);
        else
            Draw_Over(cell, piece, dx, dy);
        return true;
    }
    if (kind == "same" && w.size() >= 2) {
        // same takes a recipe number, and subtracting First gives the index in done. Write_Sheet
        // finishes cells in ascending index, so only lower-numbered cells can be copied.
        int idx = std::atoi(w[1].c_str()) - sh.First;
        auto it = done.find(idx);
        if (it == done.end()) {
            error = "cell " + w[1] + " is not made before it is copied";
            return false;
        }
        Image piece = it->second;
        Apply_Colour_Options(piece, layer.Opt);
        // Drawn into a cell-sized image first, so flip mirrors across the whole cell width before
        // the shift is applied.
        Image tmp(cell.Width, cell.Height);
        Draw_Over(tmp, piece, 0, 0);
        if (layer.Opt.count("flip")) tmp = Flip_X(tmp);
        Draw_Over(cell, tmp, int(Option_Float(layer.Opt, "dx", 0)), int(Option_Float(layer.Opt, "dy", 0)));
        return true;
    }
    error = "cannot read source '" + kind + "'";
    return false;
}

// Floors partition the plane: pixel (x, y) of a 64 x 32 cell belongs to the
// tile when |2x - 63| + 2 |2y - 31| < 64 (the mouse map uses the same rule).
// Inside, every pixel becomes opaque (soft edges take the nearest solid
// colour); outside, transparent. Neighbouring floors then meet without seams.
void Fill_Diamond(Image& cell) {
    // Searches read this untouched copy, so pixels filled here never feed later ones.
    Image src = cell;
    for (int y = 0; y < cell.Height; ++y)
        for (int x = 0; x < cell.Width; ++x) {
            // For example, (1, 15) gives 61 + 2 = 63, inside; (0, 15) gives 63 + 2 = 65, outside.
            bool inside = std::abs(2 * x - 63) + 2 * std::abs(2 * y - 31) < 64;
            uint8_t* p = cell.At(x, y);
            if (!inside) {
                p[3] = 0;
                continue;
            }
            // Nearly opaque pixels are simply made fully opaque.
            if (p[3] >= 250) {
                p[3] = 255;
                continue;
            }
            // The nearest solid pixel of the source, searched in growing rings.
            bool found = false;
            // Searches square rings of radius 1 to 7, and the first pixel with alpha 250 or more
            // wins. If none is found, the pixel keeps its own colour but still becomes opaque.
            for (int r = 1; r < 8 && !found; ++r)
                for (int dy = -r; dy <= r && !found; ++dy)
                    for (int dx = -r; dx <= r && !found; ++dx) {
                        if (std::max(std::abs(dx), std::abs(dy)) != r || !src.Inside(x + dx, y + dy)) continue;
                        const uint8_t* q = src.At(x + dx, y + dy);
                        if (q[3] >= 250) {
                            std::copy(q, q + 3, p);
                            found = true;
                        }
                    }
            p[3] = 255;
        }
}

// "fade=D": the layer shows fully at the tile's side or corner toward
// direction D (1 north, clockwise to 8 north-west), about half in the middle,
// and fades out before the far side, with a frayed edge. Drawn over a floor next to a tile of the layer's
// own floor, it lets that floor run into this one: a transition between kinds.
void Fade_Toward(Image& img, int dir, uint32_t seed) {
    // Unit steps for directions 1 north to 8 north-west, in screen coordinates with y down.
    static const float vx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, vy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    // Wraps any direction into 0..7: 9 acts as 1, and 0 as 8.
    int d = (dir - 1) & 7;
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            // Pixel centres are mapped to -1..1 across the cell.
            float px = (x + 0.5f - img.Width / 2.0f) / (img.Width / 2.0f);
            float py = (y + 0.5f - img.Height / 2.0f) / (img.Height / 2.0f);
            // Reaches 1 on the tile's edge (or corner) toward the direction.
            float s = d % 2 ? (px * vx[d] + py * vy[d]) : (d == 0 || d == 4 ? py * vy[d] : px * vx[d]);
            s += (Fbm(x * 0.18f, y * 0.36f, seed, 3) - 0.5f) * 0.55f;
            // Maps s from -0.55..0.75 onto 0..1 and then smoothsteps it. At the centre without
            // noise, s is 0 and t is 0.42, so alpha keeps about 0.39.
            float t = std::clamp((s + 0.55f) / 1.3f, 0.0f, 1.0f);
            uint8_t* p = img.At(x, y);
            p[3] = uint8_t(p[3] * t * t * (3 - 2 * t));
        }
}

bool Write_Sheet(Gfx_Context& ctx, const Sheet& sh, std::string& error) {
    // Without cols, up to 16 cells share a row. Count 20 would give 16 columns and 2 rows, which
    // hold 32 cells, so it fails and asks for cols.
    int cols = sh.Cols > 0 ? sh.Cols : (sh.Count <= 16 ? sh.Count : 16);
    int rows = (sh.Count + cols - 1) / cols;
    if (cols * rows != sh.Count) {
        error = sh.File + ": " + std::to_string(sh.Count) + " cells do not fill " + std::to_string(cols) +
                " columns; give cols=";
        return false;
    }
    Image out(cols * sh.Cw, rows * sh.Ch);
    std::map<int, Image> done;
    // Cells are drawn in ascending index, and cells never given stay empty in the output.
    for (const auto& [idx, layers] : sh.Cells) {
        Image cell(sh.Cw, sh.Ch);
        for (const Layer& l : layers) {
            // A generator's options stand among its source words.
            Options opt = l.Source[0] == "gen" ? Parse_Options(l.Source, 2) : l.Opt;
            bool fade = opt.count("fade") > 0;
            Image part;
            // A fading layer is drawn alone into a blank image, so the fade touches only its
            // pixels.
            if (fade) part = Image(sh.Cw, sh.Ch);
            if (!Render_Layer(ctx, sh, idx + sh.First, l, fade ? part : cell, done, error)) {
                error = sh.File + " cell " + std::to_string(idx + sh.First) + ": " + error;
                return false;
            }
            if (!fade) continue;
            // A floor tile under the fade fills its diamond first, as on a floor sheet.
            if (l.Source[0] == "tile" && sh.Cw == 64 && sh.Ch == 32) Fill_Diamond(part);
            // "fade=each": cells N..N+7 of a range fade in from directions 1..8 (N - 1 a multiple of 8).
            int number = idx + sh.First;
            // With fade=each, number 9 gives direction 1 and number 16 gives direction 8.
            int dir = opt.at("fade") == "each" ? (number - 1) % 8 + 1 : int(Option_Float(opt, "fade", 1));
            // The seed depends on the cell number, so each cell frays differently.
            Fade_Toward(part, dir, uint32_t(number) * 7919u);
            Draw_Over(cell, part, 0, 0);
        }
        // The diamond fill runs after all layers, so the stored cell that same copies is already
        // filled.
        if (sh.Diamond && sh.Cw == 64 && sh.Ch == 32) Fill_Diamond(cell);
        Draw_Over(out, cell, (idx % cols) * sh.Cw, (idx / cols) * sh.Ch);
        // Kept for later same layers.
        done.emplace(idx, std::move(cell));
    }
    return ctx.Save(sh.File, out, error);
}

bool Open_Sheet(const std::vector<std::string>& w, Sheet& sh, std::string& error) {
    if (w.size() < 5) {
        error = "sheet needs FILE CW CH COUNT";
        return false;
    }
    sh = Sheet{};
    sh.File = w[1];
    sh.Cw = std::atoi(w[2].c_str());
    sh.Ch = std::atoi(w[3].c_str());
    sh.Count = std::atoi(w[4].c_str());
    // Cell width, height and count must each lie in 1..4096.
    if (sh.Cw <= 0 || sh.Ch <= 0 || sh.Count <= 0 || sh.Cw > 4096 || sh.Ch > 4096 || sh.Count > 4096) {
        error = "bad sheet size for " + sh.File;
        return false;
    }
    // Options read here are first, cols, scale, diamond and anchor; the anchor defaults to the
    // cell centre.
    Options o = Parse_Options(w, 5);
    sh.First = int(Option_Float(o, "first", 0));
    sh.Cols = int(Option_Float(o, "cols", 0));
    sh.Scale = Scale_Of(o, 1.0f);
    sh.Diamond = o.count("diamond") > 0;
    sh.Ax = sh.Cw / 2.0f;
    sh.Ay = sh.Ch / 2.0f;
    if (o.count("anchor")) Parse_Pair(o["anchor"], sh.Ax, sh.Ay);
    return true;
}

} // namespace

// A later registration under the same name replaces the earlier one.
void Register_Generator(const std::string& name, Generator g) {
    Registry()[name] = std::move(g);
}

// Returns a pointer into the registry; std::map keeps it valid while other names are added.
const Generator* Find_Generator(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

void Register_All_Generators() {
    // Runs only while the registry is empty, so a second call does nothing, and any generator
    // registered before the first call makes it skip every group.
    if (!Registry().empty()) return;
    Register_Ui_Generators();
    Register_Fx_Generators();
    Register_Terrain_Generators();
    Register_Object_Generators();
    Register_Icon_Generators();
    Register_Screen_Generators();
    Register_Pointer_Generators();
    Register_Window_Generators();
    Register_Editor_Generators();
    Register_Beast_Generators();
    Register_Talk_Generators();
}

Options Parse_Options(const std::vector<std::string>& words, size_t from) {
    Options o;
    // A bare word maps to "1", and key=value splits at the first '=', so "a=b=c" maps a to "b=c".
    // A later word replaces an earlier one with the same key.
    for (size_t i = from; i < words.size(); ++i) {
        auto eq = words[i].find('=');
        if (eq == std::string::npos)
            o[words[i]] = "1";
        else
            o[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return o;
}

float Option_Float(const Options& o, const std::string& key, float fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    try {
        // std::stof reads a leading number and ignores the rest, so "3px" gives 3, while text
        // without a number gives the fallback.
        return std::stof(it->second);
    } catch (...) {
        return fallback;
    }
}

bool Parse_Colour(const std::string& s, uint32_t& rgb) {
    std::string h = s;
    if (!h.empty() && h[0] == '#') h.erase(0, 1);
    // Accepts exactly six hex digits after an optional '#'.
    if (h.size() != 6 || h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    rgb = uint32_t(std::stoul(h, nullptr, 16));
    return true;
}

void Apply_Colour_Options(Image& img, const Options& o) {
    uint32_t rgb;
    // Steps run in a fixed order (hue, saturation and value shift, tint, tone, alpha, then snow),
    // each seeing the result of the one before.
    if (o.count("hue") || o.count("sat") || o.count("val"))
        Shift_Hue(img, Option_Float(o, "hue", 0), Option_Float(o, "sat", 1), Option_Float(o, "val", 1));
    if (o.count("tint") && Parse_Colour(o.at("tint"), rgb)) Tint(img, Hex(rgb));
    if (o.count("tone") && Parse_Colour(o.at("tone"), rgb)) Grey_Tint(img, Hex(rgb), Option_Float(o, "tone_amount", 1));
    if (o.count("alpha")) Multiply_Alpha(img, Option_Float(o, "alpha", 1));
    if (o.count("snow")) {
        // Snow settles on the upper edges of branches and in flecks.
        float amount = Option_Float(o, "snow", 0.7f);
        Image src = img;
        for (int y = 0; y < img.Height; ++y)
            for (int x = 0; x < img.Width; ++x) {
                const uint8_t* p = src.At(x, y);
                if (p[3] < 100) continue;
                // The edge is how much more opaque this pixel is than the one three rows above, so
                // upper outlines whiten most; in the top three rows the pixel above counts as
                // transparent.
                int above = y >= 3 ? src.At(x, y - 3)[3] : 0;
                float edge = std::clamp((p[3] - above) / 255.0f, 0.0f, 1.0f);
                // Flecks are chosen per 2 x 2 block, adding 0.5 where Hash01 exceeds 0.8.
                float fleck = Hash01(x / 2, y / 2, 77) > 0.8f ? 0.5f : 0.0f;
                // Whitening never passes 90%.
                float k = std::clamp((edge + fleck) * amount, 0.0f, 0.9f);
                Rgba c = src.Get(x, y);
                img.Set(x, y, Mix(c, {0.93f, 0.95f, 1.0f, c.A}, k));
            }
    }
}

float Gen_Args::Num(const std::string& key, float fallback) const {
    return Option_Float(Params, key, fallback);
}

std::string Gen_Args::Str(const std::string& key, const std::string& fallback) const {
    auto it = Params.find(key);
    return it == Params.end() ? fallback : it->second;
}

uint32_t Gen_Args::Colour(const std::string& key, uint32_t fallback) const {
    uint32_t rgb;
    auto it = Params.find(key);
    return it != Params.end() && Parse_Colour(it->second, rgb) ? rgb : fallback;
}

uint32_t Gen_Args::Seed() const {
    uint32_t h = 2166136261u;
    // FNV-1a over the generator name, with the seed option and the cell number mixed in after. The
    // same name and cell always give the same seed, and different cells give different ones.
    for (char c : Name) h = (h ^ uint8_t(c)) * 16777619u;
    return h ^ uint32_t(Num("seed", 0)) * 2654435761u ^ uint32_t(Number) * 40503u;
}

const Flare_Tileset* Gfx_Context::Tileset(const std::string& name, std::string& error) {
    auto it = Tilesets.find(name);
    if (it != Tilesets.end()) return &it->second;
    // A bare name maps to a tileset definition under fantasycore/tilesetdefs; a name with a slash
    // is used as the path. The cache key is the name as given.
    std::string path = name.find('/') == std::string::npos ? "fantasycore/tilesetdefs/tileset_" + name + ".txt" : name;
    Flare_Tileset set;
    if (!Flare->Load_Tileset(path, set, error)) return nullptr;
    // Pointers into the map stay valid as more tilesets load.
    return &Tilesets.emplace(name, std::move(set)).first->second;
}

const Flare_Animation* Gfx_Context::Animation(const std::string& path, std::string& error) {
    auto it = Animations.find(path);
    if (it != Animations.end()) return &it->second;
    Flare_Animation a;
    if (!Flare->Load_Animation(path, a, error)) return nullptr;
    return &Animations.emplace(path, std::move(a)).first->second;
}

bool Gfx_Context::Save(const std::string& file, const Image& img, std::string& error) {
    // Names may contain neither '/' nor '..', nor capitals. The file is written under Out_Dir, and
    // Written counts the files saved.
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) {
        error = "picture names are plain names: " + file;
        return false;
    }
    for (char c : file)
        if (c >= 'A' && c <= 'Z') {
            error = "picture names are lower-case: " + file;
            return false;
        }
    if (!Save_Png(Out_Dir + "/" + file, img, error)) return false;
    ++Written;
    return true;
}

// Reads a recipe line by line. sheet FILE CW CH COUNT opens a sheet that collects cell lines until
// end writes it. image, creature and figure act at once and are refused inside a sheet. A cell
// line starts with N or A-B, then a source and options, and a + line adds another layer to the
// same cells. The first error stops the run.
bool Run_Sheets(Gfx_Context& ctx, const std::string& recipe_path, std::string& error) {
    std::ifstream in(recipe_path);
    if (!in) {
        error = "cannot open " + recipe_path;
        return false;
    }
    std::unique_ptr<Sheet> sheet;
    std::vector<int> last_cells;
    std::string line;
    int line_no = 0;
    // Prefixes the file and current line number and returns false, so each check can return
    // fail(...).
    auto fail = [&](const std::string& what) {
        error = recipe_path + ":" + std::to_string(line_no) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++line_no;
        auto w = Words(line);
        if (w.empty()) continue;
        const std::string& cmd = w[0];
        if (cmd == "sheet") {
            if (sheet) return fail("sheet " + sheet->File + " is not closed with end");
            sheet = std::make_unique<Sheet>();
            if (!Open_Sheet(w, *sheet, error)) return fail(error);
            sheet->Line = line_no;
        } else if (cmd == "end") {
            if (!sheet) return fail("end without sheet");
            if (!Write_Sheet(ctx, *sheet, error)) return fail(error);
            sheet.reset();
            last_cells.clear();
        } else if (cmd == "image") {
            if (sheet) return fail("image inside a sheet");
            if (w.size() < 5) return fail("image needs FILE W H SOURCE");
            Sheet sh;
            sh.File = w[1];
            sh.Cw = std::atoi(w[2].c_str());
            sh.Ch = std::atoi(w[3].c_str());
            sh.Count = 1;
            sh.Ax = sh.Cw / 2.0f;
            sh.Ay = sh.Ch / 2.0f;
            if (sh.Cw <= 0 || sh.Ch <= 0 || sh.Cw > 4096 || sh.Ch > 4096) return fail("bad size");
            Layer l;
            // The source runs from word 4 up to the first key=value or flag word: image x.png 32
            // 32 icon 5 flip gives Source icon 5 and Opt flip.
            size_t opt_from = 5;
            // The source runs up to the first option word.
            while (opt_from < w.size() && w[opt_from].find('=') == std::string::npos && w[opt_from] != "flip" &&
                   w[opt_from] != "squeeze" && w[opt_from] != "add" && w[opt_from] != "centre")
                ++opt_from;
            l.Source.assign(w.begin() + 4, w.begin() + long(opt_from));
            l.Opt = Parse_Options(w, opt_from);
            // Generators take their own key=value words.
            if (l.Source[0] == "gen") {
                l.Source.assign(w.begin() + 4, w.end());
                l.Opt.clear();
            }
            sh.Cells[0].push_back(l);
            // Written as a one-cell sheet, so every layer kind, fade and the layout check work as
            // on sheets.
            if (!Write_Sheet(ctx, sh, error)) return fail(error);
        } else if (cmd == "creature") {
            if (sheet) return fail("creature inside a sheet");
            if (!Run_Creature(ctx, w, error)) return fail(error);
        } else if (cmd == "figure") {
            if (sheet) return fail("figure inside a sheet");
            if (!Run_Figure(ctx, w, error)) return fail(error);
        } else if (sheet && (cmd == "+" || std::isdigit((unsigned char)cmd[0]))) {
            Layer l;
            size_t src = 1;
            if (cmd != "+") {
                int a = 0, b = 0;
                auto dash = cmd.find('-');
                // 12-14 gives a = 12 and b = 14; a single number gives a range of one.
                a = std::atoi(cmd.c_str());
                b = dash == std::string::npos ? a : std::atoi(cmd.c_str() + dash + 1);
                if (b < a) return fail("bad range " + cmd);
                // A new cell line replaces the cells that following + lines add to.
                last_cells.clear();
                for (int n = a; n <= b; ++n) {
                    int idx = n - sheet->First;
                    if (idx < 0 || idx >= sheet->Count) return fail("cell " + std::to_string(n) + " outside the sheet");
                    // Only one cell line may start each cell; further layers come through + lines.
                    if (sheet->Cells.count(idx)) return fail("cell " + std::to_string(n) + " given twice");
                    last_cells.push_back(idx);
                }
            } else if (last_cells.empty()) {
                return fail("+ without a cell line before it");
            }
            if (src >= w.size()) return fail("no source");
            size_t opt_from = src + 1;
            if (w[src] == "gen") {
                opt_from = w.size(); // a generator reads every key=value itself
            } else {
                while (opt_from < w.size() && w[opt_from].find('=') == std::string::npos && w[opt_from] != "flip" &&
                       w[opt_from] != "squeeze" && w[opt_from] != "add" && w[opt_from] != "centre")
                    ++opt_from;
            }
            // 3 tile grass 12 flip dx=2 gives Source tile grass 12 and Opt flip and dx=2.
            l.Source.assign(w.begin() + long(src), w.begin() + long(opt_from));
            l.Opt = Parse_Options(w, opt_from);
            // The same layer is copied into every cell of the range.
            for (int idx : last_cells) sheet->Cells[idx].push_back(l);
        } else {
            return fail("cannot read '" + cmd + "'");
        }
    }
    if (sheet) {
        // A sheet left open at the end of the file is reported at the line that opened it.
        line_no = sheet->Line;
        return fail("sheet " + sheet->File + " is not closed with end");
    }
    return true;
}

} // namespace content
