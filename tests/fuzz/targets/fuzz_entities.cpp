// entities.csv: the creature table. The first byte picks the kind looked up,
// as a map or a script names it; the rest is the table.

#include "creatures/create_entity.hpp"
#include "creatures/entity.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int kind = CREATURE_KIND_MIN + data[0] % (CREATURE_KIND_MAX - CREATURE_KIND_MIN + 1);
    const std::string_view table(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string row;
    if (!Find_Entity_Row(table, kind, row)) return 0;
    TEntity e;
    Fill_Entity_From_Row(e, row);
    return 0;
}
