#pragma once

#include <string>

namespace mapc {

// Fills tileset_folder/images with the pictures its .tsx files name: the
// game's sheets from gfx_folder (checked against the tileset's size) and the
// generated marker tiles.
bool Make_Tiled_Images(const std::string& tileset_folder, const std::string& gfx_folder, std::string& error);

} // namespace mapc
