// Magic prefixes and suffixes: ApplyBonus and its tables.

#include "core/random.hpp"
#include "items/item.hpp"
#include "items/materials.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace {

// Resolved against the item's Skill_Req by Weapon_Skill_Bonus when the bonus is applied.
constexpr int WEAPON_SKILL = -1; // the bonus code that matches the weapon's skill

// A Code of 0 ends a variant's list of bonuses.
struct TBonus {
    int Code = 0, Amount = 0;
};

// Prefix and Suffix wrap the item's description; a factor of 1.0 leaves condition or value
// untouched.
struct TVariant {
    std::string_view Prefix, Suffix;
    std::array<TBonus, 3> Bonuses{};
    float Cond_Factor = 1.0f, Value_Factor = 1.0f;
};

// Codes used below.
enum : int {
    // Only the codes that the tables use are named here.
    STR = 1,
    DEX = 2,
    END = 3,
    SPD = 4,
    INT = 5,
    WIS = 6,
    PER = 7,
    CONC = 8,
    SHIELDS = 14,
    DODGE = 16,
    FORAGING = 17,
    HIDE = 18,
    MOVE_SILENTLY = 22,
    PICK_LOCKS = 23,
    REPAIR = 24,
    SKULL = 25,
    SPOT = 26,
    BLUDGEONING = 29,
    CLEAVING = 31,
    SWORDS = 34,
    TOHIT = 36,
    DAMAGE = 37,
    AR = 38,
    ELEMENT_RES = 40,
    TOXIN_RES = 41,
    MAGICK_RES = 42,
    DISEASE_RES = 43,
    ALL_RES = 44,
    HP = 45,
    MP = 46,
    FIRE = 49,
    FREEZE = 50,
    MAGICK = 51,
    POISON = 52,
    ELECTRIC = 53,
};

using TRow = std::array<TVariant, 3>;

// Weapons, tiers 3 to 10.
const std::array<TRow, 8> Weapon_Rows = {{
    {{{"", " +1", {{{DAMAGE, 1}}}}, {"Keen ", "", {{{TOHIT, 1}}}}, {"Prime ", "", {{{WEAPON_SKILL, 1}}}}}},
    {{{"Dreadful ", " +1", {{{TOHIT, 2}, {DAMAGE, 1}}}},
      {"Serpentine ", "", {{{POISON, 2}}}},
      {"", " of Rage", {{{TOHIT, 1}, {STR, 2}}}}}},
    {{{"Fiendish ", " +2", {{{TOHIT, 2}, {DAMAGE, 2}}}},
      {"Daemonic ", "", {{{FIRE, 2}}}},
      {"", " +2", {{{DAMAGE, 2}}}}}},
    {{{"Frigid ", "", {{{FREEZE, 3}}}},
      {"Hexed ", "", {{{MAGICK, 3}}}},
      {"Hero's ", "", {{{DAMAGE, 1}, {WEAPON_SKILL, 2}}}}}},
    {{{"", " +3", {{{DAMAGE, 3}}}},
      {"Loathsome ", " +2", {{{TOHIT, 2}, {DAMAGE, 2}}}},
      {"Ionized ", "", {{{ELECTRIC, 4}}}}}},
    {{{"Frostbitten ", "", {{{FREEZE, 4}}}},
      {"Hellforged ", "", {{{FIRE, 4}}}},
      {"Supreme ", "", {{{DAMAGE, 2}, {WEAPON_SKILL, 3}}}}}},
    {{{"", " +4", {{{DAMAGE, 4}}}},
      {"Lifecutter ", " +4", {{{TOHIT, 3}, {DAMAGE, 4}}}},
      {"Apocalyptic ", "", {{{FIRE, 5}, {TOHIT, 3}}}}}},
    {{{"Vorpal ", "", {{{FREEZE, 5}, {POISON, 3}}}},
      {"Lucifer's ", "", {{{MAGICK, 5}, {TOHIT, 3}}}},
      {"", " of Divinity", {{{DAMAGE, 5}, {TOHIT, 5}, {WEAPON_SKILL, 5}}}}}},
}};

