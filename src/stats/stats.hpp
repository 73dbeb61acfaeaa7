#pragma once
// The derived numbers of a fighter: net attributes and skills, damage, to-hit,
// armour, resistances, the load and its conditions, the penalties of gear
// worn without the skill, and the skill feats' cooldowns. Never edited by
// hand: every change to what feeds them (equipment, conditions, level, load,
// combat mode) derives them again. Also experience and the level-up notice.

#include "inventory/inventory_state.hpp"

#include <array>

// The worn items by slot, index k - EQUIP_FIRST for slot k (81 quiver to 93
// boots); null where nothing is worn. A creature without gear passes all null.
using TWorn = std::array<TItem*, EQUIP_SLOT_COUNT>;

// What the derivation needs besides the entity and its gear.
struct TStats_Input {
    int Combat_Mode = 0;         // 0 normal, 1 power, 2 finesse, 3 parry
    bool Items_Break = false;    // the rule that worn-out weapons fall apart
    float Carried_Weight = 0;    // the load
    TCore_State* Tell = nullptr; // where messages, sounds and once-only warnings go (the player's game)
};

// Derives every number of E from its base attributes and skills, its gear,
// its conditions and the combat mode (the weapon that fell apart is blanked
// in its slot). The same for the player and any creature.
void Derive_Stats(TEntity& E, const TWorn& worn, const TStats_Input& in);

// The player's gear as a view of the inventory's worn slots.
TWorn Worn_Items(TInventory& inventory);

// Derives the player's numbers, then his wealth and the carried quest items'
// reactions. The game's light follows separately (the seam does both).
void Update_Stats(TInventory_State& G);

// The gear checks: 1 when armour of that skill is worn above the net rank
// (light armour skill 4, heavy armour 5), or a shield with no rank in Shields.
int Light_Armor_Penalty(const TEntity& E, const TWorn& worn);
int Heavy_Armor_Penalty(const TEntity& E, const TWorn& worn);
int Shield_Penalty(const TEntity& E, const TWorn& worn);

// Restarts the cooldown of each skill feat that is neither ready nor counting.
void ResetSkillFeat(TEntity& E);

// The game's rounding: to one decimal by truncation, then halves up.
int Game_Round(double r);

// Adds experience (at most 699999 in all), tells the player, sets the tiers,
// and raises the level-up notice once when a level waits to be taken.
void Gain_Experience(TCore_State& G, TEntity& player, double amount);
// After a level is taken: the notice goes out once no level waits any more.
void Level_Taken(TCore_State& G, const TEntity& player);
