/*
 * Checks the symbolic constant table and the readers built on it: Symbolic_Constants lists 108
 * names in a fixed order, and Substitute_Constants replaces each name in a line by its number as a
 * plain substring, one name after another in table order, so earlier replacements can break later
 * names. Reference_Substitute models that rule directly, and a seeded random test compares it with
 * the real function. Table_Int, Table_Float and the skill and attribute name lookups are checked
 * on plain cases and out-of-range input.
 */
#include "core/constants.hpp"
#include "core/skill_names.hpp"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Sequential plain replacement, written the slow and obvious way.
std::string Reference_Substitute(std::string line) {
    // Table order matters: a later name is searched for in text the earlier ones already changed.
    for (const TSymbolic_Constant& c : Symbolic_Constants()) {
        const std::string name(c.Name), value = std::to_string(c.Value);
        // Searching resumes just past the inserted number, so the rest of the line is still
        // scanned for further copies of the same name.
        for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + value.size()))
            line.replace(at, name.size(), value);
    }
    return line;
}

TEST(Constants, EveryNameStandsForItsNumber) {
    ASSERT_EQ(Symbolic_Constants().size(), 108u);
    for (const TSymbolic_Constant& c : Symbolic_Constants())
        EXPECT_EQ(Substitute_Constants("<" + std::string(c.Name) + ">"), "<" + std::to_string(c.Value) + ">") << c.Name;
}

TEST(Constants, TableKeepsTheListedOrder) {
    const auto table = Symbolic_Constants();
    // The spots include the points where one prefix hands over to the next: IC_RECIPE at 28 then
    // SKILL_ALCHEMY at 29, SKILL_WEAPON_THROWN at 54 then ACTION_MELEE at 55.
    const std::vector<std::pair<size_t, std::string_view>> spots = {
        {0, "IC_QUIVER"},          {3, "IC_AMULET"},         {28, "IC_RECIPE"},           {29, "SKILL_ALCHEMY"},
        {46, "SKILL_SPOT_HIDDEN"}, {47, "SKILL_MEDICINE"},   {54, "SKILL_WEAPON_THROWN"}, {55, "ACTION_MELEE"},
        {59, "DAMAGE_ARROW"},      {75, "EFFECT_CHAMELEON"}, {100, "EFFECT_GREAT_PROT"},  {101, "GROUP_WEAPONS"},
        {107, "GROUP_BOOK"},
    };
    for (const auto& [index, name] : spots) EXPECT_EQ(table[index].Name, name) << index;
}

TEST(Constants, SkillConstantsMatchTheVocabulary) {
    const std::map<std::string_view, int> skills = {
        {"SKILL_ALCHEMY", SKILL_ALCHEMY},
        {"SKILL_ARCANE_DIVINATION", SKILL_ARCANE_DIVINATION},
        {"SKILL_ARCANE_ELEMENTAL", SKILL_ARCANE_ELEMENTAL},
        {"SKILL_ARMOR_LIGHT", SKILL_ARMOR_LIGHT},
        {"SKILL_ARMOR_HEAVY", SKILL_ARMOR_HEAVY},
        {"SKILL_ARMOR_SHIELDS", SKILL_ARMOR_SHIELDS},
        {"SKILL_CARTOGRAPHY", SKILL_CARTOGRAPHY},
        {"SKILL_DODGE", SKILL_DODGE},
        {"SKILL_FORAGING", SKILL_FORAGING},
        {"SKILL_HIDE_SHADOWS", SKILL_HIDE_SHADOWS},
        {"SKILL_LORE", SKILL_LORE},
        {"SKILL_MEDICINE", SKILL_MEDICINE},
        {"SKILL_MEDITATION", SKILL_MEDITATION},
        {"SKILL_MERCANTILE", SKILL_MERCANTILE},
        {"SKILL_MOVE_SILENT", SKILL_MOVE_SILENT},
        {"SKILL_PICK_LOCKS", SKILL_PICK_LOCKS},
        {"SKILL_REPAIR", SKILL_REPAIR},
        {"SKILL_SKULLDUGGERY", SKILL_SKULLDUGGERY},
        {"SKILL_SPOT_HIDDEN", SKILL_SPOT_HIDDEN},
        {"SKILL_UNARMED_COMBAT", SKILL_UNARMED_COMBAT},
        {"SKILL_WEAPON_BLUDGEONING", SKILL_WEAPON_BLUDGEONING},
        {"SKILL_WEAPON_BOW", SKILL_WEAPON_BOW},
        {"SKILL_WEAPON_CLEAVING", SKILL_WEAPON_CLEAVING},
        {"SKILL_WEAPON_PIERCING", SKILL_WEAPON_PIERCING},
        {"SKILL_WEAPON_SWORD", SKILL_WEAPON_SWORD},
        {"SKILL_WEAPON_THROWN", SKILL_WEAPON_THROWN},
    };
    int seen = 0;
    for (const TSymbolic_Constant& c : Symbolic_Constants()) {
        if (c.Name.substr(0, 6) != "SKILL_") continue;
        ++seen;
        // The ASSERT stops the case before at() could throw for a name the map lacks.
        ASSERT_TRUE(skills.count(c.Name)) << c.Name;
        EXPECT_EQ(skills.at(c.Name), c.Value) << c.Name;
    }
    // Every SKILL_ entry is in the map with its value, and their number equals SKILL_COUNT.
    EXPECT_EQ(seen, SKILL_COUNT);
}