// Everything else with a material, tiers 2 to 10. Variant 3 of tiers 3, 5 and
// 9 depends on the category (below); the entries here are unused.
const std::array<TRow, 9> Other_Rows = {{
    {{{"Finely made ", "", {}, 1.4f}, {"Flimsy ", "", {}, 0.6f}, {"Fancy ", "", {}, 1.0f, 1.3f}}},
    {{{"Fire Resistant ", "", {{{ELEMENT_RES, 10}}}}, {"Excellent ", "", {{{AR, 1}}}}, {}}},
    {{{"Emerald-encrusted ", "", {{{AR, 2}}}}, {"Immune ", "", {{{DISEASE_RES, 10}}}}, {"Fireproof ", ""}}},
    {{{"Ruby-encrusted ", "", {{{AR, 2}}}, 1.5f}, {"Impervious ", "", {{{TOXIN_RES, 15}}}}, {}}},
    {{{"", " of Health", {{{HP, 20}}}}, {"", " of Focus", {{{MP, 20}}}}, {"", " of Purity", {{{TOXIN_RES, 20}}}}}},
    {{{"Diamond-encrusted ", "", {{{AR, 3}}}}, {"Swift ", "", {{{DEX, 2}}}}, {"Mighty ", "", {{{STR, 2}}}}}},
    {{{"Insulated ", "", {{{MAGICK_RES, 20}}}}, {"Fireproof ", ""}, {"", " of the Immaculate", {{{TOXIN_RES, 40}}}}}},
    {{{"Perfect ", "", {{{AR, 3}}}, 1.5f}, {"Resistant ", "", {{{ALL_RES, 10}}}}, {}}},
    {{{"Perfect ", "", {{{AR, 3}}}, 1.5f}, {"Resistant ", "", {{{ALL_RES, 10}}}}, {"Fireproof ", ""}}},
}};

// Variant 3 of tiers 3, 5 and 9 for the categories helm (3) to boots (10).
const std::array<std::array<TVariant, 3>, 8> Category_Rows = {{
    {{{"Tailored ", "", {{{CONC, 1}}}},
      {"", " of the Philosopher", {{{WIS, 2}}}},
      {"Epic Intellectus ", "", {{{INT, 4}, {WIS, 4}, {CONC, 4}}}}}},
    {{{"Midnight ", "", {{{HIDE, 1}}}},
      {"Sorcerer's ", "", {{{PER, 2}}}},
      {"Epic Shadowmaster's ", "", {{{HIDE, 3}, {MOVE_SILENTLY, 3}, {SPOT, 3}}}}}},
    {{{"Midnight ", "", {{{HIDE, 1}}}},
      {"Hero's ", "", {{{HP, 10}}}},
      {"Epic Warrior ", "", {{{SWORDS, 3}, {CLEAVING, 3}, {BLUDGEONING, 3}}}}}},
    {{{"Strongman's ", "", {{{STR, 1}}}},
      {"", " of the Cat", {{{SPD, 2}}}},
      {"Epic Physicallis ", "", {{{STR, 4}, {DEX, 4}, {END, 4}}}}}},
    {{{"Trickster's ", "", {{{SKULL, 1}}}},
      {"Rogues's ", "", {{{DEX, 2}}}},
      {"Epic Tinker's ", "", {{{PICK_LOCKS, 3}, {SKULL, 3}, {REPAIR, 3}}}}}},
    {{{"Swift ", "", {{{DEX, 1}}}},
      {"Assassin's ", "", {{{MOVE_SILENTLY, 2}}}},
      {"Epic Journeyman's ", "", {{{FORAGING, 4}, {ALL_RES, 20}, {DODGE, 5}}}}}},
    {{{"Battleworn ", "", {{{SHIELDS, 1}}}},
      {"Elemental ", "", {{{ELEMENT_RES, 5}}}},
      {"Epic Bulwark ", "", {{{SHIELDS, 3}, {DODGE, 3}, {DEX, 4}}}}}},
    {{{"Sneaky ", "", {{{MOVE_SILENTLY, 1}}}},
      {"Jackrabbit's ", "", {{{DODGE, 5}}}},
      {"Epic Strider's ", "", {{{HP, 10}, {MOVE_SILENTLY, 4}, {CONC, 5}}}}}},
}};

