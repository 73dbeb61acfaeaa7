/*
 * Replaces symbolic constant names in a table or script line with their decimal values, and parses
 * the numbers that result. The 108 name-value pairs sit in one table, grouped by name prefix, and
 * Groups records each prefix's index range. A static_assert checks that those ranges cover the
 * table in order, and Digits holds each value's text, made at compile time. Substitute_Symbols
 * uses the prefixes to find candidate names in one pass, then replaces them. Parse_Table_Int and
 * Parse_Table_Float read a leading number and clamp or reject what lies out of range.
 */
#include "items/table_constants.hpp"

#include <array>
#include <charconv>
#include <cstdint>

namespace {

// Order matters twice here: each prefix's names must stay contiguous for Groups, and replacements
// happen in this order. Values need not be unique, so IC_WEAPON and SKILL_ALCHEMY are both 1.
constexpr std::array<TTable_Symbol, 108> Table = {{
    // Item categories
    {"IC_QUIVER", 2},
    {"IC_HELM", 3},
    {"IC_CLOAK", 4},
    {"IC_AMULET", 11},
    {"IC_TORSO", 5},
    {"IC_WEAPON", 1},
    {"IC_BELT", 6},
    {"IC_GAUNTS", 7},
    {"IC_LEGS", 8},
    {"IC_RING", 12},
    {"IC_SHIELD", 9},
    {"IC_BOOTS", 10},
    {"IC_KEY", 28},
    {"IC_QUEST", 27},
    {"IC_MISC", 19},
    {"IC_GOLD", 25},
    {"IC_POTION", 15},
    {"IC_LOCKPICK", 20},
    {"IC_NOTE", 26},
    {"IC_GEM", 21},
    {"IC_SCROLL", 14},
    {"IC_WAND", 13},
    {"IC_REAGENT", 17},
    {"IC_BOOK", 18},
    {"IC_TORCH", 22},
    {"IC_FOOD", 23},
    {"IC_WATERSKIN", 24},
    {"IC_POWDERKEG", 29},
    {"IC_RECIPE", 16},
    // Skills
    {"SKILL_ALCHEMY", 1},
    {"SKILL_ARCANE_DIVINATION", 2},
    {"SKILL_ARCANE_ELEMENTAL", 3},
    {"SKILL_ARMOR_LIGHT", 4},
    {"SKILL_ARMOR_HEAVY", 5},
    {"SKILL_ARMOR_SHIELDS", 6},
    {"SKILL_CARTOGRAPHY", 7},
    {"SKILL_DODGE", 8},
    {"SKILL_FORAGING", 9},
    {"SKILL_HIDE_SHADOWS", 10},
    {"SKILL_LORE", 11},
    {"SKILL_MEDITATION", 13},
    {"SKILL_MERCANTILE", 14},
    {"SKILL_MOVE_SILENT", 15},
    {"SKILL_PICK_LOCKS", 16},
    {"SKILL_REPAIR", 17},
    {"SKILL_SKULLDUGGERY", 18},
    {"SKILL_SPOT_HIDDEN", 19},
    {"SKILL_MEDICINE", 12},
    {"SKILL_UNARMED_COMBAT", 20},
    {"SKILL_WEAPON_BLUDGEONING", 21},
    {"SKILL_WEAPON_BOW", 22},
    {"SKILL_WEAPON_CLEAVING", 23},
    {"SKILL_WEAPON_PIERCING", 24},
    {"SKILL_WEAPON_SWORD", 25},
    {"SKILL_WEAPON_THROWN", 26},
    // Attack methods
    {"ACTION_MELEE", 3},
    {"ACTION_RANGED", 4},
    {"ACTION_BOW", 5},
    {"ACTION_CAST", 7},
    // Damage types
    {"DAMAGE_ARROW", 1},
    {"DAMAGE_BLUDGEON", 2},
    {"DAMAGE_CLEAVE", 3},
    {"DAMAGE_PIERCE", 4},
    {"DAMAGE_SLASH", 5},
    {"DAMAGE_FIRE", 6},
    {"DAMAGE_ELECTRIC", 7},
    {"DAMAGE_MAGICK", 8},
    {"DAMAGE_PORTCULIS", 9},
    {"DAMAGE_BLAST", 10},
    {"DAMAGE_BITE", 11},
    {"DAMAGE_GORE", 12},
    {"DAMAGE_FREEZE", 13},
    {"DAMAGE_POISON", 14},
    {"DAMAGE_HUNGER", 15},
    {"DAMAGE_DEHYDRATE", 16},
    // Conditions
    {"EFFECT_CHAMELEON", 1},
    {"EFFECT_CHARMED", 2},
    {"EFFECT_ENTANGLED", 3},
    {"EFFECT_PARALYZED", 4},
    {"EFFECT_POISONED", 5},
    {"EFFECT_SCARED", 6},
    {"EFFECT_STUNNED", 7},
    {"EFFECT_TRIPPED", 8},
    {"EFFECT_DENSENIM", 9},
    {"EFFECT_ENCHANT", 10},
    {"EFFECT_CATEYES", 11},
    {"EFFECT_GRAVEFLAME", 12},
    {"EFFECT_BLESS", 13},
    {"EFFECT_HASTE", 14},
    {"EFFECT_OGRE", 15},
    {"EFFECT_INVISIBLE", 16},
    {"EFFECT_LEATHERSKIN", 17},
    {"EFFECT_NIMBLE", 18},
    {"EFFECT_REVEAL_MAP", 19},
    {"EFFECT_STONESKIN", 20},
    {"EFFECT_KEENSIGHT", 21},
    {"EFFECT_ENKINDLE", 22},
    {"EFFECT_EARMOR", 23},
    {"EFFECT_PREDATOR", 24},
    {"EFFECT_FORT_MANA", 25},
    {"EFFECT_GREAT_PROT", 26},
    // Item groups
    {"GROUP_WEAPONS", 1},
    {"GROUP_ARMOR", 2},
    {"GROUP_MAGICK", 3},
    {"GROUP_MISC", 4},
    {"GROUP_FOOD", 8},
    {"GROUP_ALCHEMY", 7},
    {"GROUP_BOOK", 6},
}};

// Each name starts with its group's prefix, so a line is searched for six
// prefixes instead of 108 names.
struct TGroup {
    std::string_view Prefix;
    size_t First, End;
};

// The ranges are half-open: "IC_" covers entries 0..28 and "GROUP_" covers 101..107. Adding a name
// means moving every later bound.
constexpr std::array<TGroup, 6> Groups = {{
    {"IC_", 0, 29},
    {"SKILL_", 29, 55},
    {"ACTION_", 55, 59},
    {"DAMAGE_", 59, 75},
    {"EFFECT_", 75, 101},
    {"GROUP_", 101, 108},
}};

// Fails the build if a range leaves a gap, a name lacks its group's prefix, a value is negative or
// the ranges stop short of the table's end. Negative values are rejected because Make_Digits
// writes no minus sign.
constexpr bool Groups_Cover_Table() {
    size_t next = 0;
    for (const TGroup& g : Groups) {
        if (g.First != next) return false;
        for (size_t i = g.First; i < g.End; ++i)
            if (Table[i].Name.substr(0, g.Prefix.size()) != g.Prefix || Table[i].Value < 0) return false;
        next = g.End;
    }
    return next == Table.size();
}
static_assert(Groups_Cover_Table(), "every constant belongs to its group, in table order");

struct TDigits {
    // Twelve chars hold the at most ten digits of any non-negative int.
    char Text[12]{};
    size_t Size = 0;
};

// Decimal texts of the values, built at compile time (no start-up order to mind).
constexpr std::array<TDigits, Table.size()> Make_Digits() {
    std::array<TDigits, Table.size()> digits{};
    for (size_t i = 0; i < Table.size(); ++i) {
        char reversed[12]{};
        size_t n = 0;
        unsigned v = static_cast<unsigned>(Table[i].Value);
        // A do-while, so that value 0 still writes the single digit "0".
        do {
            reversed[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        // Digits come out least significant first and are reversed here: 29 is built as "92" and
        // stored as "29".
        for (size_t k = 0; k < n; ++k) digits[i].Text[k] = reversed[n - 1 - k];
        digits[i].Size = n;
    }
    return digits;
}

constexpr std::array<TDigits, Table.size()> Digits = Make_Digits();

void Replace_All(std::string& line, std::string_view name, const TDigits& digits) {
    const std::string_view value(digits.Text, digits.Size);
    size_t at = line.find(name);
    while (at != std::string::npos) {
        line.replace(at, name.size(), value);
        // The search resumes after the inserted digits, so text a replacement produced is not
        // searched again for this name.
        at = line.find(name, at + value.size());
    }
}

bool Is_Blank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::span<const TTable_Symbol> Table_Symbols() {
    return Table;
}

std::string Substitute_Symbols(std::string line) {
    // Every name holds an underscore; most script lines hold none of the names.
    if (line.find('_') == std::string::npos) return line;
    // A replacement only inserts digits and no name holds a digit, so every
    // match, however late, already stands in the original line at the same
    // place. One scan of the original finds the names worth replacing; they
    // are then replaced one after another in table order, which decides overlaps.
    std::array<bool, Table.size()> candidate{};
    bool any = false;
    const std::string_view original(line);
    for (const TGroup& g : Groups) {
        // Each occurrence of a prefix is tried against every name of its group; stepping by one
        // finds occurrences that overlap.
        for (size_t at = original.find(g.Prefix); at != std::string_view::npos; at = original.find(g.Prefix, at + 1)) {
            const std::string_view rest = original.substr(at);
            for (size_t i = g.First; i < g.End; ++i)
                if (rest.starts_with(Table[i].Name)) candidate[i] = any = true;
        }
    }
    if (!any) return line;
    for (size_t i = 0; i < Table.size(); ++i)
        if (candidate[i]) Replace_All(line, Table[i].Name, Digits[i]);
    return line;
}

int Parse_Table_Int(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && Is_Blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    // Reading stops at the first non-digit: "12abc" gives 12, " -7" gives -7 and text without
    // digits gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at 2^31 keeps the int64 from overflowing on long runs of digits.
        if (value > INT64_C(2147483648)) value = INT64_C(2147483648);
    }
    if (negative) value = -value;
    // Only the positive side needs this clamp: -2147483648 fits, while 2147483648 and beyond
    // become 2147483647.
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int>(value);
}

float Parse_Table_Float(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && Is_Blank(text[i])) ++i;
    bool negative = false;
    // The sign is taken here because from_chars accepts no leading '+'. A second sign then fails
    // the check below, so "--5" gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Only digits or a point may follow: "inf", "nan" and hex are not table numbers.
    if (i >= text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) return 0.0f;
    float value = 0.0f;
    // Parsing starts at the first digit or point and stops at the first character outside the
    // number, so "1.5kg" gives 1.5, while "." alone is invalid_argument and gives 0.
    auto r = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return 0.0f;
    // Out of range: from_chars leaves value untouched; overflow is damaged data.
    if (r.ec == std::errc::result_out_of_range) return 0.0f;
    return negative ? -value : value;
}
