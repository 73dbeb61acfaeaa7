/*
 * Turns a preset name and a map of string parameters into a mono Sound at 22050 Hz. Synthesise
 * finds the preset in a static name table, seeds a PCG-style generator from the "seed" parameter
 * and the preset name, and calls the preset with that generator. Presets build sounds from a few
 * generators (filtered noise bursts, decaying partials, gliding tones, plucked strings, formant
 * calls), mix them with Add at time offsets and gains, and shape them with Reverb and the audio
 * library's filters, gain, fades and Make_Loop. Many presets call other presets with their own
 * parameter maps and pass the same generator down. All randomness comes from that generator, so
 * equal inputs give equal sounds, and adding or removing a draw shifts every later random value.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content {

namespace {

constexpr float Pi = 3.14159265f;
constexpr int Rate = 22050;

// PCG32: a 64-bit linear congruential state with an xorshift and random-rotate output of 32 bits.
class Random {
  public:
    explicit Random(uint64_t seed) : State(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t Next() {
        uint64_t old = State;
        State = old * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t x = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        // (-rot) & 31 keeps the left shift below 32 bits; when rot is 0 both halves equal x, so x
        // comes back unchanged.
        return (x >> rot) | (x << ((-rot) & 31));
    }
    // The top 24 bits divided by 2^24 give a value in [a, b). Noise gives [-1, 1).
    float Uni(float a = 0, float b = 1) { return a + (b - a) * float(Next() >> 8) / float(1u << 24); }
    float Noise() { return Uni(-1, 1); }

  private:
    uint64_t State;
};

// RBJ biquad.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Set(const std::string& kind, float f, float q) {
        // The frequency is clamped to 20..9922.5 Hz (0.45 of the rate). "band" is a band-pass with
        // 0 dB peak, "low" a low-pass and any other kind a high-pass. q divides alpha, so it must
        // not be zero.
        float w = 2 * Pi * std::clamp(f, 20.0f, Rate * 0.45f) / Rate, c = std::cos(w), s = std::sin(w);
        float alpha = s / (2 * q), a0 = 1 + alpha;
        if (kind == "band") {
            b0 = alpha / a0, b1 = 0, b2 = -alpha / a0;
        } else if (kind == "low") {
            b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, b2 = (1 - c) / 2 / a0;
        } else {
            b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = (1 + c) / 2 / a0;
        }
        a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    }
    float Run(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

Sound Blank(float seconds) {
    Sound s;
    s.Rate = Rate;
    // At least 0.01 s (220 samples); the sample count is truncated, so 1.0 s gives 22050 samples.
    s.S.assign(size_t(std::max(0.01f, seconds) * Rate), 0.0f);
    return s;
}

// Same parsing rule as the recipe options: missing or unparsable values give d.
float Num(const Synth_Params& p, const std::string& k, float d) {
    auto it = p.find(k);
    if (it == p.end()) return d;
    try {
        return std::stof(it->second);
    } catch (...) {
        return d;
    }
}

// A few delays feeding back: room, hall or cave.
void Reverb(Sound& s, float mix, float size = 1.0f) {
    // Four parallel feedback combs, each with a one-pole low-pass in its loop that dulls repeated
    // echoes. The delays are in samples scaled by size (1117 samples is about 51 ms). The result
    // is 0.6 * size seconds longer than the input to hold the tail; each comb adds a quarter of
    // its output, and mix blends dry against wet.
    const int delays[4] = {1117, 1327, 1559, 1801};
    Sound wet = Blank(s.Seconds() + 0.6f * size);
    std::copy(s.S.begin(), s.S.end(), wet.S.begin());
    std::vector<float> out(wet.S.size(), 0.0f);
    for (int d : delays) {
        // size must keep every delay at least one sample, since n is used as a modulus.
        int n = int(d * size);
        std::vector<float> buf(size_t(n), 0.0f);
        float fb = 0.72f, lp = 0;
        size_t idx = 0;
        for (size_t i = 0; i < wet.S.size(); ++i) {
            // The old value is read before the new one is stored, so each comb delays by exactly n
            // samples.
            float y = buf[idx];
            lp = lp + 0.4f * (y - lp);
            buf[idx] = wet.S[i] + lp * fb;
            idx = (idx + 1) % size_t(n);
            out[i] += y * 0.25f;
        }
    }
    for (size_t i = 0; i < wet.S.size(); ++i) wet.S[i] = wet.S[i] * (1 - mix) + out[i] * mix;
    s = wet;
}

// Band-passed noise with an envelope.
Sound Noise_Burst(Random& r, float seconds, float f0, float f1, float q, const std::function<float(float)>& env) {
    Sound s = Blank(seconds);
    Biquad bq;
    for (size_t i = 0; i < s.S.size(); ++i) {
        // The centre frequency sweeps exponentially, f0 * (f1 / f0)^u: from 500 to 2500 Hz it is
        // about 1118 Hz halfway. f0 must be non-zero. env receives u from 0 up to just below 1.
        float t = float(i) / Rate, u = t / seconds;
        // Coefficients are recomputed every 32 samples rather than every sample; the filter keeps
        // its history across updates.
        if (i % 32 == 0) bq.Set("band", f0 * std::pow(f1 / f0, u), q);
        s.S[i] = bq.Run(r.Noise()) * env(u);
    }
    return s;
}

// Sum of decaying sine partials (bells, metal, glass).
Sound Partials(float seconds, float f, const std::vector<std::pair<float, float>>& ratio_amp, float decay,
               float attack = 0.002f) {
    Sound s = Blank(seconds);
    for (size_t i = 0; i < s.S.size(); ++i) {
        float t = float(i) / Rate;
        float a = std::min(1.0f, t / attack);
        float v = 0;
        for (size_t k = 0; k < ratio_amp.size(); ++k) {
            // Partial k decays with time constant decay / (1 + 0.6k), so overtones die first: with
            // decay 0.6 the fourth partial lasts about 0.21 s.
            float d = decay / (1 + k * 0.6f);
            v += ratio_amp[k].second * std::sin(2 * Pi * f * ratio_amp[k].first * t) * std::exp(-t / d);
        }
        s.S[i] = v * a;
    }
    return s;
}

Sound Tone(float seconds, float f0, float f1, const std::string& wave, float decay, float attack = 0.005f) {
    Sound s = Blank(seconds);
    float ph = 0;
    for (size_t i = 0; i < s.S.size(); ++i) {
        float t = float(i) / Rate, u = t / seconds;
        // Exponential glide from f0 to f1. The phase is accumulated, not computed from t, so the
        // waveform stays continuous while the frequency changes.
        float f = f0 * std::pow(f1 / f0, u);
        ph += f / Rate;
        float x = ph - std::floor(ph);
        // "saw", "square" (at ±0.7), "tri"; any other name gives a sine.
        float v = wave == "saw"      ? 2 * x - 1
                  : wave == "square" ? (x < 0.5f ? 0.7f : -0.7f)
                  : wave == "tri"    ? 4 * std::fabs(x - 0.5f) - 1
                                     : std::sin(2 * Pi * x);
        // Linear attack times an exponential decay with time constant decay; the very long decays
        // used by presets act as a sustain.
        s.S[i] = v * std::min(1.0f, t / attack) * std::exp(-t / decay);
    }
    return s;
}

// Plucked string (Karplus-Strong).
Sound Pluck(Random& r, float f, float seconds, float bright = 0.5f) {
    Sound s = Blank(seconds);
    // The loop length is truncated to whole samples, so pitches come out slightly sharp: 196 Hz
    // gives 112 samples, about 196.9 Hz. Small frequencies are held at two samples.
    int n = std::max(2, int(Rate / f));
    std::vector<float> buf(static_cast<size_t>(n));
    for (float& v : buf) v = r.Noise();
    float prev = 0;
    for (size_t i = 0; i < s.S.size(); ++i) {
        size_t k = i % size_t(n);
        float v = buf[k];
        float next = buf[(k + 1) % size_t(n)];
        // bright weights the current sample against the next one (0.5 gives 0.745 against 0.255),
        // and 0.996 takes energy away on every pass, so the note dies away.
        buf[k] = (v * (0.5f + bright * 0.49f) + next * (0.5f - bright * 0.49f)) * 0.996f;
        // The output averages each sample with the one before, smoothing the noise start.
        s.S[i] = v * 0.5f + prev * 0.5f;
        prev = v;
    }
    Fade(s, 0.002f, 0.05f);
    return s;
}

// A voiced creature call: a buzzy source through vowel-like formants.
Sound Call(Random& r, float seconds, float f0, float f1, float rough, std::vector<float> formants,
           float breath = 0.1f) {
    Sound s = Blank(seconds);
    std::vector<Biquad> bq(formants.size());
    // Each formant is a band-pass with Q 6; all filters receive the same source and their outputs
    // are summed.
    for (size_t k = 0; k < bq.size(); ++k) bq[k].Set("band", formants[k], 6);
    float ph = 0;
    for (size_t i = 0; i < s.S.size(); ++i) {
        float t = float(i) / Rate, u = t / seconds;
        // The pitch glides linearly, jitters by up to rough * 5% of f0 each sample, and gets a 6
        // Hz vibrato of ±3% on the next line.
        float f = f0 + (f1 - f0) * u + rough * f0 * 0.05f * r.Noise();
        f *= 1 + 0.03f * std::sin(2 * Pi * 6 * t);
        ph += f / Rate;
        float x = ph - std::floor(ph);
        float src = (2 * x - 1) + breath * r.Noise();
        float v = 0;
        for (auto& b : bq) v += b.Run(src);
        // The half-sine reaches zero at u ≈ 0.95 and stays there; the first 10% also rises
        // linearly from silence.
        float env = std::sin(Pi * std::min(1.0f, u * 1.05f)) * (u < 0.1f ? u / 0.1f : 1.0f);
        s.S[i] = v * env;
    }
    return s;
}

void Add(Sound& dst, const Sound& src, float at, float gain = 1.0f) {
    Mix_Into(dst, src, at, gain);
}

// ---- Presets --------------------------------------------------------------------

using Preset = std::function<Sound(Random&, const Synth_Params&)>;

// A 50 ms sine falling to 0.8 of freq with a 12 ms decay, plus a 12 ms noise tick at 3 kHz.
Sound Click(Random& r, const Synth_Params& p) {
    float f = Num(p, "freq", 2200);
    Sound s = Tone(0.05f, f, f * 0.8f, "sine", 0.012f, 0.0005f);
    Add(s, Noise_Burst(r, 0.012f, 3000, 3000, 1, [](float u) { return 1 - u; }), 0, 0.6f);
    return s;
}

// A two-tone square chime: 392 Hz, then 294 Hz from 0.1 s, both low-passed at 1800 Hz.
Sound Notice(Random& r, const Synth_Params& p) {
    Sound s = Tone(0.12f, 392, 392, "square", 0.08f);
    Lowpass(s, 1800);
    Add(
        s,
        [&] {
            Sound t = Tone(0.16f, 294, 294, "square", 0.1f);
            Lowpass(t, 1800);
            return t;
        }(),
        0.1f);
    return s;
}

Sound Bell(Random& r, const Synth_Params& p) {
    float f = Num(p, "freq", 880);
    Sound s =
        Partials(Num(p, "len", 1.6f), f, {{1, 1}, {2.76f, 0.5f}, {5.4f, 0.25f}, {8.9f, 0.1f}}, Num(p, "decay", 0.6f));
    return s;
}

Sound Chimes(Random& r, const Synth_Params& p) {
    float base = Num(p, "freq", 660);
    Sound s = Blank(2.0f);
    const float steps[5] = {1, 1.25f, 1.5f, 2, 2.5f};
    for (int i = 0; i < 5; ++i)
        Add(s, Partials(1.4f, base * steps[(i * 3) % 5], {{1, 1}, {2.76f, 0.4f}, {5.4f, 0.2f}}, 0.5f), i * 0.09f, 0.5f);
    Reverb(s, 0.3f);
    return s;
}

// up=0 plays the notes in reverse order. k % 6 wraps the seventh and later notes back to the table
// start instead of going an octave higher. The sound lasts gap * notes + 0.8 s.
Sound Arpeggio(Random& r, const Synth_Params& p) {
    bool up = Num(p, "up", 1) > 0;
    float base = Num(p, "freq", 440);
    int n = int(Num(p, "notes", 4));
    float gap = Num(p, "gap", 0.08f);
    const float major[6] = {1, 1.26f, 1.5f, 2, 2.52f, 3};
    const float minor[6] = {1, 1.19f, 1.5f, 1.78f, 2.38f, 3};
    bool dark = Num(p, "minor", 0) > 0;
    Sound s = Blank(gap * n + 0.8f);
    for (int i = 0; i < n; ++i) {
        int k = up ? i : n - 1 - i;
        float f = base * (dark ? minor[k % 6] : major[k % 6]);
        Add(s, Partials(0.7f, f, {{1, 1}, {2, 0.3f}, {3, 0.12f}}, 0.25f), i * gap, 0.5f);
    }
    Reverb(s, 0.25f);
    return s;
}

Sound Whoosh(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 0.28f);
    // The sin² envelope rises and falls smoothly over the whole burst.
    return Noise_Burst(r, len, Num(p, "from", 500), Num(p, "to", 2500), 1.5f,
                       [](float u) { return std::sin(Pi * u) * std::sin(Pi * u); });
}

Sound Thud(Random& r, const Synth_Params& p) {
    float f = Num(p, "freq", 90);
    // A sine dropping from 1.6 to 0.7 times freq for the body; the "noise" parameter sets the
    // level of the added 900 to 300 Hz noise.
    Sound s = Tone(0.35f, f * 1.6f, f * 0.7f, "sine", 0.09f, 0.001f);
    Sound n = Noise_Burst(r, 0.12f, 900, 300, 0.8f, [](float u) { return std::exp(-u * 5); });
    Add(s, n, 0, Num(p, "noise", 0.7f));
    return s;
}

Sound Hit(Random& r, const Synth_Params& p) {
    // A blow: a thud, the crack of the impact, sometimes a metal ring.
    Sound s = Thud(r, p);
    Add(s, Noise_Burst(r, 0.06f, 2500, 1500, 1.0f, [](float u) { return 1 - u; }), 0, 0.5f);
    if (Num(p, "metal", 0) > 0)
        Add(s, Partials(0.5f, Num(p, "ring", 1200), {{1, 1}, {2.7f, 0.6f}, {4.1f, 0.4f}}, 0.12f), 0, 0.35f);
    return s;
}

Sound Clang(Random& r, const Synth_Params& p) {
    float f = Num(p, "freq", 520);
    Sound s = Partials(Num(p, "len", 1.0f), f, {{1, 1}, {2.32f, 0.7f}, {3.87f, 0.5f}, {5.9f, 0.3f}, {8.4f, 0.2f}},
                       Num(p, "decay", 0.25f));
    Add(s, Noise_Burst(r, 0.04f, 4000, 2000, 1, [](float u) { return 1 - u; }), 0, 0.5f);
    return s;
}

Sound Glass(Random& r, const Synth_Params& p) {
    Sound s = Blank(0.8f);
    for (int i = 0; i < 14; ++i)
        Add(s, Partials(0.4f, r.Uni(2500, 6000), {{1, 1}, {1.7f, 0.4f}}, r.Uni(0.03f, 0.12f)), r.Uni(0, 0.25f), 0.25f);
    Add(s, Noise_Burst(r, 0.2f, 5000, 3000, 0.7f, [](float u) { return std::exp(-u * 6); }), 0, 0.6f);
    return s;
}

Sound Splash(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 0.5f);
    Sound s = Noise_Burst(r, len, 1800, 500, 0.6f, [](float u) { return std::exp(-u * 4) * std::min(1.0f, u * 30); });
    for (int i = 0; i < 6; ++i)
        Add(s, Tone(0.05f, r.Uni(600, 1400), r.Uni(1500, 2500), "sine", 0.02f), r.Uni(0.05f, len * 0.7f), 0.2f);
    return s;
}

Sound Crackle(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 1.0f);
    Sound s = Noise_Burst(r, len, 700, 700, 0.5f, [](float) { return 0.25f; });
    // About 40 pops per second, each up to 60 samples of decaying noise, cut off at the buffer
    // end.
    for (int i = 0; i < int(len * 40); ++i) {
        size_t at = size_t(r.Uni(0, len) * Rate);
        for (size_t k = 0; k < 60 && at + k < s.S.size(); ++k)
            s.S[at + k] += r.Noise() * std::exp(-float(k) / 12) * r.Uni(0.3f, 1.0f);
    }
    Lowpass(s, 5000);
    return s;
}

Sound Boom(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 1.2f);
    Sound s = Noise_Burst(r, len, 400, 80, 0.5f, [](float u) { return std::exp(-u * 4) * std::min(1.0f, u * 50); });
    Add(s, Tone(len, 70, 35, "sine", len * 0.3f, 0.002f), 0, 1.0f);
    // fire=1 adds a 0.8 s crackle starting at 0.1 s.
    if (Num(p, "fire", 0) > 0) Add(s, Crackle(r, {{"len", "0.8"}}), 0.1f, 0.5f);
    return s;
}

Sound Zap(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 0.5f);
    Sound s = Blank(len);
    float ph = 0;
    for (size_t i = 0; i < s.S.size(); ++i) {
        float t = float(i) / Rate, u = t / len;
        // freq is looked up on every sample. The pitch jitters by ±50% from sample to sample.
        float f = Num(p, "freq", 110) * (1 + 0.5f * r.Noise());
        ph += f / Rate;
        float x = ph - std::floor(ph);
        // About 15% of samples are dropped to a fifth of their level, which gives the sputter.
        s.S[i] = ((2 * x - 1) * 0.6f + r.Noise() * 0.4f) * std::exp(-u * 3) * (r.Uni() > 0.15f ? 1.0f : 0.2f);
    }
    Highpass(s, 300);
    return s;
}

Sound Shimmer(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 1.2f), f0 = Num(p, "freq", 600), f1 = Num(p, "to", 1400);
    Sound s = Blank(len);
    for (int v = 0; v < 5; ++v) {
        float detune = 1 + v * 0.007f, ph = 0, mph = 0;
        for (size_t i = 0; i < s.S.size(); ++i) {
            float t = float(i) / Rate, u = t / len;
            // Voice v sits at (1 + 0.5v) times the glide with a 0.7% detune step; the modulator at
            // 1.5 times the carrier swings the pitch by ±80 Hz.
            float f = f0 * std::pow(f1 / f0, u) * detune * (1 + 0.5f * v);
            mph += f * 1.5f / Rate;
            ph += (f + 80 * std::sin(2 * Pi * mph)) / Rate;
            s.S[i] += std::sin(2 * Pi * ph) * std::sin(Pi * u) * 0.2f / (1 + v * 0.5f);
        }
    }
    Reverb(s, 0.4f);
    return s;
}

Sound Creak(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 0.7f);
    Sound s = Blank(len);
    float ph = 0;
    Biquad bq;
    bq.Set("band", Num(p, "freq", 900), 3);
    for (size_t i = 0; i < s.S.size(); ++i) {
        float t = float(i) / Rate, u = t / len;
        // A pulse rate of 30 ± 25 Hz with random jitter; each pulse is on for 8% of its period and
        // rings the band-pass at freq.
        float f = 30 + 25 * std::sin(2 * Pi * 1.3f * t) + 10 * r.Noise();
        ph += f / Rate;
        float pulse = (ph - std::floor(ph)) < 0.08f ? 1.0f : 0.0f;
        s.S[i] = bq.Run(pulse + 0.05f * r.Noise()) * std::sin(Pi * u) * 3;
    }
    // thud=1 adds a 70 Hz thud at 85% of the length.
    if (Num(p, "thud", 0) > 0) Add(s, Thud(r, {{"freq", "70"}}), len * 0.85f, 0.8f);
    return s;
}

Sound Slide(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 0.9f);
    // The noise band slides from freq down to 0.8 of it; sin(u * 40) gives a slight flutter.
    Sound s = Noise_Burst(r, len, Num(p, "freq", 250), Num(p, "freq", 250) * 0.8f, 0.7f,
                          [](float u) { return std::sin(Pi * u) * (0.8f + 0.2f * std::sin(u * 40)); });
    Add(s, Thud(r, {{"freq", "60"}}), len * 0.9f, 0.7f);
    return s;
}

Sound Rustle(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 0.35f);
    Sound s = Blank(len);
    // Start times are chosen so that each 60 ms burst ends within len.
    for (int i = 0; i < int(Num(p, "bursts", 5)); ++i)
        Add(s, Noise_Burst(r, 0.06f, r.Uni(2500, 5000), 3000, 0.8f, [](float u) { return std::sin(Pi * u); }),
            r.Uni(0, len - 0.06f), 0.5f);
    return s;
}

Sound Clicks(Random& r, const Synth_Params& p) {
    // Dice, tumblers, ratchets: quick hard ticks.
    int n = int(Num(p, "count", 6));
    float len = Num(p, "len", 0.5f);
    Sound s = Blank(len + 0.1f);
    for (int i = 0; i < n; ++i)
        Add(s, Click(r, {{"freq", std::to_string(r.Uni(Num(p, "lo", 1200), Num(p, "hi", 3000)))}}),
            Num(p, "even", 0) > 0 ? i * len / n : r.Uni(0, len), 0.6f);
    return s;
}

Sound Gulp(Random& r, const Synth_Params& p) {
    Sound s = Blank(0.5f);
    int n = int(Num(p, "count", 2));
    for (int i = 0; i < n; ++i) Add(s, Tone(0.12f, 180, 420, "sine", 0.05f, 0.01f), i * 0.16f, 0.6f);
    Lowpass(s, 1500);
    return s;
}

Sound Bubbles(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 1.0f);
    Sound s = Blank(len);
    // The number of bubbles is len * per rounded down; each is a sine rising to 2.2 times its
    // start.
    for (int i = 0; i < int(len * Num(p, "per", 10)); ++i) {
        float f = r.Uni(Num(p, "lo", 300), Num(p, "hi", 900));
        Add(s, Tone(0.06f, f, f * 2.2f, "sine", 0.02f, 0.003f), r.Uni(0, len - 0.06f), 0.3f);
    }
    return s;
}

Sound Coins(Random& r, const Synth_Params& p) {
    int n = int(Num(p, "count", 3));
    Sound s = Blank(0.25f * n + 0.5f);
    for (int i = 0; i < n; ++i)
        Add(s, Partials(0.35f, r.Uni(2800, 4200), {{1, 1}, {1.48f, 0.6f}, {2.3f, 0.4f}}, 0.07f),
            i * r.Uni(0.04f, 0.12f), 0.35f);
    return s;
}

Sound Latch(Random& r, const Synth_Params& p) {
    // A click, a short clang at 60 ms and a soft thud at 70 ms.
    Sound s = Click(r, {{"freq", "1500"}});
    Add(s, Clang(r, {{"freq", std::to_string(Num(p, "freq", 900))}, {"len", "0.3"}, {"decay", "0.05"}}), 0.06f, 0.5f);
    Add(s, Thud(r, {{"freq", "120"}, {"noise", "0.3"}}), 0.07f, 0.4f);
    return s;
}

Sound Meow(Random& r, const Synth_Params& p) {
    return Call(r, 0.7f, 500, 380, 0.2f, {800, 1600, 2800}, 0.05f);
}

Sound Croak(Random& r, const Synth_Params& p) {
    Sound s = Blank(0.8f);
    for (int i = 0; i < int(Num(p, "count", 2)); ++i) {
        // Croaks start 0.3 s apart in a 0.8 s buffer.
        Sound c = Call(r, 0.25f, Num(p, "freq", 70), Num(p, "freq", 70) * 0.8f, 1.0f, {300, 700, 1300}, 0.3f);
        Add(s, c, i * 0.3f, 0.8f);
    }
    return s;
}

Sound Growl(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 0.8f), f = Num(p, "freq", 90);
    return Call(r, len, f, f * Num(p, "bend", 0.8f), Num(p, "rough", 2.0f),
                {Num(p, "f1", 400), Num(p, "f2", 900), Num(p, "f3", 2200)}, Num(p, "breath", 0.3f));
}

Sound Buzz(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 0.8f);
    // A sawtooth with a 10 s decay, which acts as a sustain, then a 23 Hz tremolo and a half-sine
    // over len.
    Sound s = Tone(len, Num(p, "freq", 180), Num(p, "freq", 180) * 1.05f, "saw", 10.0f, 0.02f);
    for (size_t i = 0; i < s.S.size(); ++i) {
        float t = float(i) / Rate;
        s.S[i] *= (0.6f + 0.4f * std::sin(2 * Pi * 23 * t)) * std::sin(Pi * t / len);
    }
    Lowpass(s, 2500);
    return s;
}

// ---- Ambient loops ---------------------------------------------------------------

Sound Wind(Random& r, const Synth_Params& p) {
    // The ambient presets render one second more than len and then call Make_Loop with an overlap
    // length.
    float len = Num(p, "len", 10);
    Sound s = Blank(len + 1);
    Biquad bq;
    float slow = 0;
    for (size_t i = 0; i < s.S.size(); ++i) {
        float t = float(i) / Rate;
        // gust moves between 0 and 1 from two slow sines (periods 7.3 s and 2.9 s); at freq 400
        // the band moves between 240 and 560 Hz.
        float gust = 0.5f + 0.3f * std::sin(2 * Pi * t / 7.3f) + 0.2f * std::sin(2 * Pi * t / 2.9f + 1);
        if (i % 64 == 0) bq.Set("band", Num(p, "freq", 400) * (0.6f + 0.8f * gust), 2.5f);
        slow = bq.Run(r.Noise());
        s.S[i] = slow * gust;
    }
    Make_Loop(s, 1.0f);
    return s;
}

Sound Rain(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 10);
    Sound s = Blank(len + 1);
    // A soft hiss band-limited to 1500–7000 Hz, then about 60 short drops per second.
    for (float& v : s.S) v = r.Noise() * 0.15f;
    Highpass(s, 1500);
    Lowpass(s, 7000);
    for (int i = 0; i < int(len * 60); ++i) {
        size_t at = size_t(r.Uni(0, len) * Rate);
        for (size_t k = 0; k < 40 && at + k < s.S.size(); ++k)
            s.S[at + k] += r.Noise() * std::exp(-float(k) / 8) * 0.4f;
    }
    // storm=1 adds two long booms at 30% and 75% of the length.
    if (Num(p, "storm", 0) > 0) {
        Add(s, Boom(r, {{"len", "3.5"}}), len * 0.3f, 0.6f);
        Add(s, Boom(r, {{"len", "3"}}), len * 0.75f, 0.4f);
    }
    Make_Loop(s, 1.0f);
    return s;
}

Sound Water(Random& r, const Synth_Params& p) {
    // Streams, rivers, waterfalls: filtered noise with a restless surface and bubbles.
    float len = Num(p, "len", 8), f = Num(p, "freq", 900);
    Sound s = Blank(len + 1);
    Biquad a, b;
    a.Set("band", f, 0.8f);
    b.Set("band", f * 2.3f, 1.2f);
    for (size_t i = 0; i < s.S.size(); ++i) {
        float t = float(i) / Rate;
        // m swings between 0.4 and 1.0 and crossfades the two bands: the low band is weighted m,
        // the upper one 0.4 * (1.3 - m).
        float m = 0.7f + 0.3f * std::sin(2 * Pi * 3.1f * t + std::sin(2 * Pi * 0.7f * t) * 2);
        float n = r.Noise();
        s.S[i] = a.Run(n) * m + b.Run(n) * 0.4f * (1.3f - m);
    }
    // Bubbles are on unless bubbles=0.
    if (Num(p, "bubbles", 1) > 0)
        Add(s, Bubbles(r, {{"len", std::to_string(len)}, {"per", "6"}, {"lo", "500"}, {"hi", "1200"}}), 0, 0.3f);
    Make_Loop(s, 1.0f);
    return s;
}

Sound Waves(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 12);
    Sound s = Blank(len + 1);
    Biquad bq;
    for (size_t i = 0; i < s.S.size(); ++i) {
        float t = float(i) / Rate;
        // The swell is zero for half of every 6 s period, leaving the 0.2 base level; the band
        // moves between 300 and 1200 Hz with it.
        float swell = std::pow(std::max(0.0f, std::sin(2 * Pi * t / 6.0f)), 2.0f);
        if (i % 64 == 0) bq.Set("band", 300 + 900 * swell, 0.7f);
        s.S[i] = bq.Run(r.Noise()) * (0.2f + swell);
    }
    Make_Loop(s, 1.5f);
    return s;
}

Sound Drone(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 10), f = Num(p, "freq", 110);
    Sound s = Blank(len + 1);
    const float ratios[5] = {1, 1.5f, 2, 3.01f, 4.02f};
    // Five partials with random starting phases, a 0.2 Hz pitch wobble of ±0.2%, levels falling as
    // 1/(k+1) and tremolo periods of 3 + k seconds.
    for (int k = 0; k < 5; ++k) {
        float ph = r.Uni();
        for (size_t i = 0; i < s.S.size(); ++i) {
            float t = float(i) / Rate;
            ph += f * ratios[k] * (1 + 0.002f * std::sin(2 * Pi * 0.2f * t + k)) / Rate;
            s.S[i] += std::sin(2 * Pi * ph) * 0.2f / (k + 1) * (0.7f + 0.3f * std::sin(2 * Pi * t / (3.0f + k)));
        }
    }
    if (Num(p, "shimmer", 0) > 0)
        Add(s, Shimmer(r, {{"len", std::to_string(len)}, {"freq", "900"}, {"to", "1100"}}), 0, 0.3f);
    // eerie=1 adds a slow 0.37 Hz swell of the level.
    if (Num(p, "eerie", 0) > 0)
        for (size_t i = 0; i < s.S.size(); ++i) s.S[i] *= 0.6f + 0.4f * std::sin(2 * Pi * float(i) / Rate * 0.37f);
    Make_Loop(s, 1.0f);
    return s;
}

Sound Choir(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 10);
    Sound s = Blank(len + 1);
    const float chord[4] = {220, 277, 330, 440};
    // Four almost steady calls form a fixed chord.
    for (float f : chord) Add(s, Call(r, len + 1, f, f, 0.02f, {600, 1000, 2500}, 0.05f), 0, 0.15f);
    Reverb(s, 0.5f, 1.5f);
    // Reverb lengthened the sound by 0.9 s (0.6 * 1.5); this cuts it back to len + 1 s before
    // Make_Loop.
    s.S.resize(size_t((len + 1) * Rate));
    Make_Loop(s, 1.0f);
    return s;
}

Sound Murmur(Random& r, const Synth_Params& p) {
    // Many people talking: syllable-paced formant noise, cups and laughter.
    float len = Num(p, "len", 10);
    Sound s = Blank(len + 1);
    // Six voices with their own base pitch speak syllables 0.8 to 2.5 s apart; cup clinks are on
    // unless cups=0.
    for (int v = 0; v < 6; ++v) {
        float f = r.Uni(100, 220);
        for (float t = r.Uni(0, 1); t < len; t += r.Uni(0.8f, 2.5f)) {
            Sound c =
                Call(r, r.Uni(0.3f, 0.9f), f, f * r.Uni(0.8f, 1.2f), 0.5f, {r.Uni(400, 800), r.Uni(1000, 1800)}, 0.3f);
            Add(s, c, t, 0.08f);
        }
    }
    if (Num(p, "cups", 1) > 0)
        for (float t = 0.5f; t < len; t += r.Uni(1.5f, 4.0f))
            Add(s, Partials(0.3f, r.Uni(1800, 2600), {{1, 1}, {2.4f, 0.5f}}, 0.06f), t, 0.1f);
    Lowpass(s, 3500);
    Make_Loop(s, 1.0f);
    return s;
}

Sound Birds(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 10);
    // A quiet 300 Hz wind bed; night=1 replaces the bird chirps with cricket trills of three 30 ms
    // tones 50 ms apart.
    Sound s = Wind(r, {{"len", std::to_string(len)}, {"freq", "300"}});
    Gain(s, 0.3f);
    bool night = Num(p, "night", 0) > 0;
    for (float t = r.Uni(0, 1); t < len - 0.5f; t += r.Uni(0.3f, 1.5f)) {
        if (night) {
            // Crickets: fast chirps of a high tone.
            float f = r.Uni(3800, 4600);
            for (int k = 0; k < 3; ++k) Add(s, Tone(0.03f, f, f, "sine", 0.02f, 0.003f), t + k * 0.05f, 0.12f);
        } else {
            float f = r.Uni(2000, 4000);
            Add(s, Tone(r.Uni(0.06f, 0.15f), f, f * r.Uni(0.7f, 1.5f), "sine", 0.08f, 0.01f), t, 0.15f);
        }
    }
    Make_Loop(s, 0.5f);
    return s;
}

Sound Frogs(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 10);
    Sound s = Bubbles(r, {{"len", std::to_string(len)}, {"per", "3"}, {"lo", "200"}, {"hi", "500"}});
    Gain(s, 0.6f);
    for (float t = r.Uni(0, 1); t < len - 1; t += r.Uni(0.8f, 2.5f))
        Add(s, Croak(r, {{"freq", std::to_string(r.Uni(60, 110))}}), t, 0.25f);
    // The night birds add crickets under the frogs.
    Add(s, Birds(r, {{"len", std::to_string(len)}, {"night", "1"}}), 0, 0.5f);
    Make_Loop(s, 0.5f);
    return s;
}

Sound Lava(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 10);
    Sound s = Blank(len + 1);
    for (float& v : s.S) v = r.Noise();
    // Two passes at 120 Hz give a steeper low-pass; the gain of 4 makes up for the level they
    // remove.
    Lowpass(s, 120);
    Lowpass(s, 120);
    Gain(s, 4.0f);
    for (float t = 0.2f; t < len; t += r.Uni(0.3f, 1.2f))
        Add(s, Tone(0.2f, r.Uni(60, 120), r.Uni(150, 260), "sine", 0.07f, 0.01f), t, 0.4f);
    Add(s, Crackle(r, {{"len", std::to_string(len)}}), 0, 0.15f);
    Make_Loop(s, 1.0f);
    return s;
}

Sound Drips(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 10);
    Sound s = Wind(r, {{"len", std::to_string(len)}, {"freq", "200"}});
    Gain(s, 0.25f);
    for (float t = r.Uni(0, 1); t < len - 0.3f; t += r.Uni(0.4f, 1.8f)) {
        float f = r.Uni(900, 1800);
        Add(s, Tone(0.12f, f, f * 1.6f, "sine", 0.03f, 0.002f), t, 0.3f);
    }
    Reverb(s, 0.45f, 1.6f);
    // Cuts off the reverb tail so the loop is len + 1 s long.
    s.S.resize(size_t((len + 1) * Rate));
    Make_Loop(s, 0.8f);
    return s;
}

Sound Machinery(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 8);
    Sound s = Drone(r, {{"len", std::to_string(len)}, {"freq", "55"}});
    Gain(s, 0.6f);
    // Every 0.75 s a short clang, then three evenly spaced clicks 0.35 s after it.
    for (float t = 0.1f; t < len; t += 0.75f) {
        Add(s, Clang(r, {{"freq", "300"}, {"len", "0.3"}, {"decay", "0.06"}}), t, 0.25f);
        Add(s, Clicks(r, {{"count", "3"}, {"len", "0.2"}, {"even", "1"}}), t + 0.35f, 0.2f);
    }
    Make_Loop(s, 0.5f);
    return s;
}

Sound Fire_Loop(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 8);
    // The crackle is already len + 1 s long, the same as the base it is mixed with.
    Sound s = Crackle(r, {{"len", std::to_string(len + 1)}});
    Sound base = Blank(len + 1);
    for (float& v : base.S) v = r.Noise();
    Lowpass(base, 300);
    Add(s, base, 0, 1.5f);
    Make_Loop(s, 1.0f);
    return s;
}

Sound Rumble(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 10);
    Sound s = Blank(len + 1);
    for (float& v : s.S) v = r.Noise();
    Lowpass(s, 90);
    Lowpass(s, 90);
    // Amplified five times, with a level swell every 4.1 s.
    for (size_t i = 0; i < s.S.size(); ++i) s.S[i] *= 5 * (0.6f + 0.4f * std::sin(2 * Pi * float(i) / Rate / 4.1f));
    Make_Loop(s, 1.0f);
    return s;
}

// ---- Music -------------------------------------------------------------------------

// A harp air: plucked arpeggios over a slow chord round, in a modal scale.
Sound Harp(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 60), bpm = Num(p, "bpm", 72), root = Num(p, "freq", 196);
    Sound s = Blank(len + 3);
    const int dorian[7] = {0, 2, 3, 5, 7, 9, 10};
    const int chords[4] = {0, 5, 3, 4}; // i, VI, iv, v (scale degrees)
    float beat = 60.0f / bpm;
    int step = 0;
    // Each step is an eighth note (half a beat). The chord changes every 16 steps and the bass
    // note sounds every 8.
    for (float t = 0; t < len; t += beat / 2, ++step) {
        int chord = chords[(step / 16) % 4];
        int pattern[8] = {0, 2, 4, 7, 4, 2, 0, 4};
        int deg = chord + pattern[step % 8];
        // Scale degrees wrap into octaves: chord 5 with pattern value 4 gives degree 9, which is
        // dorian[2] + 12 = 15 semitones, about 466 Hz on the 196 Hz root.
        int semis = dorian[deg % 7] + 12 * (deg / 7);
        float f = root * std::pow(2.0f, semis / 12.0f);
        Add(s, Pluck(r, f, 2.5f, 0.6f), t, 0.35f);
        if (step % 8 == 0) {
            float bass = root / 2 * std::pow(2.0f, dorian[chord % 7] / 12.0f);
            Add(s, Pluck(r, bass, 3.5f, 0.3f), t, 0.4f);
        }
        // An occasional high melody note.
        if (step % 4 == 2 && r.Uni() < 0.5f) {
            int md = chord + 7 + int(r.Uni(0, 5));
            // Melody degrees start an octave above the chord, and the subtraction of one octave is
            // made up by doubling the root.
            float mf = root * 2 * std::pow(2.0f, (dorian[md % 7] + 12 * (md / 7 - 1)) / 12.0f);
            Add(s, Pluck(r, mf, 2.0f, 0.8f), t, 0.2f);
        }
    }
    Reverb(s, 0.3f, 1.4f);
    // The sound lasts len + 3 s so the last notes and the reverb can ring out under the 3 s fade.
    Fade(s, 0.5f, 3.0f);
    return s;
}

// Slow pads and a pulse: for sombre and tense pieces.
Sound Pads(Random& r, const Synth_Params& p) {
    float len = Num(p, "len", 60), root = Num(p, "freq", 110);
    bool tense = Num(p, "tense", 0) > 0;
    Sound s = Blank(len + 3);
    // Each row holds the semitone offsets from root of one three-note chord; a new chord comes
    // every bar seconds, and the four repeat.
    const int prog[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}};
    float bar = Num(p, "bar", 6);
    for (float t = 0; t < len; t += bar) {
        int c = int(t / bar) % 4;
        for (int k = 0; k < 3; ++k) {
            float f = root * std::pow(2.0f, prog[c][k] / 12.0f);
            // Each chord voice is a sustained low-passed sawtooth that lasts 1.5 s into the next
            // bar, so the chords overlap.
            Sound note = Tone(bar + 1.5f, f, f, "saw", 100, 0.8f);
            Lowpass(note, 900);
            Fade(note, 0.8f, 1.5f);
            Add(s, note, t, 0.12f);
        }
        // tense=1 adds a thud pulse every 0.5 s with an accent every fourth. Otherwise one pluck
        // two octaves up plays a random chord tone at mid-bar; int(Uni(0, 2.99)) picks 0, 1 or 2.
        if (tense)
            for (int b = 0; b < int(bar * 2); ++b)
                Add(s, Thud(r, {{"freq", "55"}, {"noise", "0.2"}}), t + b * 0.5f, b % 4 == 0 ? 0.5f : 0.25f);
        else
            Add(s, Pluck(r, root * 4 * std::pow(2.0f, prog[c][int(r.Uni(0, 2.99f))] / 12.0f), 3, 0.7f), t + bar * 0.5f,
                0.2f);
    }
    Reverb(s, 0.35f, 1.3f);
    Fade(s, 1.0f, 3.0f);
    return s;
}

const std::map<std::string, Preset>& Presets() {
    // These keys are the preset names accepted in recipe "synth" sources.
    static const std::map<std::string, Preset> m = {
        {"click", Click},       {"notice", Notice}, {"bell", Bell},           {"chimes", Chimes},
        {"arpeggio", Arpeggio}, {"whoosh", Whoosh}, {"thud", Thud},           {"hit", Hit},
        {"clang", Clang},       {"glass", Glass},   {"splash", Splash},       {"crackle", Crackle},
        {"boom", Boom},         {"zap", Zap},       {"shimmer", Shimmer},     {"creak", Creak},
        {"slide", Slide},       {"rustle", Rustle}, {"clicks", Clicks},       {"gulp", Gulp},
        {"bubbles", Bubbles},   {"coins", Coins},   {"latch", Latch},         {"meow", Meow},
        {"croak", Croak},       {"growl", Growl},   {"buzz", Buzz},           {"wind", Wind},
        {"rain", Rain},         {"water", Water},   {"waves", Waves},         {"drone", Drone},
        {"choir", Choir},       {"murmur", Murmur}, {"birds", Birds},         {"frogs", Frogs},
        {"lava", Lava},         {"drips", Drips},   {"machinery", Machinery}, {"fire", Fire_Loop},
        {"rumble", Rumble},     {"harp", Harp},     {"pads", Pads},
    };
    return m;
}

} // namespace

bool Synthesise(const std::string& preset, const Synth_Params& p, Sound& out, std::string& error) {
    auto it = Presets().find(preset);
    if (it == Presets().end()) {
        error = "no sound preset " + preset;
        return false;
    }
    // The fractional part of seed is dropped. The preset name is folded in, so presets with the
    // same seed draw different numbers: seed 1 and name "ab" give (1 * 131 + 97) * 131 + 98 =
    // 29966.
    uint64_t seed = uint64_t(Num(p, "seed", 1));
    for (char c : preset) seed = seed * 131 + uint8_t(c);
    Random r(seed);
    out = it->second(r, p);
    return true;
}

} // namespace content
