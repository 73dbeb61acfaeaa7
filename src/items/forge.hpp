#pragma once
// The item generators: every concrete item is a copy of a master entry, often
// with a material and a magic bonus. The random draws follow a fixed order, so
// a seeded generator forges the same items.

#include "items/master_items.hpp"

#include <array>
#include <string_view>

class TRandom;

// A fresh copy of master entry index (full condition, no sparkle); a blank
// item for an index outside the table.
TItem Copy_Master(const TMaster_Items& master, int index);

// The random generators. level is the loot or stock level (about 1 to 10),
// rules the game's rule bits. stock: merchant stock rather than loot; valued:
// only entries worth something. A group without a tier-1 entry yields a blank
// item rather than searching for ever.
TItem Forge_Weapon(const TMaster_Items& master, TRandom& random, int level, int stock, int rules);
TItem Forge_Armor(const TMaster_Items& master, TRandom& random, int level, int rules);
TItem Forge_Magick(const TMaster_Items& master, TRandom& random, int level, int rules);
TItem Forge_Misc(const TMaster_Items& master, TRandom& random, int level, int valued, int rules);
TItem Forge_Alchemy(const TMaster_Items& master, TRandom& random, int level, int ignored);
TItem Forge_Book(const TMaster_Items& master, TRandom& random, int level, int ignored, int rules);
TItem Forge_Food(const TMaster_Items& master, TRandom& random, int level, int ignored, int rules);

// The item made from the master entry called name (exact case); "RANDOM" and
// "EMPTY" in any case give a blank item, an unknown name a visible placeholder
// "Widget (name)". Gold sizes become a pile of coins.
TItem Forge_Specific(const TMaster_Items& master, TRandom& random, std::string_view name, int rules, int level);

// The random generators by a name, for tools and benchmarks.
constexpr std::array<std::string_view, 7> Forge_Kinds = {"weapon",  "armor", "magick", "misc",
                                                         "alchemy", "book",  "food"};
// kind: index into Forge_Kinds; stock and valued flags are 0.
TItem Forge_Kind(const TMaster_Items& master, TRandom& random, size_t kind, int level, int rules);
