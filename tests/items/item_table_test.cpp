// The shipped item table, and tables that are not what they should be.

#include "core/random.hpp"
#include "items/forge.hpp"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// Reads the whole shipped CSV in binary mode from the source tree given by KAEL3_SOURCE_DIR. A
// missing file leaves the string empty, which the test then rejects.
std::string Shipped_Table() {
    std::ifstream in(std::string(KAEL3_SOURCE_DIR) + "/content/data/general_items.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedItems, EveryGeneratorFindsItemsAtEveryLevel) {
    auto master = std::make_unique<TMaster_Items>();
    const std::string text = Shipped_Table();
    ASSERT_FALSE(text.empty());
    // Rows sit at indices 1 to count, which is why count may be at most MASTER_ITEM_SLOTS − 1.
    const int count = master->Read(text);
    EXPECT_GT(count, 300);
    EXPECT_LE(count, MASTER_ITEM_SLOTS - 1);
    std::set<std::string> names;
    for (int i = 1; i <= count; ++i) {
        const TItem& entry = master->Items[static_cast<size_t>(i)];
        EXPECT_GE(entry.Item_Category, 1) << "line " << i;
        // set::insert reports false on a repeat, so every description in the table must be
        // distinct.
        EXPECT_TRUE(names.insert(entry.Description).second) << "twice: " << entry.Description;
    }
    TRandom random;
    // A fixed seed makes the sweep over every kind, levels 0 to 12 and three rule values repeat
    // the same draws on each run.
    random.SetSeed(7);
    for (size_t kind = 0; kind < Forge_Kinds.size(); ++kind)
        for (int level = 0; level <= 12; ++level)
            for (int rules : {0, RULE_ITEM_WEAR, 30}) {
                const TItem item = Forge_Kind(*master, random, kind, level, rules);
                EXPECT_NE(item.Description, "") << Forge_Kinds[kind] << " level " << level;
                EXPECT_GE(item.Quantity, 1) << item.Description;
                EXPECT_GE(item.Value, 0) << item.Description;
            }
}

TEST(ShippedItems, StartingKitAndShopGoods) {
    auto master = std::make_unique<TMaster_Items>();
    master->Read(Shipped_Table());
    TRandom random;
    for (std::string_view name :
         {"Crux of Fire", "Short Sword", "Lock Pick",   "Spark",       "Fleshboil",        "Short Bow", "Arrow",
          "Buckler",      "Dart",        "Divine Heal", "Machete",     "Dagger",           "Hand Axe",  "Cudgel",
          "Torch",        "Water Skin",  "Lantern",     "Empty Flask", "Healing Elixir I", "Lamp Oil"}) {
        // Each starting or shop name is forged with RULE_ITEM_WEAR, and no result may carry
        // "Widget (" in its description.
        const TItem item = Forge_Specific(*master, random, name, RULE_ITEM_WEAR, 0);
        EXPECT_EQ(item.Description.find("Widget ("), std::string::npos) << name;
        EXPECT_GE(item.Quantity, 1) << name;
        // A level-1 hero buys basics with the little gold of the first town.
        if (item.Group() != GROUP_WEAPONS && item.Group() != GROUP_ARMOR && item.Item_Category != IC_SCROLL) {
            EXPECT_LE(item.Cost(0.0f), 120) << name;
        }
    }
}

TEST(BadItemTables, NeverCrashAndKeepTheirShape) {
    auto master = std::make_unique<TMaster_Items>();
    std::string huge(10 * 1024 * 1024, 'x');
    huge[1000] = ',';
    const std::string text = "IC_WEAPON,0,Sword,abc,SKILL_WEAPON_SWORD,-,2,1,11,9999999999999,0,6\n"    // non-numeric
                             "IC_GEM,0,Odd Gem,0.1,0,0,0,1,100000,5,0,0,0,0,0,0,0,0,0,0,,,,,,,,,,,,,\n" // icon far off
                             + huge + "\n" +                                                            // 10 MB line
                             "IC_FOOD,0,Bread,0.5,0,0,0,1,20,2,1,0,0,0,0,0,0,0,0,eat 250 0;remove,\n" +
                             std::string(3, '\0') + "\n" + "\"\"\"\n";
    // All six lines count as rows, junk included: the sword, the gem, the 10 MB line, the bread,
    // the NUL line and the lone quotes.
    ASSERT_EQ(master->Read(text), 6);
    const TItem& sword = master->Items[1];
    EXPECT_EQ(sword.Description, "Sword");
    EXPECT_EQ(sword.Weight, 0.0f);
    EXPECT_EQ(sword.CondMax, 0);
    // Weight "abc" and CondMax "-" read as 0, while 9999999999999 clamps to INT32_MAX instead of
    // wrapping.
    EXPECT_EQ(sword.Value, 2147483647); // saturates
    EXPECT_EQ(master->Items[2].Icon, 100000);
    EXPECT_EQ(master->Items[3].Item_Category, 0);
    EXPECT_EQ(master->Items[4].Description, "Bread");
    EXPECT_EQ(master->Items[4].Script, "eat 250 0;remove");
    // Whatever the table holds, generating from it ends.
    TRandom random;
    for (size_t kind = 0; kind < Forge_Kinds.size(); ++kind)
        for (int level : {-5, 0, 5, 20, INT32_MIN, INT32_MAX}) Forge_Kind(*master, random, kind, level, 30);
    // Bread is the only food row, so the food generator must find it among the broken rows.
    EXPECT_EQ(Forge_Food(*master, random, 1, 0, 0).Description, "Bread");
}

} // namespace
