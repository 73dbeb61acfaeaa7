// The keywords of features that are not part of the script language itself:
// trade, the temple, trainer and inn services, books, notes and narratives,
// scripted map events, traps, kegs, doors, portcullises, levers and zappers,
// screen fades and pictures, recipes, the text
// entry, the final score and the drama cue. Each is
// read here with its arguments and handed to the feature through the seam
// (TSeam::Script_Feature), which does nothing until the feature is built.
// This table is the one list of them: a feature connects its keywords by
// answering them in the game's seam, and range-checks the numbers it is
// handed as every keyword does (out of range: nothing happens, the script
// goes on).

#include "scripts/script_run.hpp"
#include "world/map_files.hpp"

namespace {

bool Hand_To_Feature(TScript_Run& run) {
    TSeam::TScript_Call call;
    call.Keyword = run.Keyword;
    call.Text = run.Args;
    for (const std::string& a : run.Args) call.Number.push_back(Script_Number(a));
    call.Tile = run.Tile;
    call.Slot = run.Slot;
    call.Interactive = run.Interactive;
    return run.G.Seam().Script_Feature(call) != 0;
}

// A picture shown over the whole screen: only a plain file name of the
// pictures folder, never a path a saved game could choose.
bool Display(TScript_Run& run) {
    if (!Plain_File_Name(run.Text(0))) {
        run.Message("Asked to display, graphic not found: " + run.G.Gfx_Path + run.Text(0), 1);
        return false;
    }
    return Hand_To_Feature(run);
}

constexpr TKeyword Table[] = {
    {"book", 1, Hand_To_Feature},
    {"cleric_dehex", 1, Hand_To_Feature},
    {"cleric_heal", 1, Hand_To_Feature},
    {"close_door", 1, Hand_To_Feature},
    {"close_port", 1, Hand_To_Feature},
    {"det_keg", 1, Hand_To_Feature},
    {"display", 1, Display},
    {"drama", 0, Hand_To_Feature},
    {"drop_fusedkeg", 1, Hand_To_Feature},
    {"drop_keg", 0, Hand_To_Feature},
    {"fade_in", 0, Hand_To_Feature},
    {"fade_out", 0, Hand_To_Feature},
    {"init_trade", 1, Hand_To_Feature},
    {"kill_narrative", 1, Hand_To_Feature},
    {"learn_recipe", 1, Hand_To_Feature},
    {"narrative", 1, Hand_To_Feature},
    {"note", 1, Hand_To_Feature},
    {"open_port", 1, Hand_To_Feature},
    {"rank", 0, Hand_To_Feature},
    {"remove_barrier", 1, Hand_To_Feature},
    {"rent_room", 2, Hand_To_Feature},
    {"screen_fade_in", 0, Hand_To_Feature},
    {"screen_fade_out", 0, Hand_To_Feature},
    {"special_event", 1, Hand_To_Feature},
    {"teach_skill", 2, Hand_To_Feature},
    {"toggle_port", 1, Hand_To_Feature},
    {"toggle_switch", 0, Hand_To_Feature},
    {"toggle_zapper", 1, Hand_To_Feature},
    {"trap", 1, Hand_To_Feature},
    {"user_input", 1, Hand_To_Feature},
};

} // namespace

std::span<const TKeyword> Keywords_Features() {
    return Table;
}
