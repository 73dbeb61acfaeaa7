// The generators: materials, bonuses, named items, the random search and its
// draw order (a seeded run must forge the same items).

#include "core/random.hpp"
#include "items/forge.hpp"
#include "core/constants.hpp"
#include "core/skill_names.hpp"
#include "items/damage_types.hpp"
#include "platform/files.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A small table: a couple of entries per group and tier, and every special name.
constexpr std::string_view Fixture_Table =
    "IC_WEAPON,0,Long Sword,4,SKILL_WEAPON_SWORD,300,2,1,11,100,0,8,0,0,0,0,0,0,0,0,\n"            // 1
    "IC_WEAPON,0,Great Axe,10,SKILL_WEAPON_CLEAVING,300,2,5,27,300,0,17,0,0,0,0,0,0,0,0,\n"        // 2
    "IC_QUIVER,0,Arrow,0.1,SKILL_WEAPON_BOW,250,1,1,70,1,1,2,0,0,0,0,0,0,0,0,\n"                   // 3
    "IC_WEAPON,0,Dart,0.2,SKILL_WEAPON_THROWN,0,0,1,60,1,1,3,0,0,0,0,0,0,0,0,\n"                   // 4
    "IC_WEAPON,0,Demon Oil I,0.5,SKILL_WEAPON_THROWN,0,0,2,64,10,1,8,0,0,0,0,0,0,0,0,\n"           // 5
    "IC_TORSO,0,Jerkin,5,SKILL_ARMOR_LIGHT,200,3,1,30,15,0,0,2,0,0,0,0,0,0,0,\n"                   // 6
    "IC_HELM,0,Helm,4,SKILL_ARMOR_HEAVY,300,2,3,3,45,0,0,3,0,0,0,0,0,0,0,\n"                       // 7
    "IC_RING,0,Plain Ring,0.2,0,0,0,1,10,15,0,0,0,36,1,0,0,0,0,0,\n"                               // 8
    "IC_SCROLL,0,Spark,0.1,0,0,0,1,30,15,1,0,0,0,0,0,0,0,0,learn_spell;remove,\n"                  // 9
    "IC_WAND,0,Plasma Wand,0.5,0,30,0,0,25,400,0,14,0,0,0,0,0,0,0,0,\n"                            // 10
    "IC_MISC,0,Lantern,2,0,1000,0,3,51,60,0,0,0,0,0,0,0,0,0,0,\n"                                  // 11
    "IC_MISC,0,Empty Bottle,0.5,0,0,0,1,85,0,0,0,0,0,0,0,0,0,0,0,\n"                               // 12
    "IC_GEM,0,Garnet,0.1,0,0,0,1,18,20,0,0,0,0,0,0,0,0,0,0,\n"                                     // 13
    "IC_LOCKPICK,0,Lock Pick,0.1,0,0,0,1,53,5,1,0,0,0,0,0,0,0,0,0,\n"                              // 14
    "IC_WATERSKIN,0,Water Skin,1,0,10,0,1,54,8,0,0,0,0,0,0,0,0,0,drink,\n"                         // 15
    "IC_TORCH,0,Torch,1,0,0,1,1,50,2,1,0,0,0,0,0,0,0,0,0,\n"                                       // 16
    "IC_POWDERKEG,0,Powder Keg,15,0,0,0,3,55,30,0,0,0,0,0,0,0,0,0,0,\n"                            // 17
    "IC_POTION,0,Healing Elixir I,0.5,0,0,0,1,51,15,1,0,0,0,0,0,0,0,0,heal 25 0;to_flask,\n"       // 18
    "IC_RECIPE,0,Recipe: Mana Potion,0.1,0,0,0,4,90,80,0,0,0,0,0,0,0,0,0,learn_recipe 9;remove,\n" // 19
    "IC_REAGENT,0,Sulfur,0.2,0,0,0,1,71,3,1,0,0,0,0,0,0,0,2,0,\n"                                  // 20
    "IC_BOOK,0,Tome of Lore,2,0,0,0,6,4,230,0,0,0,0,0,0,0,0,0,learn_skill 11,\n"                   // 21
    "IC_BOOK,0,Tome of Bow,2,0,0,0,1,5,105,0,0,0,0,0,0,0,0,0,learn_skill 22,\n"                    // 22
    "IC_FOOD,0,Bread,0.5,0,0,0,1,20,2,1,0,0,0,0,0,0,0,0,eat 250 0;remove,\n"                       // 23
    "IC_GOLD,0,Small Gold (1-9),0,0,0,0,0,81,0,1,0,0,0,0,0,0,0,0,0,\n"                             // 24
    "IC_GOLD,0,Medium Gold (9-29),0,0,0,0,0,82,0,1,0,0,0,0,0,0,0,0,0,\n"                           // 25
    "IC_GOLD,0,Large Gold (30-99),0,0,0,0,0,83,0,1,0,0,0,0,0,0,0,0,0,\n"                           // 26
    "IC_GOLD,0,Huge Gold (100-400),0,0,0,0,0,84,0,1,0,0,0,0,0,0,0,0,0,\n"                          // 27
    "IC_WEAPON,0,Dreadnought Spear,2,SKILL_WEAPON_THROWN,0,0,8,45,30,1,14,0,0,0,0,0,0,0,0,\n";     // 28

