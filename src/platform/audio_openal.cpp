// OpenAL Soft back end. Each channel borrows one source from a small pool;
// channel numbers only grow, and a source remembers which channel owns it, so
// a number the game kept after its sound ended reaches nothing.
//
// Panning places a mono source on a half circle in front of the listener.
// OpenAL does not position stereo buffers, so stereo sounds ignore the pan.

#include "platform/audio.hpp"
#include "platform/audio_quiet.hpp"
#include "platform/sound_decode.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <array>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace platform {

namespace {

// Cap on pooled sources: Acquire generates new ones only up to this count, then starts taking over
// the oldest short sound still playing.
constexpr size_t Max_Sources = 64;
// Each streamed voice gets this many buffers of its own, generated once and kept across Release,
// so a voice that streams again does not allocate new ones.
constexpr int Stream_Buffer_Count = 4;
constexpr double Stream_Buffer_Seconds = 0.5; // four of them ride out a slow frame or two

// NaN fails both comparisons and would pass through unchanged, so each caller names its own
// fallback: a NaN volume becomes 0 (silence), a NaN rate becomes 1.
float Clamped(float value, float low, float high, float if_nan) {
    if (std::isnan(value)) return if_nan;
    return value < low ? low : value > high ? high : value;
}

// One pooled OpenAL source and what it plays. A voice is free when Channel is 0; Release returns
// it to that state but keeps Source and the stream buffers for the next sound.
struct Voice {
    ALuint Source = 0;
    int Channel = 0;      // the channel it plays for; 0 when free
    uint64_t Started = 0; // hand-out order, to find the oldest
    bool Paused = false;  // paused or cued by the game
    // Kept for as long as the channel lives; Acquire reads Looping and Streamed() from it, and
    // Fill_Stream reads Looping.
    std::shared_ptr<const Sound_Data> What;
    // Set only for streamed sounds; Ended, Start and Update test it to pick the streaming path.
    std::unique_ptr<Vorbis_Stream> Stream;
    std::array<ALuint, Stream_Buffer_Count> Buffers{}; // the stream's, made on first use
    // Fill_Stream pops buffers from here to fill them and pushes processed ones back, so the
    // stream buffers not listed here are the ones queued on the source.
    std::vector<ALuint> Idle_Buffers;                  // those not queued on the source
};

// The OpenAL back end; while Silent is set, every public call is forwarded to the Null_Audio and
// channel numbers are shifted by Silent_Base.
class OpenAL_Audio final : public Audio {
  public:
    // Acquire never grows Voices past Max_Sources, so reserving that many up front means
    // emplace_back never reallocates, and Voice pointers held by callers stay valid.
    OpenAL_Audio() { Voices.reserve(Max_Sources); }
    // Close returns at once when there is no context, so destroying an object that never opened,
    // or one that went silent, does nothing.
    ~OpenAL_Audio() override { Close(); }

    bool Open(std::string* error);

    std::vector<std::string> Backends() const override { return {"OpenAL", "Null"}; }
    std::string Backend() const override { return Silent ? "Null" : "OpenAL"; }
    bool Select_Backend(std::string_view name, std::string* error) override;
    std::shared_ptr<Sound> Load_Sound(const std::vector<uint8_t>& bytes, bool loop, std::string_view name,
                                      std::string* error) override {
        return Decode_Sound(bytes, loop, name, error);
    }
    // Play and Cue share one path; a cued channel gets its voice prepared but paused, and Resume
    // starts it later.
    int Play(const std::shared_ptr<Sound>& sound) override { return Start_Channel(sound, false); }
    int Cue(const std::shared_ptr<Sound>& sound) override { return Start_Channel(sound, true); }
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    void Set_Volume(int channel, float volume) override;
    void Set_Rate(int channel, float rate) override;
    void Set_Pan(int channel, float pan) override;
    bool Is_Playing(int channel) const override;
    void Pause_All() override;
    void Resume_All() override;
    void Update() override;

