// The keyword table: every keyword of the language by name, with the number
// of arguments it reads and its action. Each family of keywords lists its own
// in its file; this is where they meet.

#include "scripts/script_run.hpp"

#include <map>

namespace {

using TTable = std::map<std::string_view, const TKeyword*>;

TTable Build_Table() {
    TTable table;
    for (auto family : {Keywords_Quests(), Keywords_Player(), Keywords_Items(), Keywords_Drops(), Keywords_Map(),
                        Keywords_Creatures(), Keywords_Show(), Keywords_Features(),
                        Keywords_Spells()})
        for (const TKeyword& k : family) table.emplace(k.Name, &k);
    return table;
}

const TTable& Table() {
    static const TTable table = Build_Table();
    return table;
}

} // namespace

const TKeyword* Find_Keyword(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

std::vector<const TKeyword*> All_Keywords() {
    std::vector<const TKeyword*> all;
    for (const auto& [name, keyword] : Table()) all.push_back(keyword);
    return all;
}

int* Quest_Entry(TQuests_State& G, int q) {
    auto& quest = G.Game_System.Quest;
    return q >= 0 && size_t(q) < quest.size() ? &quest[size_t(q)] : nullptr;
}