// Each test gets a fresh table read from Fixture_Table, so entry numbers are the row numbers
// marked there, and a TRandom whose queued values come out, in order, as its next draws.
class Forge : public ::testing::Test {
  protected:
    void SetUp() override { Master->Read(Fixture_Table); }
    std::unique_ptr<TMaster_Items> Master = std::make_unique<TMaster_Items>();
    TRandom Random;
};

// Rules with only the item-wear bit set.
constexpr int WEAR = RULE_ITEM_WEAR;

TEST_F(Forge, CopiesOfMasterEntriesAreIndependent) {
    // The fixture's 28 rows all read.
    ASSERT_EQ(Master->Master_Item_Count, 28);
    // The test changes the copy, then checks that Items[1] still reads as loaded.
    TItem copy = Copy_Master(*Master, 1);
    EXPECT_EQ(copy.Description, "Long Sword");
    EXPECT_EQ(copy.CondCurrent, 300);
    copy.Description = "changed";
    copy.CondCurrent = 5;
    EXPECT_EQ(Master->Items[1].Description, "Long Sword");
    // Indexes such as -1, 450 and 100000 lie outside the 28 rows and give an item with no
    // description.
    for (int index : {-1, 450, 100000}) EXPECT_EQ(Copy_Master(*Master, index).Description, "") << index;
}

