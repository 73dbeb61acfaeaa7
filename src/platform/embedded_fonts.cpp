/*
 * Lists the fonts linked into the executable as byte arrays, each paired with the resource path it
 * is loaded by. The macro declares each key's data and size symbols with C linkage, so the names
 * match those the generated assembly defines.
 */
#include "platform/embedded_fonts.hpp"

// Defined by the assembly that cmake/Kael3Fonts.cmake generates from the installed font files.
#define KAEL3_FONT(key)                                                                                                \
    extern const uint8_t kael3_font_##key##_data[];                                                                    \
    extern const uint64_t kael3_font_##key##_size;

extern "C" {
KAEL3_FONT(smallfont)
KAEL3_FONT(celtic)
KAEL3_FONT(kelt)
KAEL3_FONT(cg)
KAEL3_FONT(unifont)
}

#undef KAEL3_FONT

namespace platform {

const std::vector<Embedded_File>& Embedded_Fonts() {
    // A function-local static, built once on first call, with pointers into data that lives for
    // the whole run.
    static const std::vector<Embedded_File> fonts = {
        {"resources/smallfont.ttf", kael3_font_smallfont_data, size_t(kael3_font_smallfont_size)},
        {"resources/celtic.ttf", kael3_font_celtic_data, size_t(kael3_font_celtic_size)},
        {"resources/kelt.ttf", kael3_font_kelt_data, size_t(kael3_font_kelt_size)},
        {"resources/cg.ttf", kael3_font_cg_data, size_t(kael3_font_cg_size)},
        {"resources/unifont.ttf", kael3_font_unifont_data, size_t(kael3_font_unifont_size)},
    };
    return fonts;
}

} // namespace platform
