#pragma once
// Symbolic constants of the data tables and scripts, and the number
// conversions every table reader shares.

#include <span>
#include <string>
#include <string_view>

struct TSymbolic_Constant {
    std::string_view Name;
    int Value;
};

// The names in substitution order: categories, skills, attack methods, damage
// types, conditions, item groups; within a group in the listed order.
std::span<const TSymbolic_Constant> Symbolic_Constants();

// Replaces every name by its decimal number, name by name in table order, by
// plain text replacement (no word boundaries: "IC_WEAPONS" becomes "1S").
// Every line of a table and of a script goes through here.
std::string Substitute_Constants(std::string line);

// Table integers: leading blanks, an optional sign, decimal digits; anything
// after the digits is ignored, and text that is not a number reads as 0.
// Values beyond 32 bits saturate.
int Table_Int(std::string_view text);
// Table reals: as Table_Int with an optional fraction and exponent.
float Table_Float(std::string_view text);
