// .fir files (burning tiles) of the map cache.

#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Stream in(std::vector<uint8_t>(data, data + size), "fuzz.fir");
    const TFire_List fires = Read_Fire_File(in);
    platform::Writer out;
    Write_Fire_File(out, fires);
    return 0;
}
