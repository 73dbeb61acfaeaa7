#pragma once
// The quest file, quests.txt: one statement a line.
//   quest_num = 12        the quest the next statements are about (0 to 300)
//   quest_nam = The Lost Ring
//   quest_txt = The journal's text about it.
//   quest_exp = 250       experience for completing it
// Every other line is ignored. A later statement replaces an earlier one.

#include "quests/quests_state.hpp"

#include <string>
#include <string_view>
#include <vector>

struct TQuest_File_Problem {
    int Line = 0; // 1 for the first line
    std::string Why;
};

// Reads the statements of a quest file into the tables. Statements after a
// quest number outside 0..300 are ignored until the next quest number;
// a number that does not parse reads 0. Returns what was wrong, line by line.
std::vector<TQuest_File_Problem> Read_Quest_File(std::string_view text, TQuest_Tables& tables);

// Reads quests.txt (the language's copy when there is one) into G.Quests and
// reports its problems with the file's name and line. False when there is
// no quest file at all.
bool Load_Quest_File(TQuests_State& G);
