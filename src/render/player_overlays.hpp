#pragma once
// The worn-equipment sheets drawn over the hero, chosen from what he wears.

#include "render/render_state.hpp"

// Loads the sheets of the overlays whose kind changed since the last call
// (kind 0 leaves the overlay empty), the cloak's sheet while the cloak slot is
// filled, and the weapon sheet's frames per direction. Run after every change
// of the worn items, the lit torch or the hero's sex.
void Update_Player_Overlays(TRender_State& G);

// The sheet of an overlay kind: file, cell size, cells and handle; a null
// file for a kind without a sheet.
struct TOverlay_Sheet {
    const char* File = nullptr;
    int Cell_W = 64, Cell_H = 64, Cells = 0;
    float Handle_X = 0, Handle_Y = 32;
};
TOverlay_Sheet Overlay_Sheet(TOverlay_Slot slot, int kind);
