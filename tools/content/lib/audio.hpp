#pragma once
// Sounds for the content tools: mono float buffers, Ogg Vorbis decoding (stb),
// PCM WAV writing, Ogg Vorbis encoding (libvorbisenc) and small DSP helpers.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Sound {
    int Rate = 22050;
    std::vector<float> S; // mono, -1..1
    float Seconds() const { return Rate > 0 ? float(S.size()) / Rate : 0.0f; }
};

bool Load_Ogg(const std::string& path, Sound& out, std::string& error); // mixed down to mono
bool Save_Wav(const std::string& path, const Sound& s, std::string& error);
bool Save_Ogg(const std::string& path, const Sound& s, float quality, std::string& error);

Sound Resample(const Sound& s, int rate);         // band-limited enough for speech and effects
Sound Change_Pitch(const Sound& s, float factor); // faster and higher (factor > 1)
void Normalise(Sound& s, float peak = 0.89f);
void Gain(Sound& s, float g);
void Fade(Sound& s, float in_seconds, float out_seconds);
void Trim(Sound& s, float start, float length);
void Trim_Silence(Sound& s, float threshold = 0.01f);
// Blends the last `seconds` into the start so the sound loops without a click.
void Make_Loop(Sound& s, float seconds);
void Mix_Into(Sound& dst, const Sound& src, float at_seconds, float gain = 1.0f);
void Lowpass(Sound& s, float cutoff_hz);
void Highpass(Sound& s, float cutoff_hz);

} // namespace content
