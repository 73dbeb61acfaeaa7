#pragma once
// Which of the player's commands reach a feature that exists, and which wait
// for theirs: the features themselves are reached through the seam
// (core/seam.hpp), where one that does not exist yet does nothing.

#include <vector>

// Which command reaches which feature, and whether it is connected yet.
struct TCommand_Row {
    const char* Command;
    const char* Feature;
    bool Connected;
};
const std::vector<TCommand_Row>& Command_Table();
