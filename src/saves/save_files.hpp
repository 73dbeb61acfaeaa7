#pragma once
// The files of a saved game. A slot folder is a copy of the map cache ("tmp")
// at the moment of saving: the maps' own files, and beside them
//   "savename"  the world's record: the slot's name, when it was saved, the
//               signature, the current map, the clock, quests and flags;
//   "char"      the player: his record, conditions, spells, recipes, light and
//               belongings, field by field;
//   "kael3.more" what neither of those two holds, in a versioned format of our
//               own (see Write_More).
// The readers take untrusted bytes: a file that runs short, a value that would
// index outside a table or the map, or a name that could become a path is
// refused with the reason, and nothing of the game changes.

#include <string>
#include <vector>

struct TSystem;
struct TWeather;
struct TEntity;
struct TInventory;

namespace platform {
class Stream;
class Writer;
} // namespace platform

constexpr const char* SAVENAME_FILE = "savename";
constexpr const char* CHAR_FILE = "char";
constexpr const char* MORE_FILE = "kael3.more";
// Every file a slot must hold besides the maps.
inline const std::vector<std::string>& Save_Record_Files() {
    static const std::vector<std::string> files{SAVENAME_FILE, CHAR_FILE, MORE_FILE};
    return files;
}

// What the first five lines of "savename" say.
struct TSave_Header {
    std::string Name;      // the name the player gave the slot
    std::string Time;      // "14:05"
    std::string Date;      // "2026-12-14"
    std::string Signature; // "kael3-" + the version text
    std::string Map;       // the current map's file name
};

// The signature a saved game of this program carries.
std::string Save_Signature(const std::string& version_text);
// Whether a fourth line belongs to a saved game of ours (any version).
bool Signature_Ok(const std::string& signature);

// "savename": the header, then the world's record of S.
void Write_Savename(platform::Writer& out, const TSave_Header& header, const TSystem& S, const TWeather& W);
// The header only (the slot lists). False when the file runs short.
bool Read_Savename_Header(platform::Stream& in, TSave_Header& header);
// The whole file into header, S and W (the fields "savename" holds; the rest of
// S stays, and the weather's falling elements start afresh). False with the
// reason in error; S and W are then unchanged.
bool Read_Savename(platform::Stream& in, TSave_Header& header, TSystem& S, TWeather& W, std::string& error);

// "char": the player P, his belongings and the spells and recipes S holds.
void Write_Char(platform::Writer& out, const TEntity& P, const TInventory& inv, const TSystem& S);
// False with the reason in error; P, inv and S are then unchanged.
bool Read_Char(platform::Stream& in, TEntity& P, TInventory& inv, TSystem& S, std::string& error);

// "kael3.more": a first line "kael3.more <version>", then the version's fields.
// Version 1: the day cycle and its phase, the statistics and once-only warnings
// the world's record lacks, and the player's numbers the character file lacks
// (skill feat, experience tiers, species, script, home tile).
void Write_More(platform::Writer& out, const TEntity& P, const TSystem& S);
bool Read_More(platform::Stream& in, TEntity& P, TSystem& S, std::string& error);
