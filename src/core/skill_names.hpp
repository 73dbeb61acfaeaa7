#pragma once
// The attribute and skill vocabularies: index 0 is unused in every table.

#include <array>
#include <string_view>

constexpr int SKILL_ALCHEMY = 1;
constexpr int SKILL_ARCANE_DIVINATION = 2;
constexpr int SKILL_ARCANE_ELEMENTAL = 3;
constexpr int SKILL_ARMOR_LIGHT = 4;
constexpr int SKILL_ARMOR_HEAVY = 5;
constexpr int SKILL_ARMOR_SHIELDS = 6;
constexpr int SKILL_CARTOGRAPHY = 7;
constexpr int SKILL_DODGE = 8;
constexpr int SKILL_FORAGING = 9;
constexpr int SKILL_HIDE_SHADOWS = 10;
constexpr int SKILL_LORE = 11;
constexpr int SKILL_MEDICINE = 12;
constexpr int SKILL_MEDITATION = 13;
constexpr int SKILL_MERCANTILE = 14;
constexpr int SKILL_MOVE_SILENT = 15;
constexpr int SKILL_PICK_LOCKS = 16;
constexpr int SKILL_REPAIR = 17;
constexpr int SKILL_SKULLDUGGERY = 18;
constexpr int SKILL_SPOT_HIDDEN = 19;
constexpr int SKILL_UNARMED_COMBAT = 20;
constexpr int SKILL_WEAPON_BLUDGEONING = 21;
constexpr int SKILL_WEAPON_BOW = 22;
constexpr int SKILL_WEAPON_CLEAVING = 23;
constexpr int SKILL_WEAPON_PIERCING = 24;
constexpr int SKILL_WEAPON_SWORD = 25;
constexpr int SKILL_WEAPON_THROWN = 26;

constexpr int SKILL_COUNT = 26;
constexpr int ATTRIBUTE_COUNT = 8;

// Upper-case attribute labels of attribute-check messages, 1..8.
extern const std::array<std::string_view, ATTRIBUTE_COUNT + 1> Attribute_Label;
// Short skill names (lists, tooltips, scripts, item descriptions), 1..26.
extern const std::array<std::string_view, SKILL_COUNT + 1> Skill_Name;
// Long "filed" skill names of the character editor, 1..26.
extern const std::array<std::string_view, SKILL_COUNT + 1> Skill_Filed_Name;

// Safe lookups: an index outside the table gives the empty string.
std::string_view Attribute_Label_Of(int index);
std::string_view Skill_Name_Of(int skill);
std::string_view Skill_Filed_Name_Of(int skill);
