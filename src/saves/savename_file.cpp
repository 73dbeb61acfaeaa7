// The "savename" file: the slot's header lines, then the world's record.

#include "core/system.hpp"
#include "saves/field_io.hpp"
#include "saves/save_files.hpp"
#include "world/weather.hpp"

namespace {

// Save_Signature writes this prefix, a dash and the version text. Signature_Ok checks only the
// prefix, so a save from any version passes.
constexpr const char* Signature_Prefix = "kael3";

// Fields 6 to 20, after the five header lines.
template <class Io, class System, class Weather> void Record_Fields(Io& io, System& S, Weather& w) {
    io.Int(S.TotalSecs);
    io.Int(S.TGTurns);
    io.Int(S.TGDays);
    io.Int(S.Map_Coloration);
    for (int k = 1; k <= 11; ++k) io.Byte(S.GameOption[size_t(k)]);
    for (auto& flag : S.Narrative_Exp) io.Byte(flag);
    for (size_t q = 1; q <= 300; ++q) io.Int(S.Quest[q]);
    for (auto& flag : S.NPCHistory) io.Byte(flag);
    io.Int(S.QuickTravel);
    io.Int(S.CombatMode);
    io.Int(S.Rules);
    io.Int(S.Seed);
    io.Int(S.Challenges);
    for (size_t k = 1; k <= 8; ++k) io.Int(S.GameStats[k]);
    io.Int(w.EventType);
    io.Int(w.EventDuration);
    io.Int(w.EventStart);
    io.Int(w.NextEvent);
    io.Int(w.Cloud_darkener);
    io.Float(w.CloudAlpha);
    io.Int(w.num_of_elem);
    io.Int(w.IsElementsActive);
}

// Read_Savename_Header stops after these five lines, so the slot list never reads the record
// fields that follow.
template <class Io, class Header> void Header_Lines(Io& io, Header& h) {
    io.Line(h.Name);
    io.Line(h.Time);
    io.Line(h.Date);
    io.Line(h.Signature);
    io.Line(h.Map);
}

} // namespace

std::string Save_Signature(const std::string& version_text) {
    return std::string(Signature_Prefix) + "-" + version_text;
}

bool Signature_Ok(const std::string& signature) {
    // rfind at position 0 matches only at the start: "kael3-2" passes, "xkael3" fails.
    return signature.rfind(Signature_Prefix, 0) == 0;
}

void Write_Savename(platform::Writer& out, const TSave_Header& header, const TSystem& S, const TWeather& W) {
    TField_Out io(out);
    Header_Lines(io, header);
    Record_Fields(io, S, W);
}

bool Read_Savename_Header(platform::Stream& in, TSave_Header& header) {
    TField_In io(in);
    Header_Lines(io, header);
    return !io.Failed();
}

bool Read_Savename(platform::Stream& in, TSave_Header& header, TSystem& S, TWeather& W, std::string& error) {
    TField_In io(in);
    // Everything is read into locals, including a copy of S, so S's members outside the record
    // keep their values. The caller's header, S and W change only at the commit below, after every
    // check passes.
    TSave_Header h;
    Header_Lines(io, h);
    TSystem read = S;
    TWeather weather;
    Record_Fields(io, read, weather);
    if (io.Failed()) {
        error = "the world's record ends too soon";
        return false;
    }
    if (!Signature_Ok(h.Signature)) {
        error = "no signature of ours";
        return false;
    }
    if (read.CombatMode < COMBAT_NORMAL || read.CombatMode > COMBAT_PARRY) {
        error = "combat mode " + std::to_string(read.CombatMode) + " is none of the four";
        return false;
    }
    if (read.TotalSecs < 0 || read.TGTurns < 0 || read.TGDays < 0) {
        error = "a clock that runs backwards";
        return false;
    }
    // The weather's kind picks announcements and element counts from tables.
    if (weather.EventType < WEATHER_NONE || weather.EventType > WEATHER_WINTER_STORM || weather.num_of_elem < 0 ||
        weather.num_of_elem > 300 || !(weather.CloudAlpha >= 0.0f && weather.CloudAlpha <= 1.0f)) {
        // The CloudAlpha test is a negated range, so a NaN, which fails both comparisons, is
        // rejected too.
        error = "weather of no kind the world knows";
        return false;
    }
    // Commit point: reached only when the stream held every field and all checks passed.
    header = std::move(h);
    S = std::move(read);
    W = std::move(weather);
    return true;
}
