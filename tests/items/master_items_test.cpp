/*
 * Tests the item table loader: Split_Item_Fields cuts a line into fields, Parse_Item_Line turns
 * one line into a TItem, and TMaster_Items::Read fills numbered slots from the whole text. The
 * field cases pin down the splitter's parenthesis flag, its field limit and the blank it adds to
 * the last field, which later shows up in the names and scripts of short lines. The table cases
 * check that slot 0 stays empty, how lines are counted, where the slots run out, and that a second
 * Read clears the first.
 */
#include "items/master_items.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// Builds the table on the heap and fills it with a single Read call; the tests then look only at
// Master_Item_Count and the Items slots.
std::unique_ptr<TMaster_Items> Read_Table(std::string_view text) {
    auto table = std::make_unique<TMaster_Items>();
    table->Read(text);
    return table;
}

// An open parenthesis sets a flag that hides commas until the next close parenthesis clears it, so
// nesting is not tracked. In each case below the last field gets a trailing blank, even when it is
// empty.
TEST(ItemFields, SplitRespectsParenthesesAndAddsTheTrailingBlank) {
    const std::vector<std::pair<std::string_view, Fields>> cases = {
        {"a,b", {"a", "b "}},
        {"a,(b,c),d", {"a", "(b,c)", "d "}},
        {"Small Gold (1-9),x", {"Small Gold (1-9)", "x "}},
        {"", {" "}},
        {"a,", {"a", " "}},
        {",,", {"", "", " "}},
        {"(a,b", {"(a,b "}}, // an unclosed parenthesis keeps commas to the end
        {")a,b", {")a", "b "}},
        {"((a,b),c),d", {"((a,b)", "c)", "d "}}, // the flag is not a depth count
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(Split_Item_Fields(line), fields) << line;
}

// Twenty-five fields come back as 21. The 21st keeps its own text "21" with no blank, because it
// is not the last field of the line.
TEST(ItemFields, AtMostTwentyOneFields) {
    const Fields fields = Split_Item_Fields("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25");
    ASSERT_EQ(fields.size(), 21u);
    EXPECT_EQ(fields[19], "20");
    EXPECT_EQ(fields[20], "21");
}

TEST(MasterItems, FiveLineTable) {
    const std::string text =
        "IC_WEAPON,0,\"Short Sword\",3.5,SKILL_WEAPON_SWORD,100,2,1,12,40,0,6,0,0,0,0,0,0,0,0,x\r\n"
        "IC_POTION,0,Potion (Heal, Minor),0.5,0,0,0,1,30,25,1,0,0,45,10,0,0,0,0,drink 10\r\n"
        "IC_SHIELD,2,\"Tower \"\"Shield\"\"\",12,SKILL_ARMOR_SHIELDS,400,1,3,77,120,0,0,5,40,-5,16,2,0,0,0\r\n"
        "IC_GEM,0,Ruby\r\n"
        "IC_AMULET,0,(Amulet, \"of\", Kings),1.25,0,0,0,9,55,900,0,0,0,GROUP_MAGICK,1,2,3,4,-1,3rd,21,22,23,24,25";
    // The columns, as these rows show them: 0 category name, 1 quest, 2 description, 3 weight, 4
    // skill name, 5 maximum condition, 6 material, 7 rarity, 8 icon, 9 value, 10 combinable, 11
    // base damage, 12 base armour, 13 to 18 three pairs of bonus and bonus value, 19 script. The
    // sword's column 20 ("x") shows up in nothing checked.
    const auto table = Read_Table(text);
    ASSERT_EQ(table->Master_Item_Count, 5);
    // Slot 0 is never filled: the first line goes to Items[1], so Quantity stays 0 here while each
    // parsed item gets 1.
    EXPECT_EQ(table->Items[0].Description, "");
    EXPECT_EQ(table->Items[0].Quantity, 0);

    const TItem& sword = table->Items[1];
    EXPECT_EQ(sword.Item_Category, 1);
    EXPECT_EQ(sword.Description, "Short Sword");
    EXPECT_EQ(sword.Weight, 3.5f);
    // The names in columns 0 and 4 become numbers (1 and 25 for this row); numeric text is read as
    // the number itself.
    EXPECT_EQ(sword.Skill_Req, 25);
    EXPECT_EQ(sword.CondMax, 100);
    // The current condition starts equal to the maximum read from column 5.
    EXPECT_EQ(sword.CondCurrent, 100);
    EXPECT_EQ(sword.MaterialType, 2);
    EXPECT_EQ(sword.Rarity, 1);
    EXPECT_EQ(sword.Icon, 12);
    EXPECT_EQ(sword.Value, 40);
    EXPECT_EQ(sword.Base_Damage, 6);
    EXPECT_EQ(sword.Quantity, 1);
    EXPECT_EQ(sword.Script, ""); // "0" in the script column
    EXPECT_EQ(sword.Spell, "");
    EXPECT_EQ(sword.Spell_Power, 0);
    EXPECT_EQ(sword.Projectile, 0);

    // The comma inside parentheses stays in the name; later fields keep their places.
    const TItem& potion = table->Items[2];
    EXPECT_EQ(potion.Item_Category, 15);
    EXPECT_EQ(potion.Description, "Potion (Heal, Minor)");
    EXPECT_EQ(potion.Weight, 0.5f);
    EXPECT_EQ(potion.Icon, 30);
    EXPECT_EQ(potion.Value, 25);
    EXPECT_EQ(potion.Combinable, 1);
    EXPECT_EQ(potion.Bonus[0], 45);
    EXPECT_EQ(potion.BonusVal[0], 10);
    EXPECT_EQ(potion.Script, "drink 10 "); // the last field ends with the blank

    // Every quote goes, doubled ones too.
    const TItem& shield = table->Items[3];
    EXPECT_EQ(shield.Description, "Tower Shield");
    EXPECT_EQ(shield.Quest, 2);
    EXPECT_EQ(shield.Weight, 12.0f);
    EXPECT_EQ(shield.Skill_Req, 6);
    EXPECT_EQ(shield.Base_AR, 5);
    EXPECT_EQ(shield.Bonus, (std::array<int, 3>{40, 16, 0}));
    EXPECT_EQ(shield.BonusVal, (std::array<int, 3>{-5, 2, 0}));
    EXPECT_EQ(shield.Script, ""); // the blank after "0" sorts before "3"

    // A short line: the missing fields read as 0 or empty; the name carries the blank.
    const TItem& ruby = table->Items[4];
    EXPECT_EQ(ruby.Item_Category, 21);
    EXPECT_EQ(ruby.Description, "Ruby ");
    EXPECT_EQ(ruby.Weight, 0.0f);
    EXPECT_EQ(ruby.CondMax, 0);
    EXPECT_EQ(ruby.Quantity, 1);
    EXPECT_EQ(ruby.Script, "");

    // 25 fields: the 21st and everything after it are ignored.
    const TItem& amulet = table->Items[5];
    EXPECT_EQ(amulet.Description, "(Amulet, of, Kings)");
    EXPECT_EQ(amulet.Weight, 1.25f);
    EXPECT_EQ(amulet.Value, 900);
    EXPECT_EQ(amulet.Bonus, (std::array<int, 3>{3, 2, 4}));
    EXPECT_EQ(amulet.BonusVal, (std::array<int, 3>{1, 3, -1}));
    EXPECT_EQ(amulet.Script, "3rd");
}

// Column 19 feeds Script. In these cases each text that sorts before "3" (empty, a blank, "0" to
// "2", "29", "#note") reads as no script, and the rest is kept whole, commas inside parentheses
// included. The ",end" column keeps column 19 from being the last field, so no blank is added to
// it.
TEST(MasterItems, ScriptColumnPlaceholders) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"", ""},
        {" ", ""},
        {"0", ""},
        {"1", ""},
        {"2", ""},
        {"29", ""},
        {"#note", ""},
        {"3", "3"},
        {"open_door", "open_door"},
        {"Heal 5", "Heal 5"},
        {"say (hi, there)", "say (hi, there)"},
    };
    for (const auto& [column, script] : cases) {
        const std::string line = "19,0,Thing,1,0,0,0,1,1,1,0,0,0,0,0,0,0,0,0," + std::string(column) + ",end";
        EXPECT_EQ(Parse_Item_Line(line).Script, script) << "'" << column << "'";
    }
}

