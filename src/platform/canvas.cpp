// The CPU side shared by every canvas: drawing state, the texture atlas and
// the quad batches. A draw costs a cache check on the image or glyph (no
// hashing), a few multiplications and four vertex writes; a new batch starts
// only when the atlas page or the viewport changes, because premultiplied
// alpha lets alpha-blended and additive quads share one blend function.

#include "platform/canvas.hpp"

#include "platform/pixmap.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Every canvas, and every fresh start of a canvas's atlas, gets its own owner
// number, so an image placed by another canvas (or before a reset) reads as
// not placed here.
std::atomic<uint32_t> Next_Owner{1};

constexpr int Page_Side = Max_Picture_Side; // pictures are never larger than a page
// Each placed picture is surrounded by transparent texels, so the texels next to its edges are
// never a neighbour's.
constexpr int Padding = 1;                  // transparent texels around every placed picture
// Rects, lines, pixels and Cls all sample the centre texel of this block, so one page serves both
// pictures and solid shapes.
constexpr int White = 4;                    // the white block in every page's corner (rects, lines, pixels)
// Pages' worth of texels the atlas may hold before it starts afresh and
// re-places what is drawn next (pictures of maps left behind are not kept).
constexpr int Atlas_Budget_Pages = 4;

using Steady = std::chrono::steady_clock;

// Premultiplies the colour by alpha, so red 200 at alpha 0.5 packs as 100. Alpha packs as 128 when
// normal but 0 when additive; with a premultiplied blend, a zero alpha keeps what is underneath
// and adds the colour to it. Red occupies the low byte.
uint32_t Pack_Color(int r, int g, int b, float alpha, bool additive) {
    auto channel = [alpha](int c) { return uint32_t(float(c) * alpha + 0.5f); };
    uint32_t a = additive ? 0u : uint32_t(alpha * 255.0f + 0.5f);
    return channel(r) | (channel(g) << 8) | (channel(b) << 16) | (a << 24);
}

int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Bottom-left skyline packing: good for pictures of mixed sizes and for glyphs.
struct Skyline {
    struct Node {
        int X, Y, W;
    };
    int W = 0, H = 0;
    std::vector<Node> Nodes;

    // Starts with a single node along the bottom edge, at height 0.
    void Reset(int w, int h) {
        W = w, H = h;
        Nodes.assign(1, Node{0, 0, w});
    }

    // Tries each node as the left edge: y is the highest top under the w-wide span, and the spot
    // with the lowest resulting top wins, ties going to the narrower node. Once x + w passes W,
    // every node further right fails too, hence the break.
    bool Insert(int w, int h, int& out_x, int& out_y) {
        int best = -1, best_top = INT_MAX, best_width = INT_MAX;
        for (size_t i = 0; i < Nodes.size(); ++i) {
            int x = Nodes[i].X;
            if (x + w > W) break;
            int y = 0, left = w;
            for (size_t j = i; left > 0; ++j) {
                y = std::max(y, Nodes[j].Y);
                left -= Nodes[j].W;
            }
            if (y + h > H) continue;
            if (y + h < best_top || (y + h == best_top && Nodes[i].W < best_width)) {
                best = int(i), best_top = y + h, best_width = Nodes[i].W;
                out_x = x, out_y = y;
            }
        }
        if (best < 0) return false;
        // Adds the new top above the placed picture, trims or removes the nodes it now covers,
        // then merges neighbours of equal height. Placing 4×4 in {0,0,64} gives {0,4,4} and
        // {4,0,60}.
        Nodes.insert(Nodes.begin() + best, Node{out_x, out_y + h, w});
        for (size_t i = size_t(best) + 1; i < Nodes.size();) {
            int end = Nodes[i - 1].X + Nodes[i - 1].W;
            if (Nodes[i].X >= end) break;
            int cut = end - Nodes[i].X;
            Nodes[i].X += cut;
            Nodes[i].W -= cut;
            if (Nodes[i].W > 0) break;
            Nodes.erase(Nodes.begin() + i);
        }
        for (size_t i = 0; i + 1 < Nodes.size();) {
            if (Nodes[i].Y == Nodes[i + 1].Y) {
                Nodes[i].W += Nodes[i + 1].W;
                Nodes.erase(Nodes.begin() + i + 1);
            } else {
                ++i;
            }
        }
        return true;
    }
};

} // namespace