  private:
    void Close();
    void Go_Silent();
    void Make_Current() const;
    int Start_Channel(const std::shared_ptr<Sound>& sound, bool cue);
    Voice* Find(int channel);
    const Voice* Find(int channel) const;
    Voice* Acquire();
    bool Prepare(Voice& voice, const std::shared_ptr<const Sound_Data>& sound);
    void Release(Voice& voice);
    void Start(Voice& voice);
    void Fill_Stream(Voice& voice);
    bool Ended(const Voice& voice) const;
    bool Stream_Pending(const Voice& voice) const;
    ALint State(const Voice& voice) const;
    ALuint Buffer_For(const std::shared_ptr<const Sound_Data>& sound);
    // Maps an outward channel to Null_Audio's own numbering: with Silent_Base 10, channel 13
    // becomes 3. Numbers at or below the base were handed out by OpenAL before going silent and
    // become 0.
    int Silent_Channel(int channel) const { return channel > Silent_Base ? channel - Silent_Base : 0; }

    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    std::vector<Voice> Voices;
    struct Cached_Buffer {
        std::weak_ptr<const Sound> Owner;
        ALuint Buffer = 0;
    };
    // Keyed by raw address; the weak Owner lets Buffer_For and Update tell a live sound from a
    // dead one whose address has been reused.
    std::unordered_map<const Sound*, Cached_Buffer> Buffers; // static sounds, uploaded on first play
    // Decode space reused by every Fill_Stream call, resized to one chunk times the stream's
    // channel count.
    std::vector<int16_t> Scratch;
    // Never reused or reset downward; Start_Channel refuses once it reaches INT_MAX, so numbers
    // never wrap.
    int Next_Channel = 1;
    uint64_t Next_Start = 1;
    // Set by Pause_All, cleared by Resume_All; while it is true, Start_Channel, Resume and Update
    // start no source, and Go_Silent passes it on to Null_Audio.
    bool Suspended = false;
    // While switched to "Null": its channels are numbered after ours.
    std::unique_ptr<Null_Audio> Silent;
    // The last channel number OpenAL handed out before going silent.
    int Silent_Base = 0;
};

bool OpenAL_Audio::Open(std::string* error) {
    // The probe lives through the whole of Open, so anything ALSA complains about while the device
    // opens can be attached to the error text by why.
    Quiet_Sound_Probe quiet;
    auto why = [&](const char* what) {
        std::string complaint = quiet.First_Complaint();
        // For example "no sound device could be opened (cannot find card '0')"; with no complaint,
        // the bare message.
        return complaint.empty() ? std::string(what) : std::string(what) + " (" + complaint + ")";
    };
    Device = alcOpenDevice(nullptr);
    if (!Device) {
        if (error) *error = why("no sound device could be opened");
        return false;
    }
    Context = alcCreateContext(Device, nullptr);
    // On either failure, both handles are released and set back to null, so Close does nothing and
    // Open may be tried again.
    if (!Context || !alcMakeContextCurrent(Context)) {
        if (error) *error = why("the sound device could not be set up");
        if (Context) alcDestroyContext(Context);
        alcCloseDevice(Device);
        Context = nullptr;
        Device = nullptr;
        return false;
    }
    // Sources sit at distance 1 only to give a direction; loudness is the game's.
    alDistanceModel(AL_NONE);
    // Clears any error left pending, so later alGetError checks in Acquire, Buffer_For and Prepare
    // judge only their own call.
    alGetError();
    return true;
}

// Every al call acts on the current context, hence Make_Current first. Release rewinds each source
// and detaches its buffers before sources and buffers are deleted; stream buffers are deleted only
// when Buffers[0] shows they were generated.
void OpenAL_Audio::Close() {
    if (!Context) return;
    Make_Current();
    for (auto& voice : Voices) {
        Release(voice);
        alDeleteSources(1, &voice.Source);
        if (voice.Buffers[0]) alDeleteBuffers(Stream_Buffer_Count, voice.Buffers.data());
    }
    // An empty pool lets a later Open start from nothing.
    Voices.clear();
    for (auto& [sound, cached] : Buffers) alDeleteBuffers(1, &cached.Buffer);
    Buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context);
    alcCloseDevice(Device);
    Context = nullptr;
    Device = nullptr;
}

