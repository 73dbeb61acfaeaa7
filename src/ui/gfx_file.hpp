#pragma once
// A picture of the graphics folder, loaded when a screen opens.

#include <memory>
#include <string>

struct TGame;

namespace platform {
class Image;
}

// The picture Gfx_Path + file, cut into cells of cell_w x cell_h when given;
// null when it is missing or damaged (it then draws nothing).
std::shared_ptr<platform::Image> Load_Gfx(TGame& G, const std::string& file, int cell_w = 0, int cell_h = 0,
                                          int cells = 0);
