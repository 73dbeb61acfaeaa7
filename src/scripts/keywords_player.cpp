// Keywords that change the player: attributes, skills, health, conditions,
// food and water, experience, and the guards on his state.

#include "combat/combat_rules.hpp"
#include "combat/trauma.hpp"
#include "core/skill_names.hpp"
#include "creatures/abilities.hpp"
#include "scripts/script_run.hpp"
#include "stats/stats.hpp"
#include "turns/turns.hpp"
#include "world/tiles.hpp"

#include <algorithm>
#include <array>

namespace {

constexpr int FLASH_STATS = 3;
constexpr int PFLAG_SILENT = 19, PFLAG_NO_CRIME = 31;

// Assumes G.Player is set. Every keyword in this file dereferences it through here.
TEntity& Player(TScript_Run& run) {
    return *run.G.Player;
}

void Visual_At_Player(TScript_Run& run, const std::string& name, int variant) {
    run.G.Seam().Create_FX(name, Player(run).Tile, variant);
}

// Index 0 is empty, so attribute k is ATTRIBUTE[k], and the search from index 1 never matches a
// blank name. Names must match exactly, case and spelling included.
constexpr std::array<std::string_view, 9> Attribute_Names = {
    "", "Strength", "Dexterity", "Endurance", "Speed", "Intelligence", "Wisdom", "Perseption", "Concentration"};

bool Bonus_Att(TScript_Run& run) {
    const std::string& name = run.Text(0);
    const int n = run.Number(1);
    // For "Wisdom" the iterator lands at index 6, so ATTRIBUTE[6] is changed.
    auto it = std::find(Attribute_Names.begin() + 1, Attribute_Names.end(), name);
    if (name.empty() || it == Attribute_Names.end()) {
        run.Message("This was supposed to be an Attribute Bonus, but we don't know what '" + name + " means.", 2);
        // Returning false stops the script.
        return false;
    }
    Player(run).ATTRIBUTE[size_t(it - Attribute_Names.begin())] += n;
    run.Message(
        "You have permanently gained " + std::to_string(n) + (n == 1 ? " level" : " levels") + " of " + name + "!", 4);
    run.G.Seam().Play_Sound("sfx_positive");
    Visual_At_Player(run, "Shower", 6);
    Visual_At_Player(run, "Spirit Rise", 0);
    run.G.Seam().Update_Stats();
    return true;
}

bool Player_Bonus(TScript_Run& run) {
    TEntity& p = Player(run);
    // Argument 0 equal to 1 picks attribute points, and any other value picks skill points. The
    // amount added is argument 1.
    if (run.Number(0) == 1) {
        p.Available_Attribute_Points += run.Number(1);
        run.Message("You have been granted one extra Attribute point at your next level-up.", 4);
    } else {
        p.Available_Skill_Points += run.Number(1);
        run.Message("You have been granted one extra Skill point at your next level-up.", 4);
    }
    Visual_At_Player(run, "Flare", 2);
    run.G.Seam().Play_Sound("sfx_positive");
    return true;
}

// A skill book: read once, a new skill or two levels of a known one.
bool Learn_Skill(TScript_Run& run) {
    const int s = run.Number(0);
    // The read mark of skill s is quest entry 199 + s, so skill 1 uses entry 200. Quest_Entry
    // gives null outside 0..300.
    int* read = Quest_Entry(run.G, 199 + s);
    if (s < 1 || s > SKILL_COUNT || !read) return true;
    // A book already read stops the script, so nothing after learn_skill runs.
    if (*read > 0) {
        run.Message("You've already read this and can gain no further knowledge from it.", 1);
        return false;
    }
    run.G.Seam().Play_Sound("2_pos1");
    int& skill = Player(run).SKILL[size_t(s)];
    const std::string name(Skill_Name_Of(s));
    if (skill == 0) {
        skill = 1;
        run.Message("You have gained the skill " + name + ".", 5);
    } else {
        skill += 2;
        run.Message("You have gained two levels in " + name + ".", 5);
    }
    *read = 1;
    Visual_At_Player(run, "Shower", 2);
    // Lights button 3 of Button_Flash.
    run.G.Button_Flash[FLASH_STATS] = 1.0f;
    return true;
}

bool Player_Effect(TScript_Run& run) {
    const int e = run.Number(0);
    // Effects outside 1..EFFECT_COUNT are skipped. Arguments 1 and 2 pass straight to
    // Apply_Effect.
    if (e >= 1 && e <= EFFECT_COUNT) Apply_Effect(run.G, Player(run), e, run.Number(1), run.Number(2));
    return true;
}

bool Poison(TScript_Run& run) {
    Apply_Effect(run.G, Player(run), EFFECT_POISONED, 1, run.Number(0));
    return true;
}

bool Heal_Player(TScript_Run& run) {
    Heal(run.G, Player(run), run.Number(0), run.Number(1));
    return true;
}

bool Restore_Player(TScript_Run& run) {
    Restore(run.G, Player(run), run.Number(0));
    return true;
}

bool Trauma_Player(TScript_Run& run) {
    Trauma(run.G, Player(run), run.Number(0), 0, 0, 0);
    return true;
}

bool Full_Restore(TScript_Run& run) {
    TEntity& p = Player(run);
    // Both cures run before healing, each at level 6. HP and MP are then filled to their maxima.
    Cure_Disease(run.G, p, 6);
    Cure_Poison(run.G, p, 6);
    Heal(run.G, p, p.MAX_HP, 0);
    Restore(run.G, p, p.MAX_MP);
    return true;
}

bool Cure_Disease_Kw(TScript_Run& run) {
    Cure_Disease(run.G, Player(run), run.Number(0));
    return true;
}

bool Cure_Poison_Kw(TScript_Run& run) {
    Cure_Poison(run.G, Player(run), run.Number(0));
    return true;
}

bool Curse_Kw(TScript_Run& run) {
    Curse(run.G, Player(run));
    return true;
}

bool Disease(TScript_Run& run) {
    Catch_Disease(run.G, Player(run), run.Number(0));
    return true;
}

// An elixir clears the first ailment found: a disease, a concussion, a broken arm.
bool Cure_Ailment(TScript_Run& run) {
    TEntity& p = Player(run);
    int n = 0;
    // n counts every set flag in the list, but only the first one found is cleared. The list order
    // decides which ailment goes first.
    for (int bit : {7, 8, 9, 10, 11, PFLAG_CONCUSSION, 1, 2}) {
        if (!p.Has_Flag(bit)) continue;
        if (n++ == 0) p.Clear_Flag(bit);
    }
    // For example, with flags 8 and 1 set, 8 is cleared, n = 2, and the "others exist" message
    // shows.
    if (n == 1) run.Message("The power of this elixir cured an ailment that plagued your body.", 4);
    if (n > 1)
        run.Message("The power of this elixir cured one ailment that plagued your body, though others exist.", 4);
    if (n == 0) run.Message("This elixir offered no benefit to you as you do not suffer from any ailment.", 1);
    if (n > 0) {
        Visual_At_Player(run, "Spirit Rise", 0);
        Visual_At_Player(run, "Swirl", 0);
    }
    // The sound plays even when nothing was cured.
    run.G.Seam().Play_Sound("sfx_cure");
    return true;
}

int Filled_Up(int now, int amount) {
    // A negative level counts as 0. The sum is done in long long, then capped at 1000. For
    // example, -20 + 50 gives 50, and 980 + 50 gives 1000.
    return int(std::min<long long>((long long)std::max(now, 0) + amount, 1000));
}

bool Eat(TScript_Run& run) {
    TEntity& p = Player(run);
    // Only positive amounts apply. Zero or negative amounts leave hunger or thirst as it is.
    if (run.Number(0) > 0) p.Hunger = Filled_Up(p.Hunger, run.Number(0));
    if (run.Number(1) > 0) p.Thirst = Filled_Up(p.Thirst, run.Number(1));
    return true;
}

bool Gain_Xp(TScript_Run& run) {
    Gain_Experience(run.G, Player(run), run.Number(0));
    return true;
}

bool Player_Face(TScript_Run& run) {
    const int d = run.Number(0);
    // Values outside DIR_N..DIR_NW leave the facing unchanged.
    if (d >= DIR_N && d <= DIR_NW) Player(run).Facing = d;
    return true;
}

bool Commit_Crime(TScript_Run& run) {
    TEntity& p = Player(run);
    // Aggression is flagged unless the player is both hidden and silent.
    if (!(p.Has_Flag(PFLAG_HIDDEN) && p.Has_Flag(PFLAG_SILENT))) p.Set_Flag(PFLAG_AGGRESSION);
    return true;
}

bool No_Crime(TScript_Run& run) {
    Player(run).Set_Flag(PFLAG_NO_CRIME);
    return true;
}

bool Alert_Npcs(TScript_Run& run) {
    Player(run).NoiseRange = 1000;
    return true;
}

bool Roll(TScript_Run& run) {
    Roll_Die(run.G);
    return true;
}

bool Areacheck(TScript_Run& run) {
    AreaCheck(run.G);
    return true;
}

bool Updatezones(TScript_Run& run) {
    Player(run).UpdateZones();
    return true;
}

bool Cond_Health(TScript_Run& run) {
    // At full HP the script stops, so the keywords after this one do not run.
    if (Player(run).Current_HP != Player(run).MAX_HP) return true;
    run.Message("Your Hit Points are currently at maximum.", 4);
    run.G.Seam().Deny_Sound();
    return false;
}

bool Cond_Mana(TScript_Run& run) {
    // At full MP the script stops in the same way.
    if (Player(run).Current_MP != Player(run).MAX_MP) return true;
    run.Message("Your Mana Points are currently at maximum.", 4);
    run.G.Seam().Deny_Sound();
    return false;
}

bool Cond_Spot(TScript_Run& run) {
    // A roll from 1 to 50 above Ability_Spot stops the script. With Spot 20, a roll of 21 fails.
    if (run.G.Random.Rand(1, 50) > Ability_Spot(Player(run))) return false;
    run.Message("[Spot Hidden: SUCCESS!]", 4);
    run.G.Seam().Create_FX("Flare", run.Tile, 4);
    return true;
}

// The player must stand on the script's tile or on one of its neighbours.
bool Cond_Touch(TScript_Run& run) {
    return Pixel_Distance(run.Tile, Player(run).Tile) <= 64.0f;
}

bool Cond_Detected(TScript_Run&) {
    // Always lets the script go on.
    return true;
}

constexpr TKeyword Table[] = {
    {"bonus_att", 2, Bonus_Att},
    {"player_bonus", 2, Player_Bonus},
    {"learn_skill", 1, Learn_Skill},
    {"player_effect", 3, Player_Effect},
    {"poison", 1, Poison},
    {"heal", 2, Heal_Player},
    {"restore", 1, Restore_Player},
    {"trauma", 1, Trauma_Player},
    {"full_restore", 0, Full_Restore},
    {"cure_disease", 1, Cure_Disease_Kw},
    {"cure_poison", 1, Cure_Poison_Kw},
    {"curse", 0, Curse_Kw},
    {"disease", 1, Disease},
    {"cure_ailment", 0, Cure_Ailment},
    {"eat", 2, Eat},
    {"gain_xp", 1, Gain_Xp},
    {"player_face", 1, Player_Face},
    {"commit_crime", 0, Commit_Crime},
    {"no_crime", 0, No_Crime},
    {"alert_npcs", 0, Alert_Npcs},
    {"roll", 0, Roll},
    {"areacheck", 0, Areacheck},
    {"updatezones", 0, Updatezones},
    {"cond_health", 0, Cond_Health},
    {"cond_mana", 0, Cond_Mana},
    {"cond_spot", 0, Cond_Spot},
    {"cond_touch", 0, Cond_Touch},
    {"cond_detected", 0, Cond_Detected},
};

} // namespace

// Returns a span over this file's static table, valid for the whole program.
std::span<const TKeyword> Keywords_Player() {
    return Table;
}
