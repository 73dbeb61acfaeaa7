// Prices, wear and classification: the numbers merchants, repair, combat and
// the tooltips rely on.

#include "core/random.hpp"
#include "items/item.hpp"
#include "core/constants.hpp"
#include "core/skill_names.hpp"
#include "items/damage_types.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds a weapon with the given price and condition. Every price and wear case in this file
// starts from it, so only Value, CondMax and CondCurrent vary unless a test overrides more.
TItem Priced(int value, int cond_max, int cond_current) {
    TItem item;
    item.Item_Category = IC_WEAPON;
    item.Description = "Copper Dagger";
    item.Value = value;
    item.CondMax = cond_max;
    item.CondCurrent = cond_current;
    return item;
}

TEST(ItemPrices, NetValueFollowsCondition) {
    // Net value scales Value by CondCurrent over CondMax, truncated: 100 × 50 / 200 = 25.
    EXPECT_EQ(Priced(100, 200, 50).NET_VALUE(), 25);
    EXPECT_EQ(Priced(100, 200, 200).NET_VALUE(), 100);
    EXPECT_EQ(Priced(100, 0, 0).NET_VALUE(), 100);   // does not wear
    EXPECT_EQ(Priced(100, 200, -10).NET_VALUE(), 1); // worn out: never below 1
    // 3 × 1 / 200 truncates to 0, which the floor of 1 lifts back to 1.
    EXPECT_EQ(Priced(3, 200, 1).NET_VALUE(), 1);
    // Worth their full value whatever the condition says: the lantern (oil),
    // a water skin (draughts) and stacks.
    TItem lantern = Priced(60, 1000, 10);
    lantern.Description = "Lantern";
    TItem skin = Priced(8, 10, 2);
    skin.Item_Category = IC_WATERSKIN;
    TItem stack = Priced(5, 100, 1);
    stack.Combinable = 1;
    // The lantern is picked out by its Description alone, the skin by its category and the stack
    // by Combinable. Each has a condition far below full and is still worth its whole Value.
    for (const TItem& item : {lantern, skin, stack}) EXPECT_EQ(item.NET_VALUE(), item.Value) << item.Description;
}

TEST(ItemPrices, CostAndWorthByTradingSkill) {
    struct TCase {
        int Value;
        float Skill;
        int Cost, Worth;
    };
    // The expected numbers fit a cost factor of 2 that falls 0.035 per skill point and a worth
    // factor of 0.5 that rises 0.025 per point, each truncated. At skill 20, 1000 × 1.3 = 1300 and
    // 1000 × 1.0 = 1000. At skill 5, 7 × 1.825 = 12.775 gives 12 and 7 × 0.625 = 4.375 gives 4.
    const std::vector<TCase> cases = {
        {100, 0.0f, 200, 50},  {101, 0.0f, 202, 50}, // twice and half the net value
        {100, 10.0f, 164, 75},                       // 0.65 in single precision falls just short of 165
        {100, 1.0f, 196, 52},  {1000, 20.0f, 1300, 1000}, {7, 5.0f, 12, 4},
    };
    for (const TCase& c : cases) {
        // CondMax 0 keeps the item from wearing, so the net value equals Value and the cases
        // isolate the skill factor.
        const TItem item = Priced(c.Value, 0, 0);
        EXPECT_EQ(item.Cost(c.Skill), c.Cost) << c.Value << " at " << c.Skill;
        EXPECT_EQ(item.Worth(c.Skill), c.Worth) << c.Value << " at " << c.Skill;
    }
}

