#pragma once
// Reading Tiled maps (.tmx) and tilesets (.tsx): just what the map compiler
// needs, with every problem reported against the file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mapc {

struct TProperty {
    std::string Type = "string"; // Tiled's property type: string, int, float, bool, color, file
    std::string Value;
};
using TProperties = std::map<std::string, TProperty>;

struct TTileset_Ref {
    uint32_t First_Gid = 0;
    std::string Name; // the tileset's name, which says what its tiles mean
    int Tile_Count = 0;
};

struct TTile_Layer {
    std::string Name;
    std::vector<uint32_t> Gids; // width * height, row by row; flip bits kept
};

struct TMap_Object {
    int Id = 0;
    std::string Name, Type;
    double X = 0, Y = 0;
    double Width = 0, Height = 0;
    uint32_t Gid = 0; // a tile object
    TProperties Properties;

    // The point that decides the object's tile: a point itself, a rectangle's
    // centre, a tile object's centre (tile objects hang above their x, y).
    double Centre_X() const { return X + Width / 2; }
    double Centre_Y() const { return Gid ? Y - Height / 2 : Y + Height / 2; }
};

struct TObject_Layer {
    std::string Name;
    std::vector<TMap_Object> Objects;
};

struct TTmx {
    std::string Orientation, Stagger_Axis, Stagger_Index;
    int Width = 0, Height = 0, Tile_Width = 0, Tile_Height = 0;
    bool Infinite = false;
    TProperties Properties;
    std::vector<TTileset_Ref> Tilesets;
    std::vector<TTile_Layer> Tile_Layers;
    std::vector<TObject_Layer> Object_Layers;
};

// Reads a .tmx and the external tilesets it names. Problems go to errors
// (each starting with the file name); false when there were any.
bool Read_Tmx(const std::string& path, TTmx& out, std::vector<std::string>& errors);

// Gids carry flip flags in their top bits.
constexpr uint32_t GID_FLAGS = 0xF0000000u;

} // namespace mapc
