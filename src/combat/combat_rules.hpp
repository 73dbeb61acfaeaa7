#pragma once
// What the fighting rules share among themselves: what the player holds,
// and the conditions a blow can bring (poison, off-balance, blindness,
// curses, diseases).

#include "core/skill_names.hpp"
#include "inventory/inventory_state.hpp"
#include "items/damage_types.hpp"

// The player's weapon in hand, or null with bare hands.
inline const TItem* Weapon(const TInventory_State& G) {
    return G.Player_Inventory.Filled(SLOT_WEAPON);
}
// The weapon skill of the hand (0 with bare hands).
inline int Weapon_Skill(const TInventory_State& G) {
    const TItem* w = Weapon(G);
    return w ? w->Skill_Req : 0;
}
// Whether the weapon's name holds a word.
inline bool Weapon_Named(const TInventory_State& G, const char* word) {
    const TItem* w = Weapon(G);
    return w && w->Description.find(word) != std::string::npos;
}
// A throwing flask in the hand: it may be thrown at the ground.
inline bool Holding_Flask(const TInventory_State& G) {
    return Weapon_Named(G, "Demon") || Weapon_Named(G, "Charm Cloud") || Weapon_Named(G, "Toxic Aura");
}
inline bool Is_Player(const TInventory_State& G, const TEntity& E) {
    return &E == G.Player.get();
}
// The net skill the player has in the weapon in hand.
inline int Weapon_Rank(const TInventory_State& G) {
    return G.Player->Net_Skill(Weapon_Skill(G));
}

// Starts or renews condition i (level, turns) on E.
void Apply_Effect(TInventory_State& G, TEntity& E, int i, int level, int turns);
// Ends condition i on E.
void Remove_Effect(TInventory_State& G, TEntity& E, int i);
// The player's conditions run down by one turn, the world's turn number
// `turn` (poison bites on every eighth).
void Count_Down_Effects(TInventory_State& G, int turn);
// A curse against E's Wisdom.
void Curse(TInventory_State& G, TEntity& E);
// Disease n (7 to 11; 0: by the bearer's level) against E's resistance.
void Catch_Disease(TInventory_State& G, TEntity& E, int n);
// Cures: the curse, poison by strength 1 to 6, diseases from Tapeworms up
// to 7 + strength.
void Remove_Curse(TInventory_State& G, TEntity& E);
void Cure_Poison(TInventory_State& G, TEntity& E, int strength);
void Cure_Disease(TInventory_State& G, TEntity& E, int strength);
// The hero's base attribute a (1 to 8) against a difficulty d: 1 passed,
// 0 failed, -1 for anyone else or a number outside the tables.
int Attribute_Check(TInventory_State& G, TEntity& E, int a, int d);