// All per-canvas state. Owner stamps every picture and glyph it places, and Slots indexes the
// placements made under that stamp.
struct Canvas::Impl {
    struct Page {
        int W = 0, H = 0;
        float Du = 0, Dv = 0;           // one texel in texture coordinates
        float White_U = 0, White_V = 0; // the middle of the white block
        bool Dedicated = false;         // one picture larger than a page
        Skyline Sky;
    };
    // Where a picture or glyph sits: its top-left texel in texture coordinates.
    struct Slot {
        // Index into Pages; U and V are the top-left texel, Du and Dv the size of one texel on
        // that page.
        int Page;
        float U, V, Du, Dv;
    };

    Canvas& Self;
    uint32_t Owner = Next_Owner++;
    // Points at a flag owned by the subclass, read on every draw; a null pointer means recording
    // is off.
    const bool* Keep_Records = nullptr;

    Draw_State State;
    uint32_t Color = Pack_Color(255, 255, 255, 1.0f, false);
    bool Plain = true; // scale 1, no rotation
    bool Rotated = false;
    float Cos = 1, Sin = 0;
    // The viewport starts as the whole canvas.
    int View_X = 0, View_Y = 0, View_W = Width, View_H = Height;
    int Clear_R = 0, Clear_G = 0, Clear_B = 0;

    std::vector<Page> Pages;
    std::vector<Slot> Slots;
    int64_t Texels = 0;
    bool Afresh_When_Full = false; // the next new page starts the atlas afresh instead
    // Largest texture side the back end accepts; Set_Max_Texture_Size can lower it, but never
    // below 64.
    int Max_Side = 16384;
    // Upload buffer reused by Place.
    std::vector<uint8_t> Scratch;

    std::unique_ptr<Canvas_Vertex[]> Vertices;
    // Counted in vertices, four per quad.
    size_t Vertex_Count = 0, Vertex_Capacity = 0;
    std::vector<Batch> Batches;
    // -1 means no batch is open, which forces Start_Batch on the next quad.
    int Batch_Page = -1;
    // Set whenever the viewport changes, so the next quad opens a batch with the new clip.
    bool View_Changed = true;

    // Statistics: the frame so far and the last presented one.
    bool Timing = false;
    Steady::time_point Segment_Start;
    int64_t Frame_Ns = 0;
    int Frame_Calls = 0, Frame_Quads = 0;
    int Last_Calls = 0, Last_Quads = 0, Last_Us = 0;

    explicit Impl(Canvas& self) : Self(self) {
        Batches.reserve(64);
        // Room for 4096 quads to begin with.
        Grow(4 * 4096);
    }

    bool Recording() const { return Keep_Records && *Keep_Records; }

    void Update_Color() {
        Color = Pack_Color(State.Red, State.Green, State.Blue, State.Alpha, State.Blend == Blend_Mode::Additive);
    }
    void Update_Transform() {
        // Rotation is in degrees. Plain lets Emit skip every multiplication; a scale alone skips
        // only the trigonometry.
        Rotated = State.Rotation != 0.0f;
        float radians = State.Rotation * 3.14159265358979f / 180.0f;
        Cos = Rotated ? std::cos(radians) : 1.0f;
        Sin = Rotated ? std::sin(radians) : 0.0f;
        Plain = !Rotated && State.Scale_X == 1.0f && State.Scale_Y == 1.0f;
    }

    void Grow(size_t at_least) {
        // Capacity at least doubles, so appending quads costs amortised constant time.
        size_t capacity = std::max(at_least, Vertex_Capacity * 2);
        auto bigger = std::make_unique<Canvas_Vertex[]>(capacity);
        if (Vertex_Count) std::memcpy(bigger.get(), Vertices.get(), Vertex_Count * sizeof(Canvas_Vertex));
        Vertices = std::move(bigger);
        Vertex_Capacity = capacity;
    }

    // The timing segment begins at the first batch since the last flush and ends in Flush_Batches.
    void Start_Batch(int page) {
        if (!Timing) {
            Timing = true;
            Segment_Start = Steady::now();
        }
        View_Changed = false;
        Batch_Page = page;
        // First_Quad is the index of the next quad to be written; Flush_Batches derives each
        // batch's length from these starts.
        int first = int(Vertex_Count / 4);
        if (!Batches.empty()) {
            Batch& last = Batches.back();
            bool same = last.Page == page && last.Clip_X == View_X && last.Clip_Y == View_Y && last.Clip_W == View_W &&
                        last.Clip_H == View_H;
            if (same) return; // e.g. the viewport was set and set back
            if (last.First_Quad == first) {
                // Nothing was drawn in the last batch: reuse it.
                last = Batch{page, View_X, View_Y, View_W, View_H, first, 0};
                return;
            }
        }
        Batches.push_back(Batch{page, View_X, View_Y, View_W, View_H, first, 0});
    }

