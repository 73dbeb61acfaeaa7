/*
 * Changes quest stages in Game_System.Quest and produces their news: messages, sounds, journal
 * flashes and experience. Set_Quest_Stage dispatches on the stage value to the other three
 * functions. Stage bounds-checks the quest number, so numbers outside 0 to 300 change nothing.
 */
#include "quests/quests.hpp"

#include "core/messages.hpp"
#include "stats/stats.hpp"

namespace {

int* Stage(TQuests_State& G, int q) {
    return q >= 0 && q < QUEST_COUNT ? &G.Game_System.Quest[size_t(q)] : nullptr;
}

// The news of the journal: its button flashes and the screen glows.
void Journal_Flash(TQuests_State& G, int fx) {
    G.Button_Flash[JOURNAL_BUTTON] = 1.0f;
    G.Seam().Screen_FX(fx, 512, 300);
}

} // namespace

void Quest_Start(TQuests_State& G, int q) {
    int* stage = Stage(G, q);
    // A stage other than 0 is left unchanged.
    if (!stage || *stage != 0) return;
    *stage = 1;
    // Quests from 100 up are flags and start silently.
    if (q >= 100) return;
    Journal_Flash(G, 7);
    G.Seam().Play_Sound("2_new_quest");
    Add_Message(G, "The quest " + G.Quests.Quest_Name[size_t(q)] + " has been added To your journal.", 4);
    // Marks the journal as having unread news.
    G.Game_System.Quest[QUEST_JOURNAL_NEWS] = 1;
}

void Quest_Complete(TQuests_State& G, int q) {
    int* stage = Stage(G, q);
    // A completed quest is never rewarded twice.
    if (!stage || *stage == 9 || *stage == 10) return;
    const int xp = G.Quests.Quest_Exp[size_t(q)];
    if (*stage == 0) {
        // Integer halving: 250 gives 125, and 5 gives 2.
        Gain_Experience(G, *G.Player, double(xp / 2));
        Add_Message(G, "Your actions have gained you experience!", 5);
        *stage = 10;
        return;
    }
    Add_Message(G, "[Quest Complete] : '" + G.Quests.Quest_Name[size_t(q)] + "'", 5);
    Gain_Experience(G, *G.Player, double(xp));
    Journal_Flash(G, 17);
    G.Seam().Play_Sound("2_fin_quest");
    // GameStats[8] counts completed quests.
    G.Game_System.GameStats[8] += 1;
    *stage = 9;
}

void Quest_Update(TQuests_State& G, int q, int v) {
    int* stage = Stage(G, q);
    // Only negative values are taken.
    if (!stage || v > -1 || *stage == 9) return;
    // An unknown quest takes the stage silently.
    const bool silent = *stage == 0;
    *stage = v;
    if (silent) return;
    if (v == -1 || v == -2) {
        Add_Message(G,
                    std::string(v == -1 ? "A quest can no longer be completed." : "A quest has been abandoned.") +
                        " Right-click on your Quest Journal for more information.",
                    2);
        G.Seam().Play_Sound("sfx_negative");
    } else if (v == -3) {
        Add_Message(G, "A quest has been updated.", 4);
    }
}

void Set_Quest_Stage(TQuests_State& G, int q, int v) {
    // A value from 2 to 8 or above 9 is stored directly, with no news.
    if (v == 1)
        Quest_Start(G, q);
    else if (v == 9)
        Quest_Complete(G, q);
    else if (v < 0)
        Quest_Update(G, q, v);
    else if (int* stage = Stage(G, q))
        *stage = v;
}
