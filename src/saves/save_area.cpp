#include "saves/save_area.hpp"

#include "core/state.hpp"
#include "creatures/creatures_state.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "saves/save_files.hpp"

#include <algorithm>

namespace {

using platform::File_Kind;
using platform::Files;

constexpr int Cache_Pause_Ms = 100;

bool Is_Folder(const std::string& path) {
    return Files::Kind(path) == File_Kind::Folder;
}

bool Has_Savename(const std::string& folder) {
    return Files::Kind(folder + "/" + SAVENAME_FILE) == File_Kind::File;
}

// The plain files of a folder whose names are ours, sorted.
std::vector<std::string> Save_Files_In(const std::string& folder) {
    std::vector<std::string> names, files;
    Files::List_Folder(folder, names);
    for (const std::string& name : names)
        if (Save_File_Name(name) && Files::Kind(folder + "/" + name) == File_Kind::File) files.push_back(name);
    return files;
}

// Copies the files of one folder into another; durable: the bytes of each are
// flushed, after all are written, so that the disk takes them in one go (the
// names and link counts reach the disk with the folder's own flush). A file is
// given a second name rather than copied where the disk allows: nothing in the
// game writes into a file of the cache or of a slot in place (every write
// makes a new file and renames it over the old name), so the two names never
// see each other's changes, and a map left unchanged since the last save costs
// nothing to save again.
bool Copy_Files(Files& files, const std::string& from, const std::string& to, bool durable) {
    const std::vector<std::string> names = Save_Files_In(from);
    for (const std::string& name : names) {
        const std::string source = from + "/" + name, target = to + "/" + name;
        Files::Delete_File(target);
        if (Files::Link(source, target)) continue;
        auto bytes = files.Read(source);
        if (!bytes || !Files::Write_File(target, *bytes, nullptr, false)) return false;
    }
    if (durable)
        for (const std::string& name : names)
            if (!Files::Sync_Data(to + "/" + name)) return false;
    return true;
}

} // namespace

std::string Slot_Name(int n) {
    return "slot" + std::to_string(n);
}

bool Save_File_Name(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    if (std::count(name.begin(), name.end(), '.') > 1) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

void Init_Map_Cache(TCreatures_State& G) {
    const std::string tmp = G.Game_System.SavePath + "tmp";
    if (!Files::Delete_Folder(tmp)) throw TGame_Exit{1, "ERROR 101: couldn't initialize cache directory.", true};
    G.Clock.Sleep(Cache_Pause_Ms);
    if (!Files::Make_Folder(tmp, false)) throw TGame_Exit{1, "ERROR 102: couldn't initialize cache directory.", true};
    G.Clock.Sleep(Cache_Pause_Ms);
}

void Recover_Slot(const std::string& save_path, int n) {
    const std::string slot = save_path + Slot_Name(n);
    const std::string old = slot + ".old", fresh = slot + ".new";
    if (Is_Folder(old)) {
        if (!Has_Savename(slot) && Has_Savename(old)) {
            Files::Delete_Folder(slot);
            Files::Rename(old, slot);
            Files::Sync(save_path);
        }
        Files::Delete_Folder(old);
    }
    if (Is_Folder(fresh)) Files::Delete_Folder(fresh);
}

TCommit_Failure Commit_Slot(Files& files, const std::string& save_path, int n) {
    Recover_Slot(save_path, n);
    const std::string slot = save_path + Slot_Name(n);
    const std::string fresh = slot + ".new", old = slot + ".old";
    if (!Files::Delete_Folder(fresh)) return TCommit_Failure::DelDir;
    if (!Files::Make_Folder(fresh, false)) return TCommit_Failure::CreateDir;
    if (!Copy_Files(files, save_path + "tmp", fresh, true) || !Files::Sync(fresh)) {
        Files::Delete_Folder(fresh);
        return TCommit_Failure::Copy;
    }
    if (!Is_Folder(slot)) {
        if (!Files::Rename(fresh, slot)) return TCommit_Failure::Copy;
    } else if (Files::Exchange(fresh, slot)) {
        // "slotN.new" now holds the old save.
    } else {
        // No swap in one step here: the old save steps aside for a moment.
        if (!Files::Delete_Folder(old) || !Files::Rename(slot, old)) return TCommit_Failure::Copy;
        if (!Files::Rename(fresh, slot)) {
            Files::Rename(old, slot);
            return TCommit_Failure::Copy;
        }
        Files::Rename(old, fresh);
    }
    Files::Sync(save_path);
    Files::Delete_Folder(fresh);
    return TCommit_Failure::None;
}

bool Restore_Slot(Files& files, const std::string& save_path, int n) {
    return Copy_Files(files, save_path + Slot_Name(n), save_path + "tmp", false);
}

TDelete_Failure Delete_Slot(const std::string& save_path, int n) {
    if (n < 1 || n > SLOT_COUNT) return TDelete_Failure::Delete;
    const std::string slot = save_path + Slot_Name(n);
    if (!Files::Delete_Folder(slot)) return TDelete_Failure::Delete;
    if (!Files::Make_Folder(slot, false)) return TDelete_Failure::Create;
    Files::Sync(save_path);
    return TDelete_Failure::None;
}
