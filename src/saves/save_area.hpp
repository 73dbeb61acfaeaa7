#pragma once
// The saved-games folder: the map cache "tmp", and the slot folders "slot1"
// to "slot20" (slot 1 is the QuickSave slot). A slot is never rewritten in
// place: the new save is written whole into "slotN.new" beside it, flushed to
// the disk, and swapped with the old one in a single step, so that a crash or
// a kill at any moment leaves one whole saved game under "slotN", the old or
// the new. "slotN.old" exists only where the file system cannot swap in one
// step, for the moment between two renames; Recover_Slot puts it back.

#include <string>
#include <vector>

namespace platform {
class Files;
}
struct TCreatures_State;

constexpr int SLOT_COUNT = 20;
constexpr int QUICKSAVE_SLOT = 1;

// "slot" + n, without the save area's path.
std::string Slot_Name(int n);

// Empties the map cache: the folder is deleted with its contents and made
// again, a pause of 100 ms after each. A cache that cannot be deleted or made
// ends the program (ERROR 101, ERROR 102).
void Init_Map_Cache(TCreatures_State& G);

// Puts a slot back in order after a save that was cut short: a slot without
// a saved game whose ".old" twin holds one gets it back, and a half-written
// ".new" is thrown away.
void Recover_Slot(const std::string& save_path, int n);

// Why a commit failed, in the words of the error window.
enum class TCommit_Failure { None, DelDir, CreateDir, Copy };

// Copies every file of the map cache into slot n by way of "slotN.new" (each
// file and the folder flushed) and the swap. On failure the slot keeps the
// save it had.
TCommit_Failure Commit_Slot(platform::Files& files, const std::string& save_path, int n);

// Copies slot n into the (empty) map cache. False when a file could not be
// copied; only plain files with names of ours are copied.
bool Restore_Slot(platform::Files& files, const std::string& save_path, int n);

// Empties slot n: the folder is deleted and made again.
enum class TDelete_Failure { None, Delete, Create };
TDelete_Failure Delete_Slot(const std::string& save_path, int n);

// A file name a slot or the cache may hold: letters, digits, "_" and one ".".
bool Save_File_Name(const std::string& name);
