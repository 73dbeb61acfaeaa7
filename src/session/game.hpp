#pragma once
// TGame: the one object that holds the whole state of a running game, made of
// the parts each layer declares (core/state.hpp at the bottom, then items,
// world, creatures, pointer, render, sound and ui), with the seam through
// which the rules reach the features above them installed. Tests make a fresh
// one for each test; nothing else in the game is mutable and global.

#include "ui/ui_state.hpp"

struct TGame : TUi_State {
    explicit TGame(const TPlatform& p);
    ~TGame() override;

    bool Started = false;
};