TEST(Constants, PlainReplacementWithoutWordBoundaries) {
    // Names match inside longer words: "IC_WEAPONS" loses IC_WEAPON and keeps its S, and
    // "xSKILL_LOREy" becomes x11y.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"IC_WEAPONS", "1S"},
        {"xSKILL_LOREy", "x11y"},
        {"IC_HELM,IC_HELM,GROUP_FOOD", "3,3,8"},
        {"Sword,IC_WEAPON,SKILL_WEAPON_SWORD,ACTION_BOW,DAMAGE_SLASH", "Sword,1,25,5,5"},
        {"EFFECT_STONESKIN EFFECT_LEATHERSKIN", "20 17"},
        {"ic_weapon", "ic_weapon"}, // case matters
        {"drop_item Short Sword", "drop_item Short Sword"},
        {"", ""},
        {"IC_", "IC_"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Substitute_Constants(in), out) << in;
}

// Item categories are replaced before damage types: "DAMAGE_ELECTRIC_WEAPON"
// loses its "IC_WEAPON" first, and the damage name no longer matches.
TEST(Constants, OrderOfReplacementDecidesOverlaps) {
    // The match starts inside ELECTRIC: ELECTR + IC_WEAPON gives ELECTR + 1, and in the next line
    // IC_HELM inside IC_HELMET leaves ET behind.
    EXPECT_EQ(Substitute_Constants("DAMAGE_ELECTRIC_WEAPON"), "DAMAGE_ELECTR1");
    EXPECT_EQ(Substitute_Constants("DAMAGE_ELECTRIC_HELMET"), "DAMAGE_ELECTR3ET");
    // Separated by a comma, each name is whole and both are replaced.
    EXPECT_EQ(Substitute_Constants("DAMAGE_ELECTRIC,IC_WEAPON"), "7,1");
}

