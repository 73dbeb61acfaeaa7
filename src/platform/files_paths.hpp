#pragma once
// Checks on member paths that come from game data.

#include <string_view>

namespace platform {

// A member path may not climb out of its folder or look absolute: no "..",
// no leading "/", no "\" and no NUL. allow_empty admits the archive's root.
inline bool Safe_Member_Path(std::string_view member, bool allow_empty) {
    if (member.empty()) return allow_empty;
    if (member.front() == '/') return false;
    if (member.find('\\') != std::string_view::npos) return false;
    if (member.find('\0') != std::string_view::npos) return false;
    if (member.find("..") != std::string_view::npos) return false;
    return true;
}

} // namespace platform
