#pragma once
// "How many?": a small window with a slider, asked when the player takes part
// of a stack, throws torches away, trades or bets.

#include <string>

struct TUi_State;

// Modes: 1 selling, 2 buying (price each), 3 throwing torches away, 4 taking
// part of a stack (name of the item), 5 a bet.
int Quantity_Dialog(TUi_State& G, const std::string& name, int max, int price, int mode);

// The value of the knob k on a track of length t (0 when the track or max is 0).
int Quantity_Value(int k, int track, int max);
// The line that asks, for mode 4: shortened while wider than the room.
std::string Pick_Up_Prompt(const std::string& name, int (*width)(const std::string&, const void*), const void* font);
