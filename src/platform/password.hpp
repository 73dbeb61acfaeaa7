#pragma once
#include <string>

namespace platform {
// The data pack password from the build setting. Hand it to Files only.
std::string Datapak_Password();
} // namespace platform
