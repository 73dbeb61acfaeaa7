#pragma once
// Damage types: what a blow, a spell, a trap or hunger does to its victim.
// Types 1 to 5 are the physical weapon types an item deals (Get_Damage_Type).

constexpr int DAMAGE_ARROW = 1;
constexpr int DAMAGE_BLUDGEON = 2;
constexpr int DAMAGE_CLEAVE = 3;
constexpr int DAMAGE_PIERCE = 4;
constexpr int DAMAGE_SLASH = 5;
constexpr int DAMAGE_FIRE = 6;
constexpr int DAMAGE_ELECTRIC = 7;
constexpr int DAMAGE_MAGICK = 8;
constexpr int DAMAGE_PORTCULIS = 9;
constexpr int DAMAGE_BLAST = 10;
constexpr int DAMAGE_BITE = 11;
constexpr int DAMAGE_GORE = 12;
constexpr int DAMAGE_FREEZE = 13;
constexpr int DAMAGE_POISON = 14;
constexpr int DAMAGE_HUNGER = 15;
constexpr int DAMAGE_DEHYDRATE = 16;
constexpr int DAMAGE_PLASMA = 20; // the plasma wand's bolt: never misses
constexpr int DAMAGE_PETRIFY = 21;
constexpr int DAMAGE_FLESH = 22;
