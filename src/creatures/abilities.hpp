#pragma once
// The skill values that locks, traps, hidden things and identification test
// against, from an entity's net skills and attributes.

struct TEntity;

// 1 when the entity knows an item of this rarity (1 to 10) for what it is;
// any other rarity is always known.
int Ability_ID(const TEntity& e, int rarity);
