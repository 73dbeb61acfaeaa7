/*
 * Saves and loads the running game. Save_Game writes either the quick-save slot or the slot picked
 * in the save dialog. Load_Game takes a slot from the load dialog and hands it to Load_Slot.
 * Load_Slot checks the slot, clears the running game, restores the slot's files into the map
 * cache, reads the saved record and then loads the saved map. Every failed load goes through
 * Refuse_Slot, which logs the reason, plays the deny sound and shows one message.
 */
#include "session/saved_games.hpp"

#include "core/messages.hpp"
#include "maps/map_load.hpp"
#include "platform/clock.hpp"
#include "saves/save_game.hpp"
#include "session/game.hpp"
#include "session/player_death.hpp"
#include "ui/message_box.hpp"
#include "ui/save_dialogs.hpp"

namespace {

constexpr const char* Load_Hint = "Press F1 for keyboard shortcuts reference. Press F4 for helpful playing tips.";

void Refuse_Slot(TGame& G, int n, const std::string& why) {
    Report_Problem(G, "The saved game in slot " + std::to_string(n) + " cannot be loaded: " + why + ".");
    G.Seam().Deny_Sound();
    Message_Box(G, std::string(INVALID_SAVE_TEXT) + "|" + INVALID_SAVE_SORRY, "OK", "XXX");
}

} // namespace

int Save_Game(TGame& G, int quick) {
    // With no map file loaded, nothing is written, quick or not.
    if (G.Map.Map_File_Name.empty() || !Save_Allowed(G)) return 0;
    if (quick) return Save_Game_To_Slot(G, QUICKSAVE_SLOT, QUICKSAVE_NAME);
    const TSave_Choice choice = Save_Dialog(G);
    // A slot of 0 from the dialog means nothing was chosen.
    return choice.Slot ? Save_Game_To_Slot(G, choice.Slot, choice.Name) : 0;
}

int Load_Game(TGame& G) {
    if (!Load_Allowed(G)) return 0;
    const int n = Load_Dialog(G);
    return n ? Load_Slot(G, n) : 0;
}

int Load_Slot(TGame& G, int n) {
    std::string why;
    // The check comes before Reset_Game_State, so a refused slot leaves the running game
    // untouched.
    if (!Check_Slot(G, n, why)) {
        Refuse_Slot(G, n, why);
        return 0;
    }
    // From here on, a failure returns 0 with Game_In_Progress left at 0 by the reset.
    Reset_Game_State(G);
    const std::string cache = Map_Cache_Folder(G);
    TSave_Header header;
    if (!Restore_Slot(G.Files, G.Game_System.SavePath, n) || !Read_Saved_Game(G, cache, header, why)) {
        // An empty reason is put down to the copy by Restore_Slot.
        Refuse_Slot(G, n, why.empty() ? "a file could not be copied" : why);
        return 0;
    }
    G.Game_System.ClickStart = G.Clock.Ticks_60();
    Check_Custom_Portrait(G);
    if (!Load_Map(G, header.Map, 0, 0)) return 0;
    G.Seam().Update_Stats();
    G.Seam().Update_Player_Overlays();
    // This is set only after the saved map has loaded.
    G.Game_In_Progress = 1;
    Add_Message(G, Loaded_Message(header.Name, G.Game_System.TotalSecs), 4);
    Add_Message(G, Load_Hint, 6);
    return 1;
}
