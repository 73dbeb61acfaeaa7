#pragma once
// Decoding many pictures at once, on as many threads as the machine has cores
// (at most a few). Each result lands in its own slot, in the order given, so
// what the caller does with them does not depend on which thread finished first.

#include "platform/pixmap.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Decoded_Picture {
    bool Ok = false;
    Pixmap Pixels;
    std::string Error; // why it was refused, when not Ok
};

// Png_Decode for every file; files[i] gives result i. The calling thread
// decodes too; the others are joined before the call returns.
std::vector<Decoded_Picture> Png_Decode_All(const std::vector<std::vector<uint8_t>>& files);

// The number of threads Png_Decode_All uses for n pictures.
int Decode_Threads(size_t n);

} // namespace platform
