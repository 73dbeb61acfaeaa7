// The shipped creature table: every row reads, and the kinds the story ties
// to numbers and names are there as the story needs them.

#include "core/constants.hpp"
#include "creatures/create_entity.hpp"
#include "creatures/entity.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

// Reads the creature table from the source tree and keys rows by ID after skipping the header;
// duplicate IDs and wrong column counts are reported as failures, reading goes on, and a later row
// with the same ID replaces the earlier one.
std::map<int, TEntity> Shipped_Kinds() {
    std::ifstream in(std::string(KAEL3_SOURCE_DIR) + "/content/data/entities.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::map<int, TEntity> kinds;
    std::string line;
    bool header = true;
    while (std::getline(text, line)) {
        if (header) {
            header = false;
            continue;
        }
        TEntity e;
        // Constants are substituted before the row is filled, but the column count below is taken
        // on the raw line.
        Fill_Entity_From_Row(e, Substitute_Constants(line));
        EXPECT_EQ(kinds.count(e.ID), 0u) << "kind " << e.ID << " twice";
        EXPECT_EQ(Split_Entity_Row(line).size(), 39u) << line;
        kinds[e.ID] = e;
    }
    return kinds;
}

TEST(ShippedTable, EveryRowIsAUsableCreature) {
    auto kinds = Shipped_Kinds();
    int monsters = 0;
    for (const auto& [id, e] : kinds) {
        SCOPED_TRACE(e.Name);
        EXPECT_GE(id, CREATURE_KIND_MIN);
        EXPECT_LE(id, CREATURE_KIND_MAX);
        EXPECT_GE(e.MAX_HP, 1);
        EXPECT_GE(e.XoFF, 0);
        EXPECT_GE(e.YoFF, 0);
        EXPECT_TRUE(e.Directions == 1 || e.Directions == 8);
        EXPECT_GE(e.FrameCount, 1);
        // Sprite names may hold no slash, backslash, dot or space.
        EXPECT_EQ(e.Sprite.find_first_of("/\\. "), std::string::npos);
        // A move speed is required only of walkers with at least 15 frames.
        if (e.FrameCount >= 15 && e.Mobility == MOBILITY_WALKS) {
            EXPECT_GT(e.MoveSpeed, 0.0f);
        }
        // Fighters: eight directions, the full frame set and an attack.
        if (e.AttackMethod != 0) {
            EXPECT_EQ(e.Directions, 8);
            EXPECT_GE(e.FrameCount, 15);
            EXPECT_TRUE(e.AttackMethod == 3 || e.AttackMethod == 4 || e.AttackMethod == 5 || e.AttackMethod == 7);
            EXPECT_GT(e.Range, 0);
        }
        // Kinds below 50 are counted together, and each of them must have alignment 0.
        if (id < 50) {
            ++monsters;
            EXPECT_EQ(e.Alignment, 0);
        }
    }
    EXPECT_GE(monsters, 25);
}

TEST(ShippedTable, KindsTheStoryFixes) {
    auto kinds = Shipped_Kinds();
    // A null name or a -1 field skips that check.
    struct TFixed {
        int Kind;
        const char* Name; // exact when given
        int Alignment;    // -1: any
        int Mobility;     // -1: any
    };
    const TFixed fixed[] = {
        {10, nullptr, 0, -1},          {11, "Brimstone Spider", 0, -1},
        {12, "Lava Slag", 0, -1},      {16, nullptr, 0, -1},
        {18, nullptr, 0, -1},          {19, nullptr, 0, -1},
        {27, nullptr, 0, -1},          {28, nullptr, 0, -1},
        {39, nullptr, 0, -1},          {40, nullptr, 0, -1},
        {41, nullptr, 0, -1},          {101, "Korren", 1, 2},
        {106, nullptr, -1, -1},        {110, nullptr, -1, -1},
        {113, nullptr, -1, -1},        {124, nullptr, 1, -1},
        {128, "Crazy Bernard", -1, 1}, {129, "An injured man", -1, 0},
        {130, "Baizel", -1, -1},       {133, nullptr, -1, -1},
        {136, "Lucky", 1, 1},          {137, nullptr, 1, -1},
        {139, nullptr, 1, -1},         {140, nullptr, 1, -1},
        {141, "Karamiklan", -1, 0},    {147, nullptr, -1, -1},
        {149, nullptr, 1, 2},
    };
    for (const TFixed& f : fixed) {
        SCOPED_TRACE(f.Kind);
        // ASSERT stops at the first missing kind, because kinds[f.Kind] would otherwise insert a
        // default entity and check that instead.
        ASSERT_EQ(kinds.count(f.Kind), 1u);
        const TEntity& e = kinds[f.Kind];
        if (f.Name) {
            EXPECT_EQ(e.Name, f.Name);
        }
        if (f.Alignment >= 0) {
            EXPECT_EQ(e.Alignment, f.Alignment);
        }
        if (f.Mobility >= 0) {
            EXPECT_EQ(e.Mobility, f.Mobility);
        }
    }
    // These checks use operator[], which inserts a default TEntity for a missing kind, so a
    // missing 26 or 47 shows up as a wrong field value.
    EXPECT_EQ(kinds[137].Species, 50);
    EXPECT_EQ(kinds[139].Species, 50);
    EXPECT_EQ(kinds[140].Species, 50);
    EXPECT_EQ(kinds[16].Ability, 26);
    EXPECT_EQ(kinds[26].Ability, 27);
    EXPECT_EQ(kinds[130].Ability, 29);
    EXPECT_EQ(kinds[136].Directions, 8);
    EXPECT_EQ(kinds[149].FrameCount, 1);
    EXPECT_TRUE(kinds[141].Sprite.empty());
    // Scripts are compared as exact strings, spacing and separators included.
    EXPECT_EQ(kinds[41].Script, "cond_quest 140 1 ; quest 10 9 ; special_event 19");
    EXPECT_EQ(kinds[140].Script, "cond_quest 140 2 ; quest 10 9 ; special_event 18");
    EXPECT_EQ(kinds[47].Script, "special_event 15");
}

} // namespace
