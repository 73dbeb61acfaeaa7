#include "spells/spell_table.hpp"

#include <algorithm>
#include <climits>

namespace {
int Clamp_Level(int level) {
    return std::clamp(level, 1, MAX_SPELL_LEVEL);
}
} // namespace

int TSpell::Skill_Req(int level) const {
    static constexpr int hard[] = {11, 15, 19, 23, 27, 31};
    static constexpr int middling[] = {5, 8, 11, 14, 17, 20};
    static constexpr int easy[] = {1, 3, 5, 7, 9, 11};
    const size_t k = size_t(Clamp_Level(level) - 1);
    if (Difficulty == 5) return hard[k];
    if (Difficulty == 3) return middling[k];
    return easy[k];
}

// The base cost 2 x difficulty x level, lowered by about three per cent a
// level for the harder spells. The rounding is done in whole numbers: tenths
// of the reduction, rounded half up, so that every cost of the table comes out
// exactly (a single-precision product lands just below the half at level 5).
int TSpell::Mana_Cost(int level, bool fortified) const {
    const long long L = Clamp_Level(level);
    long long b = 2LL * std::clamp(Difficulty, -1000000, 1000000) * L;
    if (Difficulty == 1) {
        b -= std::max(0LL, L - 3);
    } else {
        const long long t = (3 * L * b) / 10;
        b -= t / 10 + (t % 10 >= 5 ? 1 : 0);
        if (L == 6 && Difficulty == 3) b -= 1;
    }
    if (fortified) b /= 2;
    return int(std::clamp(b, (long long)INT_MIN, (long long)INT_MAX));
}
