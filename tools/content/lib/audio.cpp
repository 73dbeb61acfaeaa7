/*
 * Reads, writes and reshapes mono float sounds. Load_Ogg decodes with stb_vorbis and averages the
 * channels into Sound::S. Save_Wav and Save_Ogg each build the whole file in a string and hand it
 * to Write_File. Write_File writes a temporary file beside the target and renames it over the
 * target only when every byte was written and flushed. The remaining functions edit a Sound in
 * place or return a new one: Resample filters with Lowpass before lowering the rate, and
 * Change_Pitch is built on Resample.
 */
#include "audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stb_vorbis.h>
#include <vorbis/vorbisenc.h>

namespace content {

namespace {

constexpr float Pi = 3.14159265f;

// Lets unique_ptr close the file on every return path, including the early failures.
struct File_Closer {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

// Writes the value little-endian, low byte first, as the RIFF format expects.
void Put16(std::string& b, int v) {
    b += char(v & 255);
    b += char((v >> 8) & 255);
}
void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 255);
}

bool Write_File(const std::string& path, const std::string& data, std::string& error) {
    // The data goes to path + ".tmp" first, so if writing fails the target keeps its previous
    // contents.
    std::string tmp = path + ".tmp";
    std::unique_ptr<FILE, File_Closer> f(std::fopen(tmp.c_str(), "wb"));
    if (!f || std::fwrite(data.data(), 1, data.size(), f.get()) != data.size() || std::fflush(f.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    // Closes the file before the rename so that the rename sees the finished file.
    f.reset();
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + tmp;
        return false;
    }
    return true;
}

} // namespace

bool Load_Ogg(const std::string& path, Sound& out, std::string& error) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
    // Frees any buffer stb allocated even when the decode is rejected.
    if (frames <= 0 || !data || channels <= 0) {
        if (data) std::free(data);
        error = "cannot decode " + path;
        return false;
    }
    out.Rate = rate;
    out.S.assign(size_t(frames), 0.0f);
    for (int i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += data[size_t(i) * channels + c];
        // Averaging the channels and dividing by 32768 maps 16-bit samples into -1..1. For
        // example, a stereo pair of 16384 and 16384 gives 0.5.
        out.S[size_t(i)] = sum / (32768.0f * channels);
    }
    std::free(data);
    return true;
}

bool Save_Wav(const std::string& path, const Sound& s, std::string& error) {
    std::string b;
    // The output is 16-bit mono, so each sample takes two bytes. For example, 1000 samples give
    // 2000 data bytes and a RIFF size of 2036.
    uint32_t bytes = uint32_t(s.S.size() * 2);
    b += "RIFF";
    Put32(b, 36 + bytes);
    b += "WAVE";
    b += "fmt ";
    Put32(b, 16);
    // Format tag 1 (integer PCM) and one channel.
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, uint32_t(s.Rate));
    // Byte rate is rate * 2, and block align is 2 bytes at 16 bits per sample.
    Put32(b, uint32_t(s.Rate * 2));
    Put16(b, 2);
    Put16(b, 16);
    b += "data";
    Put32(b, bytes);
    b.reserve(b.size() + bytes);
    // Clamping first keeps overs from wrapping. 1.0 becomes 32767 and -1.0 becomes -32767.
    for (float v : s.S) Put16(b, int(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return Write_File(path, b, error);
}

bool Save_Ogg(const std::string& path, const Sound& s, float quality, std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // One channel at s.Rate, with quality handed to the variable-bitrate set-up.
    if (vorbis_encode_init_vbr(&vi, 1, s.Rate, quality) != 0) {
        vorbis_info_clear(&vi);
        error = "cannot set up the Ogg encoder for " + path;
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "content_sound");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number keeps the output identical from build to build.
    ogg_stream_init(&os, 0x4b41454c);
    std::string out;
    ogg_packet header, header_comm, header_code;
    // The three header packets are flushed onto their own pages before any audio is fed in.
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comm);
    ogg_stream_packetin(&os, &header_code);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        out.append(reinterpret_cast<char*>(og.header), size_t(og.header_len));
        out.append(reinterpret_cast<char*>(og.body), size_t(og.body_len));
    }
    size_t pos = 0;
    bool eos = false;
    // Samples are fed 4096 at a time. Once none remain, a zero-length write marks the end of
    // input, and the inner loops drain blocks into packets and pages until a page carries the
    // end-of-stream flag.
    while (!eos) {
        const size_t chunk = 4096;
        size_t n = std::min(chunk, s.S.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            std::copy(s.S.begin() + long(pos), s.S.begin() + long(pos + n), buffer[0]);
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    out.append(reinterpret_cast<char*>(og.header), size_t(og.header_len));
                    out.append(reinterpret_cast<char*>(og.body), size_t(og.body_len));
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // If end of input was signalled but no end-of-stream page came out, this flushes what
        // remains and stops the loop.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) {
                out.append(reinterpret_cast<char*>(og.header), size_t(og.header_len));
                out.append(reinterpret_cast<char*>(og.body), size_t(og.body_len));
            }
            eos = true;
        }
    }
    // The encoder states are cleared in reverse order of their set-up.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return Write_File(path, out, error);
}

