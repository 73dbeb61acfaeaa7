// .fir files (burning tiles) of the map cache.

#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Stream in(std::vector<uint8_t>(data, data + size), "fuzz.fir");
    Read_Fire_File(in);
    return 0;
}
