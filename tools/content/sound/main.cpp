// content_sound --recipe FILE --flare MODS --staging DIR --stamp FILE
//
// Sound recipes, one statement per line ("#" starts a comment):
//   sound NAME SOURCE [options]   writes sound/NAME.wav (22050 Hz mono PCM)
//   music FILE SOURCE [options]   writes music/FILE (.ogg is Ogg Vorbis, .wav PCM)
//   + SOURCE [options]            mixes another layer into the statement above
// Sources: "flare PATH" (a sound of the free audio, PATH below the mods folder),
//          "synth PRESET [k=v ...]" (made by code, synth.cpp),
//          "copy PATH" (music only: the free Ogg file as it is).
// Options: gain= start= length= pitch= fadein= fadeout= loop=SECONDS at=SECONDS
//          lowpass= highpass= rate= quality= (Ogg) peak= (normalise to, 0 keeps the level)

#include "audio.hpp"
#include "synth.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <vector>

using namespace content;

namespace {

using Options = std::map<std::string, std::string>;

// Looks up key k and parses its value as a float, falling back to d when the key is absent or
// std::stof throws because the text does not start with a number; a value such as "0.5s" still
// parses as 0.5.
float Num(const Options& o, const std::string& k, float d) {
    auto it = o.find(k);
    if (it == o.end()) return d;
    try {
        return std::stof(it->second);
    } catch (...) {
        return d;
    }
}

// Calls mkdir on each prefix that ends at a slash and then on the whole path, ignoring each
// result, so folders that already exist cause no error; for "out/a/b" it tries "out", "out/a" and
// "out/a/b". Success is judged only by the final stat showing a directory.
bool Make_Dirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i <= path.size(); ++i) {
        if ((i == path.size() || path[i] == '/') && !cur.empty()) ::mkdir(cur.c_str(), 0755);
        if (i < path.size()) cur += path[i];
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Accepts a name only when it is non-empty, has no slash, no "..", and no upper-case ASCII letter;
// digits, dots and other signs pass.
bool Plain_Name(const std::string& n) {
    if (n.empty() || n.find('/') != std::string::npos || n.find("..") != std::string::npos) return false;
    for (char c : n)
        if (c >= 'A' && c <= 'Z') return false;
    return true;
}

// Words without '=' become Source (for example "synth", "bell") and key=value words become Opt; a
// repeated key keeps the value written last.
struct Layer {
    std::vector<std::string> Source;
    Options Opt;
};

// Layers[0] comes from the sound or music line itself and any later ones from "+" lines; Line is
// kept only for error messages.
struct Statement {
    std::string Kind, Name;
    std::vector<Layer> Layers;
    int Line = 0;
};

// Writes to "to.tmp" first and renames it over the target, so the target is replaced only after
// the whole copy was written.
bool Copy_File(const std::string& from, const std::string& to, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        error = "cannot open " + from;
        return false;
    }
    std::string tmp = to + ".tmp";
    {
        // The inner scope closes the stream, flushing it, before the rename below.
        std::ofstream out(tmp, std::ios::binary);
        out << in.rdbuf();
        if (!out) {
            error = "cannot write " + to;
            return false;
        }
    }
    if (std::rename(tmp.c_str(), to.c_str()) != 0) {
        error = "cannot rename " + tmp;
        return false;
    }
    return true;
}

// Builds one layer: it loads a free Ogg file or runs a synth preset with the whole option map,
// then applies the options in a fixed order: resample (22050 Hz unless rate= is given), trim,
// pitch, lowpass, highpass, gain. Trim therefore works on the resampled sound.
bool Make_Layer(const Layer& l, const std::string& flare, Sound& out, std::string& error) {
    const auto& w = l.Source;
    if (w.size() >= 2 && w[0] == "flare") {
        if (!Load_Ogg(flare + "/" + w[1], out, error)) return false;
    } else if (w.size() >= 2 && w[0] == "synth") {
        if (!Synthesise(w[1], l.Opt, out, error)) return false;
    } else {
        error = "cannot read the source";
        return false;
    }
    int rate = int(Num(l.Opt, "rate", 22050));
    if (out.Rate != rate) out = Resample(out, rate);
    if (l.Opt.count("start") || l.Opt.count("length")) Trim(out, Num(l.Opt, "start", 0), Num(l.Opt, "length", 0));
    if (l.Opt.count("pitch")) out = Change_Pitch(out, Num(l.Opt, "pitch", 1));
    if (l.Opt.count("lowpass")) Lowpass(out, Num(l.Opt, "lowpass", 8000));
    if (l.Opt.count("highpass")) Highpass(out, Num(l.Opt, "highpass", 50));
    if (l.Opt.count("gain")) Gain(out, Num(l.Opt, "gain", 1));
    return true;
}

