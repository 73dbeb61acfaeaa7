#include "core/pictures.hpp"

#include "core/state.hpp"
#include "platform/files.hpp"
#include "platform/image.hpp"
#include "platform/media.hpp"
#include "platform/pixmap.hpp"

std::shared_ptr<platform::Image> Load_Picture(TCore_State& G, const std::string& locator, int cell_w, int cell_h,
                                              int cells) {
    // A damaged or oversized picture is named once on standard error.
    platform::Pixmap pixels;
    if (!platform::Read_Picture(G.Files, locator, pixels)) return nullptr;
    return platform::Image::Create(std::move(pixels), cell_w, cell_h, cells);
}

std::shared_ptr<platform::Image> Load_Gfx(TCore_State& G, const std::string& file, int cell_w, int cell_h, int cells) {
    return Load_Picture(G, G.Gfx_Path + file, cell_w, cell_h, cells);
}
