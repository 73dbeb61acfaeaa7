/*
 * Decodes sound files held in memory into Sound_Data. Decode_Sound looks at the first four bytes
 * to choose WAV or Ogg Vorbis, and prefixes any failure message with the sound's name. WAV PCM is
 * always converted whole to 16-bit samples. Ogg Vorbis is decoded whole only when its length is
 * known and short enough; otherwise the encoded bytes are kept for playing through Vorbis_Stream,
 * whose vorbisfile handle reads them through memory callbacks from a shared buffer.
 */
#include "platform/sound_decode.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace platform {

namespace {

// Little-endian reads; the caller must have checked that the bytes exist.
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
// Compares exactly four bytes, so p needs four readable bytes.
bool Has_Tag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// A chunk id for a message: printable characters only, the file may hold anything.
std::string Tag_Text(const uint8_t* p) {
    std::string text;
    for (int i = 0; i < 4; ++i) text += (p[i] >= 32 && p[i] < 127) ? char(p[i]) : '?';
    return text;
}

constexpr uint16_t Format_Pcm = 1;
constexpr uint16_t Format_Extensible = 0xFFFE;
// The one rate limit for both WAV and Vorbis.
constexpr uint32_t Max_Sample_Rate = 1000000;
// The tail of the PCM sub-format GUID in a WAVE_FORMAT_EXTENSIBLE header.
constexpr uint8_t Pcm_Guid_Tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Tag is rewritten to Format_Pcm once an extensible header has been accepted, so later code sees
// one tag for both layouts.
struct Wav_Format {
    uint16_t Tag = 0, Channels = 0, Bits = 0;
    uint32_t Rate = 0;
};

// The chunk's offsets are tag 0, channels 2, rate 4 and bits 14; bytes 8 to 13 are not read. An
// extensible header needs 40 bytes: an extension size of at least 22 at 16, the format code at 24,
// and the rest of the sub-format at 28 matching Pcm_Guid_Tail.
bool Read_Wav_Format(const uint8_t* p, uint32_t size, Wav_Format& fmt, std::string& why) {
    if (size < 16) {
        why = "WAV format chunk is too short";
        return false;
    }
    fmt.Tag = Le16(p);
    fmt.Channels = Le16(p + 2);
    fmt.Rate = Le32(p + 4);
    fmt.Bits = Le16(p + 14);
    if (fmt.Tag == Format_Extensible) {
        if (size < 40 || Le16(p + 16) < 22 || Le32(p + 24) != Format_Pcm ||
            std::memcmp(p + 28, Pcm_Guid_Tail, sizeof Pcm_Guid_Tail) != 0) {
            why = "WAV extensible format is not plain PCM";
            return false;
        }
        fmt.Tag = Format_Pcm;
    }
    // After these checks the later code sees only 1 or 2 channels of 8 or 16 bits, so Decode_Wav's
    // frame size is never zero.
    if (fmt.Tag != Format_Pcm) {
        why = "WAV format tag " + std::to_string(fmt.Tag) + " is not PCM";
        return false;
    }
    if (fmt.Channels < 1 || fmt.Channels > 2) {
        why = "WAV has " + std::to_string(fmt.Channels) + " channels; only mono and stereo are supported";
        return false;
    }
    if (fmt.Bits != 8 && fmt.Bits != 16) {
        why = "WAV has " + std::to_string(fmt.Bits) + "-bit samples; only 8 and 16 bits are supported";
        return false;
    }
    if (fmt.Rate == 0 || fmt.Rate > Max_Sample_Rate) {
        why = "WAV sample rate " + std::to_string(fmt.Rate) + " is not supported";
        return false;
    }
    return true;
}

// vorbisfile reads through these callbacks from the encoded bytes in memory.
struct Memory_Source {
    // Shared ownership keeps the encoded bytes alive for as long as the stream reads them.
    std::shared_ptr<const std::vector<uint8_t>> Bytes;
    size_t Pos = 0;
};

// Returns whole items only, like fread: with size 4 and 10 bytes left, 2 items (8 bytes) are
// copied and the last 2 bytes are left for no one.
size_t Memory_Read(void* into, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory_Source*>(source);
    if (size == 0 || count == 0) return 0;
    // Memory_Seek keeps Pos within the buffer, so this cannot underflow.
    const size_t left = m->Bytes->size() - m->Pos;
    const size_t items = std::min(count, left / size);
    // An empty piece has no data pointer at all, and memcpy may not be handed null.
    if (items == 0) return 0;
    std::memcpy(into, m->Bytes->data() + m->Pos, items * size);
    m->Pos += items * size;
    return items;
}

// Rejects any target outside 0 to size, with the end itself allowed. With 100 bytes, SEEK_END with
// offset -10 puts Pos at 90, and offset 1 is refused. An unknown whence fails.
int Memory_Seek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory_Source*>(source);
    const auto size = int64_t(m->Bytes->size());
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = int64_t(m->Pos);
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    if (offset < -base || offset > size - base) return -1;
    m->Pos = size_t(base + offset);
    return 0;
}

