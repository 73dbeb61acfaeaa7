#pragma once
// The items' part of the game state: the master item table.

#include "core/state.hpp"
#include "items/master_items.hpp"

#include <memory>

struct TItems_State : TCore_State {
    using TCore_State::TCore_State;
    std::unique_ptr<TMaster_Items> Master_Items = std::make_unique<TMaster_Items>();
};
