#pragma once
// Pictures and sounds named by game data, read through Files. A member that is
// there but cannot be used (damaged, not a picture or sound, too large to
// draw) is refused: Files::Report_Refusal names it and the reason once, and
// nothing comes back. A missing member gives nothing without a word: the
// caller knows whether it matters.

#include "platform/audio.hpp"
#include "platform/files.hpp"
#include "platform/pixmap.hpp"

#include <memory>
#include <string_view>

namespace platform {

bool Read_Picture(const Files& files, std::string_view locator, Pixmap& out);

// Decoded by the audio back end; Sound::Name is the member's file name.
std::shared_ptr<Sound> Read_Sound(const Files& files, Audio& audio, std::string_view locator, bool loop);

} // namespace platform
