/*
 * Checks the spell numbers and the loading of the spell table from CSV text. The cost and skill
 * tests build bare spells that differ only in Difficulty, then compare each level from 1 to 6
 * against hand-written rows. The table tests expect Read to take the whole file as one string,
 * skip its header, fill slots from 1 and return the count. They also expect each bad line to still
 * take its slot and add a "spells.csv line N: " entry to Problems. At and Index are 1-based, with
 * null and 0 for a miss, and Fetch_Spell hands out a separate copy set to a level.
 */
#include "spells/spell_table.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Header = "Name,Realm,Difficulty,Condition,Range,Duration,MinVal,MaxVal\n";

// The cost and skill formulas are expected to depend only on Difficulty and the level, so every
// other field is left at its default.
TSpell With_Difficulty(int d) {
    TSpell s;
    s.Difficulty = d;
    return s;
}

TEST(SpellNumbers, ManaCostsAsTheTableGivesThem) {
    struct Row {
        int difficulty;
        std::vector<int> cost, fortified;
    };
    // Each fortified value in these rows is the plain cost halved and rounded down: difficulty 3
    // at level 6 costs 29, or 14 fortified, and 7 gives 3.
    const std::vector<Row> rows = {
        {1, {2, 4, 6, 7, 8, 9}, {1, 2, 3, 3, 4, 4}},
        {3, {6, 11, 16, 21, 25, 29}, {3, 5, 8, 10, 12, 14}},
        {5, {10, 19, 27, 35, 42, 49}, {5, 9, 13, 17, 21, 24}},
    };
    for (const Row& row : rows) {
        const TSpell s = With_Difficulty(row.difficulty);
        for (int level = 1; level <= 6; ++level) {
            EXPECT_EQ(s.Mana_Cost(level), row.cost[size_t(level - 1)]) << row.difficulty << " at " << level;
            EXPECT_EQ(s.Mana_Cost(level, true), row.fortified[size_t(level - 1)]) << row.difficulty << " at " << level;
        }
    }
}

// Each row climbs by a fixed step per level: difficulty 5 by 4 from 11, 3 by 3 from 5, 1 by 2 from
// 1. Difficulty 0 is expected to get the difficulty 1 row.
TEST(SpellNumbers, SkillNeededByDifficultyAndLevel) {
    const std::vector<std::pair<int, std::vector<int>>> rows = {
        {5, {11, 15, 19, 23, 27, 31}},
        {3, {5, 8, 11, 14, 17, 20}},
        {1, {1, 3, 5, 7, 9, 11}},
        {0, {1, 3, 5, 7, 9, 11}}, // any other difficulty takes the easy row
    };
    for (const auto& [difficulty, needs] : rows)
        for (int level = 1; level <= 6; ++level)
            EXPECT_EQ(With_Difficulty(difficulty).Skill_Req(level), needs[size_t(level - 1)]) << difficulty;
}

// Levels are expected to be held to 1..6: level 0 gives level 1's 11, level 99 gives level 6's 31,
// and -4 gives difficulty 3's level-1 cost of 6.
TEST(SpellNumbers, LevelsOutsideOneToSixAndWildDifficultiesStayInRange) {
    EXPECT_EQ(With_Difficulty(5).Skill_Req(0), 11);
    EXPECT_EQ(With_Difficulty(5).Skill_Req(99), 31);
    EXPECT_EQ(With_Difficulty(3).Mana_Cost(-4), 6);
    EXPECT_GT(With_Difficulty(2000000000).Mana_Cost(6), 0); // no overflow into a negative cost
}

TEST(SpellTable, ReadsTheLinesAfterTheHeaderInOrder) {
    TSpell_Table t;
    // A CRLF ending and a quoted name with a space are both accepted. Realm 2 comes back as
    // REALM_DIVINATION.
    EXPECT_EQ(t.Read(Header + "Spark,1,1,4,0,0,2,5\r\n\"Divine Heal\",2,1,0,0,0,3,6\n"), 2);
    EXPECT_TRUE(t.Problems.empty());
    const TSpell* heal = t.At(2);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->Name, "Divine Heal");
    EXPECT_EQ(heal->Realm, REALM_DIVINATION);
    EXPECT_EQ(heal->MinVal, 3);
    EXPECT_EQ(heal->MaxVal, 6);
    // Name lookup is case-sensitive and returns 0 for a miss, so 0 is never a valid index.
    EXPECT_EQ(t.Index("Spark"), 1);
    EXPECT_EQ(t.Index("spark"), 0);
    EXPECT_EQ(t.At(0), nullptr);
    EXPECT_EQ(t.At(3), nullptr);
}

TEST(SpellTable, FetchCopiesAnEntryAtALevel) {
    TSpell_Table t;
    t.Read(Header + "Spark,1,1,4,0,0,2,5\nPortal,1,3,0,0,0,0,0\n");
    // Fetch_Spell gives an owning pointer to a copy with Level set and Failure cleared. Changing
    // the copy leaves the table's entry alone.
    auto spark = t.Fetch_Spell("Spark", 4);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Level, 4);
    EXPECT_EQ(spark->Failure, 0);
    spark->MaxVal = 99;
    EXPECT_EQ(t.At(1)->MaxVal, 5); // the table keeps its own entry
    // "Portal Recall" is not in the table, yet it resolves to the Portal entry's difficulty 3 and
    // keeps the name that was asked for.
    auto recall = t.Fetch_Spell("Portal Recall", 3);
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->Name, "Portal Recall");
    EXPECT_EQ(recall->Difficulty, 3);
    EXPECT_EQ(t.Fetch_Spell("Fireball", 1), nullptr);
    // Levels 0 and 7 fall outside 1..6 and return null rather than being clamped as the cost
    // functions are.
    EXPECT_EQ(t.Fetch_Spell("Spark", 0), nullptr);
    EXPECT_EQ(t.Fetch_Spell("Spark", 7), nullptr);
    EXPECT_EQ(t.Fetch_Spell("", 1), nullptr);
}

