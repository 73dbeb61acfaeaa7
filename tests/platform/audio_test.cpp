/*
 * Tests the sound layer in three parts: Decode_Sound for WAV and Ogg Vorbis bytes, Null_Audio as a
 * silent channel table, and the OpenAL backend that Create_Audio makes. WAV files are built byte
 * by byte with little-endian helpers (Put16, Put32, Chunk, Fmt, Riff), and Ogg files are encoded
 * on the spot with libvorbisenc, so no sound files are read from disk. The decode tests cover
 * sample conversion, tolerated oddities, refusals with a reason, and cut files. The audio tests
 * check channel numbering, pause and resume rules, the stealing of sources from a full pool,
 * streaming and backend switching. The OpenAL fixture skips itself when no device opens.
 */
#include "platform/audio.hpp"
#include "platform/sound_decode.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

namespace platform {
namespace {

// Tests make no noise: OpenAL Soft mixes into its silent "null" output unless
// ALSOFT_DRIVERS asks for something else. Set before any OpenAL call.
const bool Silent_Openal = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits little-endian, low byte first, as RIFF stores numbers.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Two 16-bit halves, low half first: 0x12345678 is written as 78 56 34 12.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A RIFF chunk is a four-byte id, a 32-bit body size, then the body, followed by a zero pad byte
// after an odd body unless `pad` is false. The size field never counts the pad.
Bytes Chunk(const char* id, const Bytes& body, bool pad = true) {
    Bytes b(id, id + 4);
    Put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && body.size() % 2) b.push_back(0);
    return b;
}

// A 16-byte PCM format body with derived fields: 2 channels of 16 bits at 8000 Hz give 32000 bytes
// per second and 4 bytes per frame.
Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * bits / 8);
    Put16(b, uint16_t(channels * bits / 8));
    Put16(b, bits);
    return b;
}

// The RIFF size counts the "WAVE" tag and every chunk, pads included.
Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    Put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The cast to uint16_t keeps the two's-complement bits, so -1 is written as FF FF.
Bytes Samples16(const std::vector<int16_t>& values) {
    Bytes b;
    for (int16_t v : values) Put16(b, uint16_t(v));
    return b;
}

// Format tag 1 is plain PCM, followed by a single data chunk.
Bytes Simple_Wav(uint16_t channels, uint16_t bits, uint32_t rate, const Bytes& data) {
    return Riff({Chunk("fmt ", Fmt(1, channels, rate, bits)), Chunk("data", data)});
}

// A quiet 440 Hz tone of `frames` frames, 16-bit.
Bytes Tone16(size_t frames, int channels, int rate) {
    // Each sample is copied to every channel; an amplitude of 8000 stays well inside 16 bits.
    std::vector<int16_t> v;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) v.push_back(int16_t(8000 * std::sin(6.2831853 * 440.0 * double(i) / rate)));
    return Samples16(v);
}

// Encodes a 440 Hz tone to Ogg Vorbis with libvorbisenc.
Bytes Encode_Ogg(int channels, int rate, double seconds) {
    Bytes out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Quality 0.1 VBR. A setup that libvorbisenc refuses fails the test and returns no bytes.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
        ADD_FAILURE() << "vorbisenc refused " << channels << " channels at " << rate;
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    // The three header packets are flushed onto their own pages before any audio, so audio packets
    // start on a fresh page.
    ogg_page page;
    auto put = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    while (ogg_stream_flush(&stream, &page)) put();
    const long frames = long(seconds * rate);
    long done = 0;
    // At most 1024 frames go in per pass. Once all frames are in, one more pass with n <= 0 tells
    // the encoder the input is over, drains the last blocks and leaves the loop.
    for (;;) {
        const long n = std::min(1024L, frames - done);
        if (n > 0) {
            // Samples are floats from -1 to 1, so 0.5 is half scale.
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = 0.5f * float(std::sin(6.2831853 * 440.0 * double(done + i) / rate));
            done += n;
        }
        vorbis_analysis_wrote(&dsp, n > 0 ? int(n) : 0);
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) put();
            }
        }
        if (n <= 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) put();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Root mean square of the samples, returning 0 for an empty list instead of dividing by zero.
double Rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// ---- WAV ----

TEST(WavDecode, EightAndSixteenBitMonoAndStereo) {
    // Eight-bit samples are unsigned around 128 and become (b - 128) * 256: 0 gives -32768, 255
    // gives 32512, 64 gives -16384 and 129 gives 256. Sixteen-bit samples pass through unchanged.
    struct Case {
        uint16_t channels, bits;
        Bytes data;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {1, 8, {0, 128, 255, 64}, {-32768, 0, 32512, -16384}},
        {2, 8, {0, 255, 128, 129}, {-32768, 32512, 0, 256}},
        {1, 16, Samples16({-32768, 0, 32767, 1234}), {-32768, 0, 32767, 1234}},
        {2, 16, Samples16({-1, 1, 300, -300}), {-1, 1, 300, -300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        std::string error;
        auto sound = Decode_Sound(Simple_Wav(c.channels, c.bits, 11025, c.data), true, "blip.wav", &error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->Channels, c.channels);
        EXPECT_EQ(sound->Sample_Rate, 11025);
        EXPECT_EQ(sound->Samples, c.expected);
        // Seconds is frames divided by rate: 4 samples in 2 channels are 2 frames, which is 2 /
        // 11025 s.
        EXPECT_DOUBLE_EQ(sound->Seconds, double(c.expected.size() / c.channels) / 11025);
        EXPECT_TRUE(sound->Looping);
        EXPECT_EQ(sound->Name, "blip.wav");
        EXPECT_FALSE(sound->Streamed());
    }
}

TEST(WavDecode, ToleratesExtraChunksPaddingAndExtensiblePcm) {
    const Bytes data = Samples16({10, 20, 30});
    Bytes extensible = Fmt(0xFFFE, 1, 22050, 16);
    Put16(extensible, 22); // extra size
    Put16(extensible, 16); // valid bits
    Put32(extensible, 4);  // channel mask
    Put32(extensible, 1);  // PCM sub-format GUID
    for (uint8_t b : {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) extensible.push_back(b);
    const Bytes odd_list{'a', 'b', 'c'};
    Bytes trailing_junk = Simple_Wav(1, 16, 22050, data);
    trailing_junk.insert(trailing_junk.end(), {'x', 'y', 'z'}); // bytes after the RIFF chunk
    // Files the decoder must accept: an odd chunk with its pad before fmt, data before fmt, the
    // extensible format (tag 0xFFFE) with a fact chunk, an odd last data chunk with no pad whose
    // seventh byte (99) is dropped as part of a sample, and junk after the RIFF size.
    const std::pair<const char*, Bytes> cases[] = {
        {"odd chunk before fmt",
         Riff({Chunk("LIST", odd_list), Chunk("fmt ", Fmt(1, 1, 22050, 16)), Chunk("data", data)})},
        {"data before fmt", Riff({Chunk("data", data), Chunk("fmt ", Fmt(1, 1, 22050, 16))})},
        {"extensible", Riff({Chunk("fmt ", extensible), Chunk("fact", {1, 0, 0, 0}), Chunk("data", data)})},
        {"odd data without its pad byte",
         Riff({Chunk("fmt ", Fmt(1, 1, 22050, 16)), Chunk("data", {10, 0, 20, 0, 30, 0, 99}, false)})},
        {"bytes after the RIFF", trailing_junk},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::string error;
        auto sound = Decode_Sound(bytes, false, {}, &error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->Samples, (std::vector<int16_t>{10, 20, 30}));
        EXPECT_EQ(sound->Sample_Rate, 22050);
    }
}

TEST(WavDecode, RejectsMalformedFilesWithAReason) {
    const Bytes data = Samples16({1, 2, 3, 4});
    const Bytes whole = Simple_Wav(1, 16, 8000, data);
    const Bytes truncated_data(whole.begin(), whole.end() - 3);
    const Bytes huge_chunk =
        Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), {'d', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}});
    // Each refusal must carry the file name prefix and a piece of the reason. A data size of
    // 0xFFFFFFFF must be reported as running past the end. Three bytes in 2 channels of 16 bits
    // hold no whole frame, hence "no samples".
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "empty"},
        {"truncated header", {'R', 'I', 'F', 'F', 8, 0}, "header is truncated"},
        {"not RIFF or Ogg", {'M', 'T', 'h', 'd', 0, 0, 0, 6}, "not a WAV or Ogg Vorbis"},
        {"RIFF but not WAVE", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not WAVE"},
        {"no chunks", Riff({}), "no format chunk"},
        {"data chunk past the end", truncated_data, "\"data\" runs past the end"},
        {"chunk size 4 GB", huge_chunk, "runs past the end"},
        {"no data chunk", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16))}), "no data chunk"},
        {"short fmt", Riff({Chunk("fmt ", {1, 0, 1, 0}), Chunk("data", data)}), "format chunk is too short"},
        {"float format", Riff({Chunk("fmt ", Fmt(3, 1, 8000, 32)), Chunk("data", data)}), "format tag 3 is not PCM"},
        {"ADPCM", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4)), Chunk("data", data)}), "format tag 2"},
        {"zero channels", Simple_Wav(0, 16, 8000, data), "0 channels"},
        {"three channels", Simple_Wav(3, 16, 8000, data), "3 channels"},
        {"24-bit", Simple_Wav(1, 24, 8000, data), "24-bit"},
        {"zero sample rate", Simple_Wav(1, 16, 0, data), "sample rate 0"},
        {"no samples", Simple_Wav(2, 16, 8000, {1, 2, 3}), "no samples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Decode_Sound(c.bytes, false, "mods/bad.wav", &error));
        EXPECT_NE(error.find("mods/bad.wav: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Every prefix of a file is refused or decoded, never read beyond its end
// (the sanitizer build checks the reads).
TEST(WavDecode, EveryTruncationIsHandled) {
    const Bytes full = Riff({Chunk("LIST", {'x', 'y', 'z'}), Chunk("fmt ", Fmt(1, 2, 8000, 16)),
                             Chunk("data", Samples16({1, 2, 3, 4, 5, 6}))});
    // n stops one short of the full size, so every prefix lacks at least the last data byte.
    for (size_t n = 0; n < full.size(); ++n) {
        const Bytes prefix(full.begin(), full.begin() + long(n));
        std::string error;
        EXPECT_FALSE(Decode_Sound(prefix, false, {}, &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    EXPECT_TRUE(Decode_Sound(full, false, {}, nullptr));
}

// ---- Ogg Vorbis ----

TEST(OggDecode, ShortPiecesDecodeWhole) {
    // 0.5 s at 22050 Hz must decode to exactly 11025 frames, the length that was encoded.
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const Bytes ogg = Encode_Ogg(channels, 22050, 0.5);
        std::string error;
        auto sound = Decode_Sound(ogg, false, "tune.ogg", &error);
        ASSERT_TRUE(sound) << error;
        EXPECT_FALSE(sound->Streamed());
        EXPECT_EQ(sound->Channels, channels);
        EXPECT_EQ(sound->Sample_Rate, 22050);
        EXPECT_EQ(sound->Frames(), 11025u);
        EXPECT_NEAR(sound->Seconds, 0.5, 1e-9);
        EXPECT_GT(Rms(sound->Samples), 3000.0); // a 0.5 amplitude tone, not silence
    }
}

TEST(OggDecode, LongPiecesStayEncoded) {
    // A piece longer than Stream_Above_Seconds keeps only its encoded bytes: Samples stays empty,
    // while Seconds still gives the full length.
    const Bytes ogg = Encode_Ogg(1, 8000, Stream_Above_Seconds + 1);
    Null_Audio audio;
    std::string error;
    auto sound = audio.Load_Sound(ogg, true, "music/long.ogg", &error);
    ASSERT_TRUE(sound) << error;
    auto data = std::dynamic_pointer_cast<Sound_Data>(sound);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->Streamed());
    EXPECT_TRUE(data->Samples.empty());
    EXPECT_NEAR(sound->Seconds, Stream_Above_Seconds + 1, 1e-6);
    EXPECT_EQ(sound->Channels, 1);
}

TEST(OggDecode, StreamReadsInChunksAndLoops) {
    const Bytes ogg = Encode_Ogg(2, 22050, 1.0);
    // The fifth argument lowers the streaming limit to 0.5 s, so this 1 s piece streams.
    auto sound = Decode_Sound(ogg, false, {}, nullptr, 0.5);
    ASSERT_TRUE(sound && sound->Streamed());

    std::vector<int16_t> chunk(2 * 4000);
    auto once = Vorbis_Stream::Open(sound->Encoded);
    ASSERT_TRUE(once);
    EXPECT_EQ(once->Total_Frames, 22050);
    size_t total = 0;
    while (size_t n = once->Read(chunk.data(), 4000, false)) total += n;
    // Without looping, Read returns the frames it wrote and 0 at the end: 22050 frames in requests
    // of 4000 come as five full reads and one of 2050.
    EXPECT_EQ(total, 22050u);
    EXPECT_TRUE(once->Finished());

    auto looping = Vorbis_Stream::Open(sound->Encoded);
    total = 0;
    // A looping stream fills each request in full: 20 * 4000 = 80000 frames, more than three laps
    // of 22050, and it never finishes.
    for (int i = 0; i < 20; ++i) total += looping->Read(chunk.data(), 4000, true); // 80000 frames: over 3 laps
    EXPECT_EQ(total, 80000u);
    EXPECT_FALSE(looping->Finished());
}

TEST(OggDecode, RejectsDamagedFiles) {
    const Bytes ogg = Encode_Ogg(1, 22050, 0.5);
    Bytes headers_only(ogg.begin(), ogg.begin() + 58); // the first page, without the comment and codebooks
    Bytes garbage{'O', 'g', 'g', 'S'};
    garbage.resize(200, 0x5A);
    for (const auto& bytes : {headers_only, garbage}) {
        std::string error;
        EXPECT_FALSE(Decode_Sound(bytes, false, "x.ogg", &error));
        EXPECT_NE(error.find("x.ogg: "), std::string::npos) << error;
    }
    // The stream refuses an empty piece itself (it has no bytes to hand the decoder).
    std::string why;
    EXPECT_FALSE(platform::Vorbis_Stream::Open(std::make_shared<const Bytes>(), &why));
    EXPECT_FALSE(why.empty());
    // Cut anywhere, a file is refused or decodes to what it holds; never more.
    for (size_t n = 0; n < ogg.size(); n += 97) {
        const Bytes prefix(ogg.begin(), ogg.begin() + long(n));
        std::string error;
        auto sound = Decode_Sound(prefix, false, {}, &error);
        // No prefix may decode to more than the 11025 frames of the whole piece.
        if (sound)
            EXPECT_LE(sound->Frames(), 11025u) << n;
        else
            EXPECT_FALSE(error.empty()) << n;
    }
}

// ---- Null audio ----

std::shared_ptr<Sound> Blip(Audio& audio, bool loop = false) {
    // Loads a tenth of a second of 8 kHz tone (800 frames) through the backend's own loader. A
    // failed load is reported and yields null.
    std::string error;
    auto sound = audio.Load_Sound(Simple_Wav(1, 16, 8000, Tone16(800, 1, 8000)), loop, "blip.wav", &error);
    EXPECT_TRUE(sound) << error;
    return sound;
}

TEST(NullAudio, ChannelsPlayPauseResumeAndStop) {
    Null_Audio audio;
    auto sound = Blip(audio);
    // Channel numbers start at 1 and grow with each Cue or Play; a cued channel starts out paused.
    const int cued = audio.Cue(sound);
    const int played = audio.Play(sound);
    EXPECT_EQ(cued, 1);
    EXPECT_EQ(played, 2);
    EXPECT_FALSE(audio.Is_Playing(cued));
    EXPECT_TRUE(audio.Channel(cued)->Paused);
    EXPECT_TRUE(audio.Is_Playing(played));

    audio.Resume(cued);
    EXPECT_TRUE(audio.Is_Playing(cued));
    audio.Pause(played);
    EXPECT_FALSE(audio.Is_Playing(played));
    audio.Resume(played);
    EXPECT_TRUE(audio.Is_Playing(played));

    audio.Set_Volume(played, 0.25f);
    audio.Set_Rate(played, 1.5f);
    audio.Set_Pan(played, -0.5f);
    EXPECT_EQ(audio.Channel(played)->Volume, 0.25f);
    EXPECT_EQ(audio.Channel(played)->Rate, 1.5f);
    EXPECT_EQ(audio.Channel(played)->Pan, -0.5f);

    // Stop and Finish both end a channel, and an ended channel lets go of its sound.
    audio.Stop(played);
    audio.Finish(cued);
    for (int channel : {cued, played}) {
        EXPECT_FALSE(audio.Is_Playing(channel));
        EXPECT_TRUE(audio.Channel(channel)->Stopped);
        EXPECT_FALSE(audio.Channel(channel)->What); // an ended channel holds no sound
    }
}

TEST(NullAudio, EndedAndUnknownChannelsIgnoreEverything) {
    // An ended channel and numbers never handed out (0, -3, 99) ignore every call, so the ended
    // channel keeps volume 0.5 and rate 1. A null sound gives channel 0 without using up a number,
    // so only one channel was made.
    Null_Audio audio;
    auto sound = Blip(audio);
    const int channel = audio.Play(sound);
    audio.Set_Volume(channel, 0.5f);
    audio.Stop(channel);
    for (int c : {channel, 0, -3, 99}) {
        audio.Resume(c);
        audio.Pause(c);
        audio.Set_Volume(c, 0.9f);
        audio.Set_Rate(c, 2);
        audio.Set_Pan(c, 1);
        audio.Stop(c);
        EXPECT_FALSE(audio.Is_Playing(c)) << c;
    }
    EXPECT_FALSE(audio.Channel(0));
    EXPECT_FALSE(audio.Channel(99));
    EXPECT_EQ(audio.Channel(channel)->Volume, 0.5f);
    EXPECT_EQ(audio.Channel(channel)->Rate, 1.0f);
    EXPECT_EQ(audio.Play(nullptr), 0);
    EXPECT_EQ(audio.Cue(nullptr), 0);
    EXPECT_EQ(audio.Channels_Made(), 1);
}

// Pause_All remembers which channels were playing. A Play made while everything is paused is held
// and counted as playing, so Resume_All starts it with the first, while the cued and the
// separately paused channels stay paused.
TEST(NullAudio, ResumeAllRestoresOnlyWhatWasPlaying) {
    Null_Audio audio;
    auto sound = Blip(audio);
    const int playing = audio.Play(sound);
    const int cued = audio.Cue(sound);
    const int paused = audio.Play(sound);
    audio.Pause(paused);
    audio.Pause_All();
    for (int c : {playing, cued, paused}) EXPECT_FALSE(audio.Is_Playing(c)) << c;
    const int during = audio.Play(sound); // held until the application comes back
    EXPECT_FALSE(audio.Is_Playing(during));
    audio.Resume_All();
    EXPECT_TRUE(audio.Is_Playing(playing));
    EXPECT_TRUE(audio.Is_Playing(during));
    EXPECT_FALSE(audio.Is_Playing(cued));
    EXPECT_FALSE(audio.Is_Playing(paused));
}

// Null_Audio offers only the "Null" backend; asking for OpenAL fails and leaves it unchanged.
TEST(NullAudio, LoadReportsBadFilesAndSelectsOnlyNull) {
    Null_Audio audio;
    std::string error;
    EXPECT_FALSE(audio.Load_Sound({'n', 'o', 'p', 'e'}, false, "sound/x.wav", &error));
    EXPECT_EQ(error, "sound/x.wav: not a WAV or Ogg Vorbis sound");
    EXPECT_TRUE(audio.Select_Backend("Null", &error));
    EXPECT_FALSE(audio.Select_Backend("OpenAL", &error));
    EXPECT_EQ(audio.Backend(), "Null");
    EXPECT_EQ(audio.Backends(), std::vector<std::string>{"Null"});
}

// Asking for OpenAL is expected to give an object in any case: without a device it falls back to
// Null and says why in `error`, and with one the error stays empty.
TEST(CreateAudio, NullOnRequestAndNullWhenNoDeviceOpens) {
    std::string error;
    auto silent = Create_Audio("Null", &error);
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->Backend(), "Null");
    EXPECT_TRUE(error.empty());

    auto audio = Create_Audio("OpenAL", &error);
    ASSERT_TRUE(audio);
    if (audio->Backend() == "Null")
        EXPECT_FALSE(error.empty()); // no device: silent, with a reason
    else
        EXPECT_TRUE(error.empty());
}

// Without a usable sound card the player reads one line of ours, not the
// sound libraries' own chatter. An ALSA configuration without any device
// makes every machine such a machine; a fresh process makes OpenAL Soft read
// its settings anew.
TEST(CreateAudio, NoSoundCardIsOneLineSayingWhy) {
    // The threadsafe style runs the test binary again for the child, so the environment changes
    // inside EXPECT_EXIT stay in that child. The pid in the config name keeps parallel runs apart.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string config = testing::TempDir() + "kael3_no_cards_" + std::to_string(getpid()) + ".conf";
    std::ofstream(config) << "# no cards, no default device\n";
    // The child's whole stderr must be a single line: the fixed opening, a mention of the default
    // device, the closing notice, and none of the ALSA or OpenAL Soft log prefixes.
    auto stderr_text =
        testing::AllOf(testing::StartsWith("no sound device could be opened ("), testing::HasSubstr("default"),
                       testing::EndsWith("; sound is off\n"), testing::Not(testing::HasSubstr("ALSA lib")),
                       testing::Not(testing::HasSubstr("AL lib")),
                       testing::Truly([](const std::string& s) { return std::count(s.begin(), s.end(), '\n') == 1; }));
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
            unsetenv("ALSOFT_LOGLEVEL");
            std::string note;
            auto audio = Create_Audio("OpenAL", &note);
            std::fprintf(stderr, "%s\n", note.c_str());
            // The probe leaves the environment as it found it.
            std::exit(audio->Backend() == "Null" && !std::getenv("ALSOFT_LOGLEVEL") ? 0 : 1);
        },
        testing::ExitedWithCode(0), stderr_text);
    std::remove(config.c_str());
}

// ---- OpenAL ----

class OpenalAudio : public testing::Test {
  protected:
    // Silent_Openal must already have chosen the null driver. Without an OpenAL device, every test
    // in this fixture is skipped rather than failed.
    void SetUp() override {
        ASSERT_TRUE(Silent_Openal);
        std::string error;
        Audio = Create_Audio("OpenAL", &error);
        if (Audio->Backend() != "OpenAL") GTEST_SKIP() << "no OpenAL device: " << error;
    }

    // Loads a 16-bit tone at 22050 Hz of the given length through the backend under test.
    std::shared_ptr<Sound> Tone(double seconds, bool loop, int channels = 1) {
        std::string error;
        const auto frames = size_t(seconds * 22050);
        auto sound = Audio->Load_Sound(Simple_Wav(uint16_t(channels), 16, 22050, Tone16(frames, channels, 22050)), loop,
                                       "tone.wav", &error);
        EXPECT_TRUE(sound) << error;
        return sound;
    }

    // Runs frames of about 5 ms until `done` holds or `seconds` pass.
    bool Frames_Until(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Audio->Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One last check after the deadline, so a condition met during the final sleep still
        // counts.
        return done();
    }

    std::unique_ptr<platform::Audio> Audio;
};

// Resume after Stop does nothing, and Update does not start a cued channel.
TEST_F(OpenalAudio, PlayPauseResumeStop) {
    auto sound = Tone(2.0, false);
    const int channel = Audio->Play(sound);
    ASSERT_GT(channel, 0);
    EXPECT_TRUE(Audio->Is_Playing(channel));
    Audio->Pause(channel);
    EXPECT_FALSE(Audio->Is_Playing(channel));
    Audio->Resume(channel);
    EXPECT_TRUE(Audio->Is_Playing(channel));
    Audio->Resume(channel); // resuming a playing channel leaves it playing
    EXPECT_TRUE(Audio->Is_Playing(channel));
    Audio->Stop(channel);
    EXPECT_FALSE(Audio->Is_Playing(channel));
    Audio->Resume(channel);
    EXPECT_FALSE(Audio->Is_Playing(channel));

    const int cued = Audio->Cue(sound);
    EXPECT_GT(cued, channel);
    EXPECT_FALSE(Audio->Is_Playing(cued));
    Audio->Update();
    EXPECT_FALSE(Audio->Is_Playing(cued)); // a cued channel waits, however long
    Audio->Resume(cued);
    EXPECT_TRUE(Audio->Is_Playing(cued));
}

TEST_F(OpenalAudio, FinishedSoundsEndAndStayEnded) {
    auto sound = Tone(0.5, false, 2);
    const int channel = Audio->Play(sound);
    Audio->Set_Rate(channel, 4); // a quarter of the wait
    Audio->Set_Volume(channel, 0.5f);
    Audio->Set_Pan(channel, 0.7f); // ignored for stereo
    ASSERT_TRUE(Audio->Is_Playing(channel));
    // At rate 4 the 0.5 s sound ends after about 0.125 s; three seconds is the limit for the wait.
    EXPECT_TRUE(Frames_Until([&] { return !Audio->Is_Playing(channel); }, 3.0));
    Audio->Resume(channel); // a finished sound does not start again
    EXPECT_FALSE(Audio->Is_Playing(channel));

    // A looping tone of 0.05 s must still be playing after 0.3 s of updates.
    auto loop = Tone(0.05, true);
    const int looping = Audio->Play(loop);
    EXPECT_FALSE(Frames_Until([&] { return !Audio->Is_Playing(looping); }, 0.3));
}

TEST_F(OpenalAudio, OutOfRangeSettingsAreClamped) {
    auto sound = Tone(1.0, true);
    const int channel = Audio->Play(sound);
    for (float v : {-1.0f, 2.0f, NAN}) {
        Audio->Set_Volume(channel, v);
        Audio->Set_Rate(channel, v);
        Audio->Set_Pan(channel, v);
    }
    EXPECT_TRUE(Audio->Is_Playing(channel));
}

TEST_F(OpenalAudio, ResumeAllRestoresOnlyWhatWasPlaying) {
    auto sound = Tone(2.0, false);
    const int playing = Audio->Play(sound);
    const int cued = Audio->Cue(sound);
    const int paused = Audio->Play(sound);
    Audio->Pause(paused);
    Audio->Pause_All();
    for (int c : {playing, cued, paused}) EXPECT_FALSE(Audio->Is_Playing(c)) << c;
    const int during = Audio->Play(sound);
    EXPECT_FALSE(Audio->Is_Playing(during));
    Audio->Resume_All();
    EXPECT_TRUE(Audio->Is_Playing(playing));
    EXPECT_TRUE(Audio->Is_Playing(during));
    EXPECT_FALSE(Audio->Is_Playing(cued));
    EXPECT_FALSE(Audio->Is_Playing(paused));
}

// The heartbeat is cued first, so it is paused, and 80 plays of a 2 s sound follow. When sources
// run out, the oldest playing channels lose theirs first, so the channels no longer playing form a
// prefix of at least 17 but not all 80. Stop and Pause on those old numbers must not reach the
// channels that now hold the sources, and the paused heartbeat keeps its own.
TEST_F(OpenalAudio, ExhaustedPoolStealsTheOldestShortSound) {
    auto heart = Tone(0.2, true);
    auto shot = Tone(2.0, false);
    const int heartbeat = Audio->Cue(heart);
    std::vector<int> channels;
    for (int i = 0; i < 80; ++i) channels.push_back(Audio->Play(shot));
    for (size_t i = 1; i < channels.size(); ++i) ASSERT_GT(channels[i], channels[i - 1]);
    // The oldest gave their sources to the newest.
    size_t stolen = 0;
    while (stolen < channels.size() && !Audio->Is_Playing(channels[stolen])) ++stolen;
    EXPECT_GE(stolen, 80u - 63u);
    EXPECT_LT(stolen, channels.size());
    // Their old numbers reach nothing, not the sources' new owners.
    for (size_t i = 0; i < stolen; ++i) {
        Audio->Stop(channels[i]);
        Audio->Pause(channels[i]);
    }
    for (size_t i = stolen; i < channels.size(); ++i) EXPECT_TRUE(Audio->Is_Playing(channels[i])) << i;
    // The paused heartbeat kept its source.
    Audio->Resume(heartbeat);
    EXPECT_TRUE(Audio->Is_Playing(heartbeat));
}

// Three seconds of music at rate 4 last 0.75 s, longer than the first fill of
// the stream's buffers: the piece is only heard to its end if updates refill them.
class OpenalStream : public OpenalAudio {
  protected:
    void SetUp() override {
        OpenalAudio::SetUp();
        if (IsSkipped()) return;
        // The 0.1 s limit makes both 3 s pieces stream; one of them loops.
        const Bytes ogg = Encode_Ogg(1, 22050, 3.0);
        Once = Decode_Sound(ogg, false, "once.ogg", nullptr, 0.1);
        Loop = Decode_Sound(ogg, true, "loop.ogg", nullptr, 0.1);
        ASSERT_TRUE(Once && Loop);
    }
    int Play_Fast(const std::shared_ptr<Sound>& sound) {
        const int channel = Audio->Play(sound);
        Audio->Set_Rate(channel, 4);
        return channel;
    }
    std::shared_ptr<Sound> Once, Loop;
};

TEST_F(OpenalStream, PlaysToItsEndOrLoops) {
    const int looping = Play_Fast(Loop);
    const int channel = Play_Fast(Once);
    ASSERT_GT(channel, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Audio->Is_Playing(channel));
    EXPECT_TRUE(Frames_Until([&] { return !Audio->Is_Playing(channel); }, 4.0));
    // 0.65 s is a little under the 0.75 s the piece lasts at rate 4.
    EXPECT_GT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.65);
    EXPECT_TRUE(Audio->Is_Playing(looping)); // it went round
    Audio->Pause(looping);
    EXPECT_FALSE(Audio->Is_Playing(looping));
    Audio->Resume(looping);
    EXPECT_TRUE(Audio->Is_Playing(looping));
}

