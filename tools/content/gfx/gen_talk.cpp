// The journal and conversation windows: parchment with a bronze frame laid
// over it, the journal's headers, the markers of its lines, the close cross,
// the portrait frame and the name plate. The game writes all other text.

#include "style.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {

using namespace style;

// Parchment filling the picture (the window's back).
bool Gen_Parchment(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    Paper(out, 0, 0, a.Width, a.Height, a.Seed());
    return true;
}

// The frame laid over the back: a bronze rod around the edge with gold
// corners, clear inside so the parchment shows.
bool Gen_Parchment_Frame(const Gen_Args& a, Image& out, std::string&) {
    const int w = a.Width, h = a.Height;
    out = Image(w, h);
    Trim(out, 0, 0, w, h, 5);
    Stroke_Rect(out, 8.5f, 8.5f, w - 8.5f, h - 8.5f, 1.0f, Hex(0x5a3c1c, 0.55f));
    for (auto [x, y] : {std::pair{7.0f, 7.0f}, {w - 7.0f, 7.0f}, {7.0f, h - 7.0f}, {w - 7.0f, h - 7.0f}}) {
        Fill_Polygon(out, {x - 7, y, x, y - 7, x + 7, y, x, y + 7}, Hex(0xe0b060));
        Fill_Circle(out, x, y, 2.0f, Hex(0x5a3c1c));
    }
    return true;
}

// A header: the title in the game's Celtic lettering, dark ink on clear ground.
bool Gen_Journal_Header(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    // Recipe words have no blanks: "_" stands for one.
    std::string text = a.Str("text", "Quest_Journal");
    std::replace(text.begin(), text.end(), '_', ' ');
    const float px = float(a.Height) * 0.72f;
    Label(a.Ctx->Celtic, out, a.Width / 2.0f, a.Height * 0.78f, text, px, Hex(a.Colour("ink", 0x5a2008)), 0);
    const float half = a.Ctx->Celtic.Width(text, px) / 2.0f + 12.0f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = a.Width / 2.0f + side * half;
        Stroke_Line(out, x, a.Height * 0.55f, x + side * 40.0f, a.Height * 0.55f, 1.4f, Hex(0x6a3010, 0.8f));
        Fill_Polygon(
            out, {x - 3, a.Height * 0.55f, x, a.Height * 0.55f - 3, x + 3, a.Height * 0.55f, x, a.Height * 0.55f + 3},
            Hex(0x6a3010));
    }
    return true;
}

// The marker before a heading or reply: a small bronze arrow head; cell 1 lit.
bool Gen_Response_Marker(const Gen_Args& a, Image& out, std::string&) {
    const float w = float(a.Width), h = float(a.Height);
    out = Image(a.Width, a.Height);
    const Rgba c = a.Number == 1 ? Hex(0xf0c060) : Hex(0x8a4a18);
    Fill_Polygon(out, {1.5f, h * 0.25f, w - 1.0f, h * 0.5f, 1.5f, h * 0.75f, 4.0f, h * 0.5f}, c);
    Stroke_Line(out, 1.5f, h * 0.25f, w - 1.0f, h * 0.5f, 0.8f, Hex(0x3a1a08, 0.8f));
    Stroke_Line(out, 1.5f, h * 0.75f, w - 1.0f, h * 0.5f, 0.8f, Hex(0x3a1a08, 0.8f));
    return true;
}

// The main story's marker: a five-pointed gold star.
bool Gen_Star(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    const float cx = a.Width / 2.0f, cy = a.Height / 2.0f + 0.5f, r = std::min(a.Width, a.Height) / 2.0f - 0.5f;
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        const float angle = -1.5707963f + float(i) * 0.6283185f, rr = i % 2 == 0 ? r : r * 0.45f;
        xy.push_back(cx + rr * std::cos(angle));
        xy.push_back(cy + rr * std::sin(angle));
    }
    Fill_Polygon(out, xy, Hex(0x3a5a10));
    Glow(out, cx, cy, r * 0.5f, Hex(0xc0e060, 0.5f));
    return true;
}

// The close box: a dark cross in a bronze ring.
bool Gen_Close_X(const Gen_Args& a, Image& out, std::string&) {
    const float w = float(a.Width), h = float(a.Height);
    out = Image(a.Width, a.Height);
    Fill_Circle(out, w / 2, h / 2, w / 2 - 1, Hex(0xd8c49a));
    Stroke_Circle(out, w / 2, h / 2, w / 2 - 1.5f, 2.0f, Bronze);
    const float m = w * 0.3f;
    Stroke_Line(out, m, m, w - m, h - m, 2.2f, Hex(0x5a2008));
    Stroke_Line(out, w - m, m, m, h - m, 2.2f, Hex(0x5a2008));
    return true;
}

// The portrait frame: a bronze rim 4 pixels wide around a clear 64 x 64 middle.
bool Gen_Port_Frame(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    Trim(out, 0, 0, a.Width, a.Height, 4);
    for (auto [x, y] :
         {std::pair{2.0f, 2.0f}, {a.Width - 2.0f, 2.0f}, {2.0f, a.Height - 2.0f}, {a.Width - 2.0f, a.Height - 2.0f}})
        Fill_Circle(out, x, y, 2.2f, Hex(0xf0c870));
    return true;
}

// The name plate under the person's portrait: parchment in a thin bronze rim.
bool Gen_Nameplate(const Gen_Args& a, Image& out, std::string&) {
    out = Image(a.Width, a.Height);
    Paper(out, 0, 0, a.Width, a.Height, a.Seed() + 3);
    Trim(out, 0, 0, a.Width, a.Height, 2);
    return true;
}

} // namespace

void Register_Talk_Generators() {
    Register_Generator("parchment", Gen_Parchment);
    Register_Generator("parchment_frame", Gen_Parchment_Frame);
    Register_Generator("journal_header", Gen_Journal_Header);
    Register_Generator("response_marker", Gen_Response_Marker);
    Register_Generator("star", Gen_Star);
    Register_Generator("close_x", Gen_Close_X);
    Register_Generator("port_frame", Gen_Port_Frame);
    Register_Generator("nameplate", Gen_Nameplate);
}

} // namespace content
