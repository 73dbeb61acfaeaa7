// Ogg Vorbis sounds, decoded whole and streamed (with a loop).

#include "platform/sound_decode.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Sound_Data sound;
    std::string why;
    // The whole input is decoded first; neither the result nor the reason is checked, because only
    // crashes count.
    platform::Decode_Ogg(std::span<const uint8_t>(data, size), sound, why, platform::Stream_Above_Seconds);
    auto stream = platform::Vorbis_Stream::Open(std::make_shared<const std::vector<uint8_t>>(data, data + size), &why);
    if (!stream) return 0;
    std::vector<int16_t> buffer(4096 * 2);
    // At most eight chunks of 4096 frames are read with looping on, stopping early once Read
    // returns 0 or less.
    for (int chunk = 0; chunk < 8 && stream->Read(buffer.data(), 4096, true) > 0; ++chunk) {
    }
    return 0;
}
