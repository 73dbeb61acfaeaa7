#pragma once
// The current map's header values, replaced by every map load.

#include <string>

struct TMap_Header {
    std::string Map_File_Name; // "5050", "weeping_mountain"
};
