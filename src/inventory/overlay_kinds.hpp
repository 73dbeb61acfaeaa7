#pragma once
// Which worn-equipment sheets show on the hero, decided from what he wears.

#include "inventory/inventory_state.hpp"

struct TOverlay_Kinds {
    int Head = 0, Boots = 0, Legs = 0, Torso = 0, Weapon = 0, Off_Hand = 0; // 0 draws nothing
    int Weapon_Frames_Per_Direction = 20;                                   // 27 for a bow
    bool operator==(const TOverlay_Kinds&) const = default;
};

TOverlay_Kinds Overlay_Kinds(const TInventory_State& G);
