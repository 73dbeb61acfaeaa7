#pragma once
// Damage types an item deals (Get_Damage_Type).

constexpr int DAMAGE_ARROW = 1;
constexpr int DAMAGE_BLUDGEON = 2;
constexpr int DAMAGE_CLEAVE = 3;
constexpr int DAMAGE_PIERCE = 4;
constexpr int DAMAGE_SLASH = 5;
constexpr int DAMAGE_BLAST = 10;
constexpr int DAMAGE_ALWAYS_HITS = 20; // the plasma wand's bolt
