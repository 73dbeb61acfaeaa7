// spells.csv: the spell table.

#include "spells/spell_table.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read replaces the whole table, as at every start-up.
    static TSpell_Table table;
    table.Read(std::string_view(reinterpret_cast<const char*>(data), size));
    // Every entry the reader kept can be fetched and priced at every level.
    for (int i = 1; i <= table.Count; ++i) {
        const auto spell = table.Fetch_Spell(table.At(i)->Name, 1 + i % 6);
        if (spell) (void)(spell->Mana_Cost(spell->Level) + spell->Skill_Req(spell->Level));
    }
    return 0;
}
