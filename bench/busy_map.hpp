#pragma once
// A synthetic map for the benchmarks that load and save maps.

#include <filesystem>
#include <string>

// Writes NAME.map and NAME.ent into folder: a map about as busy as a town:
// every tile floored, scattered props and walls, 150 objects (half of them
// filled containers), 30 creatures.
void Write_Busy_Map(const std::filesystem::path& folder, const std::string& name);

// A fresh benchmark folder: maps/, data/ with a table of three beasts, gfx/,
// save/tmp/ and copy/ (anything there before is removed).
void Make_Bench_Folder(const std::filesystem::path& folder);
