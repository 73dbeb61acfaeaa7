#pragma once
// Creatures made from the creature table "entities.csv".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TCreatures_State;
struct TEntity;

constexpr int ENTITY_TABLE_FIELDS = 39;

// The fields of one creature-table line, split at every comma (no quoting),
// at most 39. Substitution of the symbolic constants is up to the caller.
std::vector<std::string_view> Split_Entity_Row(std::string_view line);

// The row of a kind: the first line whose field 2, after substitution, is
// exactly the decimal text of kind. The whole line comes back substituted.
// False when no line matches.
bool Find_Entity_Row(std::string_view table, int kind, std::string& row);

// Fills the table fields of e from a substituted row.
void Fill_Entity_From_Row(TEntity& e, std::string_view row);

// A new creature of the given kind from entities.csv, placed on tile (its
// tile gets the occupied bit); it is not added to Entity_List. Null when the
// kind is outside 1..199 or has no row (a message names it). A missing table
// or a sprite sheet that cannot be loaded ends the game (TGame_Exit).
std::shared_ptr<TEntity> Create_Entity(TCreatures_State& G, int kind, int tile);

// The table row only, not placed anywhere (tile 0, no tile bits); place it
// with Place_Entity. Null as above.
std::shared_ptr<TEntity> Create_Entity(TCreatures_State& G, int kind);

// Puts a creature made from its row on a tile: position, home, distance to
// the player, full health, idle, a random first frame, facing, area tiles and
// the occupied bit of the tile.
void Place_Entity(TCreatures_State& G, TEntity& e, int tile);

// A created creature that will not join Entity_List: frees its tile (the
// occupied bit) unless someone else stands there.
void Discard_Entity(TCreatures_State& G, const std::shared_ptr<TEntity>& e);

// Loads the creature's sheet into Creature_Images[ID] unless that slot holds
// one already. A sheet that cannot be loaded ends the game with the notices.
void Load_Creature_Sprite(TCreatures_State& G, const TEntity& e);

// The sprite sheets of these creature kinds, as Load_Creature_Sprite would
// read them: one locator a kind, kinds without a row or a usable sheet name
// left out. The creature table is read once.
std::vector<std::string> Creature_Sheet_Locators(TCreatures_State& G, const std::vector<int>& kinds);
