/*
 * Forges items by copying entries of the master table and then adjusting the copy. Each random
 * generator may first raise the level by luck and then draws a tier around that level. Search then
 * picks a matching entry of the generator's group by repeated random draws, and the generator
 * applies materials, bonuses or stack sizes for that group. Forge_Specific instead finds an entry
 * by exact name. Every draw goes through the one TRandom passed in, so changing the order or
 * number of draws in any step changes what a seeded generator forges afterwards.
 */
#include "items/forge.hpp"

#include "core/constants.hpp"
#include "core/random.hpp"
#include "core/skill_names.hpp"
#include "items/damage_types.hpp"

#include <algorithm>
#include <bit>
#include <cctype>
#include <string>

namespace {

// Rule bits 2, 4, 8 and 16; each one that is set adds one chance of luck.
constexpr int LUCK_RULE_BITS = 2 | 4 | 8 | 16;
// Levels come from maps, merchants and scripts; far beyond the ten tiers they
// all mean the same, and the draws around them must not overflow.
constexpr int LEVEL_LIMIT = 1000;

// A master entry found by the random search, with the tier it was found at
// (the search may lower the tier on its last draw). Index 0: none.
struct TPick {
    int Index = 0;
    int Tier = 1;
};

// Luck: rule bits 1 to 4 may raise the level by one.
int Lucky_Level(TRandom& random, int level, int rules, int luck_die) {
    // The die is thrown even with no luck bits set, so every generator that uses luck spends one
    // draw here. With two of the bits set and a die of 20, a roll of 1 or 2 raises the level: 2
    // chances in 20.
    level = std::clamp(level, -LEVEL_LIMIT, LEVEL_LIMIT);
    const int luck = std::popcount(static_cast<unsigned>(rules & LUCK_RULE_BITS));
    if (random.Rand(1, luck_die) <= luck) ++level;
    return level;
}

bool Matches(const TItem& entry, int tier, int group, bool valued) {
    // Rarity serves as the tier; valued also demands a positive Value.
    return entry.Rarity == tier && entry.Group() == group && (!valued || entry.Value > 0);
}

bool Has_Tier_One(const TMaster_Items& master, int count, int group, bool valued) {
    for (int i = 1; i <= count; ++i)
        if (Matches(master.Items[static_cast<size_t>(i)], 1, group, valued)) return true;
    return false;
}

// Draws entries until one of the tier and group turns up; after every
// Master_Item_Count draws the tier drops by one, down to 1. A group with no
// tier-1 entry would search for ever there: it gives nothing instead.
TPick Search(const TMaster_Items& master, TRandom& random, int tier, int group, bool valued) {
    // Entries run from 1 to count, and index 0 is the none mark, so count stays one below the slot
    // total; an empty table gives none.
    const int count = std::min(master.Master_Item_Count, MASTER_ITEM_SLOTS - 1);
    if (count < 1) return {};
    // A level of 1 draws a tier from -1 to 1, which clamps to 1.
    tier = std::clamp(tier, 1, 10);
    int tier_one = -1; // unknown until the search reaches tier 1
    int counter = 0;
    for (;;) {
        if (tier == 1) {
            // The tier-1 scan runs at most once per search, on first reaching tier 1.
            if (tier_one < 0) tier_one = Has_Tier_One(master, count, group, valued) ? 1 : 0;
            if (tier_one == 0) return {};
        }
        const int index = random.Rand(1, count);
        const bool matched = Matches(master.Items[static_cast<size_t>(index)], tier, group, valued);
        // The tier drops before the match is returned. With 50 entries and a search at tier 4, a
        // match on the 50th draw is an entry of tier 4 reported with tier 3.
        if (++counter == count) {
            counter = 0;
            tier = std::max(1, tier - 1);
        }
        if (matched) return {index, tier};
    }
}

// Weapons and armour: a material, then one chance in (12 - tier) of a bonus.
void Material_And_Bonus(TItem& item, TRandom& random, int tier, int rules) {
    item.Apply_Material(tier, rules, random);
    // The bonus chance grows with tier, 1 in 9 at tier 3 and 1 in 2 at tier 10, and uses the tier
    // the search reported.
    if (random.Rand(1, 12 - tier) == 1) item.ApplyBonus(tier, random);
}

std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast goes through unsigned char, since std::toupper on a negative char is undefined.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Coins of one of the four gold sizes; false when the name is none of them.
bool Make_Gold(TItem& item, TRandom& random, std::string_view name) {
    int coins = 0, icon = 0;
    // Ranges: small 1 to 9, medium 9 to 28, large 30 to 99, huge 100 to 399.
    if (name == "Small Gold (1-9)") {
        coins = random.Rand(1, 9);
        icon = coins == 1 ? 81 : 82;
    } else if (name == "Medium Gold (9-29)") {
        coins = random.Rand(1, 20) + 8;
        icon = 82;
    } else if (name == "Large Gold (30-99)") {
        coins = random.Rand(1, 70) + 29;
        icon = 83;
    } else if (name == "Huge Gold (100-400)") {
        coins = random.Rand(1, 300) + 99;
        icon = 84;
    } else {
        return false;
    }
    item.Description = std::to_string(coins) + " Gold Pieces";
    item.Value = coins;
    item.Icon = icon;
    // Every size except small sets Rarity 1.
    if (name != "Small Gold (1-9)") item.Rarity = 1;
    return true;
}

} // namespace

