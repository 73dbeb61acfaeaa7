#pragma once
// Pictures of the data pack, decoded into drawable images. A missing or
// damaged picture gives null: it then draws nothing.

#include <memory>
#include <string>

struct TCore_State;

namespace platform {
class Image;
}

// The picture at a locator, cut into cells of cell_w x cell_h when given.
std::shared_ptr<platform::Image> Load_Picture(TCore_State& G, const std::string& locator, int cell_w = 0,
                                              int cell_h = 0, int cells = 0);

// The picture Gfx_Path + file.
std::shared_ptr<platform::Image> Load_Gfx(TCore_State& G, const std::string& file, int cell_w = 0, int cell_h = 0,
                                          int cells = 0);
