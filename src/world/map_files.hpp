#pragma once
// The map files: ".map" (header, tiles, objects), ".ent" (creatures) and ".fir"
// (burning tiles), as shipped in the data pack and as written to the map
// cache. Readers take untrusted bytes: they stop on truncation and refuse
// values that would index outside the map, naming what broke.

#include "world/map_header.hpp"
#include "world/map_object.hpp"
#include "world/tiles.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Stream;
class Writer;
} // namespace platform

// Version byte of the .map header: 2 means cache tiles carry Cart.
constexpr int MAP_FILE_VERSION = 2;

// Which flavour of a file: the data pack's (object contents are names, tiles
// have no Flag or Cart, creatures no state) or the cache's (everything).
enum class TMap_Source { Pack, Cache };

// A map name that becomes part of a file path: letters, digits and "_" only.
bool Valid_Map_Name(std::string_view name);
// A picture or sound file named by data: no folders, no "..", no locator.
bool Plain_File_Name(std::string_view name);

struct TMap_File {
    TMap_Header Header; // Map_File_Name is not part of the file
    int Version = MAP_FILE_VERSION;
    TMap_Tiles Tiles; // MAP_TILE_COUNT tiles as stored; derived fields 0
    TObject_List Objects;
};

// Reads a whole .map. On failure returns false and says what broke in *error
// (the caller adds the file name); out is then partly filled and unusable.
bool Read_Map_File(platform::Stream& in, TMap_Source source, TMap_File& out, std::string& error);
void Write_Map_File(platform::Writer& out, TMap_Source source, const TMap_Header& header, const TMap_Tiles& tiles,
                    const TObject_List& objects);

// One creature of a .ent file.
struct TEnt_Record {
    int ID = 0; // creature kind, 1..255
    int X = 0, Y = 0;
    int Facing = 0;
    std::string Script; // empty: the kind's own script
    // Cache only.
    int Alignment = 0, Mobility = 0;
    int Current_HP = 0;
    int Frame = 0;
    int HomeTile = 0;
    std::array<int, 31> Effect{}; // conditions 1..30; 0 unused
};

bool Read_Ent_File(platform::Stream& in, TMap_Source source, std::vector<TEnt_Record>& out, std::string& error);
void Write_Ent_Record(platform::Writer& out, TMap_Source source, const TEnt_Record& record);

// Fires of the cache: whole pairs until the end; a pair naming a tile outside
// the map is skipped, a partial pair at the end ignored.
TFire_List Read_Fire_File(platform::Stream& in);
void Write_Fire_File(platform::Writer& out, const TFire_List& fires);