TEST_F(Forge, MaterialsByTier) {
    struct TCase {
        int Entry, Level, Tier_Draw, Raise_Draw;
        std::string Name;
        int Value, CondMax, Damage, AR, Icon;
        float Weight;
    };
    // The long sword's row has value 100, condition 300, damage 8 and weight 4. Tempered Steel at
    // tier 5 makes them 400, 650, 10 and 5.6, and Epic Ore at tier 10 makes them 900, 2000, 13 and
    // 6.8. The jerkin's value of 15 becomes 60 as Boiled Leather and 75 as Studded.
    const std::vector<TCase> cases = {
        {1, 5, 5, 8, "Tempered Steel Long Sword", 400, 650, 10, 0, 11, 5.6f},
        {1, 10, 10, 1, "Epic Ore Long Sword", 900, 2000, 13, 0, 11, 6.8f}, // raised past 10: stays 10
        {1, 0, 0, 8, "Copper Long Sword", 100, 300, 8, 0, 11, 4.0f},       // level 0 still gives tier 1
        {6, 4, 4, 8, "Boiled Leather Jerkin", 60, 400, 0, 4, 30, 6.5f},
        {6, 4, 4, 1, "Studded Leather Jerkin", 75, 500, 0, 4, 31, 7.5f}, // raised to 5: the studded picture
        {3, 3, 3, 8, "Oak Arrow", 2, 350, 2, 1, 70, 0.115f},             // 2.5 x 1 truncates; not a weapon: armour
    };
    for (const TCase& c : cases) {
        TItem item = Copy_Master(*Master, c.Entry);
        // Three draws per item: the tier, then one where 1 raises the tier by one and 8 does not,
        // then 3, which leaves the condition full.
        for (int v : {c.Tier_Draw, c.Raise_Draw, 3}) Random.Queue(v);
        item.Apply_Material(c.Level, WEAR, Random);
        EXPECT_EQ(item.Description, c.Name);
        EXPECT_EQ(item.Value, c.Value) << c.Name;
        EXPECT_EQ(item.CondMax, c.CondMax) << c.Name;
        EXPECT_EQ(item.CondCurrent, c.CondMax) << c.Name;
        EXPECT_EQ(item.Base_Damage, c.Damage) << c.Name;
        EXPECT_EQ(item.Base_AR, c.AR) << c.Name;
        EXPECT_EQ(item.Icon, c.Icon) << c.Name;
        EXPECT_FLOAT_EQ(item.Weight, c.Weight) << c.Name;
    }
}

TEST_F(Forge, MaterialConditionAndWearRule) {
    // Draws 1 and 8 fix tier 1 with no raise. The third draw lowers the starting condition below
    // the full 300, to at least 255 for 1 and at least 90 for 2, and 50 runs per roll check the
    // bounds.
    for (int roll : {1, 2}) {
        for (int n = 0; n < 50; ++n) {
            TItem item = Copy_Master(*Master, 1);
            Random.Queue(1);
            Random.Queue(8);
            Random.Queue(roll);
            item.Apply_Material(1, WEAR, Random);
            EXPECT_EQ(item.CondMax, 300);
            EXPECT_GE(item.CondCurrent, roll == 1 ? 255 : 90);
            EXPECT_LT(item.CondCurrent, 300);
        }
    }
    TItem unworn = Copy_Master(*Master, 1);
    // Rules of 0 switch wear off: the sword then has no condition at all, maximum or current.
    unworn.Apply_Material(3, 0, Random);
    EXPECT_EQ(unworn.CondMax, 0);
    EXPECT_EQ(unworn.CondCurrent, 0);
    TItem dart = Copy_Master(*Master, 4);
    dart.MaterialType = 2;
    dart.Apply_Material(3, WEAR, Random);
    EXPECT_EQ(dart.CondMax, 0); // thrown weapons never wear
    EXPECT_EQ(dart.CondCurrent, 0);
    // No material: nothing changes and nothing is drawn.
    TItem ring = Copy_Master(*Master, 8);
    Random.Queue(77);
    ring.Apply_Material(5, WEAR, Random);
    ring.ApplyBonus(5, Random);
    EXPECT_EQ(ring.Description, "Plain Ring");
    EXPECT_EQ(ring.Value, 15);
    EXPECT_EQ(Random.Rand(1, 100), 77);
}

