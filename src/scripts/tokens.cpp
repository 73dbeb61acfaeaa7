// Reading a script line: its tokens and its numbers.

#include "core/constants.hpp"
#include "scripts/scripts.hpp"

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

std::vector<std::string> Script_Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::string pending;
    bool in_group = false;
    auto store = [&] {
        if (!pending.empty() && tokens.size() < size_t(SCRIPT_TOKEN_LIMIT)) tokens.push_back(pending);
        pending.clear();
    };
    for (char c : text) {
        if (c == '(') {
            in_group = true;
            store();
        } else if (c == ')') {
            in_group = false;
            store();
        } else if (in_group) {
            pending += c;
        } else if (c == ' ' || c == ';') {
            store();
        } else {
            pending += Lower(c);
        }
    }
    store();
    return tokens;
}

int Script_Number(std::string_view token) {
    // Tokens hold no blanks outside groups; a group's leading blanks are read
    // past as the tables' numbers are.
    return Table_Int(token);
}
