/*
 * Checks that every spell in data/spells.csv and every potion in data/general_items.csv has an
 * entry in data/magick_descriptions.txt, and that no entry names anything else. Check_Magick reads
 * the spells with the game's own TSpell_Table reader and gathers spell names and potion
 * descriptions into one wanted set. It then matches that set both ways against the keys that
 * Description_Keys pulls from the description file. Every step adds text to one problems list and
 * carries on, except when a required file cannot be read.
 */
#include "magick_table.hpp"

#include "core/constants.hpp"
#include "items/master_items.hpp"
#include "spells/spell_table.hpp"
#include "text_file.hpp"

#include <map>
#include <set>
#include <sstream>

namespace content {

namespace {

// The description keys by name with the line of each key ("<" + name + ">"
// on a key line, the description on the next).
std::map<std::string, int> Description_Keys(const std::string& text, std::vector<std::string>& problems) {
    std::map<std::string, int> keys;
    std::istringstream in(text);
    std::string key, description;
    // Each entry takes two lines, the key and its description, so key lines are reported at 1, 3,
    // 5 and so on. A malformed key line still uses up the line after it, so the numbering stays in
    // pairs.
    for (int number = 1; std::getline(in, key); number += 2) {
        if (!key.empty() && key.back() == '\r') key.pop_back();
        const bool has_text = bool(std::getline(in, description));
        const std::string where = "data/magick_descriptions.txt line " + std::to_string(number) + ": ";
        // A length under 3 rejects "<>", which would give an empty name.
        if (key.size() < 3 || key.front() != '<' || key.back() != '>') {
            problems.push_back(where + "'" + key + "' is not a key line <name>");
            continue;
        }
        if (!has_text) problems.push_back(where + "the key has no description line after it");
        // emplace keeps the first line for a name, so a repeat is reported at the later key's
        // line.
        if (!keys.emplace(key.substr(1, key.size() - 2), number).second)
            problems.push_back(where + "a second description of " + key);
    }
    return keys;
}

} // namespace

std::vector<std::string> Check_Magick(const std::string& staging, int& checked) {
    std::vector<std::string> problems;
    std::string spells_text, items_text, descriptions_text;
    // One check is counted for reading the two required files.
    ++checked;
    if (!Read_File(staging + "/data/spells.csv", spells_text)) problems.push_back("data/spells.csv: missing");
    if (!Read_File(staging + "/data/magick_descriptions.txt", descriptions_text))
        problems.push_back("data/magick_descriptions.txt: missing");
    // Nothing below can run without both files, so the missing ones are the only problems
    // reported.
    if (!problems.empty()) return problems;

    TSpell_Table spells;
    spells.Read(spells_text);
    for (const std::string& p : spells.Problems) problems.push_back("data/" + p);
    if (spells.Count == 0) problems.push_back("data/spells.csv: no spells");

    std::set<std::string> wanted;
    for (int k = 1; k <= spells.Count; ++k) {
        const std::string& name = spells.At(k)->Name;
        // Index gives the first spell with that name, so a different number means an earlier spell
        // already holds it. The report uses file line k + 1, one below the spell's number.
        if (spells.Index(name) != k)
            problems.push_back("data/spells.csv line " + std::to_string(k + 1) + ": a second spell named " + name);
        wanted.insert(name);
    }
    TMaster_Items items;
    // If the item table cannot be read, no problem is added here and no potion needs a
    // description.
    if (Read_File(staging + "/data/general_items.csv", items_text)) {
        items.Read(items_text);
        // Items are numbered from 1, and a potion is wanted under its Description field.
        for (int k = 1; k <= items.Master_Item_Count; ++k)
            if (items.Items[size_t(k)].Item_Category == IC_POTION) wanted.insert(items.Items[size_t(k)].Description);
    }

    const auto keys = Description_Keys(descriptions_text, problems);
    // wanted is a set, so a name shared by a spell and a potion is checked only once.
    for (const std::string& name : wanted) {
        ++checked;
        if (!keys.count(name)) problems.push_back("data/magick_descriptions.txt: no description of " + name);
    }
    // This is the reverse check: keys that match no spell or potion are reported at their own
    // line.
    for (const auto& [name, line] : keys)
        if (!wanted.count(name))
            problems.push_back("data/magick_descriptions.txt line " + std::to_string(line) + ": " + name +
                               " is neither a spell nor a potion");
    return problems;
}

} // namespace content