TEST_F(OpenalStream, AStreamThatRanDryCarriesOn) {
    const int channel = Play_Fast(Once);
    std::this_thread::sleep_for(std::chrono::milliseconds(800)); // a long frame: the buffers run out
    EXPECT_TRUE(Audio->Is_Playing(channel));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Frames_Until([&] { return !Audio->Is_Playing(channel); }, 4.0));
    // A second of music was left, a quarter of a second at rate 4.
    EXPECT_GT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.15);
}

// Backends lists OpenAL, then Null. An unknown name fails with a message and keeps OpenAL.
// Switching to Null ends the OpenAL channels, whose numbers stay dead. Numbers keep growing across
// both switches, and a sound loaded before a switch still plays after it.
TEST_F(OpenalAudio, SwitchingToNullAndBackKeepsNumbersGrowing) {
    EXPECT_EQ(Audio->Backends(), (std::vector<std::string>{"OpenAL", "Null"}));
    auto sound = Tone(2.0, false);
    const int before = Audio->Play(sound);
    std::string error;
    EXPECT_FALSE(Audio->Select_Backend("Sonic", &error));
    EXPECT_EQ(Audio->Backend(), "OpenAL");
    EXPECT_FALSE(error.empty());

    ASSERT_TRUE(Audio->Select_Backend("Null", &error));
    EXPECT_EQ(Audio->Backend(), "Null");
    EXPECT_FALSE(Audio->Is_Playing(before));
    const int silent = Audio->Cue(sound);
    EXPECT_GT(silent, before);
    Audio->Resume(silent);
    EXPECT_TRUE(Audio->Is_Playing(silent));
    Audio->Resume(before);
    EXPECT_FALSE(Audio->Is_Playing(before));

    ASSERT_TRUE(Audio->Select_Backend("OpenAL", &error)) << error;
    EXPECT_EQ(Audio->Backend(), "OpenAL");
    EXPECT_FALSE(Audio->Is_Playing(silent));
    const int after = Audio->Play(sound); // a sound loaded before the switch
    EXPECT_GT(after, silent);
    EXPECT_TRUE(Audio->Is_Playing(after));
}

} // namespace
} // namespace platform
