#pragma once
// Experience: the level thresholds, the level the experience allows, and the
// titles of levels and classes.

#include "creatures/entity.hpp"

#include <string>

constexpr int TOP_LEVEL = 30;
constexpr int MOST_EXPERIENCE = 699999;
constexpr int BEYOND_TOP_TIER = 9999999; // Next_XP_Tier at the top level

// The experience from which a level starts; levels below 1 read level 1, above
// the top level read BEYOND_TOP_TIER.
int XP_Tier(int level);
// Sets Current_XP_Tier and Next_XP_Tier from Current_XP.
void Set_XP_Tiers(TEntity& player);
// "Layman" for level 1 to "Sanctus Incarnate" for level 30; empty otherwise.
std::string Level_Title(int level);
// The title of the axiom and class (1 to 5 each) for sex 1 or 2; empty otherwise.
std::string Class_Title(int axiom, int class_number, int sex);
