#pragma once
// The creatures' part of the game state: the player, the creatures of the
// current map, and the creature sheets by kind.

#include "creatures/entity.hpp"
#include "world/world_state.hpp"

#include <memory>
#include <vector>

namespace platform {
class Image;
}
struct TSpell_Table;

// The number of creature kinds a sheet slot exists for (kinds 1 to 199).
constexpr int CREATURE_SHEET_SLOTS = 200;

struct TCreatures {
    std::shared_ptr<TEntity> Player = std::make_shared<TEntity>();
    std::vector<std::shared_ptr<TEntity>> Entity_List;
    std::vector<std::shared_ptr<platform::Image>> Creature_Images =
        std::vector<std::shared_ptr<platform::Image>>(CREATURE_SHEET_SLOTS);
    // The spell table (spells/spell_table.hpp), read at start-up; null until then.
    std::shared_ptr<const TSpell_Table> Spell_Table;
};

struct TCreatures_State : TWorld_State, TCreatures {
    using TWorld_State::TWorld_State;
};