TEST(ItemPrices, RepairCost) {
    struct TCase {
        int Value, Max, Current, Skill, Cost;
    };
    // At skill 0 the cost is Value times the missing condition over CondMax: 100 × (200 − 50) /
    // 200 = 75, and 100 × (200 + 100) / 200 = 150 when worn below zero. For 10 × 1 / 300 the
    // result truncates to 0 and the floor makes it 1.
    const std::vector<TCase> cases = {
        {100, 200, 50, 0, 75},    {100, 200, 50, 10, 50}, {100, 200, 50, 30, 1}, // at least 1
        {100, 200, 200, 0, 0},    {100, 0, 0, 0, 0},                             // full, or never wears
        {100, 200, 250, 0, 0},                                                   // above full ("Flimsy ")
        {100, 200, -100, 0, 150},                                                // worn below zero
        {10, 300, 299, 0, 1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Priced(c.Value, c.Max, c.Current).Repair_Cost(c.Skill), c.Cost)
            << c.Value << " " << c.Max << " " << c.Current << " skill " << c.Skill;
}

TEST(ItemWear, HitsAndBashesBySkillAndLevel) {
    struct TCase {
        int Skill_Req, Kind, Skill, Wear;
    };
    // The expected wear is a base set by the weapon skill and kind, times Wear_Factor at the net
    // skill, truncated and at least 1. Skill 99 reads the last entry, 0.25, so the index stops at
    // 30.
    const std::vector<TCase> cases = {
        {25, 1, 19, 3},                                              // 7 x 0.52
        {25, 1, 20, 2},                                              // 7 x 0.40: the drop at 20
        {25, 1, 0, 14},                                              // untrained: double
        {25, 1, -4, 14},                                             // a negative net skill reads the first entry
        {25, 1, 99, 1},                                              // 7 x 0.25
        {24, 2, 19, 26},                                             // piercing weapons suffer when bashing
        {21, 1, 1, 5},   {22, 2, 1, 5}, {23, 2, 1, 8}, {0, 1, 1, 1}, // no base wear still costs a point
        {25, 9, 1, 1},                                               // an unknown kind too
    };
    TRandom random;
    for (const TCase& c : cases) {
        // Condition starts full at 300, so the loss read back is the wear alone; Wear_Weapon must
        // return 0 in every case.
        TItem item = Priced(100, 300, 300);
        item.Skill_Req = c.Skill_Req;
        EXPECT_EQ(item.Wear_Weapon(c.Kind, c.Skill, random), 0);
        EXPECT_EQ(item.CondCurrent, 300 - c.Wear) << c.Skill_Req << " kind " << c.Kind << " skill " << c.Skill;
    }
}

TEST(ItemWear, MixerWearIsDrawn) {
    TRandom random;
    // The queued 50 is the drawn part of kind 3's wear, so 1000 − (50 + 150) × 0.70 = 860 comes
    // out exact.
    random.Queue(50);
    TItem item = Priced(100, 1000, 1000);
    item.Wear_Weapon(3, 10, random); // (50 + 150) x 0.70
    EXPECT_EQ(item.CondCurrent, 860);
}

TEST(ItemWear, FeatWearByMaterialWord) {
    struct TCase {
        std::string Name;
        int Material, Max, Wear;
        bool Stress;
    };
    // Kind 4 at skill 1 (factor 1.0) removes a share of CondMax set by the material word. For
    // example, 650 × 0.15 = 97.5 gives 97 and 500 × 0.20 = 100, the 2000 and 800 items lose 2%,
    // and the 250 item loses 40%. Stress marks the cases that must report exactly once.
    const std::vector<TCase> cases = {
        {"Tempered Steel Long Sword", 2, 650, 97, true}, // 0.15, not Steel's 0.20
        {"Steel Long Sword", 2, 500, 100, true},
        {"Epic Ore Mace", 2, 2000, 40, false},
        {"Diamond Grained Bow", 1, 800, 16, false},
        {"Pine Bow", 1, 250, 100, true},
        {"Spun Adamantium Jerkin", 3, 1300, 1, false}, // hide and cloth: no base wear
        {"Long Sword", 2, 500, 1, false},              // no word
    };
    TRandom random;
    for (const TCase& c : cases) {
        TItem item = Priced(100, c.Max, c.Max);
        item.Description = c.Name;
        item.MaterialType = c.Material;
        std::vector<std::string> log;
        // The callback receives each message with its colour; the test expects colour 1 and
        // collects the lines so it can count them.
        item.Wear_Weapon(4, 1, random, [&](std::string_view text, int colour) {
            EXPECT_EQ(colour, 1);
            log.emplace_back(text);
        });
        EXPECT_EQ(item.CondCurrent, c.Max - c.Wear) << c.Name;
        EXPECT_EQ(log.size(), c.Stress ? 1u : 0u) << c.Name;
        if (!log.empty()) {
            EXPECT_EQ(log[0], "Using this Feat has put exceptional stress on your weapon!");
        }
    }
}

TEST(ItemWear, ItemsThatNeverWear) {
    TRandom random;
    TItem wand = Priced(100, 20, 20);
    wand.Item_Category = IC_WAND;
    TItem nameless = Priced(100, 300, 300);
    nameless.Description.clear();
    TItem stack = Priced(1, 250, 250);
    stack.Combinable = 1;
    TItem unworn = Priced(100, 0, 0);
    // Each item takes both a hit (kind 1) and a feat (kind 4) at skill 0, the skill that doubles
    // wear elsewhere, and must still keep its condition.
    for (TItem item : {wand, nameless, stack, unworn}) {
        const int before = item.CondCurrent;
        item.Wear_Weapon(1, 0, random);
        item.Wear_Weapon(4, 0, random);
        EXPECT_EQ(item.CondCurrent, before) << item.Description;
    }
}

TEST(ItemClass, SkillLevelRequirement) {
    struct TCase {
        std::string Name;
        int Material, Damage, AR, Level;
    };
    // Items of material 1 to 3 take their level from the material word in the name, and one
    // without a word gets 0. Material 0 items are checked against damage and AR instead: 9 damage
    // gives 4 and AR 3 gives 3.
    const std::vector<TCase> cases = {
        {"Studded Reptile Hide Jerkin", 3, 0, 5, 5}, // the last word contained wins
        {"Ancient Dragon Skin Boots", 3, 0, 5, 8},
        {"Boiled Leather Cap", 3, 0, 1, 2},
        {"Tempered Steel Long Sword", 2, 10, 0, 3},
        {"Dwarven Steel Mace", 2, 10, 0, 4},
        {"Pine Bow", 1, 5, 0, 1},
        {"Diamond Grained Pavise", 1, 0, 8, 8},
        {"Long Sword", 2, 10, 0, 0}, // a material item without its word
        {"Wand of Fire", 0, 9, 0, 4},
        {"Amulet", 0, 0, 3, 3},
    };
    for (const TCase& c : cases) {
        TItem item;
        item.Description = c.Name;
        item.MaterialType = c.Material;
        item.Base_Damage = c.Damage;
        item.Base_AR = c.AR;
        EXPECT_EQ(item.Skill_Level_Req(), c.Level) << c.Name;
    }
}

TEST(ItemClass, DamageType) {
    struct TCase {
        std::string Name;
        int Skill, Type;
    };
    // For Skill_Req 21 to 25 one name per skill is checked; for 26 and 0 the name changes the
    // result, so only the listed names are pinned down.
    const std::vector<TCase> cases = {
        {"Mace", 21, DAMAGE_BLUDGEON},
        {"Bow", 22, DAMAGE_ARROW},
        {"Axe", 23, DAMAGE_CLEAVE},
        {"Spear", 24, DAMAGE_PIERCE},
        {"Sword", 25, DAMAGE_SLASH},
        {"Demon Oil I", 26, DAMAGE_BLAST},
        {"Demon Oil III", 26, 10},
        {"Demon Oil IV", 26, 0},
        {"Dart", 26, 0},
        {"Plasma Wand", 0, 20},
        {"Wand of Fire", 0, DAMAGE_BLUDGEON},
        {"Cestus", 20, 0},
    };
    for (const TCase& c : cases) {
        TItem item;
        item.Description = c.Name;
        item.Skill_Req = c.Skill;
        EXPECT_EQ(item.Get_Damage_Type(), c.Type) << c.Name;
    }
}

TEST(ItemClass, CombiningStacks) {
    TItem a;
    a.Description = "Arrow";
    a.Combinable = 1;
    a.Bonus = {36, 0, 0};
    a.BonusVal = {1, 0, 0};
    TItem b = a;
    b.Quantity = 30; // quantities and condition do not matter
    b.CondCurrent = 7;
    // The cases below show that a different bonus amount, name or Combinable value stops two
    // stacks combining, and so does Combinable being 0 on both.
    EXPECT_EQ(CanCombine(a, b), 1);
    TItem other = a;
    other.BonusVal[0] = 2;
    EXPECT_EQ(CanCombine(a, other), 0);
    other = a;
    other.Description = "Pine Arrow";
    EXPECT_EQ(CanCombine(a, other), 0);
    other = a;
    other.Combinable = 2;
    EXPECT_EQ(CanCombine(a, other), 0);
    TItem single = a, single2 = a;
    single.Combinable = single2.Combinable = 0;
    EXPECT_EQ(CanCombine(single, single2), 0);
}

TEST(ItemClass, CloneKeepsTheSparkle) {
    TItem source = Priced(100, 300, 120);
    source.Quantity = 4;
    source.GFXEffect = 99;
    source.BonusVal = {-2, 3, 1024};
    TItem copy;
    copy.GFXEffect = 10;
    // Clone returns 0 and copies condition, quantity, bonuses and name, while the target keeps its
    // own GFXEffect.
    EXPECT_EQ(copy.Clone(source), 0);
    EXPECT_EQ(copy.GFXEffect, 10);
    EXPECT_EQ(copy.CondCurrent, 120);
    EXPECT_EQ(copy.Quantity, 4);
    EXPECT_EQ(copy.BonusVal, source.BonusVal);
    EXPECT_EQ(copy.Description, source.Description);
}

} // namespace
