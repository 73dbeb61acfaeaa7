/*
 * Binds the platform services as references and looks up start-up images by file name.
 */
#include "core/state.hpp"

#include "platform/font.hpp"
#include "platform/image.hpp"

TCore_State::TCore_State(const TPlatform& p)
    : Files(p.Files), Canvas(p.Canvas), Input(p.Input), Audio(p.Audio), Clock(p.Clock) {}

TCore_State::~TCore_State() = default;

platform::Image* TCore_State::Image(const std::string& file) const {
    auto it = Images.find(file);
    // Null for a name not loaded; Images keeps ownership.
    return it == Images.end() ? nullptr : it->second.get();
}
