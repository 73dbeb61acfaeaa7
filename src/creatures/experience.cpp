// The level thresholds and the titles.

#include "creatures/experience.hpp"

#include <array>

namespace {

// Tier[level] is the experience needed to reach that level, and levels 0 and 1 need none. Example:
// 3500 XP reaches level 4.
constexpr std::array<int, TOP_LEVEL + 1> Tier = {0,      0,      1000,   2000,   3500,   5000,   7000,   10000,
                                                 14000,  19000,  25000,  32000,  40000,  50000,  60000,  70000,
                                                 80000,  100000, 120000, 140000, 160000, 180000, 200000, 230000,
                                                 260000, 290000, 320000, 350000, 400000, 450000, 500000};

// Titles are indexed by level. Entry 0 is never returned, because Level_Title rejects any level
// below 1.
constexpr std::array<const char*, TOP_LEVEL + 1> Level_Titles = {"",
                                                                 "Layman",
                                                                 "Greenhorn",
                                                                 "Neophyte",
                                                                 "Initiate",
                                                                 "Apprentice",
                                                                 "Senior Apprentice",
                                                                 "Yeoman",
                                                                 "Seasoned Yeoman",
                                                                 "Artisan",
                                                                 "Senior Artisan",
                                                                 "Journeyman",
                                                                 "Senior Journeyman",
                                                                 "Headmaster Journeyman",
                                                                 "Adept",
                                                                 "Adept Authority",
                                                                 "Expert",
                                                                 "Expert Authority",
                                                                 "Specialist",
                                                                 "Master",
                                                                 "Grandmaster",
                                                                 "Archmaster",
                                                                 "Supreme Archmaster",
                                                                 "Champion",
                                                                 "Champion Elite",
                                                                 "Champion Maximus",
                                                                 "Sanctus Initiate",
                                                                 "Sanctus Alma",
                                                                 "Sanctus Omni",
                                                                 "Sanctus Zedus",
                                                                 "Sanctus Incarnate"};

// The male and female forms of one class's title.
struct TClass_Title {
    const char* Male;
    const char* Female;
};

// Titles are indexed by 5 * (axiom - 1) + class, with axioms 1 to 5 and classes 1 to 5 filling
// entries 1 to 25. Example: axiom 2, class 3 gives 8, which is Conjuror or Conjuress.
constexpr std::array<TClass_Title, 26> Class_Titles = {{{"", ""},
                                                        {"Mercenary", "Valkyrie"},
                                                        {"Thief", "Burglar"},
                                                        {"Illusionist", "Illusionist"},
                                                        {"Sawbones", "Pythoness"},
                                                        {"Naturalist", "Naturalist"},
                                                        {"Preserver", "Nightshade"},
                                                        {"Shadowlark", "Phantom"},
                                                        {"Conjuror", "Conjuress"},
                                                        {"True Druid", "Wiccan"},
                                                        {"Guardian", "Dryad"},
                                                        {"Paladin", "Lioness"},
                                                        {"Rebel", "Rebel"},
                                                        {"Mystic", "Mystic"},
                                                        {"Cleric", "Cleric"},
                                                        {"Shepherd", "Warden"},
                                                        {"Berserker", "Banshee"},
                                                        {"Assassin", "Murderess"},
                                                        {"Warlock", "Sorceress"},
                                                        {"Necromancer", "Witch"},
                                                        {"Blighter", "Siren"},
                                                        {"Barbarian", "Amazon"},
                                                        {"Artisan", "Bard"},
                                                        {"Mage", "Enchantress"},
                                                        {"Theurgist", "Sibyl"},
                                                        {"Vanquisher", "Huntress"}}};

} // namespace

int XP_Tier(int level) {
    if (level < 1) return 0;
    // Levels past the table get BEYOND_TOP_TIER. At the top level, Set_XP_Tiers therefore receives
    // this value as the next tier.
    if (level > TOP_LEVEL) return BEYOND_TOP_TIER;
    return Tier[size_t(level)];
}

int Virtual_Level(const TEntity& player) {
    int level = 1;
    while (level < TOP_LEVEL && player.Current_XP >= Tier[size_t(level + 1)]) ++level;
    return level;
}

void Set_XP_Tiers(TEntity& player) {
    // The tiers follow the virtual level, not Current_Level. They move as soon as experience
    // crosses a threshold, even while the level waits to be taken. Example: 9999 XP gives tiers
    // 7000 and 10000.
    const int level = Virtual_Level(player);
    player.Current_XP_Tier = XP_Tier(level);
    player.Next_XP_Tier = XP_Tier(level + 1);
}

std::string Level_Title(int level) {
    // Levels outside 1 to TOP_LEVEL give an empty title instead of reading past the table.
    if (level < 1 || level > TOP_LEVEL) return {};
    return Level_Titles[size_t(level)];
}

std::string Class_Title(int axiom, int class_number, int sex) {
    // Either number out of its range gives an empty title.
    if (axiom < 1 || axiom > 5 || class_number < 1 || class_number > 5) return {};
    const TClass_Title& t = Class_Titles[size_t(5 * (axiom - 1) + class_number)];
    if (sex == 1) return t.Male;
    if (sex == 2) return t.Female;
    // A sex other than 1 or 2 has no title form, so the result is empty.
    return {};
}
