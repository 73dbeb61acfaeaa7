/*
 * Opens and closes the backpack and the equipment window. Each opening sets a rectangle collapsed
 * to the window's centre, with steps of a twentieth of its size, and each change plays its sound.
 * The equipment window's corner is fixed once, on opening, from the merchant bit and the
 * backpack's gui flag, so opening the backpack afterwards does not move it.
 */
#include "inventory/windows.hpp"

#include <algorithm>

namespace {
constexpr int GUI_MERCHANT = 1; // GUI_Mode bit: the merchant screen is open
}

void Open_Backpack(TInventory_State& G) {
    TBackpack_Window& w = G.Player_Inventory.Window;
    w.gui = 1;
    w.PopUpLoop = 0;
    // A 400-wide window at x 100 starts with X1 = X2 = 300 and XStep 20.
    w.X1 = w.X2 = float(w.x + w.WIDE / 2);
    w.Y1 = w.Y2 = float(w.y + w.HIGH / 2);
    w.XStep = float(w.WIDE / 20);
    w.YStep = float(w.HIGH / 20);
    G.Seam().Play_Sound("SFX_Openwin");
}

void Close_Backpack(TInventory_State& G) {
    TBackpack_Window& w = G.Player_Inventory.Window;
    w.gui = 0;
    w.PopUpLoop = 0;
    G.Seam().Play_Sound("SFX_Closewin");
}

TWindow_Target Paperdoll_Target(const TInventory_State& G) {
    if (Bit_Test(G.Game_System.GUI_Mode, GUI_MERCHANT)) return {100, 85};
    if (G.Player_Inventory.Window.gui) return {440, 35};
    return {15, 20};
}

void Open_Equipment(TInventory_State& G) {
    TPaperdoll p;
    const TWindow_Target at = Paperdoll_Target(G);
    p.x = at.X;
    p.y = at.Y;
    p.X1 = p.X2 = p.x + p.WIDE / 2;
    p.Y1 = p.Y2 = p.y + p.HIGH / 2;
    p.XStep = p.WIDE / 2 / 10;
    p.YStep = p.HIGH / 2 / 10;
    G.Open_Paperdoll = p;
    G.Seam().Play_Sound("SFX_OpenWin");
}

void Close_Equipment(TInventory_State& G) {
    // Closing an equipment window that is not open plays no sound.
    if (!G.Open_Paperdoll) return;
    G.Open_Paperdoll.reset();
    G.Seam().Play_Sound("SFX_CloseWin");
}

TQuick_Box Quick_Slot_Box(int k) {
    // k is clamped, then laid out in two rows of five, 61 pixels apart: the eighth quick slot has
    // n 7, giving X 716 + 61 × 2 = 838 and Y 698.
    const int n = std::clamp(k, QUICK_FIRST, QUICK_LAST) - QUICK_FIRST;
    return {716 + 61 * (n % 5), n < 5 ? 636 : 698};
}