// Empty text still yields one item: the reader takes at least one line, and that line parses to
// category 0 and an empty name, with Quantity 1.
TEST(MasterItems, AtLeastOneLineIsRead) {
    auto table = Read_Table("");
    EXPECT_EQ(table->Master_Item_Count, 1);
    EXPECT_EQ(table->Items[1].Item_Category, 0);
    EXPECT_EQ(table->Items[1].Description, "");
    EXPECT_EQ(table->Items[1].Quantity, 1);

    // A final line end does not start another line; an empty line does count.
    EXPECT_EQ(Read_Table("19,0,A\n")->Master_Item_Count, 1);
    EXPECT_EQ(Read_Table("19,0,A\r\n")->Items[1].Description, "A ");
    EXPECT_EQ(Read_Table("19,0,A\n\n")->Master_Item_Count, 2);
    EXPECT_EQ(Read_Table("19,0,A\n19,0,B")->Items[2].Description, "B ");
}

TEST(MasterItems, StopsAtTheLastSlot) {
    std::string text;
    for (int n = 1; n <= 500; ++n) text += "19,0,Item " + std::to_string(n) + ",1\n";
    auto table = Read_Table(text);
    EXPECT_EQ(table->Master_Item_Count, 449);
    // No trailing blank here, because the weight column follows the description.
    EXPECT_EQ(table->Items[449].Description, "Item 449");
    EXPECT_EQ(table->Items[1].Description, "Item 1");
    EXPECT_EQ(table->Items[0].Description, "");

    // Reading again replaces everything, including slots the new table does not reach.
    table->Read("19,0,Only");
    EXPECT_EQ(table->Master_Item_Count, 1);
    EXPECT_EQ(table->Items[2].Description, "");
    // Quantity 0 shows that slot 449 was cleared, not left over from the first table.
    EXPECT_EQ(table->Items[449].Quantity, 0);
}

} // namespace