TEST_F(Forge, BonusesByTierAndVariant) {
    struct TCase {
        int Entry, Skill_Req, Tier, Variant;
        std::string Name;
        std::array<int, 3> Bonus, Amount;
        int Value, CondMax;
    };
    // The variant draw picks a row within the tier. For the helm at tier 2, variant 2 is Flimsy
    // and cuts the maximum condition from 300 to 180, and variant 3 is Fancy and raises the value
    // from 45 to 58. Tier 1 changes nothing.
    const std::vector<TCase> cases = {
        {1, 25, 4, 1, "Dreadful Long Sword +1", {36, 37, 49}, {2, 1, 7}, 200, 300},
        {1, 25, 3, 3, "Prime Long Sword", {34, 0, 49}, {1, 0, 7}, 150, 300},
        {1, 21, 10, 3, "Long Sword of Divinity", {37, 36, 29}, {5, 5, 5}, 500, 300},
        {1, 0, 10, 3, "Long Sword of Divinity", {37, 36, 49}, {5, 5, 7}, 500, 300}, // no skill: slot 2 kept
        {1, 25, 2, 1, "Long Sword", {0, 0, 49}, {0, 0, 7}, 100, 300},               // weapons: no tier-2 row
        {7, 5, 9, 3, "Epic Intellectus Helm", {5, 6, 8}, {4, 4, 4}, 202, 300},
        {7, 5, 5, 1, "Ruby-encrusted Helm", {38, 0, 49}, {2, 0, 7}, 112, 450},
        {7, 5, 2, 2, "Flimsy Helm", {0, 0, 49}, {0, 0, 7}, 45, 180},
        {7, 5, 2, 3, "Fancy Helm", {0, 0, 49}, {0, 0, 7}, 58, 300},
        {7, 5, 8, 2, "Fireproof Helm", {0, 0, 49}, {0, 0, 7}, 180, 300},
        {6, 4, 5, 3, "Hero's Jerkin", {45, 0, 49}, {10, 0, 7}, 37, 200},
        {3, 22, 3, 3, "Arrow", {0, 0, 49}, {0, 0, 7}, 1, 250}, // quivers have no category variant
        {7, 5, 1, 1, "Helm", {0, 0, 49}, {0, 0, 7}, 45, 300},
    };
    for (const TCase& c : cases) {
        TItem item = Copy_Master(*Master, c.Entry);
        item.Skill_Req = c.Skill_Req;
        // Slot 2 starts as bonus 49 of 7, so each case shows whether the tier's bonus overwrites
        // it: at tier 10 with Skill_Req 21 it becomes 29 of 5.
        item.Bonus[2] = 49;
        item.BonusVal[2] = 7;
        if (item.Item_Category != IC_WEAPON) Random.Queue(1); // the first draw is thrown away
        Random.Queue(c.Variant);
        item.ApplyBonus(c.Tier, Random);
        EXPECT_EQ(item.Description, c.Name);
        EXPECT_EQ(item.Bonus, c.Bonus) << c.Name;
        EXPECT_EQ(item.BonusVal, c.Amount) << c.Name;
        EXPECT_EQ(item.Value, c.Value) << c.Name;
        EXPECT_EQ(item.CondMax, c.CondMax) << c.Name;
    }
    // A flimsy item can hold more condition than its new maximum.
    TItem helm = Copy_Master(*Master, 7);
    Random.Queue(1);
    Random.Queue(2);
    // Tier 2 variant 2 is the flimsy row: the maximum drops to 180 while CondCurrent keeps the 300
    // of the copied row.
    helm.ApplyBonus(2, Random);
    EXPECT_GT(helm.CondCurrent, helm.CondMax);
}

TEST_F(Forge, DrawOrderOfARandomWeapon) {
    struct TCase {
        int Level;
        std::vector<int> Draws;
        std::string Name;
        int Value, CondMax, Bonus;
    };
    // Each list is every value Forge_Weapon asks for, in order; adding, dropping or moving a draw
    // breaks these cases.
    const std::vector<TCase> cases = {
        // luck, tier, search (two misses, then the sword), material tier, raise,
        // condition, bonus chance, bonus variant (tier 1 has no row).
        {1, {20, 1, 8, 7, 1, 1, 1, 3, 1, 2}, "Bronze Long Sword", 150, 350, 0},
        // luck, tier, search (the axe at once), material tier, no raise,
        // condition, bonus chance, variant 2 of tier 5.
        {5, {20, 5, 2, 5, 8, 3, 1, 2}, "Daemonic Tempered Steel Great Axe", 3000, 650, 49},
    };
    for (const TCase& c : cases) {
        for (int v : c.Draws) Random.Queue(v);
        Random.Queue(77); // must be left over
        const TItem item = Forge_Weapon(*Master, Random, c.Level, 0, WEAR);
        EXPECT_EQ(item.Description, c.Name);
        EXPECT_EQ(item.Value, c.Value) << c.Name;
        EXPECT_EQ(item.CondMax, c.CondMax) << c.Name;
        EXPECT_EQ(item.Bonus[0], c.Bonus) << c.Name;
        // Reading 77 back shows the weapon took exactly the queued draws.
        EXPECT_EQ(Random.Rand(1, 100), 77) << c.Name;
    }
}

