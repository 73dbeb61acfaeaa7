#pragma once
// The world's part of the game state: the current map's tile grid, header,
// display, map objects and fires.

#include "items/items_state.hpp"
#include "platform/pixmap.hpp"
#include "world/map_header.hpp"
#include "world/map_object.hpp"
#include "world/tiles.hpp"
#include "world/weather.hpp"

#include <array>
#include <memory>
#include <vector>

// The automap picture's width and height in pixels.
constexpr int AUTOMAP_SIZE = 200;

// The map the player is on. Every map load replaces all of it.
struct TWorld {
    TMap_Tiles Map_Tiles = TMap_Tiles(MAP_TILE_COUNT);
    TMap_Header Map;          // the current map's header
    TMap_Display Map_Display; // its view origin and pictures
    std::vector<std::shared_ptr<TTInfo>> Object_List;
    std::vector<TFire_Tile> Fire_List;
    // The automap: the charted part of the map, one pixel a tile; kept with
    // the map in the cache.
    std::unique_ptr<platform::Pixmap> Automap_Pixmap;
    // The map object hit last (its tile, 0 for none) and the 60 Hz tick of
    // the hit: the object shakes for two ticks.
    std::array<int, 2> Hit_Marker{};
};

struct TWorld_State : TItems_State, TWorld {
    using TItems_State::TItems_State;
    // The weather belongs to the world, not to a map: it goes on across
    // map changes and is saved with the game.
    TWeather Weather;
};
