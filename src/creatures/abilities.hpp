#pragma once
// The skill values that locks, traps, hidden things and identification test
// against, from an entity's net skills and attributes.

struct TEntity;

// 1 when the entity knows an item of this rarity (1 to 10) for what it is;
// any other rarity is always known.
int Ability_ID(const TEntity& e, int rarity);

// The roll a trap's disarming and a lock's picking must beat (difficulty 1
// to 10; 0 for any other): lower is easier.
int Ability_Disarm(const TEntity& e, int difficulty);
int Ability_PickLock(const TEntity& e, int difficulty);
// How well the entity notices hidden traps.
int Ability_Spot(const TEntity& e);
