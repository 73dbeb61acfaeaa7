#pragma once
// The fonts compiled into the program, under the names the game loads them by.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct Embedded_File {
    const char* Name;    // "resources/cg.ttf" and so on
    const uint8_t* Data; // lives as long as the program
    size_t Size;
};

// The five faces: resources/smallfont.ttf, celtic.ttf, kelt.ttf, cg.ttf and unifont.ttf.
const std::vector<Embedded_File>& Embedded_Fonts();

} // namespace platform
