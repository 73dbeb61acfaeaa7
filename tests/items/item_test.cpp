/*
 * Tests TItem's defaults and lookup tables, and its binary record: Write_Item fills a
 * platform::Writer with bytes that Read_Item or Load_Item parse back from a platform::Stream.
 * Sample_Item fills every saved field with signed and out-of-range values, Bytes_Of serializes one
 * item, and Expect_Same_Record compares the saved fields one by one. The record tests pin the
 * exact byte layout and the narrowing of small fields. They also check how lines end, that every
 * truncated record fails, and that records can be read back in sequence.
 */
#include "core/constants.hpp"
#include "items/item.hpp"
#include "core/skill_names.hpp"
#include "items/damage_types.hpp"
#include "platform/files.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

TItem Sample_Item() {
    TItem item;
    item.Item_Category = IC_WEAPON;
    item.Quest = 3;
    item.Description = "Cursed Iron Sword";
    item.Weight = 4.5f;
    item.Skill_Req = 25;
    item.CondMax = 300;
    item.CondCurrent = -3; // worn below 0
    item.MaterialType = 2;
    item.Rarity = 4;
    item.Icon = 517;
    item.Value = 1200;
    item.Combinable = 0;
    item.Quantity = 1;
    item.Base_Damage = 9;
    item.Base_AR = 0;
    item.Bonus = {37, 36, 49};
    // The negative amounts exercise signed bytes, and −100000 only fits the 32-bit third amount.
    item.BonusVal = {-2, -1, -100000};
    item.Script = "player_effect 3";
    item.Spell = "Fireball";
    item.Spell_Power = 5;
    item.Projectile = 2;
    return item;
}

// GFXEffect is left out because loading into an existing item keeps it; every other saved field is
// compared.
void Expect_Same_Record(const TItem& a, const TItem& b) {
    EXPECT_EQ(a.Item_Category, b.Item_Category);
    EXPECT_EQ(a.Quest, b.Quest);
    EXPECT_EQ(a.Description, b.Description);
    EXPECT_EQ(a.Weight, b.Weight);
    EXPECT_EQ(a.Skill_Req, b.Skill_Req);
    EXPECT_EQ(a.CondMax, b.CondMax);
    EXPECT_EQ(a.CondCurrent, b.CondCurrent);
    EXPECT_EQ(a.MaterialType, b.MaterialType);
    EXPECT_EQ(a.Rarity, b.Rarity);
    EXPECT_EQ(a.Icon, b.Icon);
    EXPECT_EQ(a.Value, b.Value);
    EXPECT_EQ(a.Combinable, b.Combinable);
    EXPECT_EQ(a.Quantity, b.Quantity);
    EXPECT_EQ(a.Base_Damage, b.Base_Damage);
    EXPECT_EQ(a.Base_AR, b.Base_AR);
    EXPECT_EQ(a.Bonus, b.Bonus);
    EXPECT_EQ(a.BonusVal, b.BonusVal);
    EXPECT_EQ(a.Script, b.Script);
    EXPECT_EQ(a.Spell, b.Spell);
    EXPECT_EQ(a.Spell_Power, b.Spell_Power);
    EXPECT_EQ(a.Projectile, b.Projectile);
}

std::vector<uint8_t> Bytes_Of(const TItem& item) {
    platform::Writer w;
    Write_Item(w, item);
    return w.Take();
}

