#include "quests/quest_file.hpp"

#include "core/language.hpp"
#include "core/messages.hpp"

#include <charconv>
#include <cstdint>

namespace {

constexpr std::string_view NUM = "quest_num = ", EXP = "quest_exp = ", TXT = "quest_txt = ", NAM = "quest_nam = ";

// The most problems named for one file: a damaged file is not worth a log full.
constexpr size_t MAX_PROBLEMS = 20;
// The longest name or journal text kept; the journal wraps texts, a name is one line.
constexpr size_t MAX_TEXT_BYTES = 4000;

// The line with every occurrence of the prefix removed.
std::string Rest(std::string_view line, std::string_view prefix) {
    std::string out;
    size_t at = 0;
    for (size_t hit; (hit = line.find(prefix, at)) != std::string_view::npos; at = hit + prefix.size())
        out.append(line.substr(at, hit - at));
    out.append(line.substr(at));
    return out;
}

// A decimal integer with an optional sign after optional blanks; false when
// there are no digits or it does not fit.
bool Parse_Number(std::string_view text, int& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits: a number far outside every table.
    if (ec == std::errc::result_out_of_range) {
        value = text.front() == '-' ? INT32_MIN : INT32_MAX;
        while (end != text.data() + text.size() && *end >= '0' && *end <= '9') ++end;
    } else if (ec != std::errc()) {
        return false;
    }
    for (const char* p = end; p != text.data() + text.size(); ++p)
        if (*p != ' ' && *p != '\t') return false;
    return true;
}

std::string Cut(std::string text) {
    if (text.size() > MAX_TEXT_BYTES) text.resize(MAX_TEXT_BYTES);
    return text;
}

} // namespace

std::vector<TQuest_File_Problem> Read_Quest_File(std::string_view text, TQuest_Tables& tables) {
    std::vector<TQuest_File_Problem> problems;
    auto problem = [&](int line, std::string why) {
        if (problems.size() < MAX_PROBLEMS) problems.push_back({line, std::move(why)});
    };
    int n = 0, line_number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool known = n >= 0 && n < QUEST_COUNT;
        if (line.starts_with(NUM)) {
            if (!Parse_Number(Rest(line, NUM), n)) {
                problem(line_number, "the quest number does not read as a number; quest 0 is meant");
                n = 0;
            } else if (n < 0 || n >= QUEST_COUNT) {
                problem(line_number, "quest " + std::to_string(n) + " is outside 0..300; its statements are ignored");
            }
        } else if (line.starts_with(EXP)) {
            int xp = 0;
            if (!Parse_Number(Rest(line, EXP), xp)) {
                problem(line_number, "the experience does not read as a number; 0 is meant");
                xp = 0;
            }
            if (known) tables.Quest_Exp[size_t(n)] = xp;
        } else if (line.starts_with(TXT)) {
            if (known) tables.Quest_Text[size_t(n)] = Cut(Rest(line, TXT));
        } else if (line.starts_with(NAM)) {
            if (known) tables.Quest_Name[size_t(n)] = Cut(Rest(line, NAM));
        }
    }
    return problems;
}

bool Load_Quest_File(TQuests_State& G) {
    const auto text = Read_Language_Text(G, "quests.txt");
    if (!text) return false;
    for (const TQuest_File_Problem& p : Read_Quest_File(*text, G.Quests))
        Report_Problem(G, "quests.txt, line " + std::to_string(p.Line) + ": " + p.Why + ".");
    return true;
}
