// Silent audio: sounds are still decoded, so a broken file is reported as it
// would be with a sound card, and channels keep their state for inspection.

#include "platform/audio.hpp"
#include "platform/sound_decode.hpp"

namespace platform {

namespace {

// A channel the game may still drive: handed out and neither stopped nor finished.
Null_Audio::Channel_State* Live(std::vector<Null_Audio::Channel_State>& states, int channel) {
    if (channel < 1 || channel > int(states.size())) return nullptr;
    auto& state = states[size_t(channel) - 1];
    return state.Stopped ? nullptr : &state;
}

} // namespace

bool Null_Audio::Select_Backend(std::string_view name, std::string* error) {
    if (name == "Null") return true;
    if (error) *error = "Audio back end \"" + std::string(name) + "\" is not available; sound stays off";
    return false;
}

std::shared_ptr<Sound> Null_Audio::Load_Sound(const std::vector<uint8_t>& bytes, bool loop, std::string_view name,
                                              std::string* error) {
    return Decode_Sound(bytes, loop, name, error);
}

int Null_Audio::Play(const std::shared_ptr<Sound>& sound) {
    if (!sound) return 0;
    States.push_back(Channel_State{sound});
    return int(States.size());
}

int Null_Audio::Cue(const std::shared_ptr<Sound>& sound) {
    const int channel = Play(sound);
    if (channel) States.back().Paused = true;
    return channel;
}

void Null_Audio::Pause(int channel) {
    if (auto* state = Live(States, channel)) state->Paused = true;
}

void Null_Audio::Resume(int channel) {
    if (auto* state = Live(States, channel)) state->Paused = false;
}

void Null_Audio::Stop(int channel) {
    Finish(channel);
}

void Null_Audio::Set_Volume(int channel, float volume) {
    if (auto* state = Live(States, channel)) state->Volume = volume;
}

void Null_Audio::Set_Rate(int channel, float rate) {
    if (auto* state = Live(States, channel)) state->Rate = rate;
}

void Null_Audio::Set_Pan(int channel, float pan) {
    if (auto* state = Live(States, channel)) state->Pan = pan;
}

bool Null_Audio::Is_Playing(int channel) const {
    if (channel < 1 || channel > int(States.size())) return false;
    const auto& state = States[size_t(channel) - 1];
    return !state.Stopped && !state.Paused && !All_Paused;
}

// Suspension holds every channel without touching its own pause, so resuming
// brings back exactly those that were playing.
void Null_Audio::Pause_All() {
    All_Paused = true;
}
void Null_Audio::Resume_All() {
    All_Paused = false;
}

const Null_Audio::Channel_State* Null_Audio::Channel(int channel) const {
    if (channel < 1 || channel > int(States.size())) return nullptr;
    return &States[size_t(channel) - 1];
}

void Null_Audio::Finish(int channel) {
    // An ended channel lets go of its sound: a long silent run must not keep
    // every music track it ever played.
    if (auto* state = Live(States, channel)) {
        state->Stopped = true;
        state->What.reset();
    }
}

} // namespace platform
