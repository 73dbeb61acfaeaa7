/*
 * Defines the wood, metal and hide tables of ten tiers each, and the rules that use them.
 * Apply_Material picks a tier from a level, puts that row's word in front of the name and scales
 * weight, value, condition and damage or armour. Skill_Level_Req and Feat_Wear_Share later find
 * the material again only from the words in the name, through Last_Word_In. Renaming an item or
 * changing a row's word therefore changes their results.
 */
#include "items/materials.hpp"

#include "core/constants.hpp"
#include "core/random.hpp"
#include "core/skill_names.hpp"
#include "items/damage_types.hpp"
#include "items/item.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace {

using TRows = std::array<TMaterial_Row, MATERIAL_TIERS>;

// Row fields in order: word, weight factor, value factor, condition, bonus, feat wear share, skill
// level.
constexpr TRows Wood = {{
    {"Pine", 1.0f, 1.0f, 250, 0, 0.40f, 1},
    {"Birch", 1.1f, 2.0f, 300, 1, 0.30f, 1},
    {"Oak", 1.15f, 2.5f, 350, 1, 0.25f, 2},
    {"Maple", 1.2f, 3.0f, 400, 1, 0.20f, 2},
    {"Walnut", 1.25f, 3.5f, 450, 2, 0.15f, 3},
    {"Hickory", 1.3f, 4.0f, 500, 2, 0.10f, 4},
    {"Mahogany", 1.4f, 4.5f, 550, 3, 0.07f, 5},
    {"Ebony", 1.6f, 5.0f, 600, 3, 0.05f, 6},
    {"Petrified", 1.8f, 6.0f, 700, 4, 0.03f, 7},
    {"Diamond Grained", 1.8f, 8.0f, 800, 5, 0.02f, 8},
}};

constexpr TRows Metal = {{
    {"Copper", 1.0f, 1.0f, 300, 0, 0.40f, 1},
    {"Bronze", 1.1f, 1.5f, 350, 1, 0.30f, 1},
    {"Iron", 1.2f, 2.0f, 425, 1, 0.25f, 2},
    {"Steel", 1.3f, 3.0f, 500, 2, 0.20f, 2},
    {"Tempered Steel", 1.4f, 4.0f, 650, 2, 0.15f, 3},
    {"Dwarven Steel", 1.5f, 5.0f, 800, 3, 0.10f, 4},
    {"Tungsten", 1.6f, 6.0f, 1000, 3, 0.07f, 5},
    {"Mithril", 1.5f, 7.0f, 1200, 4, 0.05f, 6},
    {"Adamantium", 1.6f, 8.0f, 1600, 4, 0.03f, 7},
    {"Epic Ore", 1.7f, 9.0f, 2000, 5, 0.02f, 8},
}};

// Every hide row has a feat wear of 0, and Feat_Wear_Share returns 0 for hide items before it
// looks at the name.
constexpr TRows Hide = {{
    {"Hemp", 0.75f, 1.0f, 200, 0, 0.0f, 1},
    {"Hide", 1.0f, 2.0f, 250, 1, 0.0f, 1},
    {"Leather", 1.2f, 3.0f, 300, 1, 0.0f, 2},
    {"Boiled Leather", 1.3f, 4.0f, 400, 2, 0.0f, 2},
    {"Studded Leather", 1.5f, 5.0f, 500, 2, 0.0f, 3},
    {"Reptile Hide", 1.6f, 8.0f, 600, 3, 0.0f, 4},
    {"Studded Reptile Hide", 1.7f, 10.0f, 800, 3, 0.0f, 5},
    {"Dragon Skin", 1.8f, 15.0f, 1000, 4, 0.0f, 6},
    {"Spun Adamantium", 1.9f, 17.0f, 1300, 4, 0.0f, 7},
    {"Ancient Dragon Skin", 2.0f, 20.0f, 1600, 5, 0.0f, 8},
}};

// The last row, over the given tables in order, whose word the name contains.
template <size_t N>
const TMaterial_Row* Last_Word_In(std::string_view name, const std::array<const TRows*, N>& tables) {
    // Keeping the last match lets a longer word listed after a shorter one win. "Studded Reptile
    // Hide" holds "Hide", "Reptile Hide" and itself, and the seventh hide row is returned. Across
    // tables the later table wins, so "Spun Adamantium" over all three tables gives the hide row,
    // not the metal one.
    const TMaterial_Row* found = nullptr;
    for (const TRows* rows : tables)
        for (const TMaterial_Row& row : *rows)
            if (Name_Has(name, row.Word)) found = &row;
    return found;
}

} // namespace

