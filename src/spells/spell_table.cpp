/*
 * Read rebuilds the table from CSV text: the header line is skipped, and each later line loses its
 * quotes, is split into up to eight fields and fills the next entry from 1, with every defect
 * logged by line number rather than rejected. Index finds the first entry of a name by linear
 * search, At guards the range, and Fetch_Spell hands out a level-stamped copy so a cast never
 * alters the table.
 */
#include "spells/spell_table.hpp"

#include "core/constants.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <cctype>

namespace {

// Indexed like the fields, 0 being the name; used only in problem text.
const char* const Field_Names[SPELL_TABLE_FIELDS] = {"Name",  "Realm",    "Difficulty", "Condition",
                                                     "Range", "Duration", "MinVal",     "MaxVal"};

// Whether a number field is blanks, an optional sign and digits, and blanks.
bool Plain_Number(std::string_view s) {
    // " -12 " passes; an empty field, a lone sign or "1 2" fails.
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == digits) return false;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i == s.size();
}

// The line with its quotes removed, split at every comma; at most 8 fields,
// and whether there were more.
std::vector<std::string> Split_Spell_Fields(std::string_view line, bool& extra) {
    // Starts with one field, so an empty line gives a single empty field and is reported as 1 of
    // 8.
    std::vector<std::string> fields(1);
    extra = false;
    for (const char c : line) {
        // Quotes are dropped wherever they appear, so a comma inside quotes still splits.
        if (c == '"') continue;
        if (c != ',') {
            fields.back().push_back(c);
        } else if (fields.size() == SPELL_TABLE_FIELDS) {
            extra = true;
            break;
        } else {
            fields.emplace_back();
        }
    }
    return fields;
}

} // namespace

int TSpell_Table::Read(std::string_view text) {
    // Entry 0 is blanked too, and a second Read keeps nothing of the first.
    Spells.fill(TSpell{});
    Count = 0;
    Problems.clear();
    auto problem = [&](size_t line, const std::string& what) {
        Problems.push_back("spells.csv line " + std::to_string(line) + ": " + what);
    };
    // Reading starts after the first newline, skipping the header; text without one yields no
    // spells.
    size_t at = text.find('\n');
    size_t line_number = 1; // the header
    // A trailing newline ends the loop without a blank spell, but a blank line inside the file
    // still takes an entry, reported as unnamed.
    while (at != std::string_view::npos && at + 1 < text.size()) {
        ++line_number;
        const size_t from = at + 1;
        at = text.find('\n', from);
        std::string_view line = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Checked on the 49th data line, so the problem is logged only when such a line exists.
        if (Count == MAX_SPELLS) {
            problem(line_number,
                    "more than " + std::to_string(MAX_SPELLS) + " spells; the rest of the file is skipped");
            break;
        }
        bool extra = false;
        const std::vector<std::string> fields = Split_Spell_Fields(Record_Text(line), extra);
        if (extra) problem(line_number, "more than 8 fields; the rest of the line is ignored");
        if (fields.size() < SPELL_TABLE_FIELDS)
            problem(line_number, std::to_string(fields.size()) + " of 8 fields; the missing ones read as 0");
        // Count is raised first, so entries fill from 1.
        TSpell& s = Spells[size_t(++Count)];
        s.Name = Cut_Text(fields[0], MAX_NAME_BYTES);
        if (s.Name.size() < fields[0].size())
            problem(line_number, "the name is cut to " + std::to_string(MAX_NAME_BYTES) + " bytes");
        if (s.Name.empty()) problem(line_number, "no name");
        int* const numbers[] = {&s.Realm, &s.Difficulty, &s.Condition, &s.Range, &s.Duration, &s.MinVal, &s.MaxVal};
        // Missing fields keep the 0 left by the fill.
        for (size_t k = 1; k < SPELL_TABLE_FIELDS && k < fields.size(); ++k) {
            *numbers[k - 1] = Table_Int(fields[k]);
            if (!Plain_Number(fields[k]))
                problem(line_number,
                        std::string(Field_Names[k]) + " \"" + Cut_Text(fields[k], 40) + "\" is not a number");
        }
        // A bad realm is only reported, while the targeting rule and the die below are also
        // corrected.
        if (s.Realm != REALM_ELEMENTAL && s.Realm != REALM_DIVINATION)
            problem(line_number, "the realm is neither 1 nor 2");
        if (s.Condition < TARGET_CASTER || s.Condition > TARGET_CREATURE_OR_OBJECT)
            problem(line_number, "the targeting rule is none of 0 to 4; the spell targets its caster");
        if (s.Condition < TARGET_CASTER || s.Condition > TARGET_CREATURE_OR_OBJECT) s.Condition = TARGET_CASTER;
        if (s.MinVal < 0 || s.MaxVal < s.MinVal) {
            problem(line_number, "the die is not MinVal <= MaxVal from 0 up; it rolls 0");
            s.MinVal = s.MaxVal = 0;
        }
    }
    return Count;
}

// An empty name never matches, even an entry without a name; with duplicates the first wins.
int TSpell_Table::Index(std::string_view name) const {
    if (name.empty()) return 0;
    for (int i = 1; i <= Count; ++i)
        if (Spells[size_t(i)].Name == name) return i;
    return 0;
}

const TSpell* TSpell_Table::At(int index) const {
    return index >= 1 && index <= Count ? &Spells[size_t(index)] : nullptr;
}

std::shared_ptr<TSpell> TSpell_Table::Fetch_Spell(std::string_view name, int level) const {
    // The level is checked before the lookup; the copy then takes the asked name, so a portal copy
    // is not called Portal.
    if (level < 1 || level > MAX_SPELL_LEVEL) return nullptr;
    const bool portal = name == "Portal Set" || name == "Portal Recall";
    const TSpell* entry = At(Index(portal ? std::string_view("Portal") : name));
    if (!entry) return nullptr;
    auto spell = std::make_shared<TSpell>(*entry);
    spell->Name = std::string(name);
    spell->Level = level;
    spell->Failure = 0;
    return spell;
}
