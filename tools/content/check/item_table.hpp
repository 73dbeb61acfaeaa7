#pragma once
// The item table (data/general_items.csv) against what the game relies on:
// the names the game and the world fix, a tier-1 entry and a spread of tiers
// for every group the generators draw from, icons that land on a picture,
// distinct reagent codes, room on the key ring, and names the material rules
// cannot misread.

#include "catalogue.hpp"

#include <map>
#include <string>
#include <vector>

namespace content {

// sheet_cells: the item icon sheets by file name with their cell counts (from
// the catalogue). Returns the problems, each naming its line; adds the
// number of checks made to checked.
std::vector<std::string> Check_Item_Table(const std::string& staging, const std::vector<Md_Section>& catalogue,
                                          const std::map<std::string, int>& sheet_cells, int& checked);

} // namespace content