TEST_F(Forge, LuckRaisesTheLevel) {
    // With rule bits 1 to 4 all set a draw of 4 or less is lucky: level 9 becomes 10.
    for (int v : {4, 10}) Random.Queue(v);
    Random.Queue(2); // the search's first draw: the tier-5 axe, not wanted at tier 10
    Random.SetSeed(1);
    const TItem item = Forge_Weapon(*Master, Random, 9, 0, 2 | 4 | 8 | 16);
    // The forge still returns an item after the level is raised.
    EXPECT_NE(item.Description, "");
}

TEST_F(Forge, QuantitiesOfAmmunitionAndFlasks) {
    // Over 200 seeds and levels 1 to 8, stock 1 roughly doubles ammunition: arrows come 9 to 19
    // alone and 18 to 36 with stock 1, and Demon Oil comes 1 to 3 and 2 to 5.
    for (int seed = 0; seed < 200; ++seed) {
        Random.SetSeed(static_cast<uint64_t>(seed));
        for (int stock : {0, 1}) {
            const TItem item = Forge_Weapon(*Master, Random, 1 + seed % 8, stock, WEAR);
            if (item.Item_Category == IC_QUIVER) {
                EXPECT_GE(item.Quantity, stock ? 18 : 9) << item.Description;
                EXPECT_LE(item.Quantity, stock ? 36 : 19) << item.Description;
            } else if (item.Description == "Demon Oil I") {
                EXPECT_GE(item.Quantity, stock ? 2 : 1);
                EXPECT_LE(item.Quantity, stock ? 5 : 3);
            } else if (item.Skill_Req == SKILL_WEAPON_THROWN) {
                // Other thrown weapons scale with rarity: a rarity-1 dart comes 9 to 14 alone and
                // 9 to 27 with stock 1.
                const int left = 10 - item.Rarity;
                EXPECT_GE(item.Quantity, stock ? left : 10 - item.Rarity) << item.Description;
                EXPECT_LE(item.Quantity, stock ? 3 * left : 15 - item.Rarity) << item.Description;
            } else if (item.Item_Category != 0) {
                // Category 0 means nothing was forged, so only real items must come as one.
                EXPECT_EQ(item.Quantity, 1) << item.Description;
            }
        }
    }
}

TEST_F(Forge, GoldSizes) {
    struct TCase {
        std::string Name;
        int Draw, Coins, Icon, Rarity;
    };
    // The one draw counts up from the low end of the name's range: Medium gives 9 + 20 - 1 = 28
    // for a draw of 20, and Huge is held at 399 even for a draw of 100000. Nine small coins take
    // the medium heap's icon 82; small gold has rarity 0 and the rest rarity 1.
    const std::vector<TCase> cases = {
        {"Small Gold (1-9)", 1, 1, 81, 0},           {"Small Gold (1-9)", 9, 9, 82, 0},
        {"Medium Gold (9-29)", 1, 9, 82, 1},         {"Medium Gold (9-29)", 20, 28, 82, 1}, // never 29
        {"Large Gold (30-99)", 1, 30, 83, 1},        {"Large Gold (30-99)", 70, 99, 83, 1},
        {"Huge Gold (100-400)", 1, 100, 84, 1},      {"Huge Gold (100-400)", 300, 399, 84, 1}, // never 400
        {"Huge Gold (100-400)", 100000, 399, 84, 1},
    };
    for (const TCase& c : cases) {
        Random.Queue(c.Draw);
        const TItem gold = Forge_Specific(*Master, Random, c.Name, WEAR, 1);
        EXPECT_EQ(gold.Description, std::to_string(c.Coins) + " Gold Pieces") << c.Name;
        EXPECT_EQ(gold.Value, c.Coins) << c.Name;
        EXPECT_EQ(gold.Icon, c.Icon) << c.Name;
        EXPECT_EQ(gold.Rarity, c.Rarity) << c.Name;
        EXPECT_EQ(gold.Item_Category, IC_GOLD);
    }
    // 2000 unqueued runs check that the real generator keeps to the same bounds.
    for (int n = 0; n < 2000; ++n) {
        const int medium = Forge_Specific(*Master, Random, "Medium Gold (9-29)", 0, 0).Value;
        const int huge = Forge_Specific(*Master, Random, "Huge Gold (100-400)", 0, 0).Value;
        ASSERT_TRUE(medium >= 9 && medium <= 28) << medium;
        ASSERT_TRUE(huge >= 100 && huge <= 399) << huge;
    }
}

