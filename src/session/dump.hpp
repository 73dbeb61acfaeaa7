#pragma once
// The state dump of --dump-state: what tests and bug reports read.

#include <string>

struct TGame;

std::string Dump_State(const TGame& G);
