// Keywords of magic: a scroll teaches its spell, a script casts one.

#include "scripts/script_run.hpp"
#include "spells/learning.hpp"

namespace {

// The scroll in the script's slot teaches the spell of its name; the script
// stops when it does not (a "remove" of the scroll after it does not run).
bool Learn_Spell_Keyword(TScript_Run& run) {
    const TItem* scroll = run.G.Player_Inventory.Slot(run.Slot);
    if (!scroll || scroll->Description.empty()) return false;
    std::string name = scroll->Description;
    for (size_t at; (at = name.find("Scroll of ")) != std::string::npos;) name.erase(at, 10);
    return Learn_Spell(run.G, name);
}

bool Spell_Keyword(TScript_Run& run) {
    Script_Cast(run.G, run.Text(0), run.Number(1));
    return true;
}

constexpr TKeyword Table[] = {
    {"learn_spell", 0, Learn_Spell_Keyword},
    {"spell", 2, Spell_Keyword},
};

} // namespace

std::span<const TKeyword> Keywords_Spells() {
    return Table;
}
