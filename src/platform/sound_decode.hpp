#pragma once
// Decoding of WAV and Ogg Vorbis sounds, shared by every audio back end.
// Sounds come from the data pack and from mods, so every byte is untrusted.

#include "platform/audio.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Ogg Vorbis longer than this is kept encoded and decoded while it plays.
inline constexpr double Stream_Above_Seconds = 10.0;

// A loaded sound: 16-bit interleaved samples, or for a long Ogg Vorbis piece
// its encoded bytes, decoded in chunks by a Vorbis_Stream while it plays.
class Sound_Data : public Sound {
  public:
    std::vector<int16_t> Samples;                        // Frames() * Channels values
    std::shared_ptr<const std::vector<uint8_t>> Encoded; // set only when streamed

    bool Streamed() const { return Encoded != nullptr; }
    size_t Frames() const { return Channels > 0 ? Samples.size() / size_t(Channels) : 0; }
};

// Recognises WAV (RIFF/WAVE) or Ogg Vorbis (OggS) by content. On failure
// returns null and sets *error to the reason, prefixed with the name if any.
// Ogg Vorbis longer than stream_above_seconds is kept encoded.
std::shared_ptr<Sound_Data> Decode_Sound(std::span<const uint8_t> bytes, bool loop, std::string_view name,
                                         std::string* error, double stream_above_seconds = Stream_Above_Seconds);

// The format-specific halves; `out` receives the format and samples.
bool Decode_Wav(std::span<const uint8_t> bytes, Sound_Data& out, std::string& why);
bool Decode_Ogg(std::span<const uint8_t> bytes, Sound_Data& out, std::string& why, double stream_above_seconds);

// Incremental decoding of an Ogg Vorbis piece held in memory.
class Vorbis_Stream {
  public:
    // Null with a reason when the bytes are not Ogg Vorbis with 1 or 2 channels.
    static std::unique_ptr<Vorbis_Stream> Open(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                               std::string* why = nullptr);
    ~Vorbis_Stream();
    Vorbis_Stream(const Vorbis_Stream&) = delete;
    Vorbis_Stream& operator=(const Vorbis_Stream&) = delete;

    // Fills up to max_frames interleaved 16-bit frames and returns how many.
    // A looping stream starts again at its end; 0 means the piece is over (or
    // broken beyond repair).
    size_t Read(int16_t* out, size_t max_frames, bool loop);
    bool Rewind();
    bool Finished() const { return Done; }

    int Channels = 0;
    int Sample_Rate = 0;
    double Seconds = 0;
    int64_t Total_Frames = -1; // -1 when unknown

  private:
    struct State;
    explicit Vorbis_Stream(std::unique_ptr<State> state);
    std::unique_ptr<State> S;
    bool Done = false;
};

} // namespace platform
