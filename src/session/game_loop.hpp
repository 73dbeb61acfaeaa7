#pragma once
struct TGame;

// One frame of the game loop.
void Game_Frame(TGame& G);
// Runs frames until the game is left (TGame_Exit).
void Game_Loop(TGame& G);