void OpenAL_Audio::Go_Silent() {
    // The base is fixed at the last number issued, so silent channels carry on after it: with
    // Next_Channel 8 the base is 7, and Null_Audio's channel 1 is reported as 8.
    Close();
    Silent_Base = Next_Channel - 1;
    Silent = std::make_unique<Null_Audio>();
    // A suspension already in force carries over to the silent back end.
    if (Suspended) Silent->Pause_All();
}

// Switching to "Null" always succeeds. Switching back to "OpenAL" reopens the device, and on
// failure stays silent and reports why. Any other name is refused.
bool OpenAL_Audio::Select_Backend(std::string_view name, std::string* error) {
    if (name == "Null") {
        if (!Silent) Go_Silent();
        return true;
    }
    if (name != "OpenAL") {
        if (error) *error = "Unknown audio back end \"" + std::string(name) + "\"";
        return false;
    }
    if (!Silent) return true;
    std::string why;
    if (!Open(&why)) {
        if (error) *error = why + "; sound is off";
        return false;
    }
    // Channels of the silent spell end here; numbering carries on after them.
    Next_Channel = Silent_Base + Silent->Channels_Made() + 1;
    Silent.reset();
    return true;
}

// Skips the switch when this context is already current; each public method calls it before any al
// call.
void OpenAL_Audio::Make_Current() const {
    if (Context && alcGetCurrentContext() != Context) alcMakeContextCurrent(Context);
}

ALint OpenAL_Audio::State(const Voice& voice) const {
    // If the query does not write the value, the preset AL_STOPPED is what comes back.
    ALint state = AL_STOPPED;
    alGetSourcei(voice.Source, AL_SOURCE_STATE, &state);
    return state;
}

// Sound still to come from a stream: undecoded data, or queued buffers not yet heard.
bool OpenAL_Audio::Stream_Pending(const Voice& voice) const {
    // Without a stream there is nothing pending. With one, undecoded data counts first; after
    // that, for example, 4 queued and 3 processed means one buffer is still to be heard.
    if (!voice.Stream) return false;
    if (!voice.Stream->Finished()) return true;
    ALint queued = 0, processed = 0;
    alGetSourcei(voice.Source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(voice.Source, AL_BUFFERS_PROCESSED, &processed);
    return queued > processed;
}

bool OpenAL_Audio::Ended(const Voice& voice) const {
    // A free voice counts as ended.
    if (voice.Channel == 0) return true;
    const ALint state = State(voice);
    // A stream that stopped because it ran dry, while data is still pending, is not ended. A
    // static sound ends only in AL_STOPPED, so one that is cued (still AL_INITIAL) or paused stays
    // alive.
    if (voice.Stream) return state != AL_PLAYING && state != AL_PAUSED && !Stream_Pending(voice);
    return state == AL_STOPPED;
}

Voice* OpenAL_Audio::Find(int channel) {
    // Returns nothing while silent, so OpenAL voices are left untouched. Free voices hold 0, so
    // channel 0 and negative numbers could never match anyway.
    if (channel <= 0 || Silent) return nullptr;
    for (auto& voice : Voices)
        if (voice.Channel == channel) return &voice;
    return nullptr;
}

const Voice* OpenAL_Audio::Find(int channel) const {
    // Reuses the non-const lookup, which changes nothing.
    return const_cast<OpenAL_Audio*>(this)->Find(channel);
}

// Frees the voice but keeps its source and stream buffers.
void OpenAL_Audio::Release(Voice& voice) {
    // Rewinding leaves the source stopped at its start, ready for a new buffer.
    alSourceRewind(voice.Source);
    // Detaching with buffer 0 also drops any queued stream buffers; this is allowed because the
    // rewind has left the source stopped.
    alSourcei(voice.Source, AL_BUFFER, 0);
    voice.Channel = 0;
    voice.Paused = false;
    voice.What.reset();
    voice.Stream.reset();
    // With nothing queued any more, all of the stream buffers are idle again.
    if (voice.Buffers[0]) voice.Idle_Buffers.assign(voice.Buffers.begin(), voice.Buffers.end());
}

// A free source; else the oldest whose sound ended; else a new one; else the
// oldest short sound still playing makes way (never a loop or a paused one).
Voice* OpenAL_Audio::Acquire() {
    // Prefers a free voice, returned at once; otherwise it keeps the ended voice with the smallest
    // Started, which is the oldest.
    Voice* ended = nullptr;
    for (auto& voice : Voices) {
        if (voice.Channel == 0) return &voice;
        if (Ended(voice) && (!ended || voice.Started < ended->Started)) ended = &voice;
    }
    if (ended) return ended;
    if (Voices.size() < Max_Sources) {
        ALuint source = 0;
        // Clears any stale error so the check after alGenSources sees only that call.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            Voices.emplace_back().Source = source;
            return &Voices.back();
        }
    }
    Voice* victim = nullptr;
    // Paused and looping voices are never taken. When every voice is one or the other, this
    // returns null and Start_Channel returns 0.
    for (int pass = 0; pass < 2 && !victim; ++pass) { // short sounds first, then streamed music
        for (auto& voice : Voices) {
            if (voice.Paused || voice.What->Looping || voice.What->Streamed() != (pass == 1)) continue;
            if (!victim || voice.Started < victim->Started) victim = &voice;
        }
    }
    return victim;
}

