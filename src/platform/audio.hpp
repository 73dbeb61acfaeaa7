#pragma once
// Sound: back ends by name ("Null" silences everything), sounds decoded from
// WAV or Ogg Vorbis, and channels. A channel plays one sound at a time with a
// volume (0 to 1), a pan (-1 left to 1 right) and a rate (1 = normal speed and
// pitch). A channel counts as playing only while its sound is sounding: one
// that was paused, stopped or has finished is not playing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Decoded (or, for long music, still encoded) sound data. Immutable once loaded.
class Sound {
  public:
    virtual ~Sound() = default;
    bool Looping = false;
    int Sample_Rate = 0;
    int Channels = 0;   // 1 or 2
    double Seconds = 0; // length
    std::string Name;   // for messages
};

class Audio {
  public:
    virtual ~Audio() = default;

    // Back ends this build offers, in order of preference ("OpenAL", "Null").
    virtual std::vector<std::string> Backends() const = 0;
    // The active back end's name; "Null" when silent.
    virtual std::string Backend() const = 0;
    // Switches back end. A device that cannot be opened falls back to "Null",
    // explains in *error and returns false; it never throws.
    virtual bool Select_Backend(std::string_view name, std::string* error = nullptr) = 0;

    // Decodes WAV (PCM 8/16 bit, mono/stereo) or Ogg Vorbis, recognised by
    // content. Null and an explanation when the bytes are not a sound.
    virtual std::shared_ptr<Sound> Load_Sound(const std::vector<uint8_t>& bytes, bool loop, std::string_view name = {},
                                              std::string* error = nullptr) = 0;

    // Channels are numbers above 0; 0 means no channel. Operations on a channel
    // that has ended or never existed do nothing.
    virtual int Play(const std::shared_ptr<Sound>& sound) = 0; // starts at once
    virtual int Cue(const std::shared_ptr<Sound>& sound) = 0;  // prepared, paused
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Set_Volume(int channel, float volume) = 0;
    virtual void Set_Rate(int channel, float rate) = 0;
    virtual void Set_Pan(int channel, float pan) = 0;
    virtual bool Is_Playing(int channel) const = 0;

    // While the application is suspended.
    virtual void Pause_All() = 0;
    virtual void Resume_All() = 0;
    // Once a frame: refills streams and reclaims finished channels.
    virtual void Update() {}
};

// "Null" audio, whose channels tests can inspect. Sounds "play" for their
// length in wall time is not modelled: a channel plays until stopped, unless
// Finish() ends it.
class Null_Audio : public Audio {
  public:
    struct Channel_State {
        std::shared_ptr<Sound> What;
        bool Paused = false, Stopped = false;
        float Volume = 1, Rate = 1, Pan = 0;
    };
    std::vector<std::string> Backends() const override { return {"Null"}; }
    std::string Backend() const override { return "Null"; }
    bool Select_Backend(std::string_view name, std::string* error = nullptr) override;
    std::shared_ptr<Sound> Load_Sound(const std::vector<uint8_t>& bytes, bool loop, std::string_view name = {},
                                      std::string* error = nullptr) override;
    int Play(const std::shared_ptr<Sound>& sound) override;
    int Cue(const std::shared_ptr<Sound>& sound) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    void Set_Volume(int channel, float volume) override;
    void Set_Rate(int channel, float rate) override;
    void Set_Pan(int channel, float pan) override;
    bool Is_Playing(int channel) const override;
    void Pause_All() override;
    void Resume_All() override;

    const Channel_State* Channel(int channel) const;
    void Finish(int channel); // the sound ran out
    int Channels_Made() const { return int(States.size()); }

  private:
    std::vector<Channel_State> States; // channel n at n - 1
    bool All_Paused = false;
};

// The machine's audio: OpenAL Soft when a device opens, otherwise "Null".
std::unique_ptr<Audio> Create_Audio(std::string_view preferred_backend, std::string* error);

} // namespace platform
