#pragma once
// The loading bar at the top left of the screen while a map loads.

struct TUi_State;

// Draws the bar one step further (seven steps, then it wraps) and ends the frame.
void Advance_Load_Bar(TUi_State& G);
