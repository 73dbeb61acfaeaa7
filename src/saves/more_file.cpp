// "kael3.more": what the world's record and the character file do not hold.
// A text first line names the format and its version; the fields follow in
// the same widths as the other two files. A reader of version n reads every
// version up to n; a newer version is refused rather than half read.

#include "core/system.hpp"
#include "creatures/entity.hpp"
#include "saves/field_io.hpp"
#include "saves/save_files.hpp"

namespace {

constexpr int More_Version = 1;
constexpr const char* More_Magic = "kael3.more ";

template <class Io, class Entity, class System> void More_Fields(Io& io, Entity& P, System& S) {
    // The world: the day's cycle and phase, the ninth statistic, the once-only warnings.
    io.Int(S.Cycle);
    io.Float(S.DayPhase);
    io.Int(S.GameStats[9]);
    for (size_t k = 1; k < S.Message.size(); ++k) io.Int(S.Message[k]);
    // The player.
    io.Int(P.SkillFeat);
    io.Int(P.Current_XP_Tier);
    io.Int(P.Next_XP_Tier);
    io.Int(P.Award_XP);
    io.Int(P.Species);
    io.Int(P.HomeTile);
    io.Line(P.Script);
}

} // namespace

void Write_More(platform::Writer& out, const TEntity& P, const TSystem& S) {
    TField_Out io(out);
    io.Line(More_Magic + std::to_string(More_Version));
    More_Fields(io, P, S);
}

bool Read_More(platform::Stream& in, TEntity& P, TSystem& S, std::string& error) {
    TField_In io(in);
    std::string first;
    io.Line(first);
    const std::string magic = More_Magic;
    if (first.rfind(magic, 0) != 0 || first.size() == magic.size() || first.size() > magic.size() + 4 ||
        first.find_first_not_of("0123456789", magic.size()) != std::string::npos) {
        error = "not a file of ours";
        return false;
    }
    const int version = std::stoi(first.substr(magic.size()));
    if (version < 1 || version > More_Version) {
        error = "version " + std::to_string(version) + " is newer than this game";
        return false;
    }
    TEntity p = P;
    TSystem s = S;
    More_Fields(io, p, s);
    if (io.Failed()) {
        error = "the extra record ends too soon";
        return false;
    }
    if (p.HomeTile != 0 && !Tile_In_Grid(p.HomeTile)) {
        error = "a home off the map";
        return false;
    }
    P = std::move(p);
    S = std::move(s);
    return true;
}