// Renders one statement into staging/sound or staging/music and counts each written file in
// written. The options that shape the finished mix (peak, loop, fadein, fadeout, quality) are read
// only from the first layer.
bool Run(const Statement& st, const std::string& flare, const std::string& staging, int& written, std::string& error) {
    const Layer& first = st.Layers.front();
    std::string dir = staging + (st.Kind == "sound" ? "/sound/" : "/music/");
    std::string file = st.Kind == "sound" ? st.Name + ".wav" : st.Name;
    if (!Plain_Name(file)) {
        error = "sound and music names are plain lower-case names: " + file;
        return false;
    }
    // A copy source skips every later layer and all processing. Source[0] exists because main
    // rejects a line with no source.
    if (first.Source[0] == "copy") {
        if (st.Kind != "music" || first.Source.size() < 2) {
            error = "copy is for music files";
            return false;
        }
        if (!Copy_File(flare + "/" + first.Source[1], dir + file, error)) return false;
        ++written;
        return true;
    }
    Sound mix;
    for (size_t i = 0; i < st.Layers.size(); ++i) {
        Sound s;
        if (!Make_Layer(st.Layers[i], flare, s, error)) return false;
        if (i == 0) {
            mix = s;
        } else {
            // A layer may carry its own rate= option, so it is brought to the first layer's rate
            // before mixing.
            if (s.Rate != mix.Rate) s = Resample(s, mix.Rate);
            Mix_Into(mix, s, Num(st.Layers[i].Opt, "at", 0));
        }
    }
    const Options& o = first.Opt;
    // The default peak is 0.89; peak=0 or a negative value leaves the level as mixed.
    float peak = Num(o, "peak", 0.89f);
    if (peak > 0) Normalise(mix, peak);
    if (o.count("loop")) Make_Loop(mix, Num(o, "loop", 0.5f));
    // With loop= the fade-out defaults to 0 instead of 0.01 s.
    Fade(mix, Num(o, "fadein", 0.002f), Num(o, "fadeout", o.count("loop") ? 0.0f : 0.01f));
    // Only a name longer than four characters that ends in ".ogg" is encoded as Ogg; every other
    // name gets WAV data.
    bool ogg = file.size() > 4 && file.substr(file.size() - 4) == ".ogg";
    bool ok = ogg ? Save_Ogg(dir + file, mix, Num(o, "quality", 0.2f), error) : Save_Wav(dir + file, mix, error);
    if (ok) ++written;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string recipe, flare, staging, stamp;
    // Arguments are read as flag/value pairs; unknown flags and their values are skipped, and a
    // lone trailing argument is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--recipe")
            recipe = argv[i + 1];
        else if (a == "--flare")
            flare = argv[i + 1];
        else if (a == "--staging")
            staging = argv[i + 1];
        else if (a == "--stamp")
            stamp = argv[i + 1];
    }
    if (recipe.empty() || flare.empty() || staging.empty()) {
        std::fprintf(stderr, "usage: content_sound --recipe FILE --flare MODS --staging DIR [--stamp FILE]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    if (!Make_Dirs(staging + "/sound") || !Make_Dirs(staging + "/music")) {
        std::fprintf(stderr, "content_sound: cannot create the sound folders in %s\n", staging.c_str());
        return 1;
    }
    std::ifstream in(recipe);
    if (!in) {
        std::fprintf(stderr, "content_sound: cannot open %s\n", recipe.c_str());
        return 1;
    }
    std::vector<Statement> statements;
    std::string line;
    int line_no = 0;
    // The whole recipe is parsed before anything is rendered, so a syntax error stops the run
    // before any file is written. A word starting with '#' ends the line.
    while (std::getline(in, line)) {
        ++line_no;
        std::istringstream ws(line);
        std::vector<std::string> w;
        std::string word;
        while (ws >> word) {
            if (word[0] == '#') break;
            w.push_back(word);
        }
        if (w.empty()) continue;
        Layer l;
        size_t src = 0;
        if (w[0] == "sound" || w[0] == "music") {
            // Four words is the least a statement can have: kind, name and at least two source
            // words, as in "sound step synth thud".
            if (w.size() < 4) {
                std::fprintf(stderr, "%s:%d: %s NAME SOURCE ...\n", recipe.c_str(), line_no, w[0].c_str());
                return 1;
            }
            statements.push_back({w[0], w[1], {}, line_no});
            src = 2;
        } else if (w[0] == "+" && !statements.empty()) {
            src = 1;
        } else {
            std::fprintf(stderr, "%s:%d: cannot read '%s'\n", recipe.c_str(), line_no, w[0].c_str());
            return 1;
        }
        // Source words and options may be mixed in any order: "flare a/b.ogg gain=0.5" gives
        // Source {"flare", "a/b.ogg"} and Opt {gain: "0.5"}.
        for (size_t i = src; i < w.size(); ++i) {
            auto eq = w[i].find('=');
            if (eq == std::string::npos)
                l.Source.push_back(w[i]);
            else
                l.Opt[w[i].substr(0, eq)] = w[i].substr(eq + 1);
        }
        if (l.Source.empty()) {
            std::fprintf(stderr, "%s:%d: no source\n", recipe.c_str(), line_no);
            return 1;
        }
        // back() is valid here because a statement was just pushed or "+" was accepted only when
        // statements was non-empty.
        statements.back().Layers.push_back(l);
    }
    int written = 0;
    // The first failing statement ends the run with status 1; files written before it stay in
    // staging.
    for (const auto& st : statements) {
        std::string error;
        if (!Run(st, flare, staging, written, error)) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", recipe.c_str(), st.Line, st.Name.c_str(), error.c_str());
            return 1;
        }
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("content_sound: %s: %d files in %.1f s\n", recipe.substr(recipe.find_last_of('/') + 1).c_str(), written,
                secs);
    // The stamp is written only after every statement succeeded and holds the count of files
    // written; its folder is created first.
    if (!stamp.empty()) {
        auto slash = stamp.find_last_of('/');
        if (slash != std::string::npos) Make_Dirs(stamp.substr(0, slash));
        std::ofstream s(stamp);
        s << written << "\n";
    }
    return 0;
}
