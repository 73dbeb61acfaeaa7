// Wear, prices and classification of an item: the rules merchants, repair,
// combat and the tooltips share.

#include "core/constants.hpp"
#include "core/random.hpp"
#include "core/skill_names.hpp"
#include "items/damage_types.hpp"
#include "items/item.hpp"
#include "items/materials.hpp"

#include <algorithm>
#include <cstdint>

namespace {

// Base wear of a hit (kind 1) and of bashing an object (kind 2) by weapon skill.
int Strike_Wear(int kind, int skill_req) {
    struct TRow {
        int Skill, Hit, Bash;
    };
    // Hit and bash wear for each listed weapon skill. Any other skill gives base 0, which
    // Wear_Weapon still raises to a wear of 1.
    constexpr TRow Rows[] = {
        {SKILL_WEAPON_BLUDGEONING, 5, 4}, {SKILL_WEAPON_BOW, 5, 5},    {SKILL_WEAPON_CLEAVING, 7, 8},
        {SKILL_WEAPON_PIERCING, 8, 50},   {SKILL_WEAPON_SWORD, 7, 35},
    };
    for (const TRow& row : Rows)
        if (row.Skill == skill_req) return kind == 1 ? row.Hit : row.Bash;
    return 0;
}

} // namespace

float Wear_Factor_At(int skill) {
    // Any skill below 0 reads 2.0 and any skill above 30 reads 0.25.
    return Wear_Factor[static_cast<size_t>(std::clamp(skill, 0, 30))];
}

int TItem::Wear_Weapon(int kind, int skill, TRandom& random, const TItem_Message& message) {
    // Wands, unnamed items, stackables and items with CondMax 0 never wear.
    if (Item_Category == IC_WAND || Description.empty() || Combinable != 0 || CondMax == 0) return 0;
    int base = 0;
    if (kind == 1 || kind == 2) base = Strike_Wear(kind, Skill_Req);
    if (kind == 3) base = random.Rand(1, 100) + 150;
    if (kind == 4) base = static_cast<int>(static_cast<float>(CondMax) * Feat_Wear_Share(*this));
    // A sword hit has base 7. At skill 10 the factor 0.70 gives 4.9, truncated to 4, and at skill
    // 0 it gives 14. The max keeps every wearing action at 1 or more.
    const int wear = std::max(1, static_cast<int>(static_cast<float>(base) * Wear_Factor_At(skill)));
    // A feat on a steel weapon with CondMax 500 wears 500*0.20 = 100 before the factor. At skill
    // 10 that is 70, above 50, so the warning goes out when a message sink is given.
    if (kind == 4 && static_cast<float>(wear) > 0.1f * static_cast<float>(CondMax) && message)
        message("Using this Feat has put exceptional stress on your weapon!", 1);
    // CondCurrent may drop below 0 here.
    CondCurrent -= wear;
    return 0;
}

int TItem::NET_VALUE() const {
    // The excluded items keep their full Value; the CondMax < 1 test also keeps the division below
    // from dividing by zero.
    if (Description == "Lantern" || Item_Category == IC_WATERSKIN || Combinable != 0 || CondMax < 1) return Value;
    const float share = static_cast<float>(CondCurrent) / static_cast<float>(CondMax);
    // Value 80 at condition 50 of 100 gives 40; the floor of 1 also covers a condition at or below
    // 0.
    return static_cast<int>(std::max(1.0f, share * static_cast<float>(Value)));
}

// The trading factor is single precision and the price is worked out from it
// in double, so that 0.65 falls just short: a 100-gold item at skill 10 costs 164.
int TItem::Cost(float skill) const {
    const int net = NET_VALUE();
    if (skill == 0.0f) return 2 * net;
    const float factor = static_cast<float>((100.0 - 3.5 * static_cast<double>(skill)) * 0.01);
    return static_cast<int>(static_cast<double>(net) + static_cast<double>(net) * static_cast<double>(factor));
}

int TItem::Worth(float skill) const {
    const int net = NET_VALUE();
    if (skill == 0.0f) return static_cast<int>(0.5 * static_cast<double>(net));
    const float factor = static_cast<float>((50.0 - 2.5 * static_cast<double>(skill)) * 0.01);
    // At skill 10 the factor is 0.25, so a 100-gold item sells for 75. At skill 20 the factor is
    // 0, and above 20 it turns negative, so the merchant pays more than the net value.
    return static_cast<int>(static_cast<double>(net) - static_cast<double>(net) * static_cast<double>(factor));
}

int TItem::Repair_Cost(int skill) const {
    // An item above its maximum ("Flimsy ") needs no repair either.
    if (CondMax == 0 || CondCurrent >= CondMax) return 0;
    const float share = static_cast<float>(CondCurrent) / static_cast<float>(CondMax);
    const int damage = static_cast<int>((1.0f - share) * static_cast<float>(Value));
    // Value 100 at condition 60 of 100 gives 40 damage, and at skill 10 the cost is 20/30*40 =
    // 26.67, truncated to 26. At skill 30 or more the cost is 0 or below, and the max makes it 1.
    const int cost = static_cast<int>(static_cast<float>(30 - skill) / 30.0f * static_cast<float>(damage));
    return std::max(1, cost);
}

int TItem::Get_Damage_Type() const {
    switch (Skill_Req) {
    case SKILL_WEAPON_BLUDGEONING:
        return DAMAGE_BLUDGEON;
    case SKILL_WEAPON_BOW:
        return DAMAGE_ARROW;
    case SKILL_WEAPON_CLEAVING:
        return DAMAGE_CLEAVE;
    case SKILL_WEAPON_PIERCING:
        return DAMAGE_PIERCE;
    case SKILL_WEAPON_SWORD:
        return DAMAGE_SLASH;
    default:
        break;
    }
    if (Description == "Demon Oil I" || Description == "Demon Oil II" || Description == "Demon Oil III")
        return DAMAGE_BLAST;
    if (Description == "Plasma Wand") return DAMAGE_PLASMA;
    // Anything else without a weapon skill counts as bludgeoning; any other skill gives type 0.
    return Skill_Req == 0 ? DAMAGE_BLUDGEON : 0;
}

int TItem::Clone(const TItem& source) {
    // This item's own sparkle phase is saved so that the whole-struct copy does not take the
    // source's.
    const int phase = GFXEffect;
    *this = source;
    GFXEffect = phase;
    return 0;
}

int CanCombine(const TItem& a, const TItem& b) {
    // Quantity, condition, value and the other fields are not compared, and items with Combinable
    // 0 never merge.
    return a.Combinable != 0 && b.Combinable != 0 && a.Description == b.Description && a.Combinable == b.Combinable &&
                   a.Bonus == b.Bonus && a.BonusVal == b.BonusVal
               ? 1
               : 0;
}
