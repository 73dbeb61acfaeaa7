/*
 * Saves the game into a slot and reads a saved game back, and builds the play-time messages. A
 * save passes Save_Allowed first. Save_Game_To_Slot then writes "savename", "char" and
 * "kael3.more" into the map cache beside the maps that Save_Map_Cache writes, and Commit_Slot
 * copies the cache into the slot. Reading goes through Read_Records, which parses every record
 * into copies. It replaces the live system, weather, player and inventory only when all of them
 * and the current map read cleanly; Check_Slot runs the same reader on throwaway copies.
 */
#include "saves/save_game.hpp"

#include "core/messages.hpp"
#include "inventory/inventory_state.hpp"
#include "maps/map_load.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/media.hpp"
#include "platform/pixmap.hpp"
#include "world/map_files.hpp"

#include <chrono>
#include <ctime>

namespace {

using platform::Files;

constexpr const char* Mixer_Question =
    "Your *Alchemy *Mixer window is open and you have items placed there. You must return these items to your "
    "invetory before saving your game. Click &Close &Mixer to return these items to your inventory and continue "
    "saving your game, or &Cancel to abort.";
constexpr const char* Holding_Item_Text =
    "You are currently holding an item. It will be lost forever if you do not return it to inventory before saving!";
constexpr const char* Save_Failed_Text = "We're sorry. It appears an ERROR has occured when attemptng to save your "
                                         "game. Try saving it to a different slot.";

// The error window of a failed step, with the notice sound.
void Save_Error(TInventory_State& G, const std::string& step) {
    G.Seam().Deny_Sound();
    G.Seam().Message_Box("^ERROR! |The system encountered an error: [" + step + "]  Try to save your game again.", "OK",
                         "XXX");
}

// Used for every failure to write the records or the map cache, or to copy them into the slot;
// besides the window, it puts a line into the message log.
void Copy_Failed(TInventory_State& G) {
    G.Seam().Deny_Sound();
    G.Seam().Message_Box(Save_Failed_Text, "Damn it!", "XXX");
    Add_Message(G, "ERROR WHEN ATTEMPTING TO SAVE GAME!!", 2);
}

// The time and date lines: the system clock, without seconds.
void Stamp(TSave_Header& h) {
    // localtime_r is the POSIX form that fills local; "HH:MM" and "YYYY-MM-DD" fit the 16-byte
    // buffers.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char time[16], date[16];
    std::strftime(time, sizeof time, "%H:%M", &local);
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    h.Time = time;
    h.Date = date;
}

bool Write_Cache_File(TInventory_State& G, const char* file, const platform::Writer& out) {
    return Files::Write_File(Map_Cache_Folder(G) + file, out.Bytes(), nullptr, false);
}

std::optional<platform::Stream> Open_Record(const Files& files, const std::string& folder, const char* file,
                                            std::string& error) {
    // An empty result leaves error naming the missing file. The folder and the file name are
    // joined directly, so the folder must end in a separator, as the "/" that Check_Slot adds
    // does.
    auto in = files.Open(folder + file);
    if (!in) error = std::string("no \"") + file + "\"";
    return in;
}

// The three records of a folder into S, P and inv; all or nothing.
bool Read_Records(const Files& files, const std::string& folder, TSave_Header& header, TSystem& S, TWeather& W,
                  TEntity& P, TInventory& inv, std::string& error) {
    TSave_Header h;
    // S is copied because Read_Savename keeps the fields of S it does not hold; the weather,
    // player and inventory start fresh, the inventory set up by Init.
    TSystem s = S;
    TWeather w;
    TEntity p;
    TInventory i;
    i.Init();
    auto savename = Open_Record(files, folder, SAVENAME_FILE, error);
    if (!savename || !Read_Savename(*savename, h, s, w, error)) return false;
    if (!Valid_Map_Name(h.Map) || Files::Kind(folder + h.Map + ".map") != platform::File_Kind::File) {
        error = "the current map is not in the saved game";
        return false;
    }
    // The map the player stands on must load: a load has no way back.
    auto map = files.Open(folder + h.Map + ".map");
    TMap_File map_file;
    if (!map || !Read_Map_File(*map, TMap_Source::Cache, map_file, error)) {
        error = "the current map is damaged: " + error;
        return false;
    }
    auto chr = Open_Record(files, folder, CHAR_FILE, error);
    // The character and extra records fill the same copies p and s. A failure anywhere before the
    // moves below leaves S, W, P and inv untouched.
    if (!chr || !Read_Char(*chr, p, i, s, error)) return false;
    auto more = Open_Record(files, folder, MORE_FILE, error);
    if (!more || !Read_More(*more, p, s, error)) return false;
    header = std::move(h);
    S = std::move(s);
    W = std::move(w);
    P = std::move(p);
    inv = std::move(i);
    return true;
}

} // namespace

