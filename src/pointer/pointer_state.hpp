#pragma once
// The interface's part of the game state: the pointer, and what it is over on
// the map (the map view finds the creature and the map object while drawing,
// the commands read them the next frame).

#include "pointer/pointer.hpp"
#include "quests/quests_state.hpp"

#include <memory>

struct TInterface {
    TPointer Pointer;
    std::weak_ptr<TEntity> Hover_Entity;
    int Bash_Tile = 0;         // tile of the hovered map object, 0 for none
    int Hovered_Slot = 0;      // inventory slot under the pointer, 0 for none
    bool Menu_Showing = false; // title, main menu or character editor
    int Sparkle_Active = 0;    // a spell's spark display is on screen: no pointer, every click on the map
};

struct TPointer_State : TQuests_State, TInterface {
    using TQuests_State::TQuests_State;
};