// Returns the cached buffer of a static sound, uploading it on first use; 0 means failure, and
// Prepare treats it as such.
ALuint OpenAL_Audio::Buffer_For(const std::shared_ptr<const Sound_Data>& sound) {
    auto found = Buffers.find(sound.get());
    if (found != Buffers.end()) {
        // A live owner is this very sound; an expired one left its address to a newcomer.
        if (!found->second.Owner.expired()) return found->second.Buffer;
        alDeleteBuffers(1, &found->second.Buffer);
        Buffers.erase(found);
    }
    const size_t bytes = sound->Samples.size() * sizeof(int16_t);
    // An empty sound, or one whose byte size does not fit in ALsizei, gets no buffer.
    if (bytes == 0 || bytes > size_t(INT_MAX)) return 0;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Two channels upload as stereo, anything else as mono.
    alBufferData(buffer, sound->Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound->Samples.data(),
                 ALsizei(bytes), sound->Sample_Rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    Buffers[sound.get()] = Cached_Buffer{sound, buffer};
    return buffer;
}

// First takes back the buffers the source has finished, then decodes into each idle buffer until
// the buffers run out or the decoder finishes.
void OpenAL_Audio::Fill_Stream(Voice& voice) {
    ALint processed = 0;
    alGetSourcei(voice.Source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.Source, 1, &buffer);
        voice.Idle_Buffers.push_back(buffer);
    }
    auto& stream = *voice.Stream;
    // At 44100 Hz a chunk is 22050 frames; the floor of one frame covers a rate too low to yield
    // any.
    const auto chunk = size_t(std::max(1.0, stream.Sample_Rate * Stream_Buffer_Seconds));
    Scratch.resize(chunk * size_t(stream.Channels));
    const ALenum format = stream.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    while (!voice.Idle_Buffers.empty() && !stream.Finished()) {
        // Read gets the loop flag, so a looping sound's decoder can rewind (see the AL_LOOPING
        // note in Prepare). Zero frames ends the filling for this round.
        const size_t frames = stream.Read(Scratch.data(), chunk, voice.What->Looping);
        if (frames == 0) break;
        const ALuint buffer = voice.Idle_Buffers.back();
        voice.Idle_Buffers.pop_back();
        // Byte size is frames times channels times two bytes per sample.
        alBufferData(buffer, format, Scratch.data(), ALsizei(frames * size_t(stream.Channels) * sizeof(int16_t)),
                     stream.Sample_Rate);
        alSourceQueueBuffers(voice.Source, 1, &buffer);
    }
}