long Memory_Tell(void* source) {
    return long(static_cast<Memory_Source*>(source)->Pos);
}

} // namespace

// Walks the RIFF chunks after the 12-byte header, takes the first fmt and the first data chunk,
// and stops as soon as it has both.
bool Decode_Wav(std::span<const uint8_t> bytes, Sound_Data& out, std::string& why) {
    const uint8_t* b = bytes.data();
    if (bytes.size() < 12 || !Has_Tag(b, "RIFF")) {
        why = bytes.size() < 12 ? "WAV header is truncated" : "not a RIFF file";
        return false;
    }
    if (!Has_Tag(b + 8, "WAVE")) {
        why = "RIFF file is not WAVE";
        return false;
    }
    // Bytes after the RIFF chunk are not part of the sound; a RIFF size that
    // claims more than the file holds is common and harmless.
    size_t end = bytes.size();
    const uint32_t riff_size = Le32(b + 4);
    // With a 1000-byte file and a RIFF size of 500, chunks end at byte 508. A RIFF size larger
    // than the file, or one below 4, leaves the end at the file's size.
    if (riff_size >= 4 && riff_size - 4 < end - 12) end = 12 + size_t(riff_size - 4);

    Wav_Format fmt;
    bool have_fmt = false, have_data = false;
    std::span<const uint8_t> data;
    size_t pos = 12;
    // pos never passes end, because a chunk is skipped only after its size is checked and the pad
    // byte only when pos < end, so end - pos cannot wrap.
    while (!(have_fmt && have_data) && end - pos >= 8) {
        const uint8_t* chunk = b + pos;
        const uint32_t size = Le32(chunk + 4);
        pos += 8;
        // Comparing with the room left, rather than adding to pos, keeps a huge size from
        // overflowing.
        if (size > end - pos) {
            why = "WAV chunk \"" + Tag_Text(chunk) + "\" runs past the end of the file";
            return false;
        }
        // Later duplicates and unknown chunks are skipped by their size.
        if (Has_Tag(chunk, "fmt ") && !have_fmt) {
            if (!Read_Wav_Format(b + pos, size, fmt, why)) return false;
            have_fmt = true;
        } else if (Has_Tag(chunk, "data") && !have_data) {
            data = bytes.subspan(pos, size);
            have_data = true;
        }
        pos += size;
        // A final odd chunk without its pad byte is accepted.
        if ((size & 1) && pos < end) ++pos; // chunks are padded to even sizes
    }
    if (!have_fmt || !have_data) {
        why = !have_fmt ? "WAV file has no format chunk" : "WAV file has no data chunk";
        return false;
    }
    // The frame count rounds down: 16-bit stereo with 1003 data bytes gives 250 frames, and the
    // last 3 bytes are dropped.
    const size_t sample_bytes = fmt.Bits / 8;
    const size_t frames = data.size() / (sample_bytes * fmt.Channels);
    if (frames == 0) {
        why = "WAV file holds no samples";
        return false;
    }
    const size_t count = frames * fmt.Channels;
    out.Samples.resize(count);
    if (sample_bytes == 1) {
        // 8-bit WAV is unsigned around 128: byte 0 gives -32768, 128 gives 0 and 255 gives 32512.
        for (size_t i = 0; i < count; ++i) out.Samples[i] = int16_t((int(data[i]) - 128) * 256);
    } else {
        for (size_t i = 0; i < count; ++i) out.Samples[i] = int16_t(Le16(data.data() + 2 * i));
    }
    out.Channels = fmt.Channels;
    out.Sample_Rate = int(fmt.Rate);
    // 44100 frames at 22050 Hz give 2.0 seconds.
    out.Seconds = double(frames) / fmt.Rate;
    return true;
}