TItem Copy_Master(const TMaster_Items& master, int index) {
    // Index 0 lies inside the table and is copied like any other entry.
    if (index < 0 || index >= MASTER_ITEM_SLOTS) return TItem{};
    TItem item = master.Items[static_cast<size_t>(index)];
    // Condition starts full and GFXEffect is cleared.
    item.CondCurrent = item.CondMax;
    item.GFXEffect = 0;
    return item;
}

TItem Forge_Weapon(const TMaster_Items& master, TRandom& random, int level, int stock, int rules) {
    level = Lucky_Level(random, level, rules, 20);
    // The tier is drawn from two below the lucky level up to the lucky level.
    const TPick pick = Search(master, random, random.Rand(level - 2, level), GROUP_WEAPONS, false);
    if (pick.Index == 0) return TItem{};
    TItem item = Copy_Master(master, pick.Index);
    Material_And_Bonus(item, random, pick.Tier, rules);
    // Stacks: a later rule overwrites an earlier one.
    if (item.Item_Category == IC_QUIVER)
        item.Quantity = stock != 0 ? (10 - item.Rarity) * random.Rand(2, 4) : random.Rand(10, 20) - item.Rarity;
    if (item.Skill_Req == SKILL_WEAPON_THROWN)
        item.Quantity = stock != 0 ? (10 - item.Rarity) * random.Rand(1, 3) : random.Rand(10, 15) - item.Rarity;
    if (Name_Has(item.Description, "Demon Oil")) item.Quantity = stock != 0 ? random.Rand(2, 5) : random.Rand(1, 3);
    if (Name_Has(item.Description, "Toxic Aura")) item.Quantity = stock != 0 ? random.Rand(2, 4) : random.Rand(1, 3);
    if (Name_Has(item.Description, "Charm Cloud")) item.Quantity = stock != 0 ? random.Rand(2, 4) : random.Rand(1, 3);
    return item;
}

TItem Forge_Armor(const TMaster_Items& master, TRandom& random, int level, int rules) {
    level = Lucky_Level(random, level, rules, 20);
    const TPick pick = Search(master, random, random.Rand(level - 2, level), GROUP_ARMOR, false);
    if (pick.Index == 0) return TItem{};
    TItem item = Copy_Master(master, pick.Index);
    Material_And_Bonus(item, random, pick.Tier, rules);
    return item;
}

TItem Forge_Magick(const TMaster_Items& master, TRandom& random, int level, int rules) {
    level = Lucky_Level(random, level, rules, 20);
    const TPick pick = Search(master, random, random.Rand(1, level), GROUP_MAGICK, false);
    if (pick.Index == 0) return TItem{};
    TItem item = Copy_Master(master, pick.Index);
    if (item.Item_Category == IC_SCROLL) item.Description = "Scroll of " + item.Description;
    return item;
}

TItem Forge_Misc(const TMaster_Items& master, TRandom& random, int level, int valued, int rules) {
    // A die of 15 makes luck likelier here: one bit set gives 1 in 15 rather than 1 in 20.
    level = Lucky_Level(random, level, rules, 15);
    const TPick pick = Search(master, random, random.Rand(level - 2, level), GROUP_MISC, valued != 0);
    if (pick.Index == 0) return TItem{};
    TItem item = Copy_Master(master, pick.Index);
    switch (item.Item_Category) {
    case IC_LOCKPICK:
        item.Quantity = random.Rand(1, 3);
        break;
    case IC_WATERSKIN:
        // Weight follows the draughts: 4 draughts weigh 1 + 0.5 × 4 = 3.
        item.CondCurrent = random.Rand(2, 9);
        item.Weight = 1.0f + 0.5f * static_cast<float>(item.CondCurrent);
        break;
    case IC_TORCH:
        // Torches come as a stack only when valued is set.
        if (valued != 0) item.Quantity = random.Rand(5, 10);
        break;
    case IC_POWDERKEG:
        item.Rarity = 1;
        break;
    default:
        break;
    }
    return item;
}

TItem Forge_Alchemy(const TMaster_Items& master, TRandom& random, int level, int /*ignored*/) {
    // There is no luck draw, so this generator spends one draw fewer before the search; rules are
    // not taken at all.
    level = std::clamp(level, -LEVEL_LIMIT, LEVEL_LIMIT);
    const TPick pick = Search(master, random, random.Rand(1, level), GROUP_ALCHEMY, false);
    if (pick.Index == 0) return TItem{};
    TItem item = Copy_Master(master, pick.Index);
    if (item.Item_Category == IC_RECIPE) item.Rarity = 1;
    return item;
}

