#pragma once
// The picture maker: reads one recipe file and writes the pictures it names.
//
// Recipe language (one statement per line, "#" starts a comment):
//   sheet FILE CW CH COUNT [first=N] [anchor=X,Y] [scale=S|world] [cols=N]
//       N[-M] SOURCE [options]     fills cell(s) N..M (numbered from "first")
//       + SOURCE [options]         adds a layer to the cells of the previous line
//   end
//   image FILE W H SOURCE [options]  a single picture (one cell)
//   creature FILE frames=F xoff=X yoff=Y anim=PATH [options]
//   figure FILE ... (player bodies and worn-equipment sheets, see figures.cpp)
//
// Sources:
//   tile SET ID         a tile of the free art's tile sets (SET = grassland, dungeon, cave,
//                       snowplains or a path); its ground point goes to the cell's anchor
//   anim PATH SECTION FRAME DIR   a frame of a free-art animation, anchored the same way
//   rect PATH X Y W H [OX OY]     a rectangle of a free-art picture (default point: its centre)
//   icon N              icon N of the free art's 32 x 32 icon sheet, centred
//   gen NAME [k=v ...]  drawn by code (gen_*.cpp); texts a generator reads (credits) live in
//                       a folder named after the recipe, e.g. content/art/screens/credits.txt
//   same N              a copy of cell N of this sheet
// Options: scale=S|world flip dx=N dy=N tint=RRGGBB hue=DEG sat=F val=F alpha=F at=X,Y fit=W,H
//          squeeze (shortens a tall wall from the middle so it fits the cell) add (additive)
//          fade=D|each (shows fully toward direction D, 1 north clockwise to 8, and fades out past
//          the middle: floor transitions; "each" gives cells N..N+7 directions 1..8)
//          as=N (a generator draws its cell N: the same texture as that floor)

#include "flare.hpp"
#include "image.hpp"
#include "paint.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace content {

// The free art is drawn on the same 64 x 32 tile grid as ours, so floors and
// walls keep its pixels 1:1; everything standing on the grid (figures,
// objects, trees, equipment) is drawn at this one world scale, which makes the
// hero fit the 64 x 64 figure cell with room for his weapon.
constexpr float World_Scale = 0.9f;

using Options = std::map<std::string, std::string>;

struct Gfx_Context {
    Flare_Data* Flare = nullptr;
    std::string Out_Dir;
    std::map<std::string, Flare_Tileset> Tilesets;
    std::map<std::string, Flare_Animation> Animations;
    Face Serif, Serif_Bold, Sans, Sans_Bold, Deco;
    // The game's own faces (the same Debian fonts it embeds), for lettering that matches its text.
    Face Averia, Averia_Bold, Kelt, Celtic;
    std::string Recipe_Dir; // the folder of the recipe being run (for its side files)
    int Written = 0;

    const Flare_Tileset* Tileset(const std::string& name, std::string& error);
    const Flare_Animation* Animation(const std::string& path, std::string& error);
    bool Save(const std::string& file, const Image& img, std::string& error);
};

struct Gen_Args {
    std::string Name;
    int Number = 0;            // the cell number being drawn (as written in the recipe)
    int Width = 0, Height = 0; // cell size
    Options Params;
    Gfx_Context* Ctx = nullptr;
    float Num(const std::string& key, float fallback) const;
    std::string Str(const std::string& key, const std::string& fallback) const;
    uint32_t Colour(const std::string& key, uint32_t fallback) const;
    uint32_t Seed() const;
};

using Generator = std::function<bool(const Gen_Args&, Image& out, std::string& error)>;
void Register_Generator(const std::string& name, Generator g);
const Generator* Find_Generator(const std::string& name);
void Register_All_Generators();

// Generator families, each in its own file.
void Register_Ui_Generators();
void Register_Fx_Generators();
void Register_Terrain_Generators();
void Register_Object_Generators();
void Register_Icon_Generators();
void Register_Screen_Generators();
void Register_Pointer_Generators();
void Register_Window_Generators();
void Register_Editor_Generators();
void Register_Beast_Generators();
void Register_Talk_Generators();

// Statements other than sheets.
bool Run_Creature(Gfx_Context& ctx, const std::vector<std::string>& words, std::string& error);
bool Run_Figure(Gfx_Context& ctx, const std::vector<std::string>& words, std::string& error);

Options Parse_Options(const std::vector<std::string>& words, size_t from);
float Option_Float(const Options& o, const std::string& key, float fallback);
bool Parse_Colour(const std::string& s, uint32_t& rgb);

// Applies colour options (tint, hue, sat, val, alpha) to a picture.
void Apply_Colour_Options(Image& img, const Options& o);

} // namespace content