// Lives on the heap behind a unique_ptr, so Source keeps its address when the stream moves;
// vorbisfile keeps a pointer to it. Opened ensures ov_clear runs only after a successful open.
struct Vorbis_Stream::State {
    Memory_Source Source;
    OggVorbis_File File{};
    bool Opened = false;
    ~State() {
        if (Opened) ov_clear(&File);
    }
};

Vorbis_Stream::Vorbis_Stream(std::unique_ptr<State> state) : S(std::move(state)) {}
Vorbis_Stream::~Vorbis_Stream() = default;

std::unique_ptr<Vorbis_Stream> Vorbis_Stream::Open(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                   std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (!bytes) return fail("no data");
    auto state = std::make_unique<State>();
    state->Source.Bytes = std::move(bytes);
    const ov_callbacks callbacks{Memory_Read, Memory_Seek, nullptr, Memory_Tell};
    const int result = ov_open_callbacks(&state->Source, &state->File, nullptr, 0, callbacks);
    // Opened is still false here, so destroying the state does not clear the file a second time.
    if (result < 0) {
        // On failure vorbisfile has already released what it set up.
        if (result == OV_ENOTVORBIS) return fail("Ogg file does not hold Vorbis audio");
        if (result == OV_EVERSION) return fail("Ogg Vorbis version is not supported");
        return fail("Ogg Vorbis headers are damaged or truncated");
    }
    // Set before the checks below, so their early returns release the file through State's
    // destructor.
    state->Opened = true;
    const vorbis_info* info = ov_info(&state->File, -1);
    if (!info) return fail("Ogg Vorbis headers are damaged or truncated");
    if (info->channels < 1 || info->channels > 2)
        return fail("Ogg Vorbis has " + std::to_string(info->channels) +
                    " channels; only mono and stereo are supported");
    if (info->rate <= 0 || info->rate > long(Max_Sample_Rate))
        return fail("Ogg Vorbis sample rate " + std::to_string(info->rate) + " is not supported");

    std::unique_ptr<Vorbis_Stream> stream(new Vorbis_Stream(std::move(state)));
    stream->Channels = info->channels;
    stream->Sample_Rate = int(info->rate);
    // A negative total means the length is unknown; Total_Frames is then -1 and Seconds 0.
    const ogg_int64_t total = ov_pcm_total(&stream->S->File, -1);
    stream->Total_Frames = total >= 0 ? int64_t(total) : -1;
    stream->Seconds = total >= 0 ? double(total) / stream->Sample_Rate : 0.0;
    return stream;
}

// A failed seek marks the stream Done, so later reads return nothing.
bool Vorbis_Stream::Rewind() {
    if (ov_pcm_seek(&S->File, 0) != 0) {
        Done = true;
        return false;
    }
    Done = false;
    return true;
}