    // Reserves four vertices for the caller to fill, opening a batch first when the page or the
    // viewport has changed.
    Canvas_Vertex* Quad(int page) {
        if (page != Batch_Page || View_Changed) Start_Batch(page);
        if (Vertex_Count + 4 > Vertex_Capacity) Grow(Vertex_Count + 4);
        Canvas_Vertex* v = Vertices.get() + Vertex_Count;
        Vertex_Count += 4;
        return v;
    }

    // A rectangle (lx, ly, w, h) in the draw's own frame, whose origin lands on
    // (x, y), scaled and rotated by the drawing state.
    void Emit(int page, float x, float y, float lx, float ly, float w, float h, float u0, float v0, float u1,
              float v1) {
        Canvas_Vertex* v = Quad(page);
        const uint32_t c = Color;
        // Plain path: the local rectangle is simply offset by (x, y).
        if (Plain) {
            float x0 = x + lx, y0 = y + ly, x1 = x0 + w, y1 = y0 + h;
            v[0] = {x0, y0, u0, v0, c};
            v[1] = {x1, y0, u1, v0, c};
            v[2] = {x1, y1, u1, v1, c};
            v[3] = {x0, y1, u0, v1, c};
            return;
        }
        float ax = lx * State.Scale_X, ay = ly * State.Scale_Y;
        float bx = (lx + w) * State.Scale_X, by = (ly + h) * State.Scale_Y;
        if (!Rotated) {
            v[0] = {x + ax, y + ay, u0, v0, c};
            v[1] = {x + bx, y + ay, u1, v0, c};
            v[2] = {x + bx, y + by, u1, v1, c};
            v[3] = {x + ax, y + by, u0, v1, c};
            return;
        }
        // y grows downward, so this turns clockwise on screen.
        const float cs = Cos, sn = Sin;
        // At 90° (cos 0, sin 1) the local point (1, 0) lands at (x, y + 1), just below the origin.
        v[0] = {x + ax * cs - ay * sn, y + ax * sn + ay * cs, u0, v0, c};
        v[1] = {x + bx * cs - ay * sn, y + bx * sn + ay * cs, u1, v0, c};
        v[2] = {x + bx * cs - by * sn, y + bx * sn + by * cs, u1, v1, c};
        v[3] = {x + ax * cs - by * sn, y + ax * sn + by * cs, u0, v1, c};
    }

    // A solid quad in canvas pixels, untouched by scale and rotation.
    void Emit_Solid(float x0, float y0, float x1, float y1, uint32_t c) {
        // Solid shapes use whatever page is current, so they do not split a batch of pictures.
        int page = White_Page();
        if (page < 0) return;
        const Page& p = Pages[size_t(page)];
        Canvas_Vertex* v = Quad(page);
        v[0] = {x0, y0, p.White_U, p.White_V, c};
        v[1] = {x1, y0, p.White_U, p.White_V, c};
        v[2] = {x1, y1, p.White_U, p.White_V, c};
        v[3] = {x0, y1, p.White_U, p.White_V, c};
    }

    // Any page has a white block: keep the current batch's page.
    int White_Page() {
        // With no batch open, page 0 is used, created first if there are no pages; -1 when even
        // that fails.
        if (Batch_Page >= 0) return Batch_Page;
        if (Pages.empty() && !New_Page(Page_Side_Now(), Page_Side_Now(), false)) return -1;
        return 0;
    }

    int Page_Side_Now() const { return std::min(Page_Side, Max_Side); }
    // Texel budget for all pages together; Find_Room starts afresh before a new page would pass
    // it.
    int64_t Budget() const { return int64_t(Atlas_Budget_Pages) * Page_Side_Now() * Page_Side_Now(); }