TItem Forge_Book(const TMaster_Items& master, TRandom& random, int level, int /*ignored*/, int rules) {
    level = Lucky_Level(random, level, rules, 20);
    const TPick pick = Search(master, random, random.Rand(level - 2, level), GROUP_BOOK, false);
    if (pick.Index == 0) return TItem{};
    TItem item = Copy_Master(master, pick.Index);
    if (item.Item_Category == IC_BOOK) item.Rarity = 1;
    return item;
}

TItem Forge_Food(const TMaster_Items& master, TRandom& random, int level, int /*ignored*/, int rules) {
    level = Lucky_Level(random, level, rules, 20);
    const TPick pick = Search(master, random, random.Rand(1, level), GROUP_FOOD, false);
    if (pick.Index == 0) return TItem{};
    return Copy_Master(master, pick.Index);
}

TItem Forge_Specific(const TMaster_Items& master, TRandom& random, std::string_view name, int rules, int level) {
    // RANDOM and EMPTY match in any case, while the entry lookup below compares the name exactly.
    const std::string upper = Upper(name);
    if (upper == "RANDOM" || upper == "EMPTY") return TItem{};
    int index = 0;
    const int count = std::min(master.Master_Item_Count, MASTER_ITEM_SLOTS - 1);
    // The first entry with that description wins.
    for (int i = 1; i <= count && index == 0; ++i)
        if (master.Items[static_cast<size_t>(i)].Description == name) index = i;
    if (index == 0) {
        // An unknown name still yields an item: a stackable misc widget of weight 0.1 and value 1.
        TItem widget;
        widget.Item_Category = IC_MISC;
        widget.Combinable = 1;
        widget.Weight = 0.1f;
        widget.CondMax = 1;
        widget.Icon = 99;
        widget.Value = 1;
        widget.Description = "Widget (" + std::string(name) + ")";
        return widget;
    }
    TItem item = Copy_Master(master, index);
    switch (item.Item_Category) {
    case IC_LOCKPICK:
        item.Quantity = random.Rand(1, 3) + 1;
        break;
    case IC_QUIVER:
        // Quiver size shrinks with rarity: rarity 2 gives (36 to 47) / 2, that is 18 to 23 arrows,
        // and rarity 0 gives one.
        item.Quantity = item.Rarity != 0 ? (random.Rand(1, 12) + 35) / item.Rarity : 1;
        break;
    case IC_WATERSKIN:
        item.CondCurrent = random.Rand(2, 9);
        item.Weight = 1.0f + 0.5f * static_cast<float>(item.CondCurrent);
        break;
    case IC_SCROLL:
        item.Description = "Scroll of " + item.Description;
        break;
    case IC_WAND:
        item.CondCurrent = item.CondMax;
        break;
    case IC_POWDERKEG:
        item.Rarity = 1;
        break;
    default:
        break;
    }
    // A thrown weapon of rarity 4 comes as 8 to 16 pieces.
    if (item.Skill_Req == SKILL_WEAPON_THROWN) item.Quantity = random.Rand((20 - item.Rarity) / 2, 20 - item.Rarity);
    if (name == "Demon Oil I") item.Quantity = random.Rand(2, 4);
    if (name == "Demon Oil II") item.Quantity = random.Rand(1, 3);
    if (name == "Demon Oil III") item.Quantity = random.Rand(1, 2);
    if (name == "Dreadnought Spear" || name == "Doom Star") item.Quantity = 15;
    // Make_Gold's result is ignored. For a gold name it rewrites description, value and icon; for
    // any other name it changes nothing.
    Make_Gold(item, random, name);
    // The material uses level, not a drawn tier, and is applied only when the entry has a material
    // type.
    if (item.MaterialType != 0) item.Apply_Material(level, rules, random);
    // Condition is set full again after the material, which may have changed CondMax.
    item.CondCurrent = item.CondMax;
    if (item.Item_Category == IC_BOOK || item.Item_Category == IC_RECIPE) item.Rarity = 1;
    // Without wear nothing keeps a condition, except what the condition counts:
    // draughts in a water skin, oil in the lantern, charges in a wand.
    const bool counts =
        item.Item_Category == IC_WATERSKIN || item.Item_Category == IC_WAND || item.Description == "Lantern";
    // CondMax 0 makes Wear_Armor skip the item; CondCurrent keeps its value.
    if ((rules & RULE_ITEM_WEAR) == 0 && !counts) item.CondMax = 0;
    return item;
}

// Any kind past the last of Forge_Kinds gives a blank item.
TItem Forge_Kind(const TMaster_Items& master, TRandom& random, size_t kind, int level, int rules) {
    switch (kind) {
    case 0:
        return Forge_Weapon(master, random, level, 0, rules);
    case 1:
        return Forge_Armor(master, random, level, rules);
    case 2:
        return Forge_Magick(master, random, level, rules);
    case 3:
        return Forge_Misc(master, random, level, 0, rules);
    case 4:
        return Forge_Alchemy(master, random, level, 0);
    case 5:
        return Forge_Book(master, random, level, 0, rules);
    case 6:
        return Forge_Food(master, random, level, 0, rules);
    default:
        return TItem{};
    }
}
