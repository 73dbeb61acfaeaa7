#pragma once
// Texts that come in translations: the data folder holds the English text,
// a folder named after the language inside it holds the others.

#include <optional>
#include <string>

struct TCore_State;

// The text file `name` for the game's language: for "english" the data
// folder's; otherwise the language folder's copy when there is one, else
// the data folder's. Nothing when neither can be read. A language that is
// not a plain folder name is never looked for.
std::optional<std::string> Read_Language_Text(const TCore_State& G, const std::string& name);
