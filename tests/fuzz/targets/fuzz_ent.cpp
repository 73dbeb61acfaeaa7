// .ent files (creatures of a map), read as the pack ships them and as the map
// cache writes them.

#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (TMap_Source source : {TMap_Source::Pack, TMap_Source::Cache}) {
        platform::Stream in(std::vector<uint8_t>(data, data + size), "fuzz.ent");
        std::vector<TEnt_Record> creatures;
        std::string error;
        Read_Ent_File(in, source, creatures, error);
    }
    return 0;
}
