#include "core/pictures.hpp"

#include "core/state.hpp"
#include "platform/files.hpp"
#include "platform/image.hpp"
#include "platform/pixmap.hpp"

std::shared_ptr<platform::Image> Load_Picture(TCore_State& G, const std::string& locator, int cell_w, int cell_h,
                                              int cells) {
    auto bytes = G.Files.Read(locator);
    if (!bytes) return nullptr;
    platform::Pixmap pixels;
    if (!platform::Png_Decode(bytes->data(), bytes->size(), pixels)) return nullptr;
    return platform::Image::Create(std::move(pixels), cell_w, cell_h, cells);
}

std::shared_ptr<platform::Image> Load_Gfx(TCore_State& G, const std::string& file, int cell_w, int cell_h, int cells) {
    return Load_Picture(G, G.Gfx_Path + file, cell_w, cell_h, cells);
}
