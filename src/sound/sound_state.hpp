#pragma once
// The sound's part of the game state: the sound engine and the resident sounds.

#include "render/render_state.hpp"
#include "sound/sound_engine.hpp"

struct TSound_State : TRender_State {
    using TRender_State::TRender_State;
    TSoundEngine Sound_Engine;
    TResident_Sounds Sounds;
};
