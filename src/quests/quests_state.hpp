#pragma once
// The quests' part of the game state: the names, journal texts and rewards
// of the quest file, read once at start-up. The stages themselves live in
// the system record (Game_System.Quest) and travel with the saved game.

#include "inventory/inventory_state.hpp"

#include <array>
#include <string>

constexpr int QUEST_COUNT = 301; // quests 0 to 300

struct TQuest_Tables {
    std::array<std::string, QUEST_COUNT> Quest_Name{};
    std::array<std::string, QUEST_COUNT> Quest_Text{};
    std::array<int, QUEST_COUNT> Quest_Exp{};
};

struct TQuests_State : TInventory_State {
    using TInventory_State::TInventory_State;
    TQuest_Tables Quests;
};
