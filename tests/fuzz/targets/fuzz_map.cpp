// .map files, as the pack ships them and as the map cache writes them.

#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (TMap_Source source : {TMap_Source::Pack, TMap_Source::Cache}) {
        platform::Stream in(std::vector<uint8_t>(data, data + size), "fuzz.map");
        TMap_File map;
        std::string error;
        if (!Read_Map_File(in, source, map, error)) continue;
        // What was read is written back as the cache would.
        platform::Writer out;
        Write_Map_File(out, TMap_Source::Cache, map.Header, map.Tiles, map.Objects);
    }
    return 0;
}