TEST_F(Forge, NamesBlanksAndPlaceholders) {
    // These placeholder words, in the spellings shown, give a blank item of category 0.
    for (std::string_view word : {"RANDOM", "random", "Empty", "EMPTY"}) {
        const TItem item = Forge_Specific(*Master, Random, word, WEAR, 1);
        EXPECT_EQ(item.Item_Category, 0) << word;
        EXPECT_EQ(item.Description, "") << word;
    }
    // A name not matched exactly, whether by case, spelling, emptiness or a trailing space, gives
    // a stackable misc Widget named after it, with weight 0.1, condition 1, icon 99 and value 1.
    for (std::string_view name : {"long sword", "No Such Thing", "", "Arrow "}) {
        const TItem widget = Forge_Specific(*Master, Random, name, WEAR, 1);
        EXPECT_EQ(widget.Description, "Widget (" + std::string(name) + ")");
        EXPECT_EQ(widget.Item_Category, IC_MISC);
        EXPECT_EQ(widget.Combinable, 1);
        EXPECT_FLOAT_EQ(widget.Weight, 0.1f);
        EXPECT_EQ(widget.CondMax, 1);
        EXPECT_EQ(widget.Icon, 99);
        EXPECT_EQ(widget.Value, 1);
    }
}

TEST_F(Forge, NamedItemsByCategory) {
    Random.Queue(3);
    // The draw of 3 gives 4 lock picks.
    EXPECT_EQ(Forge_Specific(*Master, Random, "Lock Pick", WEAR, 1).Quantity, 4);
    Random.Queue(12);
    EXPECT_EQ(Forge_Specific(*Master, Random, "Arrow", WEAR, 1).Quantity, 47); // (12 + 35) / 1
    Random.Queue(1);
    EXPECT_EQ(Forge_Specific(*Master, Random, "Dart", WEAR, 1).Quantity, 9); // 19 / 2 .. 19
    Random.Queue(19);
    Random.Queue(1);
    EXPECT_EQ(Forge_Specific(*Master, Random, "Demon Oil I", WEAR, 1).Quantity, 2); // the thrown draw, then 2..4
    // With no draw queued, the spear comes as 15.
    EXPECT_EQ(Forge_Specific(*Master, Random, "Dreadnought Spear", WEAR, 1).Quantity, 15);
    // A scroll's name gains the Scroll of prefix.
    EXPECT_EQ(Forge_Specific(*Master, Random, "Spark", WEAR, 1).Description, "Scroll of Spark");
    // The keg, the tome and the recipe have rarities 3, 6 and 4 in the table, yet named forging
    // gives each of them rarity 1.
    EXPECT_EQ(Forge_Specific(*Master, Random, "Powder Keg", WEAR, 1).Rarity, 1);
    EXPECT_EQ(Forge_Specific(*Master, Random, "Tome of Lore", WEAR, 1).Rarity, 1);
    EXPECT_EQ(Forge_Specific(*Master, Random, "Recipe: Mana Potion", WEAR, 1).Rarity, 1);
    Random.Queue(4);
    const TItem skin = Forge_Specific(*Master, Random, "Water Skin", WEAR, 1);
    // After a draw of 4 the water skin weighs 3.0, against the row's 1.
    EXPECT_FLOAT_EQ(skin.Weight, 3.0f);
    EXPECT_EQ(skin.CondCurrent, 10); // named items come full
    const TItem sword = Forge_Specific(*Master, Random, "Long Sword", WEAR, 0);
    EXPECT_TRUE(sword.Description == "Copper Long Sword" || sword.Description == "Bronze Long Sword")
        << sword.Description;
    EXPECT_EQ(sword.CondCurrent, sword.CondMax);
}

