#pragma once
// The backpack and the equipment window over the map, and the quick slots in
// the side panel.

struct TRender_State;

// While the backpack is open: the outline that opens it over its first ten
// frames, then the window with its grid, the gold count and the items.
void Draw_Backpack_Window(TRender_State& G);
// While the equipment window is open: the opening outline, then the window
// gliding toward its place, the worn items with their warnings and
// condition, the boxes that would take the item on the pointer, and the
// configuration buttons under the pointer.
void Draw_Equipment_Window(TRender_State& G);
// The items of the ten quick slots (94 to 103), two rows of five.
void Draw_Quick_Slots(TRender_State& G);
