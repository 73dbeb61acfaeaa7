#pragma once
// The symbolic constants of the data tables and the number conversions every
// table reader shares, kept in the items layer because the item table is the
// lowest reader of them. Also the few skill and damage codes items need.

#include <span>
#include <string>
#include <string_view>

// Skills that govern items (Skill_Req).
constexpr int SKILL_ARMOR_LIGHT = 4;
constexpr int SKILL_ARMOR_HEAVY = 5;
constexpr int SKILL_ARMOR_SHIELDS = 6;
constexpr int SKILL_UNARMED_COMBAT = 20;
constexpr int SKILL_WEAPON_BLUDGEONING = 21;
constexpr int SKILL_WEAPON_BOW = 22;
constexpr int SKILL_WEAPON_CLEAVING = 23;
constexpr int SKILL_WEAPON_PIERCING = 24;
constexpr int SKILL_WEAPON_SWORD = 25;
constexpr int SKILL_WEAPON_THROWN = 26;

// Damage types an item deals (Get_Damage_Type).
constexpr int DAMAGE_ARROW = 1;
constexpr int DAMAGE_BLUDGEON = 2;
constexpr int DAMAGE_CLEAVE = 3;
constexpr int DAMAGE_PIERCE = 4;
constexpr int DAMAGE_SLASH = 5;
constexpr int DAMAGE_BLAST = 10;
constexpr int DAMAGE_ALWAYS_HITS = 20; // the plasma wand's bolt

struct TTable_Symbol {
    std::string_view Name;
    int Value;
};

// The names in substitution order: categories, skills, attack methods, damage
// types, conditions, item groups; within a group in the listed order.
std::span<const TTable_Symbol> Table_Symbols();

// Replaces every name by its decimal number, name by name in table order, by
// plain text replacement (no word boundaries: "IC_WEAPONS" becomes "1S").
std::string Substitute_Symbols(std::string line);

// Table integers: leading blanks, an optional sign, decimal digits; anything
// after the digits is ignored, and text that is not a number reads as 0.
// Values beyond 32 bits saturate.
int Parse_Table_Int(std::string_view text);
// Table reals: as Parse_Table_Int with an optional fraction and exponent.
float Parse_Table_Float(std::string_view text);
