#pragma once
// What the status panel says of an active effect (the text before the turns
// left) and of a condition; empty for a number without one.

#include <string>

std::string Effect_Text(int effect);
std::string Condition_Text(int bit);
