// The "savename" file: the slot's header lines, then the world's record.

#include "core/system.hpp"
#include "saves/field_io.hpp"
#include "saves/save_files.hpp"

namespace {

constexpr const char* Signature_Prefix = "kael3";

// Fields 6 to 20, after the five header lines.
template <class Io, class System> void Record_Fields(Io& io, System& S) {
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
    auto& w = S.Weather;
    io.Int(w.EventType);
    io.Int(w.EventDuration);
    io.Int(w.EventStart);
    io.Int(w.NextEvent);
    io.Int(w.Cloud_darkener);
    io.Float(w.CloudAlpha);
    io.Int(w.num_of_elem);
    io.Int(w.IsElementsActive);
}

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
    return signature.rfind(Signature_Prefix, 0) == 0;
}

void Write_Savename(platform::Writer& out, const TSave_Header& header, const TSystem& S) {
    TField_Out io(out);
    Header_Lines(io, header);
    Record_Fields(io, S);
}

bool Read_Savename_Header(platform::Stream& in, TSave_Header& header) {
    TField_In io(in);
    Header_Lines(io, header);
    return !io.Failed();
}

bool Read_Savename(platform::Stream& in, TSave_Header& header, TSystem& S, std::string& error) {
    TField_In io(in);
    TSave_Header h;
    Header_Lines(io, h);
    TSystem read = S;
    Record_Fields(io, read);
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
    header = std::move(h);
    S = std::move(read);
    return true;
}
