/*
 * Turns an entity's net skills and net attributes into the numbers that identification, trap
 * disarming, lock picking and spotting test against. Each function reads only NET_SKILL and
 * NET_ATT, keeps no state, and divides the attribute term as an integer.
 */
#include "creatures/abilities.hpp"

#include "core/skill_names.hpp"
#include "creatures/entity.hpp"

#include <array>

namespace {
constexpr int ATTRIBUTE_INTELLIGENCE = 5;
}

int Ability_ID(const TEntity& e, int rarity) {
    static constexpr std::array<int, 11> threshold = {0, 0, 3, 6, 10, 15, 20, 30, 45, 55, 65};
    if (rarity < 1 || rarity > 10) return 1;
    // Example: lore 2 and intelligence 9 give 6 + 3 = 9, which beats rarity 3's threshold of 6 but
    // not rarity 4's threshold of 10.
    const int know = 3 * e.NET_SKILL[SKILL_LORE] + e.NET_ATT[ATTRIBUTE_INTELLIGENCE] / 3;
    return know > threshold[size_t(rarity)] ? 1 : 0;
}

int Ability_Disarm(const TEntity& e, int difficulty) {
    if (difficulty < 1 || difficulty > 10) return 0;
    // Example: difficulty 5, skill 4 and attribute 12 give 40 + 50 - (12 + 4) = 74.
    return 40 + 10 * difficulty - (3 * e.NET_SKILL[SKILL_SKULLDUGGERY] + e.NET_ATT[8] / 3);
}

int Ability_PickLock(const TEntity& e, int difficulty) {
    if (difficulty < 1 || difficulty > 10) return 0;
    return 50 + 10 * difficulty - (3 * e.NET_SKILL[SKILL_PICK_LOCKS] + e.NET_ATT[2] / 3);
}

int Ability_Spot(const TEntity& e) {
    return e.NET_SKILL[SKILL_SPOT_HIDDEN] + e.NET_ATT[7] / 5;
}
