#pragma once
// The windows over the map, as the commands open and close them: the
// backpack and the equipment window here, the others through the seam until
// they exist.

#include "core/seam.hpp"

struct TUi_State;

bool Window_Open(const TUi_State& G, TWindow w);
// Opens a closed window, closes an open one. 1 when it opened.
int Toggle_Window(TUi_State& G, TWindow w);
void Close_Window(TUi_State& G, TWindow w);