    // Shared pages reserve the white block at (0, 0) through the skyline; a dedicated page keeps
    // it in the extra White columns at its right edge. The back end is told about the page and
    // receives the block.
    bool New_Page(int w, int h, bool dedicated) {
        if (w > Max_Side || h > Max_Side) return false;
        Page page;
        page.W = w, page.H = h;
        page.Du = 1.0f / float(w), page.Dv = 1.0f / float(h);
        page.Dedicated = dedicated;
        int white_x = dedicated ? w - White : 0;
        page.White_U = float(white_x + White / 2) * page.Du;
        page.White_V = float(White / 2) * page.Dv;
        if (!dedicated) {
            page.Sky.Reset(w, h);
            int x, y;
            page.Sky.Insert(White, White, x, y);
        }
        Pages.push_back(std::move(page));
        Texels += int64_t(w) * h;
        int index = int(Pages.size()) - 1;
        Self.Page_Created(index, w, h);
        // Four-by-four texels, every byte 255, which is opaque white in premultiplied form.
        std::vector<uint8_t> white(size_t(White) * White * 4, 255);
        Self.Page_Upload(index, white_x, 0, White, White, white.data());
        return true;
    }

    // Draws what is pending, then forgets every placement: the next draw of
    // each picture places it again.
    void Start_Afresh() {
        // Pending quads point at pages about to disappear, so they are flushed first. The new
        // Owner makes every stamp on images and glyphs stale.
        Self.Flush_Batches();
        Pages.clear();
        Slots.clear();
        Texels = 0;
        Afresh_When_Full = false;
        Owner = Next_Owner++;
        Self.Pages_Dropped();
    }

    // Finds room for a w x h picture (plus padding). Returns the page and the
    // picture's top-left texel, or -1 when it cannot be placed at all.
    int Find_Room(int w, int h, int& x, int& y) {
        // A picture too big for a shared page gets a dedicated page with room for the white block:
        // 3000×100 on 2048 pages pads to 3002×102, giving a page 3006×102.
        const int pw = w + 2 * Padding, ph = h + 2 * Padding;
        const int side = Page_Side_Now();
        if (pw > side - White || ph > side - White) {
            int page_w = pw + White, page_h = std::max(ph, White);
            if (page_w > Max_Side || page_h > Max_Side) return -1;
            // Starts afresh first if forced, or if the new page would go past the budget; an empty
            // atlas never does.
            if (Texels > 0 && (Afresh_When_Full || Texels + int64_t(page_w) * page_h > Budget())) Start_Afresh();
            if (!New_Page(page_w, page_h, true)) return -1;
            x = y = Padding;
            return int(Pages.size()) - 1;
        }
        // First fit over the shared pages, in the order they were made.
        for (size_t i = 0; i < Pages.size(); ++i) {
            if (Pages[i].Dedicated) continue;
            if (Pages[i].Sky.Insert(pw, ph, x, y)) {
                x += Padding, y += Padding;
                return int(i);
            }
        }
        if (Texels > 0 && (Afresh_When_Full || Texels + int64_t(side) * side > Budget())) Start_Afresh();
        if (!New_Page(side, side, false)) return -1;
        int page = int(Pages.size()) - 1;
        // Even a new page can fail here; the picture then is not placed.
        if (!Pages.back().Sky.Insert(pw, ph, x, y)) return -1;
        x += Padding, y += Padding;
        return page;
    }

    // Uploads the picture with its transparent border. pixel(col, row, out)
    // writes one premultiplied texel.
    template <class Pixel_Fn> int Place(int w, int h, Pixel_Fn pixel) {
        int x = 0, y = 0;
        int page = Find_Room(w, h, x, y);
        if (page < 0) return -1;
        const int pw = w + 2 * Padding, ph = h + 2 * Padding;
        // Zero-filled, so the padding border uploads as transparent.
        Scratch.assign(size_t(pw) * ph * 4, 0);
        for (int row = 0; row < h; ++row) {
            uint8_t* out = &Scratch[(size_t(row + Padding) * pw + Padding) * 4];
            for (int col = 0; col < w; ++col, out += 4) pixel(col, row, out);
        }
        // The upload starts one texel up and left, so the border is included.
        Self.Page_Upload(page, x - Padding, y - Padding, pw, ph, Scratch.data());
        const Page& p = Pages[size_t(page)];
        Slots.push_back(Slot{page, float(x) * p.Du, float(y) * p.Dv, p.Du, p.Dv});
        return int(Slots.size()) - 1;
    }