// The weapon-skill bonus code of a weapon; 0 when its skill has none.
int Weapon_Skill_Bonus(int skill_req) {
    // Skill 25 gives 34, which is SWORDS above. Any skill not listed gives 0, and ApplyBonus then
    // drops that bonus.
    switch (skill_req) {
    case 21:
        return 29;
    case 22:
        return 30;
    case 23:
        return 31;
    case 24:
        return 32;
    case 25:
        return 34;
    case 26:
        return 35;
    default:
        return 0;
    }
}

const TVariant* Variant_For(const TItem& item, int tier, int variant) {
    // variant runs from 1 to 3, as ApplyBonus draws it, and picks the column within a row.
    const size_t v = static_cast<size_t>(variant - 1);
    // Weapons have rows only for tiers 3 to 10, so a tier-2 or tier-11 weapon gets no variant.
    if (item.Item_Category == IC_WEAPON)
        return tier >= 3 && tier <= 10 ? &Weapon_Rows[static_cast<size_t>(tier - 3)][v] : nullptr;
    if (tier < 2 || tier > 10) return nullptr;
    // For other items, variant 3 of tiers 3, 5 and 9 comes from the item's category row, in column
    // 0, 1 or 2 for those tiers. A category outside helm to boots gets no variant.
    if (variant == 3 && (tier == 3 || tier == 5 || tier == 9)) {
        if (item.Item_Category < IC_HELM || item.Item_Category > IC_BOOTS) return nullptr;
        const size_t column = tier == 3 ? 0 : tier == 5 ? 1 : 2;
        return &Category_Rows[static_cast<size_t>(item.Item_Category - IC_HELM)][column];
    }
    // These rows start at tier 2.
    return &Other_Rows[static_cast<size_t>(tier - 2)][v];
}

} // namespace

// Returns 0 in every case. An item without a material is left wholly unchanged, value included.
int TItem::ApplyBonus(int tier, TRandom& random) {
    if (MaterialType == MATERIAL_NONE) return 0;
    // A non-weapon draws twice and keeps the second draw, so it consumes one more random number
    // than a weapon and shifts every later draw of a seeded generator.
    int variant = random.Rand(1, 3);
    if (Item_Category != IC_WEAPON) variant = random.Rand(1, 3);
    if (const TVariant* v = Variant_For(*this, tier, variant)) {
        Description = std::string(v->Prefix) + Description + std::string(v->Suffix);
        // slot advances for every listed bonus, even one whose code resolves to 0, so that entry
        // keeps whatever the item had. A Hero's weapon with an unlisted skill gets DAMAGE 1 in
        // entry 0 and leaves entry 1 as it was.
        size_t slot = 0;
        for (const TBonus& b : v->Bonuses) {
            if (b.Code == 0) break;
            const int code = b.Code == WEAPON_SKILL ? Weapon_Skill_Bonus(Skill_Req) : b.Code;
            if (code != 0) {
                Bonus[slot] = code;
                BonusVal[slot] = b.Amount;
            }
            ++slot;
        }
        // Factors truncate: CondMax 45 at 0.6 becomes 27, and 50 at 1.4 becomes 70.
        if (v->Cond_Factor != 1.0f) CondMax = static_cast<int>(static_cast<float>(CondMax) * v->Cond_Factor);
        if (v->Value_Factor != 1.0f) Value = static_cast<int>(static_cast<float>(Value) * v->Value_Factor);
    }
    // Value is scaled by tier / 2 whether or not a variant was found, multiplying in 64 bits
    // before dividing. Value 90 at tier 5 gives 450 / 2 = 225, value 7 at tier 3 gives 10, and
    // tier 2 leaves the value unchanged.
    if (tier > 1) Value = static_cast<int>(static_cast<int64_t>(Value) * tier / 2);
    return 0;
}