std::string Hours_Played(int seconds) {
    // Rounds to the nearest tenth of an hour: 360 seconds make a tenth, and 180 is half of that.
    // For example, 5400 s gives (5400 + 180) / 360 = 15, shown as "1.5"; 3599 s gives 10, shown as
    // "1.0"; negative seconds count as 0.
    const long long tenths = (static_cast<long long>(seconds < 0 ? 0 : seconds) + 180) / 360;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string Saved_Message(const std::string& name, int seconds) {
    return "Game '" + name + "' successfully saved. Total time played with this character: " + Hours_Played(seconds) +
           " hours.";
}

std::string Loaded_Message(const std::string& name, int seconds) {
    return "Game '" + name +
           "' has loaded successfully. Total play time with this character: " + Hours_Played(seconds) + " hours.";
}

bool Save_Allowed(TInventory_State& G) {
    TSeam& seam = G.Seam();
    if (seam.Window_Open(TWindow::Mixer)) {
        // Message_Box answers 1 for its first button, "Close Mixer"; any other answer stops the
        // save and leaves the mixer open.
        if (seam.Message_Box(Mixer_Question, "Close Mixer", "Abort") != 1) return false;
        seam.Close_Window(TWindow::Mixer);
    }
    if (G.Held_Item) {
        Add_Message(G, Holding_Item_Text, 1);
        return false;
    }
    TSystem& S = G.Game_System;
    if (Bit_Test(S.Rules, RULE_LIMITED_SAVES) && !seam.Rule_Check("save")) {
        S.GUI_Mode = Bit_Clear(S.GUI_Mode, GUI_OPTIONS_MENU);
        return false;
    }
    return true;
}

bool Load_Allowed(TInventory_State& G) {
    TSystem& S = G.Game_System;
    if (!Bit_Test(S.Rules, RULE_LIMITED_SAVES) || Bit_Test(S.GUI_Mode, GUI_TITLE_SCREEN)) return true;
    if (G.Seam().Rule_Check("load")) return true;
    S.GUI_Mode = Bit_Clear(S.GUI_Mode, GUI_OPTIONS_MENU);
    return false;
}

int Save_Game_To_Slot(TInventory_State& G, int n, const std::string& name) {
    // Returns 1 on success and 0 otherwise; a bad slot number or an empty save path is refused
    // with no window.
    if (n < 1 || n > SLOT_COUNT || G.Game_System.SavePath.empty()) return 0;
    TSystem& S = G.Game_System;
    const int now = G.Clock.Ticks_60();
    // Ticks run at 60 a second. Whole seconds go to TotalSecs, and ClickStart moves by just those
    // seconds, so leftover ticks carry into the next count. For example, 130 ticks since
    // ClickStart add 2 seconds and leave ClickStart 10 ticks behind now.
    S.TotalSecs += (now - S.ClickStart) / 60;
    S.ClickStart = now - (now - S.ClickStart) % 60;

    TSave_Header header;
    header.Name = name;
    Stamp(header);
    header.Signature = Save_Signature(G.Version_Text);
    header.Map = G.Map.Map_File_Name;
    platform::Writer savename, chr, more;
    Write_Savename(savename, header, S, G.Weather);
    // The world's record is written first, and only its failure gives the "No output stream"
    // window; every later write or map-cache failure gives the general copy failure.
    if (!Write_Cache_File(G, SAVENAME_FILE, savename)) {
        Save_Error(G, "No output stream");
        return 0;
    }
    Write_Char(chr, *G.Player, G.Player_Inventory, S);
    Write_More(more, *G.Player, S);
    if (!Write_Cache_File(G, CHAR_FILE, chr) || !Write_Cache_File(G, MORE_FILE, more) || Save_Map_Cache(G) != 1) {
        Copy_Failed(G);
        return 0;
    }
    // The slot changes only here. Every failure before this leaves the slot as it was, and
    // Commit_Slot keeps the old save on its own failures.
    switch (Commit_Slot(G.Files, S.SavePath, n)) {
    case TCommit_Failure::None:
        break;
    case TCommit_Failure::DelDir:
        Save_Error(G, "DelDir");
        return 0;
    case TCommit_Failure::CreateDir:
        Save_Error(G, "CreateDir");
        return 0;
    case TCommit_Failure::Copy:
        Copy_Failed(G);
        return 0;
    }
    Add_Message(G, Saved_Message(name, S.TotalSecs), 4);
    return 1;
}

bool Read_Saved_Game(TInventory_State& G, const std::string& folder, TSave_Header& header, std::string& error) {
    return Read_Records(G.Files, folder, header, G.Game_System, G.Weather, *G.Player, G.Player_Inventory, error);
}

bool Check_Slot(const TInventory_State& G, int n, std::string& error) {
    if (n < 1 || n > SLOT_COUNT) {
        error = "no such slot";
        return false;
    }
    TSave_Header header;
    TSystem s = G.Game_System;
    TWeather w;
    TEntity p;
    TInventory inv;
    // Nothing of G changes: every record lands in locals that are dropped on return.
    return Read_Records(G.Files, G.Game_System.SavePath + Slot_Name(n) + "/", header, s, w, p, inv, error);
}

void Check_Custom_Portrait(TInventory_State& G) {
    // Only a portrait of -1 means the custom picture. These checks only show a window and change
    // nothing; an unreadable picture gets the wrong-size message.
    if (G.Player->Portrait != -1) return;
    const std::string file = G.Game_System.SavePath + "mypic.png";
    if (Files::Kind(file) != platform::File_Kind::File) {
        G.Seam().Message_Box("A custom portrait was assigned to this character but cannot be found. The game will "
                             "use a default portrait instead.",
                             "OK", "XXX");
        return;
    }
    platform::Pixmap picture;
    if (!platform::Read_Picture(G.Files, file, picture) || picture.Width != 64 || picture.Height != 64)
        G.Seam().Message_Box("The custom portrait for this character is not the proper size (64 x 64 pixels). The "
                             "game will use a default portrait instead.",
                             "OK", "XXX");
}