    // A placement counts only when stamped with this canvas's current Owner; otherwise the image
    // is premultiplied and placed again. Rounding: colour 200 at alpha 128 gives (25600 + 127) /
    // 255 = 100.
    const Slot* Image_Slot(const Image& image) {
        Image::Atlas_Place& place = image.Placement();
        if (place.Canvas_Owner == Owner) return &Slots[size_t(place.Canvas_Slot)];
        const Pixmap& src = image.Pixels();
        int slot = Place(src.Width, src.Height, [&src](int col, int row, uint8_t* out) {
            const uint8_t* in = &src.Pixels[(size_t(row) * src.Width + col) * 4];
            unsigned a = in[3];
            out[0] = uint8_t((in[0] * a + 127) / 255);
            out[1] = uint8_t((in[1] * a + 127) / 255);
            out[2] = uint8_t((in[2] * a + 127) / 255);
            out[3] = uint8_t(a);
        });
        if (slot < 0) return nullptr;
        place.Canvas_Owner = Owner;
        place.Canvas_Slot = slot;
        return &Slots[size_t(slot)];
    }

    // Coverage goes into all four bytes, which is white premultiplied by coverage; the vertex
    // colour then tints it.
    const Slot* Glyph_Slot(const Font::Glyph& glyph) {
        if (glyph.Canvas_Owner == Owner) return &Slots[size_t(glyph.Canvas_Slot)];
        int slot = Place(glyph.Width, glyph.Height, [&glyph](int col, int row, uint8_t* out) {
            uint8_t c = glyph.Coverage[size_t(row) * glyph.Width + col];
            out[0] = out[1] = out[2] = out[3] = c;
        });
        if (slot < 0) return nullptr;
        glyph.Canvas_Owner = Owner;
        glyph.Canvas_Slot = slot;
        return &Slots[size_t(slot)];
    }

    void Record(Draw_Record::Kind kind, float x, float y, float w, float h) {
        Draw_Record r;
        r.What = kind;
        r.X = x, r.Y = y, r.W = w, r.H = h;
        r.State = State;
        Self.Record(std::move(r));
    }
};

Canvas::Canvas() : P(std::make_unique<Impl>(*this)) {}
Canvas::~Canvas() = default;

// --- drawing state

void Canvas::Set_Color(int red, int green, int blue) {
    // Channels are clamped to 0–255 before packing.
    P->State.Red = Clamp(red, 0, 255);
    P->State.Green = Clamp(green, 0, 255);
    P->State.Blue = Clamp(blue, 0, 255);
    P->Update_Color();
}

void Canvas::Set_Alpha(float alpha) {
    // NaN gives full transparency.
    P->State.Alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    P->Update_Color();
}

void Canvas::Set_Blend(Blend_Mode mode) {
    P->State.Blend = mode;
    // The colour is repacked because additive mode zeroes the packed alpha.
    P->Update_Color();
}

void Canvas::Set_Scale(float sx, float sy) {
    // A non-finite scale falls back to 1.
    P->State.Scale_X = std::isfinite(sx) ? sx : 1.0f;
    P->State.Scale_Y = std::isfinite(sy) ? sy : 1.0f;
    P->Update_Transform();
}

void Canvas::Set_Rotation(float degrees) {
    P->State.Rotation = std::isfinite(degrees) ? degrees : 0.0f;
    P->Update_Transform();
}

void Canvas::Set_Font(const Font* font) {
    P->State.Font_Face = font;
}

// Restores the default state but keeps the current font.
void Canvas::Reset_State() {
    const Font* font = P->State.Font_Face;
    P->State = Draw_State{};
    P->State.Font_Face = font;
    P->Update_Color();
    P->Update_Transform();
}

const Draw_State& Canvas::State() const {
    return P->State;
}

// Clamps to the canvas; a non-positive size gives an empty viewport. x = -10 with w = 50 becomes x
// 0, width 40. An unchanged viewport does not open a new batch.
void Canvas::Set_Viewport(int x, int y, int w, int h) {
    Impl& p = *P;
    int x0 = Clamp(x, 0, Width), y0 = Clamp(y, 0, Height);
    int x1 = Clamp(w > 0 ? x + w : x, 0, Width), y1 = Clamp(h > 0 ? y + h : y, 0, Height);
    if (x0 == p.View_X && y0 == p.View_Y && x1 - x0 == p.View_W && y1 - y0 == p.View_H) return;
    p.View_X = x0, p.View_Y = y0, p.View_W = x1 - x0, p.View_H = y1 - y0;
    p.View_Changed = true;
}

void Canvas::Reset_Viewport() {
    Set_Viewport(0, 0, Width, Height);
}

