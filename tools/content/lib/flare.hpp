#pragma once
// Readers for the definition files of the free art we convert: animation
// files (frame rectangles and ground offsets per direction) and tile set
// definitions (tile rectangles and offsets). Paths are relative to a mod folder.

#include "image.hpp"

#include <map>
#include <string>
#include <vector>

namespace content {

// One frame of an animation or one tile: a rectangle of the source picture and
// the point of that rectangle that stands on the ground (tile centre).
struct Sprite_Rect {
    std::string Image; // picture path relative to the mods folder, e.g. "fantasycore/images/..."
    int X = 0, Y = 0, W = 0, H = 0;
    int Ox = 0, Oy = 0;
    bool Valid() const { return W > 0 && H > 0 && !Image.empty(); }
};

struct Flare_Section {
    int Frames = 0;
    // [frame][direction]
    std::vector<std::vector<Sprite_Rect>> Cells;
};

struct Flare_Animation {
    std::string Image;
    std::map<std::string, Flare_Section> Sections;
    float Color_R = 1, Color_G = 1, Color_B = 1, Alpha = 1; // colour_mod / alpha_mod
    const Sprite_Rect* Find(const std::string& section, int frame, int direction) const;
};

struct Flare_Tileset {
    std::map<int, Sprite_Rect> Tiles;
    // Animated tiles: the picture positions of each frame (same size and ground point as the tile).
    std::map<int, std::vector<std::pair<int, int>>> Frames;
};

// The folder holding the mods ("/usr/share/games/flare/mods"). A path such as
// "fantasycore/animations/enemies/goblin.txt" is looked up there; an image or
// included file named relative to a mod is looked up in the same mod first,
// then in the other mods.
class Flare_Data {
  public:
    explicit Flare_Data(std::string root) : Root(std::move(root)) {}

    bool Load_Animation(const std::string& path, Flare_Animation& out, std::string& error);
    bool Load_Tileset(const std::string& path, Flare_Tileset& out, std::string& error);
    // The picture behind a rectangle, cached.
    const Image* Picture(const std::string& path, std::string& error);
    Image Cut(const Sprite_Rect& r, std::string& error);
    std::string Resolve(const std::string& mod, const std::string& relative) const;
    const std::string& Root_Folder() const { return Root; }

  private:
    bool Read_Animation(const std::string& path, Flare_Animation& out, std::string& error, int depth);
    std::string Root;
    std::map<std::string, Image> Pictures;
};

std::vector<std::string> Split(const std::string& s, char sep);
std::string Trim(const std::string& s);

} // namespace content
