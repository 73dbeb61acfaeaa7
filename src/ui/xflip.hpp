#pragma once
// The end of every frame, in the game loop and in every screen with a loop of
// its own: suspension, the typed key, sound, the close request, screenshots,
// presentation at most 60 times a second.

#include <string>

struct TUi_State;

void Xflip(TUi_State& G);

// Saves the canvas as "vk3_screen" + N + ".png" in the saved-games folder with
// the first N not taken yet. Returns the file name written, or empty on failure.
std::string Save_Screenshot(TUi_State& G);

// Asks "Quitting so soon?" and ends the program on "Exit".
void Ask_Quit(TUi_State& G);
