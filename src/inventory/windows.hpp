#pragma once
// Opening and closing the backpack and the equipment window. They are views:
// the belongings stay whatever the windows do.

#include "inventory/inventory_state.hpp"

void Open_Backpack(TInventory_State& G);
void Close_Backpack(TInventory_State& G);
void Open_Equipment(TInventory_State& G);
void Close_Equipment(TInventory_State& G);
// Where the equipment window wants to be: beside the backpack when that is
// open, further in while the merchant screen is open.
struct TWindow_Target {
    float X, Y;
};
TWindow_Target Paperdoll_Target(const TInventory_State& G);

// Top-left corner of quick slot k's 50 x 50 box on the screen (k 94 to 103).
struct TQuick_Box {
    int X, Y;
};
TQuick_Box Quick_Slot_Box(int k);
