/*
 * Parses dialogue files and finds the one for a person. Read_Branches cuts the text into lines and
 * hands each group of 14 to Set_Field, which fills fields 0 to 10 of a new TBranch and ignores the
 * rest. Dialogue_Number reads the numeric fields. Read_Dialogue looks for a file by the person's
 * name first, then by creature kind.
 */
#include "quests/dialogue.hpp"

#include "core/language.hpp"
#include "creatures/entity.hpp"
#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <cctype>

namespace {

constexpr int NUMBER_LIMIT = 1000000000;

// The longest text kept from one line; far more than a window shows.
constexpr size_t MAX_LINE_BYTES = 8000;

// Text beyond the limit is cut off.
std::string Text(std::string_view line) {
    return std::string(line.substr(0, MAX_LINE_BYTES));
}

// field counts the line within its group from 0.
void Set_Field(TBranch& b, int field, std::string_view line) {
    switch (field) {
    case 0:
        b.BRANCH_ID = Dialogue_Number(line);
        break;
    case 1:
        b.NODE_ID = Dialogue_Number(line);
        break;
    case 2:
        b.Response = Text(line);
        break;
    case 3:
        b.Statement = Text(line);
        break;
    case 4:
        b.Child_Node = Dialogue_Number(line);
        break;
    case 5:
        b.QuestNum_Req = Dialogue_Number(line);
        break;
    case 6:
        b.QuestLev_Req = Dialogue_Number(line);
        break;
    case 7:
        b.QuestNum_Deny = Dialogue_Number(line);
        break;
    case 8:
        b.QuestLev_Deny = Dialogue_Number(line);
        break;
    case 9:
        b.Item_Req = Text(line);
        break;
    case 10:
        b.Script = Text(line);
        break;
    default:
        break;
    }
}

} // namespace

int Dialogue_Number(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), NUMBER_LIMIT);
    return int(negative ? -value : value);
}

std::vector<TBranch> Read_Branches(std::string_view text) {
    std::vector<TBranch> branches;
    int field = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Handles files with CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A new branch starts every 14 lines, so a partial last group keeps defaults for its
        // missing fields.
        if (field == 0) branches.emplace_back();
        Set_Field(branches.back(), field, line);
        field = (field + 1) % BRANCH_LINES;
    }
    return branches;
}

std::string Dialogue_File_Name(const std::string& name) {
    std::string file;
    // For example, "Old Miner" becomes "old_miner".
    for (char c : name) file += c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    if (!Plain_File_Name(file)) return {};
    return file + ".txt";
}

std::optional<std::string> Read_Dialogue(const TQuests_State& G, const TEntity& person) {
    const std::string file = Dialogue_File_Name(person.Name);
    if (!file.empty())
        if (auto text = Read_Language_Text(G, file)) return text;
    // The fallback is named after the creature kind, for example "130.txt" in the data folder.
    return G.Files.Read_Text(G.Data_Path + std::to_string(person.ID) + ".txt");
}
