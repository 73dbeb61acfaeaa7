#pragma once
// Start-up: everything that lives for the whole run.

#include <string>

struct TGame;

struct TStart_Options {
    std::string Save_Dir; // replaces the per-user saved-games folder when set
    std::string General_Cfg = "general.cfg";
};

// Runs once; a second call does nothing. Fatal problems throw TGame_Exit.
void Start_Up(TGame& G, const TStart_Options& options);

// Fixes the saved-games folder, the defaults and general.cfg, and makes the folders.
void Init_System(TGame& G, const TStart_Options& options);

// Empties the map cache folder "tmp" of the saved-games folder.
void Reset_Map_Cache(TGame& G);
