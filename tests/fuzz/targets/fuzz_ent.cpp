// .ent files (creatures of a map), from the pack and from the map cache.

#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (TMap_Source source : {TMap_Source::Pack, TMap_Source::Cache}) {
        platform::Stream in(std::vector<uint8_t>(data, data + size), "fuzz.ent");
        std::vector<TEnt_Record> creatures;
        std::string error;
        if (!Read_Ent_File(in, source, creatures, error)) continue;
        platform::Writer out;
        for (const TEnt_Record& r : creatures) Write_Ent_Record(out, TMap_Source::Cache, r);
    }
    return 0;
}
