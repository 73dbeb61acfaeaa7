// general_items.csv: the master item table.

#include "items/master_items.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto table = std::make_unique<TMaster_Items>();
    table->Read(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
