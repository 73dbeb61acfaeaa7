#pragma once
// The interface's screens' part of the game state: what is showing, and the
// frame counters the end of every frame keeps.

#include "platform/picture_writer.hpp"
#include "sound/sound_state.hpp"

#include <functional>
#include <string>

struct TUi_State : TSound_State {
    using TSound_State::TSound_State;

    bool Quit_Dialog_Open = false; // "Quitting so soon?" is showing
    int Last_Present_Tick = -1;
    int Game_In_Progress = 0;
    int Frames_Presented = 0;
    int Screenshot_Taken = 0; // captures written this run, for tests
    // Encodes and writes screen captures off the game's thread; destroyed
    // (and so finished) before the rest of the game state.
    platform::Picture_Writer Screen_Captures;
    std::string Console_Last; // the developer console's last line
    bool Typing_Text = false; // a name is being typed: letters are text, not commands
};
