#include "sound/sound.hpp"

// The sound engine is not there yet: every request is silently dropped.
void Play_Sound(TSound_State&, const std::string&) {}