void Canvas::Set_Clear_Color(int red, int green, int blue) {
    P->Clear_R = Clamp(red, 0, 255);
    P->Clear_G = Clamp(green, 0, 255);
    P->Clear_B = Clamp(blue, 0, 255);
}

// --- drawing

void Canvas::Cls() {
    Impl& p = *P;
    if (p.Recording()) p.Record(Draw_Record::Kind::Cls, 0, 0, 0, 0);
    // Recorded even when an empty viewport then draws nothing.
    if (p.View_W <= 0 || p.View_H <= 0) return;
    // A full-canvas clear discards pending quads, since they would be covered anyway; a partial
    // clear simply draws a solid rectangle over the viewport.
    if (p.View_X == 0 && p.View_Y == 0 && p.View_W == Width && p.View_H == Height) {
        // Everything pending is about to be covered: drop it.
        p.Vertex_Count = 0;
        p.Batches.clear();
        p.Batch_Page = -1;
        p.View_Changed = true;
    }
    // The clear colour is opaque and ignores the drawing colour, alpha, blend and transform.
    p.Emit_Solid(float(p.View_X), float(p.View_Y), float(p.View_X + p.View_W), float(p.View_Y + p.View_H),
                 Pack_Color(p.Clear_R, p.Clear_G, p.Clear_B, 1.0f, false));
}

void Canvas::Draw_Image(const Image& image, float x, float y, int cell) {
    Impl& p = *P;
    // An invalid cell is neither drawn nor recorded. Recording comes before placement, so a
    // picture that cannot be placed is still recorded.
    if (!image.Valid_Cell(cell)) return;
    if (p.Recording()) {
        Draw_Record r;
        r.What = Draw_Record::Kind::Image;
        r.Image_Id = image.Id();
        r.Cell = cell;
        r.X = x, r.Y = y;
        r.W = float(image.Width()), r.H = float(image.Height());
        r.State = p.State;
        Record(std::move(r));
    }
    const Impl::Slot* s = p.Image_Slot(image);
    if (!s) return;
    const float w = float(image.Width()), h = float(image.Height());
    // The cell's offset is added within the image's slot; the handle becomes the local origin, so
    // (x, y) is where the handle point lands.
    const float u0 = s->U + float(image.Cell_X(cell)) * s->Du;
    const float v0 = s->V + float(image.Cell_Y(cell)) * s->Dv;
    p.Emit(s->Page, x, y, -image.Handle_X, -image.Handle_Y, w, h, u0, v0, u0 + w * s->Du, v0 + h * s->Dv);
}

void Canvas::Draw_Rect(float x, float y, float w, float h, bool filled) {
    Impl& p = *P;
    if (p.Recording()) p.Record(Draw_Record::Kind::Rect, x, y, w, h);
    // Recorded even when zero-sized. A negative size flips the rectangle: w = -10 spans from x -
    // 10 to x.
    if (w == 0 || h == 0) return;
    float lx = 0, ly = 0;
    if (w < 0) lx = w, w = -w;
    if (h < 0) ly = h, h = -h;
    int page = p.White_Page();
    if (page < 0) return;
    const float u = p.Pages[size_t(page)].White_U, v = p.Pages[size_t(page)].White_V;
    // Outlines two pixels or less across are drawn solid, since they have no inside.
    if (filled || w <= 2 || h <= 2) {
        p.Emit(page, x, y, lx, ly, w, h, u, v, u, v);
        return;
    }
    // Top and bottom rows at full width, then the left and right columns h - 2 tall between them,
    // so no texel is covered twice.
    p.Emit(page, x, y, lx, ly, w, 1, u, v, u, v);
    p.Emit(page, x, y, lx, ly + h - 1, w, 1, u, v, u, v);
    p.Emit(page, x, y, lx, ly + 1, 1, h - 2, u, v, u, v);
    p.Emit(page, x, y, lx + w - 1, ly + 1, 1, h - 2, u, v, u, v);
}

