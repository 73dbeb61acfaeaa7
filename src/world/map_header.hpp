#pragma once
// The current map's header values, replaced by every map load and written back
// with the map into the cache; and the view and pictures that come with a map.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Image;
}

// Map_Flags bits. Quick travel and the portal are allowed where their bit is set.
constexpr int MAP_QUICK_TRAVEL = 1;
constexpr int MAP_PORTAL = 2;
constexpr int MAP_OUTDOORS = 3; // day and night colouring, weather and its sounds
constexpr int MAP_FIREFLIES = 4;
constexpr int MAP_FOG = 5;    // atmo_fog.png overlay
constexpr int MAP_RAIN = 6;   // rain or thunderstorm
constexpr int MAP_SNOW = 7;   // snow
constexpr int MAP_CLOUDS = 8; // cloud_a.png shadow overlay

struct TMap_Header {
    std::string Map_File_Name; // "5050", "weeping_mountain": the file name without extension; not stored
    std::string Map_Header_Line;
    std::string Map_Display_Name; // "Entering '" + name + "'"
    std::string First_Visit_Script;
    std::string Reentry_Script;
    std::string Exit_Script;
    std::string Parallax_Image; // empty or "EMPTY": none
    // The two music tracks are handed to the sound engine; kept here so the
    // map can be written back with the tracks it was given.
    std::string Music_Track_1, Music_Track_2;
    std::string Day_Ambience;
    std::string Night_Ambience; // empty: the day ambience
    std::string Random_Sound_1, Random_Sound_2;
    int Encounter_Creature_1 = 0, Encounter_Creature_2 = 0; // creature kinds, 0 none
    int Ambient_Colour = 0;                                 // 0xRRGGBB
    int Parallax_X = 0, Parallax_Y = 0;
    float Cloud_X = 0.0f, Cloud_Y = 0.0f; // stored truncated
    int Map_Flags = 0;
    int Entry_Tile = 0;  // in the cache: where the player stood when he left
    int Tree_Set = 0;    // iso_trees<N>.png, 0..255
    int Cached_Turn = 0; // world turn when the map was cached
};

// Objects drawn from a picture of their own: Obj 1000 to 1003 on a tile of code 21.
constexpr int LARGE_OBJECT_FIRST = 1000, LARGE_OBJECT_SLOTS = 4;

// What the renderer draws the current map with: the view origin, and the
// pictures the map's header and objects name. Reset by every map load.
struct TMap_Display {
    int View_Col = 0, View_Row = 0; // map column and row of the view's top-left reference tile
    int Scroll_X = 0, Scroll_Y = 0;
    int Parallax_Pos_X = 0, Parallax_Pos_Y = 0; // where the parallax picture is drawn
    std::shared_ptr<platform::Image> Tree_Image, Parallax, Fog, Cloud;
    std::array<std::shared_ptr<platform::Image>, LARGE_OBJECT_SLOTS> Large_Object; // Obj 1000..1003
    int Load_Bar_Step = 0;                                                         // the loading bar's fill, 0..7
};
