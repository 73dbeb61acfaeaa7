// .map files. The first byte picks the flavour (even: as the pack ships maps,
// odd: as the map cache writes them); the rest is the file. A map is at least
// 140 KB, so reading each input once in one flavour halves the cost.

#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const TMap_Source source = data[0] % 2 == 0 ? TMap_Source::Pack : TMap_Source::Cache;
    platform::Stream in(std::vector<uint8_t>(data + 1, data + size), "fuzz.map");
    TMap_File map;
    std::string error;
    Read_Map_File(in, source, map, error);
    return 0;
}