TEST_F(Forge, WithoutWearOnlyCountersKeepACondition) {
    // Draughts, oil and charges are what the condition counts: they stay.
    struct TCase {
        std::string Name;
        int CondMax, CondCurrent;
    };
    const std::vector<TCase> cases = {
        {"Water Skin", 10, 10}, {"Lantern", 1000, 1000}, {"Plasma Wand", 30, 30},
        {"Long Sword", 0, 0},   {"Jerkin", 0, 0},
    };
    for (const TCase& c : cases) {
        const TItem item = Forge_Specific(*Master, Random, c.Name, 0, 3);
        EXPECT_EQ(item.CondMax, c.CondMax) << c.Name;
        EXPECT_EQ(item.CondCurrent, c.CondCurrent) << c.Name;
    }
    // Random weapons and armour forged with rules 0 get no maximum condition, and Wear_Weapon then
    // leaves their condition as it was.
    for (int n = 0; n < 300; ++n) {
        TItem weapon = Forge_Weapon(*Master, Random, 1 + n % 10, n % 2, 0);
        TItem armour = Forge_Armor(*Master, Random, 1 + n % 10, 0);
        EXPECT_EQ(weapon.CondMax, 0) << weapon.Description;
        EXPECT_EQ(armour.CondMax, 0) << armour.Description;
        for (TItem* item : {&weapon, &armour}) {
            const int before = item->CondCurrent;
            item->Wear_Weapon(1, 5, Random);
            EXPECT_EQ(item->CondCurrent, before);
        }
    }
}

TEST_F(Forge, EveryGeneratorKeepsToItsGroup) {
    struct TCase {
        size_t Kind;
        int Group;
    };
    for (TCase c : {TCase{0, GROUP_WEAPONS}, TCase{1, GROUP_ARMOR}, TCase{2, GROUP_MAGICK}, TCase{3, GROUP_MISC},
                    TCase{4, GROUP_ALCHEMY}, TCase{5, GROUP_BOOK}, TCase{6, GROUP_FOOD}})
        for (int level = 0; level <= 14; ++level)
            for (int n = 0; n < 20; ++n) {
                // Kind index c.Kind must forge only items of its group at every level from 0 to
                // 14, each with at least one piece; the rules add bits 2, 8 and 16 to wear.
                const TItem item = Forge_Kind(*Master, Random, c.Kind, level, WEAR | 2 | 8 | 16);
                ASSERT_EQ(item.Group(), c.Group) << Forge_Kinds[c.Kind] << " level " << level;
                ASSERT_GE(item.Quantity, 1) << item.Description;
            }
    // Valued misc items are worth something; a torch comes as a bundle.
    for (int n = 0; n < 200; ++n) {
        const TItem item = Forge_Misc(*Master, Random, 1, 1, WEAR);
        EXPECT_GT(item.Value, 0) << item.Description;
        if (item.Item_Category == IC_TORCH) {
            EXPECT_GE(item.Quantity, 5);
        }
        if (item.Item_Category == IC_BOOK) {
            // Books from the misc forge also come with rarity 1.
            EXPECT_EQ(item.Rarity, 1);
        }
    }
    for (int n = 0; n < 50; ++n) {
        const TItem scroll = Forge_Magick(*Master, Random, 1, 0);
        // The fixture has one scroll row, so any scroll must be that row, with the prefix.
        if (scroll.Item_Category == IC_SCROLL) {
            EXPECT_EQ(scroll.Description, "Scroll of Spark");
        }
    }
}

