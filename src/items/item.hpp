#pragma once
// TItem: everything the player can pick up, carry, wear, drink, read or sell.

#include <array>
#include <functional>
#include <string>
#include <string_view>

class TRandom;

namespace platform {
class Stream;
class Writer;
} // namespace platform

// Item categories (Item_Category); the names are also symbolic constants of the tables.
constexpr int IC_WEAPON = 1;
constexpr int IC_QUIVER = 2;
constexpr int IC_HELM = 3;
constexpr int IC_CLOAK = 4;
constexpr int IC_TORSO = 5;
constexpr int IC_BELT = 6;
constexpr int IC_GAUNTS = 7;
constexpr int IC_LEGS = 8;
constexpr int IC_SHIELD = 9;
constexpr int IC_BOOTS = 10;
constexpr int IC_AMULET = 11;
constexpr int IC_RING = 12;
constexpr int IC_WAND = 13;
constexpr int IC_SCROLL = 14;
constexpr int IC_POTION = 15;
constexpr int IC_RECIPE = 16;
constexpr int IC_REAGENT = 17;
constexpr int IC_BOOK = 18;
constexpr int IC_MISC = 19;
constexpr int IC_LOCKPICK = 20;
constexpr int IC_GEM = 21;
constexpr int IC_TORCH = 22;
constexpr int IC_FOOD = 23;
constexpr int IC_WATERSKIN = 24;
constexpr int IC_GOLD = 25;
constexpr int IC_NOTE = 26;
constexpr int IC_QUEST = 27;
constexpr int IC_KEY = 28;
constexpr int IC_POWDERKEG = 29;
constexpr int ITEM_CATEGORY_COUNT = 29;

// Item groups (TItem::Group). Group 5 (notes, quest items, keys) and 9 (gold) have no constant.
constexpr int GROUP_WEAPONS = 1;
constexpr int GROUP_ARMOR = 2;
constexpr int GROUP_MAGICK = 3;
constexpr int GROUP_MISC = 4;
constexpr int GROUP_BOOK = 6;
constexpr int GROUP_ALCHEMY = 7;
constexpr int GROUP_FOOD = 8;

// Bonus type codes 1..57 (Bonus[k]); 0 is an empty slot.
constexpr int BONUS_CODE_COUNT = 57;

// Rule bit 2 (value 4) of the game's rule bits: items wear. Bits 1 to 4 each
// add one to the generators' luck.
constexpr int RULE_ITEM_WEAR = 4;

// How an item tells the player something (the message log): text and colour.
using TItem_Message = std::function<void(std::string_view text, int colour)>;

struct TItem {
    int Item_Category = 0;
    int Quest = 0;
    std::string Description; // display name, and the key items are looked up by
    float Weight = 0.0f;
    int Skill_Req = 0;
    int CondMax = 0; // 0: never wears
    int CondCurrent = 0;
    int MaterialType = 0; // 0 none, 1 wood, 2 metal, 3 hide and cloth
    int Rarity = 0;
    int Icon = 0;
    int Value = 0;
    int Combinable = 0;
    int Quantity = 0;
    int Base_Damage = 0;
    int Base_AR = 0;
    std::array<int, 3> Bonus{};
    std::array<int, 3> BonusVal{};
    std::string Script;
    std::string Spell;
    int Spell_Power = 0;
    int Projectile = 0;
    int GFXEffect = 0; // icon sparkle phase: never saved

    // Group code of the category; 0 for a category outside 1..29.
    int Group() const;
    // Skill level needed to use the item without penalty.
    int Skill_Level_Req() const;
    // Wears the item down: kind 1 a hit, 2 bashing an object, 3 the mixer, 4 a
    // skill feat; skill is the user's net skill with the item. Returns 0.
    int Wear_Weapon(int kind, int skill, TRandom& random, const TItem_Message& message = {});
    // Gold to restore full condition; skill is the net Mercantile skill.
    int Repair_Cost(int skill) const;
    // Price the player pays a merchant, and the price a merchant pays.
    int Cost(float skill) const;
    int Worth(float skill) const;
    // Value adjusted for condition.
    int NET_VALUE() const;
    // Damage type code dealt by the item.
    int Get_Damage_Type() const;
    // Copies every field of the source except the sparkle phase. Returns 0.
    int Clone(const TItem& source);
    // A random material of about the given level (materials.cpp). Returns 0.
    int Apply_Material(int level, int rules, TRandom& random);
    // A magic prefix or suffix of the given tier (bonuses.cpp). Returns 0.
    int ApplyBonus(int tier, TRandom& random);
    // The saved item record. Load_Item keeps GFXEffect; it returns 0 when the
    // stream ran short (the fields read so far are kept, the rest are 0).
    int Save_Item(platform::Writer& out) const;
    int Load_Item(platform::Stream& in);
};

// The constant name of a category ("IC_WEAPON"), empty outside 1..29.
std::string_view Item_Category_Name(int category);
// Whether an item's name holds the word (material words, kinds, "Fireproof").
bool Name_Has(std::string_view name, std::string_view word);
// Group of a category code, 0 outside 1..29.
int Category_Group(int category);
// The word an item tooltip prints after a bonus amount; empty for 0, 54..56 and
// codes outside the table.
std::string_view Bonus_Word(int code);

// 1 when the two may be merged into one stack.
int CanCombine(const TItem& a, const TItem& b);

// Wear per skill level, indexed by the skill clamped to 0..30.
extern const std::array<float, 31> Wear_Factor;
// Wear_Factor at a skill level; a negative net skill (cursed items) reads index 0.
float Wear_Factor_At(int skill);

void Write_Item(platform::Writer& out, const TItem& item);
// A new item from the stream; check the stream's Failed() after a record.
TItem Read_Item(platform::Stream& in);
