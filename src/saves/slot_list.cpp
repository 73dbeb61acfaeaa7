// What each slot folder holds, as the save and load dialogs list it. A
// damaged folder is a line in the list, never a reason to stop listing.

#include "inventory/inventory_state.hpp"
#include "platform/files.hpp"
#include "saves/save_game.hpp"
#include "world/map_files.hpp"

namespace {

using platform::File_Kind;
using platform::Files;

void Label(TSlot_Entry& e) {
    const std::string n = std::to_string(e.Slot);
    switch (e.State) {
    case TSlot_State::Empty:
        e.Save_Label = e.Load_Label = EMPTY_SLOT_LABEL;
        break;
    case TSlot_State::Saved:
        e.Save_Label = e.Load_Label = e.Header.Name;
        break;
    case TSlot_State::Unreadable:
        e.Save_Label = "ERROR: Cannot read folder";
        e.Load_Label = "ERROR: Corrupt game. Delete Slot " + n;
        break;
    case TSlot_State::Corrupt:
        e.Save_Label = "ERROR: Saved game corrupt";
        e.Load_Label = "ERROR: Corrupt game. Delete Slot " + n;
        break;
    case TSlot_State::Invalid:
        e.Save_Label = "ERROR: Saved game corrupt";
        e.Load_Label = "ERROR: Invalid saved game";
        break;
    }
}

// A slot with a readable "savename" of ours: are the other pieces there?
bool Pieces_Present(const std::string& folder, const TSave_Header& h) {
    for (const std::string& file : Save_Record_Files())
        if (Files::Kind(folder + file) != File_Kind::File) return false;
    return Valid_Map_Name(h.Map) && Files::Kind(folder + h.Map + ".map") == File_Kind::File;
}

TSlot_State Slot_State(const std::string& folder, TSave_Header& header) {
    std::vector<std::string> names;
    if (Files::Kind(folder) != File_Kind::Folder || !Files::List_Folder(folder, names)) return TSlot_State::Unreadable;
    if (names.empty()) return TSlot_State::Empty;
    if (Files::Kind(folder + SAVENAME_FILE) != File_Kind::File) return TSlot_State::Corrupt;
    // Only the header is read here: five lines, however long the file.
    Files files;
    auto in = files.Open(folder + SAVENAME_FILE);
    if (!in || !Read_Savename_Header(*in, header)) return TSlot_State::Corrupt;
    if (!Signature_Ok(header.Signature)) return TSlot_State::Invalid;
    return Pieces_Present(folder, header) ? TSlot_State::Saved : TSlot_State::Corrupt;
}

} // namespace

TSlot_Entry Inspect_Slot(const std::string& save_path, int n) {
    Recover_Slot(save_path, n);
    TSlot_Entry e;
    e.Slot = n;
    e.State = Slot_State(save_path + Slot_Name(n) + "/", e.Header);
    Label(e);
    return e;
}

std::vector<TSlot_Entry> List_Slots(const TInventory_State& G) {
    std::vector<TSlot_Entry> slots;
    for (int n = 1; n <= SLOT_COUNT; ++n) slots.push_back(Inspect_Slot(G.Game_System.SavePath, n));
    return slots;
}
