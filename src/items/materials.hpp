#pragma once
// The three ten-tier material tables (wood, metal, hide and cloth): the word a
// material puts in front of an item's name and what it does to the item.

#include <span>
#include <string_view>

struct TItem;

constexpr int MATERIAL_NONE = 0;
constexpr int MATERIAL_WOOD = 1;
constexpr int MATERIAL_METAL = 2;
constexpr int MATERIAL_HIDE = 3;
constexpr int MATERIAL_TIERS = 10;

struct TMaterial_Row {
    std::string_view Word;
    float Weight; // weight factor
    float Value;  // value factor; fractions truncate
    int Condition;
    int Bonus;       // added to a weapon's damage or to anything else's armour rating
    float Feat_Wear; // share of CondMax a skill feat wears off (hide and cloth: none)
    int Skill_Level; // skill level the material asks of its user
};

// The ten rows of a material type in tier order; empty for type 0 or unknown.
std::span<const TMaterial_Row> Material_Rows(int material_type);
// The row of a tier 1..10; nullptr outside.
const TMaterial_Row* Material_Row(int material_type, int tier);
// The first material word found in the text, empty when none. Master names
// must hold none: the rules read the material back from the name.
std::string_view Find_Material_Word(std::string_view text);
// Share of CondMax a skill feat wears off, by the material word in the name
// (the last of the wood and metal words it contains).
float Feat_Wear_Share(const TItem& item);
