#pragma once
// The belongings' part of the game state: the player's inventory, the item
// riding on the pointer, the equipment window while it is open, and the
// menu-bar flashes that tell the player something went into his pack.

#include "creatures/creatures_state.hpp"
#include "inventory/inventory.hpp"

#include <array>
#include <optional>

// The equipment window, while it is open: it glides toward its place.
struct TPaperdoll {
    float WIDE = 263, HIGH = 497; // the picture's size minus 1
    float x = 15, y = 20;
    float X1 = 0, X2 = 0, Y1 = 0, Y2 = 0, XStep = 0, YStep = 0;
    int PopUpLoop = 0;
};

struct TBelongings {
    TInventory Player_Inventory;
    std::optional<TItem> Held_Item;           // the item on the pointer, none when empty
    std::optional<TPaperdoll> Open_Paperdoll; // the equipment window, none when closed
    std::array<float, 14> Button_Flash{};     // menu-bar buttons 0 (torch) to 13 flash while above 0
};

struct TInventory_State : TCreatures_State, TBelongings {
    using TCreatures_State::TCreatures_State;
};
