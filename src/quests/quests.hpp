#pragma once
// The quest stages and their news. Quest[q] is 0 while the player does not
// know quest q, 1 to 8 while it is under way, 9 once completed, 10 when it
// was completed before he ever heard of it, and negative when it can no
// longer be completed (-1), was abandoned (-2) or was updated (-3). Only
// quests 1 to 99 are in the journal; higher numbers are the scripts' flags.
// A quest number outside 0..300 changes nothing.

#include "quests/quests_state.hpp"

// Stage 1 for an unknown quest, with its news for a journal quest.
void Quest_Start(TQuests_State& G, int q);
// Stage 9 with the reward, or 10 and half the reward for an unknown quest.
void Quest_Complete(TQuests_State& G, int q);
// A negative stage v with its message; nothing for a completed quest.
void Quest_Update(TQuests_State& G, int q, int v);
// What the script keyword "quest q v" does: start (1), complete (9), a
// negative stage (v < 0), any other value stored as it is.
void Set_Quest_Stage(TQuests_State& G, int q, int v);

// The menu-bar button of the journal (Button_Flash index).
constexpr int JOURNAL_BUTTON = 4;
// Quest[104]: the journal holds news the player has not looked at.
constexpr int QUEST_JOURNAL_NEWS = 104;
