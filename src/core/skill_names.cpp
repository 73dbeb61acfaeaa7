/*
 * Defines the attribute and skill label tables, indexed by the attribute numbers and the SKILL_
 * constants, with slot 0 left empty in each. It also gives bounds-checked lookups into them.
 * Skill_Name and Skill_Filed_Name keep the same order, so entry n of both names one skill: 22 is
 * "Bow Weapons" and "Weapon, Bows".
 */
#include "core/skill_names.hpp"

// Sized COUNT + 1: an extra name would not compile, and a missing one would leave an empty view at
// the end.
const std::array<std::string_view, ATTRIBUTE_COUNT + 1> Attribute_Label = {
    "", "STRENGTH", "DEXTERITY", "ENDURANCE", "SPEED", "INTELLIGENCE", "WISDOM", "PERCEPTION", "CONCENTRATION",
};

const std::array<std::string_view, SKILL_COUNT + 1> Skill_Name = {
    "",
    "Alchemy",
    "Divination",
    "Elemental",
    "Light Armor",
    "Heavy Armor",
    "Shields",
    "Cartography",
    "Dodge",
    "Foraging",
    "Hide in Shadows",
    "Lore",
    "Medicine",
    "Meditation",
    "Mercantile",
    "Move Silently",
    "Pick Locks",
    "Repair",
    "Skullduggery",
    "Spot Hidden",
    "Unarmed Combat",
    "Bludgeoning Weapons",
    "Bow Weapons",
    "Cleaving Weapons",
    "Piercing Weapons",
    "Swords",
    "Thrown Weapons",
};

const std::array<std::string_view, SKILL_COUNT + 1> Skill_Filed_Name = {
    "",
    "Alchemy",
    "Arcane, Divination",
    "Arcane, Elemental",
    "Armor, Light",
    "Armor, Heavy",
    "Armor, Shields",
    "Cartography",
    "Dodge",
    "Foraging",
    "Hide in Shadows",
    "Lore",
    "Medicine",
    "Meditation",
    "Mercantile",
    "Move Silently",
    "Pick Locks",
    "Repair",
    "Skullduggery",
    "Spot Hidden",
    "Unarmed Combat",
    "Weapon, Bludgeoning",
    "Weapon, Bows",
    "Weapon, Cleaving",
    "Weapon, Piercing",
    "Weapon, Swords",
    "Weapon, Thrown",
};

// Index 0, negatives and anything past the count give the empty view; the cast to size_t happens
// only after the range test.
std::string_view Attribute_Label_Of(int index) {
    return index >= 1 && index <= ATTRIBUTE_COUNT ? Attribute_Label[static_cast<size_t>(index)] : std::string_view{};
}

std::string_view Skill_Name_Of(int skill) {
    return skill >= 1 && skill <= SKILL_COUNT ? Skill_Name[static_cast<size_t>(skill)] : std::string_view{};
}

std::string_view Skill_Filed_Name_Of(int skill) {
    return skill >= 1 && skill <= SKILL_COUNT ? Skill_Filed_Name[static_cast<size_t>(skill)] : std::string_view{};
}
