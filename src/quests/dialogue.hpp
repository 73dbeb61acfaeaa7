#pragma once
// Dialogue files: what a person can be told and answers. A file is named
// after the person (its name in lower case, blanks as "_", and ".txt") or,
// when there is none, after its creature kind ("130.txt"). Every 14 lines
// are one branch:
//    1 branch id (0 and 1 open a first and a later meeting)
//    2 the node the branch is offered under as a reply
//    3 the reply as the player sees it
//    4 what the person says to it
//    5 the node whose replies follow; -k goes on as branch k would
//    6, 7 offered only while quest (6) has stage (7), when (6) is above 0
//    8, 9 hidden while quest (8) has stage (9), when (8) is above 0
//   10 empty, "gold N" or an item the player must carry
//   11 a script run when the reply is chosen
//   12 to 14 unused
// Numbers without digits read 0; the last group may be partial.

#include "quests/quests_state.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TEntity;

struct TBranch {
    int BRANCH_ID = 0;
    int NODE_ID = 0;
    std::string Response;
    std::string Statement;
    int Child_Node = 0;
    int QuestNum_Req = 0, QuestLev_Req = 0;
    int QuestNum_Deny = 0, QuestLev_Deny = 0;
    std::string Item_Req;
    std::string Script;
};

constexpr int BRANCH_LINES = 14;

std::vector<TBranch> Read_Branches(std::string_view text);

// A number of a dialogue file: blanks, an optional sign and decimal digits,
// reading stops at the first other character; no digits read 0. Kept within
// a billion either way, so that no later sum or negation can overflow.
int Dialogue_Number(std::string_view text);

// The dialogue file's name for a person's name, or empty when the name
// cannot be a plain file name (a folder, "..", control characters).
std::string Dialogue_File_Name(const std::string& name);

// The person's dialogue file: by name (the language's copy first), else by
// creature kind in the data folder. Nothing when there is neither.
std::optional<std::string> Read_Dialogue(const TQuests_State& G, const TEntity& person);
