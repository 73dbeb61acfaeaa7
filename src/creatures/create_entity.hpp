#pragma once
// Creatures made from the creature table.

#include <memory>

struct TGame;
struct TEntity;

// A new creature of the given kind from entities.csv, or null when the kind is
// outside 1..199 or has no row (a message names it).
std::shared_ptr<TEntity> Create_Entity(TGame& G, int kind);