// Writes up to max_frames interleaved frames into out, which must have room for max_frames *
// Channels samples. Each ov_read call asks for at most 1 MiB, as it takes an int length, and asks
// for native-endian signed 16-bit samples.
size_t Vorbis_Stream::Read(int16_t* out, size_t max_frames, bool loop) {
    constexpr int Big_Endian = std::endian::native == std::endian::big ? 1 : 0;
    constexpr int Max_Errors = 64; // holes in a damaged file, before giving up
    const size_t frame_bytes = size_t(Channels) * 2;
    size_t got = 0;
    int errors = 0;
    bool rewound_empty = false; // a loop that yields nothing must not spin
    while (got < max_frames && !Done) {
        const size_t want = std::min((max_frames - got) * frame_bytes, size_t(1) << 20);
        int link = 0;
        const long n =
            ov_read(&S->File, reinterpret_cast<char*>(out + got * Channels), int(want), Big_Endian, 2, 1, &link);
        // Holes count toward Max_Errors. At the 64th, the negative code falls through and ends the
        // stream.
        if (n == OV_HOLE && ++errors < Max_Errors) continue;
        if (n < 0) {
            Done = true;
            break;
        }
        // At the end of the stream a looping read rewinds. If the rewind reaches the end again
        // with nothing read, the stream stops rather than rewinding forever. A failed rewind sets
        // Done and ends the loop too.
        if (n == 0) {
            if (!loop || rewound_empty) {
                Done = true;
                break;
            }
            rewound_empty = true;
            Rewind();
            continue;
        }
        // A chained file may switch format part way; the rest cannot be played as one sound.
        const vorbis_info* info = ov_info(&S->File, link);
        if (!info || info->channels != Channels || info->rate != Sample_Rate) {
            Done = true;
            break;
        }
        rewound_empty = false;
        // n is in bytes: 4096 bytes of stereo make 1024 frames.
        got += size_t(n) / frame_bytes;
    }
    return got;
}

// Copies the bytes into a shared buffer, so a sound kept encoded owns its data.
bool Decode_Ogg(std::span<const uint8_t> bytes, Sound_Data& out, std::string& why, double stream_above_seconds) {
    auto encoded = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    auto stream = Vorbis_Stream::Open(encoded, &why);
    if (!stream) return false;
    out.Channels = stream->Channels;
    out.Sample_Rate = stream->Sample_Rate;
    out.Seconds = stream->Seconds;
    // With stream_above_seconds at 10, a 30-second file is kept encoded with Samples left empty.
    if (stream->Total_Frames < 0 || stream->Seconds > stream_above_seconds) {
        out.Encoded = std::move(encoded);
        return true;
    }
    // The length in the headers bounds the decoding: a file that decodes to
    // more than it declares is cut there.
    const auto limit = size_t(stream->Total_Frames);
    out.Samples.resize(limit * size_t(out.Channels));
    size_t frames = 0;
    while (frames < limit) {
        // Reading without looping, so decoding ends at the stream's end.
        const size_t n = stream->Read(out.Samples.data() + frames * out.Channels, limit - frames, false);
        if (n == 0) break;
        frames += n;
    }
    if (frames == 0) {
        out.Samples.clear();
        why = "Ogg Vorbis file holds no samples";
        return false;
    }
    out.Samples.resize(frames * size_t(out.Channels));
    // Recomputed from the frames actually decoded, which may be fewer than the headers declared.
    out.Seconds = double(frames) / out.Sample_Rate;
    return true;
}

// Returns null on failure and, when error is given, fills it with the reason, prefixed with the
// name when there is one, as in "step.wav: WAV file has no data chunk".
std::shared_ptr<Sound_Data> Decode_Sound(std::span<const uint8_t> bytes, bool loop, std::string_view name,
                                         std::string* error, double stream_above_seconds) {
    auto sound = std::make_shared<Sound_Data>();
    std::string why;
    bool ok = false;
    if (bytes.empty())
        why = "file is empty";
    else if (bytes.size() >= 4 && Has_Tag(bytes.data(), "RIFF"))
        ok = Decode_Wav(bytes, *sound, why);
    else if (bytes.size() >= 4 && Has_Tag(bytes.data(), "OggS"))
        ok = Decode_Ogg(bytes, *sound, why, stream_above_seconds);
    else
        why = "not a WAV or Ogg Vorbis sound";
    if (!ok) {
        if (error) *error = name.empty() ? why : std::string(name) + ": " + why;
        return nullptr;
    }
    // Looping and Name are set only on success.
    sound->Looping = loop;
    sound->Name = std::string(name);
    return sound;
}

} // namespace platform