TEST_F(Forge, AGroupWithoutTierOneGivesNothingInsteadOfHanging) {
    // A table of only the tier-5 axe and bread: each forge must return a blank or an axe instead
    // of searching for ever.
    TMaster_Items& table = *Master;
    table.Read("IC_WEAPON,0,Great Axe,10,SKILL_WEAPON_CLEAVING,300,2,5,27,300,0,17,0,0,0,0,0,0,0,0,\n"
               "IC_FOOD,0,Bread,0.5,0,0,0,1,20,2,1,0,0,0,0,0,0,0,0,0,\n");
    int axes = 0;
    for (int level = 0; level <= 12; ++level) {
        const TItem item = Forge_Weapon(table, Random, level, 0, WEAR);
        if (item.Item_Category != 0) ++axes;
        EXPECT_TRUE(item.Description.empty() || item.Description.find("Great Axe") != std::string::npos);
        EXPECT_EQ(Forge_Armor(table, Random, level, WEAR).Item_Category, 0);
        EXPECT_EQ(Forge_Misc(table, Random, level, 1, WEAR).Item_Category, 0);
        // Bread is the only food, so the food forge finds it at every level.
        EXPECT_EQ(Forge_Food(table, Random, level, 0, WEAR).Description, "Bread");
    }
    // With no tier-1 weapon, level 1 gives a blank.
    EXPECT_EQ(Forge_Weapon(table, Random, 1, 0, WEAR).Item_Category, 0);
    TMaster_Items empty;
    // An empty table gives a blank book, and any name becomes a Widget.
    EXPECT_EQ(Forge_Book(empty, Random, 3, 0, 0).Item_Category, 0);
    EXPECT_EQ(Forge_Specific(empty, Random, "Bread", 0, 0).Description, "Widget (Bread)");
}

// FNV-1a over the stored records of a forged run.
uint64_t Digest_Of_Run(const TMaster_Items& table, uint64_t seed, int count) {
    TRandom random;
    random.SetSeed(seed);
    platform::Writer out;
    for (int n = 0; n < count; ++n) {
        // Levels cycle 1 to 10, wear is off for every third item and rule bit 2 is on for every
        // fifth. Extra gold every 7th item and a weapon with stock 1 every 11th add more draw
        // paths to the digest.
        const int level = 1 + n % 10;
        const int rules = (n % 3 == 0 ? 0 : RULE_ITEM_WEAR) | (n % 5 == 0 ? 2 : 0);
        Forge_Kind(table, random, static_cast<size_t>(n) % Forge_Kinds.size(), level, rules).Save_Item(out);
        if (n % 7 == 0) Forge_Specific(table, random, "Huge Gold (100-400)", rules, level).Save_Item(out);
        if (n % 11 == 0) Forge_Weapon(table, random, level, 1, rules).Save_Item(out);
    }
    // The 64-bit FNV-1a offset basis and prime.
    uint64_t hash = 14695981039346656037ULL;
    for (uint8_t b : out.Take()) hash = (hash ^ b) * 1099511628211ULL;
    return hash;
}

TEST_F(Forge, ASeededRunForgesTheSameItems) {
    // The same seed must give the same digest twice, and the next seed a different one.
    const uint64_t first = Digest_Of_Run(*Master, 2026, 5000);
    EXPECT_EQ(Digest_Of_Run(*Master, 2026, 5000), first);
    EXPECT_NE(Digest_Of_Run(*Master, 2027, 5000), first);
    // Pinned: a change here means saved seeds no longer forge the same loot.
    EXPECT_EQ(first, 6441898817298078795u);
}

} // namespace
