#pragma once
// The house style of the interface pictures: weathered grey stone framed in
// dark bronze, dark recesses for text, warm gold highlights. Shared by the
// generators so every panel looks cut from the same stone.

#include "gfx.hpp"

namespace content::style {

// Palette.
inline const Rgba Stone_Light = Hex(0x8a8276);
inline const Rgba Stone_Mid = Hex(0x6b645a);
inline const Rgba Stone_Dark = Hex(0x3e3a34);
inline const Rgba Recess = Hex(0x1c1a18);
inline const Rgba Bronze = Hex(0xa8783c);
inline const Rgba Bronze_Dark = Hex(0x5a3c1c);
inline const Rgba Gold = Hex(0xf0c870);
inline const Rgba Dim_Gold = Hex(0xc8a060);
inline const Rgba Ink = Hex(0x1a1410);
inline const Rgba Parchment = Hex(0xd8c49a);

// Textured stone over a rectangle (x1, y1 exclusive).
void Stone(Image& img, int x0, int y0, int x1, int y1, uint32_t seed, const Rgba& base = Stone_Mid);
// A dark recess with a soft inner shadow.
void Inset(Image& img, int x0, int y0, int x1, int y1, uint32_t seed, const Rgba& base = Recess);
// Parchment with fibres and darkened edges.
void Paper(Image& img, int x0, int y0, int x1, int y1, uint32_t seed);
// A bronze frame line of the given width around a rectangle.
void Trim(Image& img, int x0, int y0, int x1, int y1, int width = 3);
// A stone button face with a bevel; pressed buttons are darker and sunk.
void Button(Image& img, int x0, int y0, int x1, int y1, uint32_t seed, bool pressed = false);
// Icon n of the free art's 32 x 32 icon sheet (or another set), scaled to size and centred.
bool Flare_Icon(Gfx_Context& ctx, Image& img, int n, float cx, float cy, float size, std::string& error,
                const std::string& set = "fantasycore/images/icons/icons.png", bool strip_backdrop = false);
// Text with a dark shadow under it.
void Shadow_Text(const Face& face, Image& img, float x, float baseline, const std::string& text, float px,
                 const Rgba& colour);
// Shadowed text aligned left (-1), centred (0) or right (1) on x.
void Label(const Face& face, Image& img, float x, float baseline, const std::string& text, float px,
           const Rgba& colour = Gold, int align = -1);

} // namespace content::style
