// The keywords of features that are not part of the script language itself:
// trade, the temple, trainer and inn services, books, notes and narratives,
// scripted map events, traps, kegs, doors, portcullises, levers and zappers,
// screen fades and pictures, the quest journal, spells, recipes, the text
// entry, the weather forecast, the final score and the drama cue. Each is
// read here with its arguments and handed to the feature through the seam
// (TSeam::Script_Feature), which does nothing until the feature is built.
// This table is the one list of them: a feature connects its keywords by
// answering them in the game's seam.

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

// Quest stages 2 to 8, above 9 and 0 are stored as they are; starting (1),
// completing (9) and the negative stages belong to the quest journal, which
// tells the player.
bool Quest(TScript_Run& run) {
    const int v = run.Number(1);
    int* stage = Quest_Entry(run.G, run.Number(0));
    if (!stage) return true;
    if (v == 1 || v == 9 || v < 0) return Hand_To_Feature(run);
    *stage = v;
    return true;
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
    {"learn_spell", 0, Hand_To_Feature},
    {"narrative", 1, Hand_To_Feature},
    {"note", 1, Hand_To_Feature},
    {"open_port", 1, Hand_To_Feature},
    {"quest", 2, Quest},
    {"rank", 0, Hand_To_Feature},
    {"remove_barrier", 1, Hand_To_Feature},
    {"rent_room", 2, Hand_To_Feature},
    {"screen_fade_in", 0, Hand_To_Feature},
    {"screen_fade_out", 0, Hand_To_Feature},
    {"special_event", 1, Hand_To_Feature},
    {"spell", 2, Hand_To_Feature},
    {"teach_skill", 2, Hand_To_Feature},
    {"toggle_port", 1, Hand_To_Feature},
    {"toggle_switch", 0, Hand_To_Feature},
    {"toggle_zapper", 1, Hand_To_Feature},
    {"trap", 1, Hand_To_Feature},
    {"user_input", 1, Hand_To_Feature},
    {"weather_report", 0, Hand_To_Feature},
};

} // namespace

std::span<const TKeyword> Keywords_Features() {
    return Table;
}