TEST(Constants, FastPathAgreesWithSequentialReplacement) {
    // Fragments that join into names, near-names and overlapping names, such as "IC_" + "WEAPON" +
    // "S" or "DAMAGE_ELECTR" + "IC_QUEST".
    const std::vector<std::string> pieces = {
        "IC_",
        "IC",
        "_",
        "WEAPON",
        "S",
        "DAMAGE_ELECTR",
        "DAMAGE_ELECTRIC",
        "SKILL_",
        "LORE",
        "SKILL_LORE",
        "EFFECT_",
        "HASTE",
        "GROUP_MISC",
        "MISC",
        ",",
        " ",
        "1",
        "(",
        "GROUP_",
        "ACTION",
        "_BOW",
        "IC_KEY",
        "POWDERKEG",
        "ELECTRIC",
        "EFFECT_",
        "ENCHANT",
        "IC_QUEST",
        "x",
        "MAGICK",
        "DAMAGE_MAGICK",
        "GROUP_MAGICK",
        "ACTION_",
    };
    // A fixed seed makes every run build the same 5000 lines, so a failure reproduces.
    uint32_t state = 12345;
    auto next = [&state] {
        // A linear congruential step, wrapping modulo 2^32 through uint32_t; the low 8 bits are
        // dropped because they repeat with short periods.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int n = 0; n < 5000; ++n) {
        std::string line;
        // 0 to 11 pieces, so the empty line is tried too.
        const int count = static_cast<int>(next() % 12);
        for (int k = 0; k < count; ++k) line += pieces[next() % pieces.size()];
        ASSERT_EQ(Substitute_Constants(line), Reference_Substitute(line)) << line;
    }
}

TEST(TableNumbers, IntegersReadLikeTheTables) {
    // Leading blanks and a sign are accepted, and digits are read up to the first other character.
    // No digits, or a blank after the sign, give 0, and values beyond int are clamped to INT_MIN
    // or INT_MAX.
    const std::vector<std::pair<std::string_view, int>> cases = {
        {"12", 12},
        {"  -7", -7},
        {"\t3", 3},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"12abc", 12},
        {"1 2", 1},
        {"-", 0},
        {" ", 0},
        {"0 ", 0},
        {"45 ", 45},
        {"- 4", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"1.9", 1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Table_Int(text), value) << "'" << text << "'";
}

TEST(TableNumbers, RealsReadLikeTheTables) {
    // Reals read the same way: trailing text is ignored, and "inf" and "nan" give 0 rather than
    // infinity or NaN.
    const std::vector<std::pair<std::string_view, float>> cases = {
        {"1.5 ", 1.5f}, {".5", 0.5f}, {"-2.25", -2.25f}, {"0.1", 0.1f}, {" 3", 3.0f}, {"+4", 4.0f},
        {"abc", 0.0f},  {"", 0.0f},   {"inf", 0.0f},     {"nan", 0.0f}, {"-", 0.0f},  {"7kg", 7.0f},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Table_Float(text), value) << "'" << text << "'";
}

TEST(SkillNames, ShortFiledAndAttributeNames) {
    EXPECT_EQ(Skill_Name[SKILL_ALCHEMY], "Alchemy");
    EXPECT_EQ(Skill_Name[SKILL_ARMOR_LIGHT], "Light Armor");
    EXPECT_EQ(Skill_Name[SKILL_WEAPON_SWORD], "Swords");
    EXPECT_EQ(Skill_Name[SKILL_WEAPON_BOW], "Bow Weapons");
    EXPECT_EQ(Skill_Filed_Name[SKILL_ARCANE_DIVINATION], "Arcane, Divination");
    EXPECT_EQ(Skill_Filed_Name[SKILL_WEAPON_BOW], "Weapon, Bows");
    EXPECT_EQ(Skill_Filed_Name[SKILL_WEAPON_THROWN], "Weapon, Thrown");
    EXPECT_EQ(Skill_Filed_Name[SKILL_MEDICINE], "Medicine");
    EXPECT_EQ(Attribute_Label[1], "STRENGTH");
    EXPECT_EQ(Attribute_Label[8], "CONCENTRATION");
    for (int s = 1; s <= SKILL_COUNT; ++s) {
        EXPECT_FALSE(Skill_Name_Of(s).empty()) << s;
        EXPECT_FALSE(Skill_Filed_Name_Of(s).empty()) << s;
    }
    // Numbers outside the skill range give empty names from both lookups.
    for (int bad : {0, -1, 27, 1000}) {
        EXPECT_EQ(Skill_Name_Of(bad), "");
        EXPECT_EQ(Skill_Filed_Name_Of(bad), "");
    }
    // Label 8 exists, but 9 is past the end and gives an empty label.
    EXPECT_EQ(Attribute_Label_Of(9), "");
    EXPECT_EQ(Attribute_Label_Of(4), "SPEED");
}

} // namespace