TEST(Item, BlankItem) {
    const TItem item;
    EXPECT_EQ(item.Item_Category, 0);
    EXPECT_EQ(item.Description, "");
    EXPECT_EQ(item.Weight, 0.0f);
    EXPECT_EQ(item.Quantity, 0);
    EXPECT_EQ(item.Bonus, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(item.BonusVal, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(item.Group(), 0);
}

TEST(Item, CategoryGroupsAndNames) {
    const std::vector<std::pair<int, int>> groups = {
        {IC_WEAPON, 1}, {IC_QUIVER, 1},   {IC_HELM, 2},   {IC_BOOTS, 2},  {IC_SHIELD, 2},    {IC_AMULET, 3},
        {IC_SCROLL, 3}, {IC_WAND, 3},     {IC_POTION, 7}, {IC_RECIPE, 7}, {IC_REAGENT, 7},   {IC_BOOK, 6},
        {IC_MISC, 4},   {IC_LOCKPICK, 4}, {IC_GEM, 4},    {IC_TORCH, 4},  {IC_FOOD, 8},      {IC_WATERSKIN, 4},
        {IC_GOLD, 9},   {IC_NOTE, 5},     {IC_QUEST, 5},  {IC_KEY, 5},    {IC_POWDERKEG, 4}, {0, 0},
        {30, 0},        {-1, 0},
    };
    // Categories outside the defined range (0, 30 and −1) fall into group 0.
    for (const auto& [category, group] : groups) {
        TItem item;
        item.Item_Category = category;
        EXPECT_EQ(item.Group(), group) << category;
    }
    // Each category's name is the table constant that stands for its code.
    for (int c = 1; c <= ITEM_CATEGORY_COUNT; ++c)
        EXPECT_EQ(Table_Int(Substitute_Constants(std::string(Item_Category_Name(c)))), c) << Item_Category_Name(c);
    // Codes 0 and 30 lie outside 1 to ITEM_CATEGORY_COUNT, so they get an empty name.
    EXPECT_EQ(Item_Category_Name(0), "");
    EXPECT_EQ(Item_Category_Name(30), "");
    EXPECT_EQ(Table_Int(Substitute_Constants("GROUP_ALCHEMY")), GROUP_ALCHEMY);
    EXPECT_EQ(Table_Int(Substitute_Constants("GROUP_FOOD")), GROUP_FOOD);
}

TEST(Item, BonusWords) {
    const std::vector<std::pair<int, std::string_view>> words = {
        {1, "Strength"},
        {8, "Concentration"},
        {12, "Light Armor"},
        {27, "Medicine"},
        {30, "Bow"},
        {33, "Polearm Weapons"},
        {36, "ToHit"},
        {39, "Damage Reduction"},
        {44, "All Resistance"},
        {53, "Electric"},
        {54, ""},
        {55, ""},
        {56, ""},
        {57, "Radiant"},
        {0, ""},
        {58, ""},
        {-3, ""},
    };
    // Codes 54 to 56 sit inside the range but have no word, just like 0, 58 and −3 outside it.
    for (const auto& [code, word] : words) EXPECT_EQ(Bonus_Word(code), word) << code;
}

TEST(Item, WearFactorTable) {
    // The 31 entries cover net skill 0 to 30, with index 0 holding 2.0 for the untrained; the wear
    // tests show that higher skills read the last entry.
    ASSERT_EQ(Wear_Factor.size(), 31u);
    const std::vector<std::pair<int, float>> spots = {
        {0, 2.0f},   {1, 1.0f},   {2, 0.95f},  {5, 0.80f},  {6, 0.78f},  {10, 0.70f},
        {19, 0.52f}, {20, 0.40f}, {21, 0.38f}, {25, 0.30f}, {26, 0.29f}, {30, 0.25f},
    };
    for (const auto& [index, value] : spots) EXPECT_EQ(Wear_Factor[static_cast<size_t>(index)], value) << index;
    // The factor must strictly fall with skill, so each added point of skill means less wear.
    for (size_t i = 1; i < Wear_Factor.size(); ++i) EXPECT_LT(Wear_Factor[i], Wear_Factor[i - 1]) << i;
}

TEST(ItemRecord, BytesAreExact) {
    TItem item;
    item.Item_Category = 15;
    item.Quest = 0;
    item.Description = "Ale";
    item.Weight = 1.0f;
    item.CondMax = 0x1234;
    item.CondCurrent = -2;
    item.Icon = 0x0102;
    item.Value = 70000; // low 16 bits: 4464 = 0x1170
    item.Quantity = 3;
    item.Bonus = {45, 0, 1};
    item.BonusVal = {-2, 200, -5};
    item.Script = "x";
    // The layout is little-endian. Single bytes hold category, quest, skill, material, rarity,
    // combinable, damage, AR, the bonus codes, the first two amounts, spell power and projectile.
    // CondMax, CondCurrent, icon, value and quantity take 16 bits, and weight and the third amount
    // take 32 bits. Strings end in CR LF, and CondCurrent −2 becomes 0xFE 0xFF.
    const std::vector<uint8_t> expected = {
        15,   0,    'A',  'l',  'e',  '\r', '\n', 0x00, 0x00, 0x80, 0x3F, // category, quest, name, weight 1.0
        0,    0x34, 0x12, 0xFE, 0xFF,                                     // skill, CondMax, CondCurrent
        0,    0,    0x02, 0x01, 0x70, 0x11,                               // material, rarity, icon, value
        0,    3,    0,    0,    0,                                        // combinable, quantity, damage, AR
        45,   0xFE, 0,    200,  1,    // bonus 0, amount 0, bonus 1, amount 1, bonus 2
        0xFB, 0xFF, 0xFF, 0xFF,       // amount 2: 32-bit
        'x',  '\r', '\n', '\r', '\n', // script, spell
        0,    0,                      // spell power, projectile
    };
    EXPECT_EQ(Bytes_Of(item), expected);
}

TEST(ItemRecord, RoundTripKeepsEveryFieldAndSigns) {
    const TItem item = Sample_Item();
    platform::Stream in(Bytes_Of(item), "item");
    const TItem back = Read_Item(in);
    // The stream must end exactly after one record with no failure, so reader and writer agree on
    // the record's length.
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.Eof());
    Expect_Same_Record(back, item);
    // Cursed bonuses and a weapon worn below 0 come back signed.
    EXPECT_EQ(back.BonusVal[0], -2);
    EXPECT_EQ(back.BonusVal[1], -1);
    EXPECT_EQ(back.CondCurrent, -3);
}

TEST(ItemRecord, NarrowFieldsKeepTheirLowBits) {
    TItem item;
    item.Value = 70000;
    item.Icon = -1;
    item.CondMax = 65535;
    item.Quantity = 65536 + 7;
    item.Item_Category = 256 + 5;
    item.Bonus[0] = 300;
    item.BonusVal[1] = 130; // past a signed byte: comes back as -126
    platform::Stream in(Bytes_Of(item), "item");
    const TItem back = Read_Item(in);
    // Value keeps its low 16 bits (70000 − 65536 = 4464). Icon −1 comes back unsigned as 65535,
    // and Quantity 65543 also keeps its low 16 bits, giving 7.
    EXPECT_EQ(back.Value, 4464);
    EXPECT_EQ(back.Icon, 65535);
    EXPECT_EQ(back.CondMax, 65535);
    EXPECT_EQ(back.Quantity, 7);
    // Category and bonus code are single bytes: 261 − 256 = 5 and 300 − 256 = 44.
    EXPECT_EQ(back.Item_Category, 5);
    EXPECT_EQ(back.Bonus[0], 44);
    EXPECT_EQ(back.BonusVal[1], -126);
}

TEST(ItemRecord, LinesStopAtLfOrNulAndDropCarriageReturns) {
    TItem item;
    item.Description = "A\rB";
    std::vector<uint8_t> bytes = Bytes_Of(item);
    platform::Stream in(bytes, "item");
    // The carriage return inside the name is dropped on read, and the rest of the record still
    // parses without failure.
    EXPECT_EQ(Read_Item(in).Description, "AB");
    EXPECT_FALSE(in.Failed());

    // A NUL ends a line just as LF does.
    item.Description = "Sword";
    bytes = Bytes_Of(item);
    // Offset 2 skips the category and quest bytes, so index 5 is the r of Sword.
    bytes[2 + 3] = 0; // "Swo\0d\r\n": the line ends at the NUL, "d\r\n" is misread as later fields
    platform::Stream cut(bytes, "item");
    EXPECT_EQ(Read_Item(cut).Description, "Swo");
}

TEST(ItemRecord, LoadKeepsTheSparklePhase) {
    TItem item;
    item.GFXEffect = 7;
    platform::Stream in(Bytes_Of(Sample_Item()), "item");
    // Load_Item returns 1 and overwrites the saved fields but keeps the target's GFXEffect of 7.
    // Read_Item, in contrast, builds a fresh item whose GFXEffect is 0.
    EXPECT_EQ(item.Load_Item(in), 1);
    EXPECT_EQ(item.GFXEffect, 7);
    platform::Stream again(Bytes_Of(Sample_Item()), "item");
    EXPECT_EQ(Read_Item(again).GFXEffect, 0);
}

TEST(ItemRecord, EveryTruncationFailsCleanly) {
    const std::vector<uint8_t> whole = Bytes_Of(Sample_Item());
    // Every prefix, from empty up to one byte short, must make Load_Item return 0 and mark the
    // stream failed.
    for (size_t n = 0; n < whole.size(); ++n) {
        platform::Stream in(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(n)), "cut");
        TItem item;
        EXPECT_EQ(item.Load_Item(in), 0) << n;
        EXPECT_TRUE(in.Failed()) << n;
    }
    platform::Stream in(whole, "whole");
    TItem item;
    // The full record still loads, which shows the failures come from the cut alone.
    EXPECT_EQ(item.Load_Item(in), 1);
}

TEST(ItemRecord, RecordsFollowEachOther) {
    platform::Writer w;
    TItem a = Sample_Item(), b;
    b.Description = "Torch";
    b.Item_Category = IC_TORCH;
    b.Quantity = 5;
    Write_Item(w, a);
    Write_Item(w, b);
    platform::Stream in(w.Take(), "two");
    // Each read consumes exactly one record, so the second starts where the first ended and the
    // stream then sits at its end.
    Expect_Same_Record(Read_Item(in), a);
    Expect_Same_Record(Read_Item(in), b);
    EXPECT_TRUE(in.Eof());
    EXPECT_FALSE(in.Failed());
}

} // namespace
