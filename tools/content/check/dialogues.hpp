#pragma once
// The conversations of the data folder against what the game and the world
// need: every dialogue file in whole branches of 14 lines with numbers where
// numbers are read, every next node answered, quest numbers in range and
// named in quests.txt, items that exist, and a dialogue file for every person
// the maps place.

#include <string>
#include <vector>

namespace content {

// data: the data folder (entities.csv, general_items.csv, quests.txt and the
// dialogue files); maps: the folder of the Tiled maps. Returns the problems,
// each naming its file and line; adds the number of checks made to checked.
std::vector<std::string> Check_Dialogues(const std::string& data, const std::string& maps, int& checked);

} // namespace content
