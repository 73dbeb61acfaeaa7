// general.cfg: key bindings, language and the saved-games folder.

#include "core/system.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TSystem system;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Whether the folder exists is the machine's business; both answers are tried.
    Read_General_Cfg(system, text, [](const std::string& path) { return path.size() % 2 == 0; });
    return 0;
}
