#pragma once
// The two quest journal windows: the quests under way, and the completed or
// inactive ones. Modal: each returns when the player closes it.

struct TUi_State;

void Show_Journal(TUi_State& G);
void Show_Inactive_Journal(TUi_State& G);

// GUI_Mode bit: a journal window is open.
constexpr int GUI_JOURNAL = 5;