Sound Resample(const Sound& s, int rate) {
    // With the same rate or no samples, the sound is returned as a copy carrying the new rate.
    if (s.Rate == rate || s.S.empty()) {
        Sound c = s;
        c.Rate = rate;
        return c;
    }
    Sound src = s;
    // Remove what the new rate cannot hold before picking samples.
    if (rate < s.Rate) {
        // Two passes of the one-pole filter at 0.45 of the new rate give a steeper roll-off below
        // its Nyquist frequency. For example, going from 44100 to 22050 filters near 9922 Hz.
        Lowpass(src, rate * 0.45f);
        Lowpass(src, rate * 0.45f);
    }
    Sound out;
    out.Rate = rate;
    // step is the number of source samples per output sample, and each output sample is linearly
    // interpolated between two neighbours. For example, 44100 to 22050 gives step 2, so output i
    // reads source 2i. The neighbour index is clamped at the last sample.
    double step = double(s.Rate) / rate;
    size_t n = size_t(double(s.S.size()) / step);
    out.S.resize(n);
    for (size_t i = 0; i < n; ++i) {
        double p = i * step;
        size_t a = size_t(p);
        double f = p - double(a);
        float x0 = src.S[std::min(a, src.S.size() - 1)], x1 = src.S[std::min(a + 1, src.S.size() - 1)];
        out.S[i] = float(x0 + (x1 - x0) * f);
    }
    return out;
}

Sound Change_Pitch(const Sound& s, float factor) {
    Sound t = s;
    // Relabels the samples at rate * factor, then resamples back to the original rate. For
    // example, factor 2 halves the length and raises the pitch by an octave.
    t.Rate = int(s.Rate * factor);
    Sound r = Resample(t, s.Rate);
    return r;
}

void Normalise(Sound& s, float peak) {
    float m = 0;
    for (float v : s.S) m = std::max(m, std::fabs(v));
    // Near-silent sounds, with a peak at or below 1e-6, are left as they are rather than boosted
    // by a huge gain.
    if (m > 1e-6f) Gain(s, peak / m);
}

void Gain(Sound& s, float g) {
    for (float& v : s.S) v *= g;
}

void Fade(Sound& s, float in_seconds, float out_seconds) {
    // Both fades are linear. Sample i of the fade-in is scaled by i / in, and the fade-out mirrors
    // this from the end, so the last sample becomes 0.
    size_t in = size_t(in_seconds * s.Rate), out = size_t(out_seconds * s.Rate);
    for (size_t i = 0; i < in && i < s.S.size(); ++i) s.S[i] *= float(i) / in;
    for (size_t i = 0; i < out && i < s.S.size(); ++i) s.S[s.S.size() - 1 - i] *= float(i) / out;
}

void Trim(Sound& s, float start, float length) {
    // A negative start counts as 0, and a length of 0 or less keeps everything from start to the
    // end.
    size_t a = std::min(s.S.size(), size_t(std::max(0.0f, start) * s.Rate));
    size_t n = length > 0 ? size_t(length * s.Rate) : s.S.size();
    size_t b = std::min(s.S.size(), a + n);
    s.S = std::vector<float>(s.S.begin() + long(a), s.S.begin() + long(b));
}

void Trim_Silence(Sound& s, float threshold) {
    size_t a = 0, b = s.S.size();
    while (a < b && std::fabs(s.S[a]) < threshold) ++a;
    while (b > a && std::fabs(s.S[b - 1]) < threshold) --b;
    // Keeps up to 64 quiet samples before the first loud one so that the onset is not clipped.
    a = a > 64 ? a - 64 : 0;
    s.S = std::vector<float>(s.S.begin() + long(a), s.S.begin() + long(b));
}

void Make_Loop(Sound& s, float seconds) {
    size_t n = size_t(seconds * s.Rate);
    // If twice the overlap would reach the whole sound, the overlap shrinks to a third of its
    // length.
    if (n * 2 >= s.S.size()) n = s.S.size() / 3;
    if (n == 0) return;
    size_t len = s.S.size() - n;
    // Head sample i is blended with tail sample len + i, and then the tail is cut off. At i = 0
    // the tail has full weight, so the new start continues seamlessly from the new last sample,
    // len - 1.
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / n;
        // Equal-power blend of the tail into the head.
        s.S[i] = s.S[i] * std::sin(t * Pi / 2) + s.S[len + i] * std::cos(t * Pi / 2);
    }
    s.S.resize(len);
}

void Mix_Into(Sound& dst, const Sound& src, float at_seconds, float gain) {
    // dst grows with zeros as needed. For example, mixing at 1.5 s into a 22050 Hz sound starts at
    // sample 33075.
    size_t at = size_t(std::max(0.0f, at_seconds) * dst.Rate);
    if (dst.S.size() < at + src.S.size()) dst.S.resize(at + src.S.size(), 0.0f);
    for (size_t i = 0; i < src.S.size(); ++i) dst.S[at + i] += src.S[i] * gain;
}

void Lowpass(Sound& s, float cutoff) {
    // One-pole RC smoothing with a = dt / (rc + dt), starting from zero. At 22050 Hz with a 1000
    // Hz cutoff, a is about 0.22.
    float rc = 1.0f / (2 * Pi * cutoff), dt = 1.0f / s.Rate, a = dt / (rc + dt);
    float y = 0;
    for (float& v : s.S) v = y = y + a * (v - y);
}

void Highpass(Sound& s, float cutoff) {
    // One-pole high-pass with a = rc / (rc + dt), so the same numbers give about 0.78. Its state
    // also starts at zero.
    float rc = 1.0f / (2 * Pi * cutoff), dt = 1.0f / s.Rate, a = rc / (rc + dt);
    float y = 0, prev = 0;
    for (float& v : s.S) {
        float x = v;
        y = a * (y + x - prev);
        prev = x;
        v = y;
    }
}

} // namespace content
