#pragma once
// Sound effects by name. The one door every part of the game uses to make a
// sound, so that the sound engine can be filled in behind it.

#include <string>

struct TSound_State;

// Plays a sound effect of the sound folder ("sfx_key_punch"). Silent for now.
void Play_Sound(TSound_State& G, const std::string& name);
