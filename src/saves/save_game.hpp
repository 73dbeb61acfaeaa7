#pragma once
// Saving the game into a slot and reading one back, with the checks and the
// messages the player sees. The windows (the slot lists, typing the name) and
// the clearing of the running game before a load live above; the rules here
// touch only the belongings' state and below.

#include "saves/save_area.hpp"
#include "saves/save_files.hpp"

#include <string>
#include <vector>

struct TInventory_State;

// Bit 3 of TSystem.Rules: the Limited Saves rule (each save and load asks first).
constexpr int RULE_LIMITED_SAVES = 3;
// GUI_Mode bits: the options menu, and the title screen underneath.
constexpr int GUI_OPTIONS_MENU = 2, GUI_TITLE_SCREEN = 3;

constexpr const char* QUICKSAVE_NAME = "QuickSave";
constexpr const char* EMPTY_SLOT_LABEL = "EMPTY";
constexpr const char* INVALID_SAVE_TEXT = "This does not appear to be a valid Varnholm: Kael III saved game file.";
constexpr const char* INVALID_SAVE_SORRY = "If you are positive that it is, it may have become corrupt. Sorry.";

// What a slot folder holds.
enum class TSlot_State {
    Empty,      // nothing: a place to save
    Saved,      // a saved game of ours with every file it needs
    Unreadable, // the folder cannot be listed
    Corrupt,    // files, but no readable "savename", or a piece missing
    Invalid,    // a "savename" without our signature
};

struct TSlot_Entry {
    int Slot = 0;
    TSlot_State State = TSlot_State::Empty;
    TSave_Header Header;    // when Saved (or Invalid: what could be read)
    std::string Save_Label; // the line of the save dialog
    std::string Load_Label; // the line of the load dialog
};

// Slots 1 to 20 as the dialogs list them (each slot put in order first).
std::vector<TSlot_Entry> List_Slots(const TInventory_State& G);
TSlot_Entry Inspect_Slot(const std::string& save_path, int n);

// The checks before a save, quick or not: an open alchemy mixer with items in
// it is closed first (or the save is abandoned), an item on the pointer stops
// the save, and under the Limited Saves rule the rule is asked. True: go on.
bool Save_Allowed(TInventory_State& G);
// Under the Limited Saves rule, outside the title screen, the rule is asked
// before a load. True: go on.
bool Load_Allowed(TInventory_State& G);

// Writes the game into slot n under this name (the checks above done). 1 when
// saved; 0 after the error window.
int Save_Game_To_Slot(TInventory_State& G, int n, const std::string& name);

// Reads the three record files of a folder (a slot or the cache) into the
// state: the world's record, the player and his belongings. The map named in
// "savename" must be in the same folder. On false (with the reason) nothing
// of the state changed.
bool Read_Saved_Game(TInventory_State& G, const std::string& folder, TSave_Header& header, std::string& error);
// Read_Saved_Game into a throw-away copy: does slot n hold a game that loads?
bool Check_Slot(const TInventory_State& G, int n, std::string& error);

// Hours played, with one decimal, from seconds ("0.0", "1.5").
std::string Hours_Played(int seconds);
// "Game 'x' successfully saved. ..." and "Game 'x' has loaded successfully. ..."
std::string Saved_Message(const std::string& name, int seconds);
std::string Loaded_Message(const std::string& name, int seconds);

// After a load: the custom portrait (-1) needs "mypic.png" of 64 x 64 pixels
// in the save area; otherwise the player is told, and a stock one shows.
void Check_Custom_Portrait(TInventory_State& G);
