// The quest file: any text is read into the quest tables, then the journal's
// lines of both windows are made from them with every quest at a stage.
// Input: a stage byte, then the file's text.

#include "quests/journal.hpp"
#include "quests/quest_file.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    TQuest_Tables tables;
    Read_Quest_File(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), tables);
    TSystem S;
    // Stages -3 to 10 in turn, from the first byte on.
    for (size_t q = 0; q < S.Quest.size(); ++q) S.Quest[q] = int((data[0] + q) % 14) - 3;
    Journal_Lines(S, tables, nullptr, true);
    Journal_Lines(S, tables, nullptr, false);
    return 0;
}