// Clears settings the previous channel may have left: gain 1, pitch 1, and a listener-relative
// position straight ahead at (0, 0, -1), the same place Set_Pan gives pan 0.
bool OpenAL_Audio::Prepare(Voice& voice, const std::shared_ptr<const Sound_Data>& sound) {
    const ALuint source = voice.Source;
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, -1.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    if (sound->Streamed()) {
        voice.Stream = Vorbis_Stream::Open(sound->Encoded);
        if (!voice.Stream) return false;
        // Stream buffers are generated once per voice and reused by later streams.
        if (!voice.Buffers[0]) {
            alGetError();
            alGenBuffers(Stream_Buffer_Count, voice.Buffers.data());
            if (alGetError() != AL_NO_ERROR) {
                // Zeroing keeps Buffers[0] meaning "not generated", which Close and Release rely
                // on.
                voice.Buffers.fill(0);
                return false;
            }
            voice.Idle_Buffers.assign(voice.Buffers.begin(), voice.Buffers.end());
        }
        alSourcei(source, AL_LOOPING, AL_FALSE); // a stream loops by rewinding its decoder
        // Set before Fill_Stream, which reads What->Looping.
        voice.What = sound;
        Fill_Stream(voice);
        return true;
    }
    const ALuint buffer = Buffer_For(sound);
    if (!buffer) return false;
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcei(source, AL_LOOPING, sound->Looping ? AL_TRUE : AL_FALSE);
    voice.What = sound;
    return true;
}

int OpenAL_Audio::Start_Channel(const std::shared_ptr<Sound>& sound, bool cue) {
    if (Silent) {
        const int channel = cue ? Silent->Cue(sound) : Silent->Play(sound);
        return channel ? channel + Silent_Base : 0;
    }
    // Only Sound_Data can be played here; any other Sound, or running out of channel numbers,
    // returns 0.
    auto data = std::dynamic_pointer_cast<const Sound_Data>(sound);
    if (!data || Next_Channel == INT_MAX) return 0;
    Make_Current();
    Voice* voice = Acquire();
    if (!voice) return 0;
    // Stops whatever the acquired voice still held, whether an ended sound or an evicted one.
    Release(*voice);
    if (!Prepare(*voice, data)) {
        // A voice that failed to prepare goes back to the free state.
        Release(*voice);
        return 0;
    }
    voice->Channel = Next_Channel++;
    voice->Started = Next_Start++;
    // A cued voice counts as paused, so Update does not start it and Acquire never takes it.
    voice->Paused = cue;
    // While suspended, the channel exists but does not start; Resume_All starts it later.
    if (!cue && !Suspended) Start(*voice);
    return voice->Channel;
}

void OpenAL_Audio::Start(Voice& voice) {
    if (State(voice) == AL_PLAYING) return; // playing again would restart it
    // A stream is refilled before playing; if nothing could be queued (an empty stream), the
    // source is not started.
    if (voice.Stream) {
        Fill_Stream(voice);
        ALint queued = 0;
        alGetSourcei(voice.Source, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0) return;
    }
    alSourcePlay(voice.Source);
}

void OpenAL_Audio::Pause(int channel) {
    if (Silent) return Silent->Pause(Silent_Channel(channel));
    Make_Current();
    Voice* voice = Find(channel);
    // An ended channel is not marked paused, so it can still be reclaimed.
    if (!voice || Ended(*voice)) return;
    voice->Paused = true;
    alSourcePause(voice->Source);
}

void OpenAL_Audio::Resume(int channel) {
    if (Silent) return Silent->Resume(Silent_Channel(channel));
    Make_Current();
    Voice* voice = Find(channel);
    if (!voice || Ended(*voice)) return;
    voice->Paused = false;
    // Clears the game's pause even while suspended; the sound then starts on Resume_All.
    if (!Suspended) Start(*voice);
}

void OpenAL_Audio::Stop(int channel) {
    if (Silent) return Silent->Stop(Silent_Channel(channel));
    Make_Current();
    // The voice is freed at once, and the number then reaches nothing.
    if (Voice* voice = Find(channel)) Release(*voice);
}

