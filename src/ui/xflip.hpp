#pragma once
// The end of every frame, in the game loop and in every screen with a loop of
// its own: suspension, the typed key, sound, the close request, screenshots,
// presentation at most 60 times a second.

#include <string>

struct TUi_State;

void Xflip(TUi_State& G);

// Saves the canvas as "vk3_screen" + N + ".png" in the saved-games folder with
// the first N not taken yet: the name is taken and the frame read back at once,
// the picture is encoded and written by G.Screen_Captures. Returns the file
// name, or empty when the folder cannot be written.
std::string Save_Screenshot(TUi_State& G);

// Asks "Quitting so soon?" and ends the program on "Exit".
void Ask_Quit(TUi_State& G);
