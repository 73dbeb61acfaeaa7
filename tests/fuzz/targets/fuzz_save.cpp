// The files of a saved game: the first byte picks the reader (0 "savename",
// 1 "char", 2 "kael3.more", 3 the slot lists' header of "savename"), the rest
// is the file.

#include "core/system.hpp"
#include "creatures/entity.hpp"
#include "inventory/inventory.hpp"
#include "platform/files.hpp"
#include "saves/save_files.hpp"
#include "world/weather.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    platform::Stream in(std::vector<uint8_t>(data + 1, data + size), "fuzz.save");
    TSystem system;
    TWeather weather;
    TEntity player;
    TInventory inventory;
    TSave_Header header;
    std::string error;
    switch (data[0] % 4) {
    case 0:
        Read_Savename(in, header, system, weather, error);
        break;
    case 1:
        // A record that reads must place the player on the map.
        if (Read_Char(in, player, inventory, system, error) && !Tile_In_Grid(player.Tile)) __builtin_trap();
        break;
    case 2:
        Read_More(in, player, system, error);
        break;
    default:
        Read_Savename_Header(in, header);
        break;
    }
    return 0;
}
