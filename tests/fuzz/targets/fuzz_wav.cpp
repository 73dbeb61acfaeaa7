// WAV sounds.

#include "platform/sound_decode.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Sound_Data sound;
    std::string why;
    // Success and the reason are not checked: any bytes must simply decode or be refused without a
    // crash.
    platform::Decode_Wav(std::span<const uint8_t>(data, size), sound, why);
    return 0;
}