void Canvas::Draw_Line(float x1, float y1, float x2, float y2) {
    Impl& p = *P;
    if (p.Recording()) p.Record(Draw_Record::Kind::Line, x1, y1, x2, y2);
    // A one-pixel band through the centres of the end pixels, both included.
    float ax = x1 + 0.5f, ay = y1 + 0.5f, bx = x2 + 0.5f, by = y2 + 0.5f;
    float dx = bx - ax, dy = by - ay;
    float length = std::sqrt(dx * dx + dy * dy);
    // Too short, or NaN (which fails the comparison), draws the single pixel holding the start
    // point.
    if (!(length > 1e-4f)) {
        float px = std::floor(x1), py = std::floor(y1);
        p.Emit_Solid(px, py, px + 1, py + 1, p.Color);
        return;
    }
    float ux = dx / length * 0.5f, uy = dy / length * 0.5f; // half a pixel along
    float nx = -uy, ny = ux;                                // half a pixel across
    int page = p.White_Page();
    if (page < 0) return;
    const float u = p.Pages[size_t(page)].White_U, v = p.Pages[size_t(page)].White_V;
    Canvas_Vertex* q = p.Quad(page);
    const uint32_t c = p.Color;
    // Each end reaches half a pixel past its centre. From (0, 0) to (3, 0) the quad covers x 0 to
    // 4 and y 0 to 1, four pixels. Lines ignore scale and rotation.
    q[0] = {ax - ux + nx, ay - uy + ny, u, v, c};
    q[1] = {bx + ux + nx, by + uy + ny, u, v, c};
    q[2] = {bx + ux - nx, by + uy - ny, u, v, c};
    q[3] = {ax - ux - nx, ay - uy - ny, u, v, c};
}

void Canvas::Draw_Pixel(float x, float y) {
    Impl& p = *P;
    // Recorded as a one-by-one rectangle.
    if (p.Recording()) p.Record(Draw_Record::Kind::Rect, x, y, 1, 1);
    float px = std::floor(x), py = std::floor(y);
    p.Emit_Solid(px, py, px + 1, py + 1, p.Color);
}

void Canvas::Draw_Text(std::string_view utf8, float x, float y, bool centre_x, bool centre_y) {
    Impl& p = *P;
    const Font* font = p.State.Font_Face;
    // Without a font, nothing is drawn or recorded.
    if (!font) return;
    if (p.Recording()) {
        Draw_Record r;
        r.What = Draw_Record::Kind::Text;
        r.X = x, r.Y = y;
        r.Text = std::string(utf8);
        r.State = p.State;
        Record(std::move(r));
    }
    // Centring halves the width as an integer before the shift.
    if (centre_x) x -= float(font->Text_Width(utf8) / 2);
    if (centre_y) y -= float(font->Line_Height() / 2);
    // Unscaled text lands on whole pixels so glyphs stay sharp.
    if (p.Plain) x = std::floor(x + 0.5f), y = std::floor(y + 0.5f);
    const int ascent = font->Ascent();
    int pen = 0;
    char32_t previous = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        // ASCII advances one byte; anything else is decoded by Utf8_Next, which moves pos itself.
        char32_t ch = uint8_t(utf8[pos]);
        if (ch < 0x80)
            ++pos;
        else
            ch = Utf8_Next(utf8, pos);
        if (previous) pen += font->Kerning(previous, ch);
        previous = ch;
        const Font::Glyph& g = font->Get_Glyph(ch);
        // Empty glyphs such as spaces only move the pen.
        if (g.Width > 0 && g.Height > 0) {
            if (const Impl::Slot* s = p.Glyph_Slot(g)) {
                const float w = float(g.Width), h = float(g.Height);
                // The glyph sits Left past the pen and ascent - Top below y, so y is the top of
                // the line.
                p.Emit(s->Page, x, y, float(pen + g.Left), float(ascent - g.Top), w, h, s->U, s->V, s->U + w * s->Du,
                       s->V + h * s->Dv);
            }
        }
        pen += g.Advance;
    }
}

int Canvas::Text_Width(std::string_view utf8) const {
    const Font* font = P->State.Font_Face;
    return font ? font->Text_Width(utf8) : 0;
}

int Canvas::Text_Height() const {
    const Font* font = P->State.Font_Face;
    return font ? font->Line_Height() : 0;
}

// Window and canvas pixels coincide here; only flooring takes place.
void Canvas::Window_To_Canvas(float wx, float wy, int& cx, int& cy) const {
    cx = int(std::floor(wx));
    cy = int(std::floor(wy));
}

// --- statistics and backends

int Canvas::Draw_Calls_Last_Frame() const {
    return P->Last_Calls;
}
int Canvas::Quads_Last_Frame() const {
    return P->Last_Quads;
}
int Canvas::Batch_Us_Last_Frame() const {
    return P->Last_Us;
}

