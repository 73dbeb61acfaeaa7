// general_items.csv: the master item table.

#include "items/master_items.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read replaces the whole table, as at every start-up. One table for the
    // run: a fresh one each time is a large allocation, slow under the sanitizer.
    static TMaster_Items table;
    table.Read(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
