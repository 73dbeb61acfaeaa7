#pragma once
// Reading a whole data file for the checks.

#include <fstream>
#include <sstream>
#include <string>

namespace content {

// The file's bytes; false when it cannot be opened.
inline bool Read_File(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

} // namespace content
