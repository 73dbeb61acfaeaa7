// Keywords of the quest stages and the marks kept beside them: secret areas
// found, the quest guards, the listing and the reset of every stage, and the
// built-in puzzle checks.

#include "quests/quests.hpp"
#include "scripts/script_run.hpp"
#include "stats/stats.hpp"

namespace {

constexpr int SECRET_FIRST = 250, SECRET_COUNT = 30;

// Start (1), complete (9), a negative stage, or any other value as it is.
bool Quest(TScript_Run& run) {
    Set_Quest_Stage(run.G, run.Number(0), run.Number(1));
    return true;
}

bool Quest_Step(TScript_Run& run) {
    if (int* stage = Quest_Entry(run.G, run.Number(0))) *stage += 1;
    return true;
}

bool Quest_Info(TScript_Run& run) {
    for (int k = 1; k <= 250; ++k) {
        const int stage = run.G.Game_System.Quest[size_t(k)];
        if (stage != 0) run.Message("Quest #" + std::to_string(k) + " = " + std::to_string(stage), 1);
    }
    return true;
}

bool Reset(TScript_Run& run) {
    run.Message("Resetting all game quests...", 5);
    run.G.Game_System.Quest.fill(0);
    run.Message("Resetting all NPC dialog flags...", 5);
    run.G.Game_System.NPCHistory.fill(0);
    return true;
}

bool All_Quests(TScript_Run& run) {
    for (int k = 1; k <= 30; ++k) Run_Script(run.G, "quest " + std::to_string(k) + " 1", 0, 0, 0);
    return true;
}

// A quest number outside the stages guards nothing: the script goes on.
bool Cond_Quest(TScript_Run& run) {
    const int* stage = Quest_Entry(run.G, run.Number(0));
    return !stage || *stage == run.Number(1);
}

bool Cond_Not_Quest(TScript_Run& run) {
    const int* stage = Quest_Entry(run.G, run.Number(0));
    return !stage || *stage != run.Number(1);
}

bool Cond_Special(TScript_Run& run) {
    return Special_Puzzle(run.G, run.Number(0)) != 0;
}

// A secret area found for the first time: experience for every one found so far.
bool Find_Secret(TScript_Run& run) {
    const int n = run.Number(0);
    if (n < 1 || n > SECRET_COUNT) return true;
    auto& quest = run.G.Game_System.Quest;
    int& found = quest[size_t(SECRET_FIRST - 1 + n)];
    if (found != 0) return true;
    found = 1;
    run.Message("You have found a Secret Area!", 3);
    run.G.Seam().Create_FX("Secret Shower", run.Tile, 1);
    run.G.Seam().Play_Sound("3_secret");
    int count = 0;
    for (int k = SECRET_FIRST; k < SECRET_FIRST + SECRET_COUNT; ++k) count += quest[size_t(k)] == 1 ? 1 : 0;
    Gain_Experience(run.G, *run.G.Player, 50.0 * count);
    return true;
}

constexpr TKeyword Table[] = {
    {"quest", 2, Quest},
    {"quest_step", 1, Quest_Step},
    {"quest_info", 0, Quest_Info},
    {"reset", 0, Reset},
    {"all_quests", 0, All_Quests},
    {"cond_quest", 2, Cond_Quest},
    {"cond_not_quest", 2, Cond_Not_Quest},
    {"cond_special", 1, Cond_Special},
    {"find_secret", 1, Find_Secret},
};

} // namespace

std::span<const TKeyword> Keywords_Quests() {
    return Table;
}
