#pragma once
// Sounds made by code where the free audio has nothing that fits: interface
// clicks and chimes, impacts, magic, creature calls, ambient loops and a few
// short musical pieces. All deterministic (seeded), 22050 Hz mono.

#include "audio.hpp"

#include <map>
#include <string>

namespace content {

using Synth_Params = std::map<std::string, std::string>;

// Makes the named preset; false when there is no such preset.
bool Synthesise(const std::string& preset, const Synth_Params& p, Sound& out, std::string& error);

} // namespace content