std::span<const TMaterial_Row> Material_Rows(int material_type) {
    switch (material_type) {
    case MATERIAL_WOOD:
        return Wood;
    case MATERIAL_METAL:
        return Metal;
    case MATERIAL_HIDE:
        return Hide;
    default:
        return {};
    }
}

const TMaterial_Row* Material_Row(int material_type, int tier) {
    const std::span<const TMaterial_Row> rows = Material_Rows(material_type);
    if (tier < 1 || static_cast<size_t>(tier) > rows.size()) return nullptr;
    // Tiers are 1-based: tier 1 is the first row.
    return &rows[static_cast<size_t>(tier - 1)];
}

std::string_view Find_Material_Word(std::string_view text) {
    // This returns the first match instead, so "Tempered Steel" yields "Steel" and "Studded
    // Leather" yields "Leather".
    for (const TRows* rows : {&Wood, &Metal, &Hide})
        for (const TMaterial_Row& row : *rows)
            if (Name_Has(text, row.Word)) return row.Word;
    return {};
}

int TItem::Apply_Material(int level, int rules, TRandom& random) {
    if (MaterialType == MATERIAL_NONE) return 0;
    // Level 8 rolls between 6 and 8. A level of 0 or below is lifted to tier 1 by the clamp below,
    // and a level above 10 is capped at 10.
    int tier = random.Rand(static_cast<int>(0.75f * static_cast<float>(level)), level);
    // A 1 on the 1..8 roll lifts the tier by one, which can push 10 to 11 before the clamp.
    if (random.Rand(1, 8) == 1) ++tier;
    tier = std::clamp(tier, 1, MATERIAL_TIERS);
    const TMaterial_Row* row = Material_Row(MaterialType, tier);
    if (row == nullptr) return 0; // a material type the tables do not know
    Description = std::string(row->Word) + " " + Description;
    Weight = Weight * row->Weight;
    // Truncates: Value 30 with factor 1.1 gives 33, and 7 with factor 1.5 gives 10.
    Value = static_cast<int>(static_cast<float>(Value) * row->Value);
    CondMax = row->Condition;
    // This runs after the word was added, so the test sees the new name.
    if (Name_Has(Description, "Jerkin") && tier > 4) Icon = 31;
    if (Item_Category == IC_WEAPON)
        Base_Damage += row->Bonus;
    else
        Base_AR += row->Bonus;
    // Without the wear rule the item gets CondMax 0, which Wear_Weapon, NET_VALUE and Repair_Cost
    // all treat as never wearing.
    if ((rules & RULE_ITEM_WEAR) == 0) {
        CondMax = 0;
        CondCurrent = 0;
    } else {
        CondCurrent = CondMax;
        // Roll 1 leaves about 85..99% of full condition, roll 2 about 30..99%, and roll 3 keeps it
        // full.
        const int roll = random.Rand(1, 3);
        if (roll == 1) CondCurrent = static_cast<int>(static_cast<float>(CondCurrent) * random.Rnd(0.85f, 0.99f));
        if (roll == 2) CondCurrent = static_cast<int>(static_cast<float>(CondCurrent) * random.Rnd(0.30f, 0.99f));
        CondCurrent = std::min(CondCurrent, CondMax);
    }
    // Thrown weapons never wear, whatever the rule bits.
    if (Skill_Req == SKILL_WEAPON_THROWN) {
        CondMax = 0;
        CondCurrent = 0;
    }
    return 0;
}

int TItem::Skill_Level_Req() const {
    if (MaterialType != MATERIAL_NONE) {
        const TMaterial_Row* row = Last_Word_In(Description, std::array<const TRows*, 3>{&Wood, &Metal, &Hide});
        return row != nullptr ? row->Skill_Level : 0;
    }
    // Without a material the requirement is half the base damage, truncated (7 gives 3), or else
    // the base armour rating.
    return Base_Damage != 0 ? Base_Damage / 2 : Base_AR;
}

// Wear of a skill feat by the material in the name; hide and cloth, and names
// without a word, give none.
float Feat_Wear_Share(const TItem& item) {
    if (item.MaterialType == MATERIAL_HIDE) return 0.0f;
    // Only wood and metal words count, so a name with neither gives 0.
    const TMaterial_Row* row = Last_Word_In(item.Description, std::array<const TRows*, 2>{&Wood, &Metal});
    return row != nullptr ? row->Feat_Wear : 0.0f;
}
