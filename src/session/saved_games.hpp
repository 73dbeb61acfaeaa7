#pragma once
// Saving and loading the running game: the quick save, the dialogs, and a
// load that clears the running game and stands the player where he saved.

struct TGame;

// quick 1: into the QuickSave slot without a dialog; 0: the save dialog.
// 1 when saved.
int Save_Game(TGame& G, int quick);
// The load dialog, then the chosen slot. 1 when a game was loaded.
int Load_Game(TGame& G);
// Loads slot n (no dialog): 1 when loaded. A slot that holds no valid game is
// refused before anything of the running game changes.
int Load_Slot(TGame& G, int n);