// Each batch's length comes from the next batch's start. Batches with no quads or an empty clip
// are dropped, and the rest go to Submit along with the whole vertex array they index.
void Canvas::Flush_Batches() {
    Impl& p = *P;
    if (p.Timing) {
        // Batch time runs from the first quad of a stretch of drawing to its submission.
        p.Frame_Ns += std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - p.Segment_Start).count();
        p.Timing = false;
    }
    const int quads = int(p.Vertex_Count / 4);
    size_t kept = 0;
    for (size_t i = 0; i < p.Batches.size(); ++i) {
        Batch b = p.Batches[i];
        // Batches starting at quads 0 and 10, with 25 quads in all, get 10 and 15.
        int end = i + 1 < p.Batches.size() ? p.Batches[i + 1].First_Quad : quads;
        b.Quads = end - b.First_Quad;
        if (b.Quads <= 0 || b.Clip_W <= 0 || b.Clip_H <= 0) continue;
        p.Batches[kept++] = b;
    }
    p.Batches.resize(kept);
    if (kept > 0) {
        Submit(p.Vertices.get(), quads, p.Batches.data(), int(kept));
        p.Frame_Calls += int(kept);
        for (const Batch& b : p.Batches) p.Frame_Quads += b.Quads;
    }
    // The next quad opens a fresh batch.
    p.Vertex_Count = 0;
    p.Batches.clear();
    p.Batch_Page = -1;
    p.View_Changed = true;
}

void Canvas::End_Frame() {
    Impl& p = *P;
    p.Last_Calls = p.Frame_Calls;
    p.Last_Quads = p.Frame_Quads;
    // Nanoseconds to whole microseconds.
    p.Last_Us = int(p.Frame_Ns / 1000);
    p.Frame_Calls = p.Frame_Quads = 0;
    p.Frame_Ns = 0;
}

int Canvas::Atlas_Pages() const {
    return int(P->Pages.size());
}

int64_t Canvas::Atlas_Texels() const {
    return P->Texels;
}

void Canvas::Reset_Atlas() {
    P->Start_Afresh();
}

void Canvas::Reset_Atlas_When_Full() {
    P->Afresh_When_Full = true;
}

void Canvas::Set_Max_Texture_Size(int side) {
    P->Max_Side = std::max(side, 64);
}

// The flag is not owned and has to stay alive as long as the canvas.
void Canvas::Enable_Recording(const bool* keep) {
    P->Keep_Records = keep;
}

// The default hooks do nothing; Recording_Canvas overrides Record and Submit.
void Canvas::Record(Draw_Record&&) {}
void Canvas::Page_Created(int, int, int) {}
void Canvas::Page_Upload(int, int, int, int, int, const uint8_t*) {}
void Canvas::Pages_Dropped() {}
void Canvas::Submit(const Canvas_Vertex*, int, const Batch*, int) {}

// --- the recording canvas

Recording_Canvas::Recording_Canvas() {
    // Ties recording to this object's own Keep_Records, read through the pointer on every draw.
    Enable_Recording(&Keep_Records);
}
Recording_Canvas::~Recording_Canvas() = default;

void Recording_Canvas::Record(Draw_Record&& record) {
    Records_Now.push_back(std::move(record));
}

void Recording_Canvas::Submit(const Canvas_Vertex* vertices, int quads, const Batch*, int) {
    // Vertices are copied only while records are kept.
    if (Keep_Records) Vertices_Now.insert(Vertices_Now.end(), vertices, vertices + size_t(quads) * 4);
}

Pixmap Recording_Canvas::Grab() {
    // Returns a canvas-sized pixmap filled with a single value, not what was drawn.
    Pixmap black(Width, Height);
    black.Fill(0xFF000000u);
    return black;
}

// Flushes and closes the frame, then this frame's records and vertices become the last frame's.
void Recording_Canvas::Present(bool) {
    Flush_Batches();
    End_Frame();
    Records_Last = std::move(Records_Now);
    // A moved-from vector is only left valid, so it is cleared to start the next frame empty.
    Records_Now.clear();
    Vertices_Last = std::move(Vertices_Now);
    Vertices_Now.clear();
}

const std::vector<Draw_Record>& Recording_Canvas::Current() const {
    return Records_Now;
}
const std::vector<Draw_Record>& Recording_Canvas::Last_Frame() const {
    return Records_Last;
}

std::unique_ptr<Canvas> Create_Recording_Canvas() {
    return std::make_unique<Recording_Canvas>();
}

} // namespace platform
