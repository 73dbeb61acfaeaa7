#pragma once
// The whole game, assembled as the program assembles it, on headless machinery.

#include "session/game.hpp"
#include "support/headless.hpp"

using THeadless_Game = THeadless<TGame>;