void OpenAL_Audio::Set_Volume(int channel, float volume) {
    if (Silent) return Silent->Set_Volume(Silent_Channel(channel), volume);
    Make_Current();
    // Gain is kept within 0 to 1; NaN mutes.
    if (Voice* voice = Find(channel)) alSourcef(voice->Source, AL_GAIN, Clamped(volume, 0.0f, 1.0f, 0.0f));
}

void OpenAL_Audio::Set_Rate(int channel, float rate) {
    if (Silent) return Silent->Set_Rate(Silent_Channel(channel), rate);
    Make_Current();
    // Pitch is kept within 0.01 to 4; NaN plays at normal speed.
    if (Voice* voice = Find(channel)) alSourcef(voice->Source, AL_PITCH, Clamped(rate, 0.01f, 4.0f, 1.0f));
}

void OpenAL_Audio::Set_Pan(int channel, float pan) {
    if (Silent) return Silent->Set_Pan(Silent_Channel(channel), pan);
    Make_Current();
    if (Voice* voice = Find(channel)) {
        const float x = Clamped(pan, -1.0f, 1.0f, 0.0f);
        // Places the source on the unit half circle in front: pan 0.6 gives (0.6, 0, -0.8), -1 is
        // hard left and 1 hard right. With AL_NONE set in Open, distance does not change loudness.
        alSource3f(voice->Source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
    }
}

bool OpenAL_Audio::Is_Playing(int channel) const {
    if (Silent) return Silent->Is_Playing(Silent_Channel(channel));
    Make_Current();
    const Voice* voice = Find(channel);
    // A channel paused by the game, or by Pause_All, does not count as playing.
    if (!voice || voice->Paused || Suspended) return false;
    const ALint state = State(*voice);
    // A stream that ran dry between frames still counts: the next update refills it.
    return state == AL_PLAYING || (voice->Stream && state == AL_STOPPED && Stream_Pending(*voice));
}

void OpenAL_Audio::Pause_All() {
    // Recorded before the silent branch, so a later switch in either direction keeps the
    // suspension.
    Suspended = true;
    if (Silent) return Silent->Pause_All();
    Make_Current();
    for (auto& voice : Voices)
        if (voice.Channel && State(voice) == AL_PLAYING) alSourcePause(voice.Source);
}

void OpenAL_Audio::Resume_All() {
    Suspended = false;
    if (Silent) return Silent->Resume_All();
    Make_Current();
    for (auto& voice : Voices)
        if (voice.Channel && !voice.Paused && !Ended(voice)) Start(voice);
}

void OpenAL_Audio::Update() {
    if (Silent) return Silent->Update();
    Make_Current();
    // Runs once per frame: keeps streams fed and frees voices whose sound ended.
    for (auto& voice : Voices) {
        if (voice.Channel == 0) continue;
        if (voice.Stream && !voice.Paused && !Suspended) {
            // A source that ran dry stopped, and counts everything queued on it as
            // played: Start() unqueues that, refills and plays on.
            if (State(voice) == AL_PLAYING)
                Fill_Stream(voice);
            else
                Start(voice);
        }
        // Releasing here is what makes an ended channel's number stop matching any voice.
        if (Ended(voice)) Release(voice);
    }
    // Deletes the cached buffers of sounds that no longer exist.
    for (auto it = Buffers.begin(); it != Buffers.end();) {
        if (it->second.Owner.expired()) {
            alDeleteBuffers(1, &it->second.Buffer);
            it = Buffers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

// Asking for "Null" skips the device entirely. Any other name tries OpenAL and falls back to
// Null_Audio, with the error explaining why sound is off.
std::unique_ptr<Audio> Create_Audio(std::string_view preferred_backend, std::string* error) {
    if (preferred_backend != "Null") {
        auto audio = std::make_unique<OpenAL_Audio>();
        std::string why;
        if (audio->Open(&why)) return audio;
        if (error) *error = why + "; sound is off";
    }
    return std::make_unique<Null_Audio>();
}

} // namespace platform
