#pragma once
// The spell table (data/spells.csv) read by the game's own reader, and the
// spell and potion descriptions (data/magick_descriptions.txt): every spell
// and every potion must have a description, or the spell book and the
// merchant stop the game when they ask for it.

#include <string>
#include <vector>

namespace content {

// Returns the problems, each naming its file and line; adds the number of
// checks made to checked.
std::vector<std::string> Check_Magick(const std::string& staging, int& checked);

} // namespace content
