#pragma once
// The map script language. A script is one line of keywords, each followed
// by its arguments ("quest 22 1 ; quest 13 -3"), run from the first keyword to
// the last. There are no variables, branches or loops: a condition keyword
// (cond_...) that fails ends the script, so conditions written first guard
// the rest, and everything a script changes lives in the world.

#include <string>
#include <string_view>
#include <vector>

struct TQuests_State;

// The most tokens a script line holds; the rest of a longer line is not read.
constexpr int SCRIPT_TOKEN_LIMIT = 49;

// Runs a script. An empty text takes the script of the map object on `tile`
// (when not 0), then of the item in inventory slot `slot` (when not 0).
// interactive 1: windows that only the player's own deeds open may open.
// Safe to call from inside a keyword (a script that runs a script). Returns 0.
int Run_Script(TQuests_State& G, const std::string& script, int tile, int slot, int interactive);

// Splits a script line into its tokens: words (lower-cased, ended by a blank,
// ";", "(" or ")") and groups (the text between "(" and ")", kept exactly). At
// most SCRIPT_TOKEN_LIMIT tokens.
std::vector<std::string> Script_Tokens(std::string_view text);

// A number as a script writes it: an optional sign and decimal digits;
// reading stops at the first other character, and text without digits is 0.
int Script_Number(std::string_view token);

// The built-in puzzle checks of "cond_special": 1 when the script goes on.
int Special_Puzzle(TQuests_State& G, int n);