// Bad lines keep their place in the table and are reported by line number.
TEST(SpellTable, BadInputIsReportedByLine) {
    // For each bad second line, these are the expected report fragment and the fields the table
    // keeps for entry 1. A short line leaves the missing MaxVal at 0. A non-number Realm becomes 0
    // while the other fields survive. "5d" still yields 5. MinVal 6 over MaxVal 5 zeroes MaxVal.
    struct Case {
        std::string line;
        std::string problem; // part of the one report expected for line 2
        std::string name;
        int realm, max_val;
    };
    const std::vector<Case> cases = {
        {"Spark,1,1,4", "4 of 8 fields", "Spark", 1, 0},
        {"Spark,1,1,4,0,0,2,5,extra,more", "more than 8 fields", "Spark", 1, 5},
        {"Spark,x,1,4,0,0,2,5", "Realm \"x\" is not a number", "Spark", 0, 5},
        {"Spark,1,1,4,0,0,2,5d", "MaxVal \"5d\" is not a number", "Spark", 1, 5},
        {"Spark,1,1,9,0,0,2,5", "targeting rule", "Spark", 1, 5},
        {"Spark,1,1,4,0,0,6,5", "the die", "Spark", 1, 0},
        {",1,1,4,0,0,2,5", "no name", "", 1, 5},
        {std::string(300, 'N') + ",1,1,4,0,0,2,5", "cut to 96", std::string(96, 'N'), 1, 5},
    };
    for (const Case& c : cases) {
        TSpell_Table t;
        // The good line after the bad one must still land in slot 2, so a bad line never shifts
        // the entries behind it.
        ASSERT_EQ(t.Read(Header + c.line + "\nSpark,1,1,4,0,0,2,5\n"), 2) << c.line.substr(0, 40);
        ASSERT_FALSE(t.Problems.empty()) << c.line.substr(0, 40);
        // rfind with position 0 only matches at the start, so this checks that the report begins
        // with the file and line prefix.
        EXPECT_EQ(t.Problems[0].rfind("spells.csv line 2: ", 0), 0u) << t.Problems[0];
        EXPECT_NE(t.Problems[0].find(c.problem), std::string::npos) << t.Problems[0];
        EXPECT_EQ(t.At(1)->Name, c.name);
        EXPECT_EQ(t.At(1)->Realm, c.realm) << c.line.substr(0, 40);
        EXPECT_EQ(t.At(1)->MaxVal, c.max_val) << c.line.substr(0, 40);
        EXPECT_EQ(t.At(2)->Name, "Spark");
    }
}

TEST(SpellTable, StopsAtFortyEightSpells) {
    std::string text = Header;
    for (int i = 1; i <= 60; ++i) text += "S" + std::to_string(i) + ",1,1,0,0,0,0,0\n";
    TSpell_Table t;
    EXPECT_EQ(t.Read(text), MAX_SPELLS);
    EXPECT_EQ(t.At(48)->Name, "S48");
    ASSERT_EQ(t.Problems.size(), 1u);
    EXPECT_NE(t.Problems[0].find("line 50"), std::string::npos) << t.Problems[0];
}

TEST(SpellTable, EmptyHeaderOnlyAndHugeLines) {
    TSpell_Table t;
    // A lone line without a newline counts as the header, so it yields no spells.
    EXPECT_EQ(t.Read(""), 0);
    EXPECT_EQ(t.Read(Header), 0);
    EXPECT_EQ(t.Read("no newline at all"), 0);
    const std::string huge(10 * 1024 * 1024, 'x');
    // The last huge line has no trailing newline but still counts as a spell. Each 10 MiB name is
    // cut to 96 characters.
    EXPECT_EQ(t.Read(Header + huge + "\n" + huge), 2);
    EXPECT_EQ(t.At(1)->Name.size(), 96u);
    // The same table is reused, and Count falls back to 1 here, so each Read replaces what the
    // previous one loaded. A line of only commas still takes a slot.
    t.Read(Header + std::string(1024 * 1024, ','));
    EXPECT_EQ(t.Count, 1);
}

TEST(SpellTable, TheGamesFileHoldsEverySpellItsEffectsKnow) {
    // KAEL3_SOURCE_DIR has to be defined by the build. Binary mode passes the file's line endings
    // to Read unchanged.
    std::ifstream in(std::string(KAEL3_SOURCE_DIR) + "/content/data/spells.csv", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    TSpell_Table t;
    EXPECT_EQ(t.Read(text.str()), MAX_SPELLS);
    EXPECT_TRUE(t.Problems.empty()) << t.Problems.front();
    // The shipped file must fill all 48 slots with no reports, and Bless must stay at slot 25.
    EXPECT_EQ(t.Index("Bless"), 25); // known from the start by a devout hero
    for (const char* name : {"Spark", "Fleshboil", "Divine Heal", "Portal", "Lore", "Supernova"})
        EXPECT_NE(t.Index(name), 0) << name;
}

} // namespace
