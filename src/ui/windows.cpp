/*
 * Opens, closes and reports the windows over the map: the backpack by its window handle, the
 * equipment window by Open_Paperdoll, and any other through the pointer or the seam.
 */
#include "ui/windows.hpp"

#include "inventory/windows.hpp"
#include "ui/ui_state.hpp"

bool Window_Open(const TUi_State& G, TWindow w) {
    switch (w) {
    case TWindow::Backpack:
        return G.Player_Inventory.Window.gui != 0;
    case TWindow::Paperdoll:
        return G.Open_Paperdoll.has_value();
    default:
        return G.Pointer.Window_Open(w);
    }
}

int Toggle_Window(TUi_State& G, TWindow w) {
    int opened = 0;
    switch (w) {
    case TWindow::Backpack:
        if (G.Player_Inventory.Window.gui)
            Close_Backpack(G);
        else
            Open_Backpack(G), opened = 1;
        break;
    case TWindow::Paperdoll:
        if (G.Open_Paperdoll)
            Close_Equipment(G);
        else
            Open_Equipment(G), opened = 1;
        break;
    default:
        // Seam windows return the seam's answer and skip Sync_Window_Boxes.
        return G.Seam().Toggle_Window(w);
    }
    Sync_Window_Boxes(G);
    return opened;
}

void Close_Window(TUi_State& G, TWindow w) {
    switch (w) {
    case TWindow::Backpack:
        if (G.Player_Inventory.Window.gui) Close_Backpack(G);
        break;
    case TWindow::Paperdoll:
        // Close_Equipment runs even when the equipment window is already closed.
        Close_Equipment(G);
        break;
    default:
        G.Seam().Close_Window(w);
        return;
    }
    Sync_Window_Boxes(G);
}
