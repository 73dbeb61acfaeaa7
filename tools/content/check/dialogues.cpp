/*
 * Checks the dialogue files of a data folder against the tables the game reads with them.
 * Check_Dialogues drives one Checker in a fixed order. Read_Tables first fills the persons of
 * entities.csv, the item names of general_items.csv and the quest entries of quests.txt.
 * Dialogue_Files then picks the text files named after a person, Check_File splits each into
 * 14-line branches and checks them, and Check_Journal looks up every quest those branches used.
 * Check_Maps last looks for a dialogue file for each person kind a map places, and every finding
 * goes to one shared problem list while each check made adds to the caller's counter.
 */
#include "dialogues.hpp"

#include "items/master_items.hpp"
#include "text_file.hpp"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace content {

namespace {

// Persons the maps may place without a dialogue file: the game gives each a
// remark by its kind.
constexpr int No_File_Kinds[] = {106, 124, 133, 147};

// Text files of the data folder that are not dialogues.
const char* const Other_Texts[] = {"quests.txt",     "narrative.txt",    "books.txt",
                                   "challenges.txt", "char_ed_text.txt", "magick_descriptions.txt"};

// A branch is 14 lines; these are the ones read, counted from 0.
enum { BRANCH_ID, NODE_ID, RESPONSE, STATEMENT, CHILD_NODE, REQ_NUM, REQ_LEV, DENY_NUM, DENY_LEV, ITEM_REQ, SCRIPT };
// The branch loops step by this count, so lines g to g+13 form one branch and the enum values are
// offsets into it.
constexpr int BRANCH_LINES = 14;
// Each entry names a branch line, by its offset, that Check_Branch requires to be a whole number,
// with the name used in the message; RESPONSE, STATEMENT, ITEM_REQ and SCRIPT are not among them.
constexpr struct {
    int Line;
    const char* Name;
} Numbers[] = {{BRANCH_ID, "BRANCH_ID"},   {NODE_ID, "NODE_ID"},      {CHILD_NODE, "Child_Node"},
               {REQ_NUM, "QuestNum_Req"},  {REQ_LEV, "QuestLev_Req"}, {DENY_NUM, "QuestNum_Deny"},
               {DENY_LEV, "QuestLev_Deny"}};
// Script keywords followed by an item's name, and by a quest number.
const std::set<std::string> Item_Keywords = {"give_item", "remove_item", "cond_item"};
// A quest keyword counts only when the token right after it is a whole number; Use_Quest then
// range-checks it.
const std::set<std::string> Quest_Keywords = {"quest", "cond_quest", "cond_not_quest", "quest_step"};

constexpr int QUEST_LAST = 300;  // the quest tables hold 0..300
constexpr int JOURNAL_LAST = 99; // the journal shows 1..99

// The lines as the game splits them; a line feed at the very end ends the last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // Dropping the carriage return lets files with CRLF endings split the same as LF ones;
        // empty text gives no lines at all.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Lists the names in dir that end in ending and are longer than it, so a file named just ".txt" is
// left out. A folder that cannot be opened gives an empty list, and sorting keeps the reports in
// the same order on every run.
std::vector<std::string> Files_Ending(const std::string& dir, const std::string& ending) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                out.push_back(name);
        }
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool Is_Integer(const std::string& s) {
    // An optional sign then at least one digit and nothing else: "-12" and "+3" pass, while "",
    // "+", "1.5" and " 7" fail. A lone sign is not skipped, so all_of sees it and returns false.
    size_t i = s.size() > 1 && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i >= s.size()) return false;
    return std::all_of(s.begin() + long(i), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A person's dialogue file: the name in lower case with blanks as "_".
std::string File_Of(std::string name) {
    // Example: "Old Tom" becomes "old_tom.txt"; only blanks are replaced, every other character is
    // just lower-cased.
    for (char& c : name) c = c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return name + ".txt";
}

// One token of a script; Group marks text that stood between brackets, kept as written.
struct Token {
    std::string Text;
    bool Group = false;
};

// Words and groups as the script runner reads them.
std::vector<Token> Tokens(const std::string& script) {
    std::vector<Token> out;
    Token pending;
    bool inside = false;
    // Pushes the pending token only when it holds text, so repeated separators or "()" produce
    // nothing.
    auto store = [&] {
        if (!pending.Text.empty()) out.push_back(pending);
        pending = Token{};
    };
    for (char c : script) {
        if (c == '(' || c == ')') {
            store();
            // A bracket ends the pending word; "(" starts a group and ")" ends it, without
            // counting nesting. Example: "Give_Item (Iron Sword) 0;quest 5" gives give_item, the
            // group "Iron Sword", 0, quest and 5.
            inside = c == '(';
            pending.Group = inside;
        } else if (inside) {
            pending.Text += c;
        } else if (c == ' ' || c == ';') {
            store();
        } else {
            // Only words outside brackets are lower-cased, so keywords match in any case while
            // item names keep theirs for the exact lookup in Items.
            pending.Text += char(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    store();
    return out;
}

// Holds the tables read from the data folder and the quest uses gathered from the branches; the
// problem list and counter belong to the caller and must outlive the checker.
class Checker {
  public:
    Checker(const std::string& data, std::vector<std::string>& problems, int& checked)
        : Data(data), Problems(problems), Checked(checked) {}

    void Read_Tables() {
        std::string text;
        if (Read_File(Data + "/entities.csv", text))
            for (const std::string& line : Lines(text)) {
                // The person's name is the first field and the kind the second; lines with fewer
                // than two commas or a kind that is not a whole number, such as a header, are
                // skipped, and a later line with the same kind replaces the earlier name.
                const size_t a = line.find(','), b = line.find(',', a + 1);
                if (a == std::string::npos || b == std::string::npos) continue;
                const std::string id = line.substr(a + 1, b - a - 1);
                if (Is_Integer(id)) Persons[std::stoi(id)] = line.substr(0, a);
            }
        if (Read_File(Data + "/general_items.csv", text))
            for (const std::string& line : Lines(text)) Items.insert(Parse_Item_Line(line).Description);
        Read_Quests();
    }

    void Check_File(const std::string& file) {
        std::string text;
        // A line of 0 leaves the line number out of the message.
        if (!Read_File(Data + "/" + file, text)) return Fail(file, 0, "cannot be read");
        const std::vector<std::string> lines = Lines(text);
        ++Checked;
        if (lines.size() % BRANCH_LINES)
            Fail(file, int(lines.size() - lines.size() % BRANCH_LINES + 1),
                 "the last branch has " + std::to_string(lines.size() % BRANCH_LINES) + " lines, not 14");
        // Both sets are filled before any branch is checked, so a Child_Node may name a node or
        // branch that comes later in the file; a NODE_ID or BRANCH_ID that is not a number enters
        // as 0.
        std::set<int> nodes, branches;
        for (size_t g = 0; g + BRANCH_LINES <= lines.size(); g += BRANCH_LINES) {
            nodes.insert(Number(lines[g + NODE_ID]));
            branches.insert(Number(lines[g + BRANCH_ID]));
        }
        // Branches 0 and 1 are each required; a missing one is reported without a line.
        for (int entry : {0, 1})
            if (!branches.count(entry)) Fail(file, 0, "has no branch " + std::to_string(entry) + " (the greeting)");
        for (size_t g = 0; g + BRANCH_LINES <= lines.size(); g += BRANCH_LINES)
            Check_Branch(file, int(g) + 1, &lines[g], nodes, branches);
        Check_Reply_Counts(file, lines);
    }

    // Only the first six replies of a round can be clicked: a node that can
    // offer more hides the rest, and a farewell among them traps the player.
    // Replies that need one quest at different stages never show together;
    // every other reply may show beside any.
    void Check_Reply_Counts(const std::string& file, const std::vector<std::string>& lines) {
        std::map<int, int> always;                              // node -> replies
        std::map<int, std::map<int, std::map<int, int>>> gated; // node -> quest -> stage -> replies
        std::map<int, int> first_line;
        for (size_t g = 0; g + BRANCH_LINES <= lines.size(); g += BRANCH_LINES) {
            const int node = Number(lines[g + NODE_ID]);
            // Negative node numbers are skipped and never counted.
            if (node < 0) continue;
            // emplace keeps the first branch of each node, so a report points at that branch's
            // NODE_ID line.
            first_line.emplace(node, int(g) + 1 + NODE_ID);
            const int quest = Number(lines[g + REQ_NUM]);
            if (quest > 0)
                ++gated[node][quest][Number(lines[g + REQ_LEV])];
            else
                ++always[node];
        }
        for (const auto& [node, line] : first_line) {
            ++Checked;
            // A node's most is its ungated replies plus, for each quest, its widest stage.
            // Example: 3 ungated replies and quest 12 with 2 replies at stage 1 and 4 at stage 2
            // give 3 + 4 = 7, which is reported.
            int most = always[node];
            for (const auto& [quest, stages] : gated[node]) {
                int widest = 0;
                for (const auto& [stage, count] : stages) widest = std::max(widest, count);
                most += widest;
            }
            if (most > 6)
                Fail(file, line,
                     "node " + std::to_string(node) + " can offer " + std::to_string(most) +
                         " replies at once; only six can be clicked");
        }
    }

    void Check_Journal() {
        // Must run after every Check_File, since Check_Branch fills Quest_Uses; each quest 1 to 99
        // is checked once, at its first use, and passes only when quests.txt gave it both a
        // non-empty name and a non-empty text.
        for (const auto& [quest, where] : Quest_Uses) {
            ++Checked;
            const auto it = Quests.find(quest);
            if (it == Quests.end() || !it->second.Named || !it->second.Told)
                Problems.push_back(where + ": quest " + std::to_string(quest) +
                                   " has no name and journal text in quests.txt");
        }
    }

    void Check_Maps(const std::string& maps) {
        // Kinds in this set are skipped, and each kind looked up is added, so a kind is reported
        // at most once across all maps.
        std::set<int> without_file(std::begin(No_File_Kinds), std::end(No_File_Kinds));
        for (const std::string& map : Files_Ending(maps, ".tmx")) {
            std::string text;
            if (!Read_File(maps + "/" + map, text)) continue;
            const std::string id = "<property name=\"ID\" type=\"int\" value=\"";
            // The search starts at the first mention of a Creatures group and takes every integer
            // ID property from there to the end of the file; a map without that mention adds
            // nothing.
            for (size_t at = text.find("name=\"Creatures\""); at != std::string::npos;) {
                at = text.find(id, at);
                if (at == std::string::npos) break;
                at += id.size();
                const int kind = std::atoi(text.c_str() + at);
                ++Checked;
                // Only kinds 100 to 199 that entities.csv names are checked.
                if (kind < 100 || kind > 199 || without_file.count(kind) || !Persons.count(kind)) continue;
                // A person passes with either its name-based file or a file named by its kind
                // number, the same two names Dialogue_Files accepts.
                if (!Exists(File_Of(Persons[kind])) && !Exists(std::to_string(kind) + ".txt"))
                    Problems.push_back(map + ": " + Persons[kind] + " (kind " + std::to_string(kind) +
                                       ") stands here but has no dialogue file " + File_Of(Persons[kind]));
                without_file.insert(kind); // once per kind
            }
        }
    }

    // The text files that are dialogues; a text file that names no creature is reported.
    std::vector<std::string> Dialogue_Files() {
        // Each person gives two accepted names, for example "old_tom.txt" and "150.txt".
        std::set<std::string> known;
        for (const auto& [kind, name] : Persons) {
            known.insert(File_Of(name));
            known.insert(std::to_string(kind) + ".txt");
        }
        std::vector<std::string> out;
        for (const std::string& file : Files_Ending(Data, ".txt")) {
            // The listed non-dialogue texts are passed over without counting a check.
            if (std::find(std::begin(Other_Texts), std::end(Other_Texts), file) != std::end(Other_Texts)) continue;
            ++Checked;
            if (known.count(file))
                out.push_back(file);
            else
                Fail(file, 0, "is named after no creature of entities.csv");
        }
        return out;
    }

  private:
    struct Quest_Entry {
        bool Named = false, Told = false;
    };

    // Formats "file:line: what", or "file: what" when line is 0 or less.
    void Fail(const std::string& file, int line, const std::string& what) {
        Problems.push_back(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what);
    }

    // The file counts as present when it can be opened for reading.
    bool Exists(const std::string& file) const {
        std::ifstream in(Data + "/" + file);
        return bool(in);
    }

    // A value that is not a whole number reads as 0; Check_Branch reports the bad format itself.
    static int Number(const std::string& s) { return Is_Integer(s) ? std::atoi(s.c_str()) : 0; }

    // The rest of a line after a statement's prefix, when the line is that statement.
    static bool After(const std::string& line, const std::string& prefix, std::string& rest) {
        // rfind at position 0 matches only at the start of the line; the prefix includes the
        // spaces around "=", so other spacing does not match.
        if (line.rfind(prefix, 0) != 0) return false;
        rest = line.substr(prefix.size());
        return true;
    }

    void Read_Quests() {
        std::string text;
        if (!Read_File(Data + "/quests.txt", text)) return;
        // quest starts at 0, so names and texts before the first quest_num go to quest 0; a
        // quest_num that is not a number sets -1, and the lines after it go to an entry no use
        // looks up.
        int quest = 0, n = 0;
        std::string rest;
        for (const std::string& line : Lines(text)) {
            ++n;
            if (After(line, "quest_num = ", rest)) {
                quest = Is_Integer(rest) ? std::atoi(rest.c_str()) : -1;
                if (quest < 0 || quest > QUEST_LAST)
                    Fail("quests.txt", n, "quest number '" + rest + "' is not 0 to 300");
            } else if (After(line, "quest_nam = ", rest)) {
                // A later quest_nam for the same quest overwrites the earlier one, so the last
                // line decides.
                Quests[quest].Named = !rest.empty();
            } else if (After(line, "quest_txt = ", rest)) {
                Quests[quest].Told = !rest.empty();
            }
        }
    }

    void Use_Quest(int quest, const std::string& file, int line) {
        ++Checked;
        // Quest 0 is in range but never recorded; only 1 to 99 are, as those are all Check_Journal
        // looks at, and emplace keeps the first use's place.
        if (quest < 0 || quest > QUEST_LAST)
            Fail(file, line, "quest " + std::to_string(quest) + " is not 0 to 300");
        else if (quest >= 1 && quest <= JOURNAL_LAST)
            Quest_Uses.emplace(quest, file + ":" + std::to_string(line));
    }

    // The name must match an entry exactly, case included.
    void Use_Item(const std::string& name, const std::string& file, int line) {
        ++Checked;
        if (!Items.count(name)) Fail(file, line, "no item \"" + name + "\" in general_items.csv");
    }

    // b points at the 14 lines of one branch and first is the file line number of b[0].
    void Check_Branch(const std::string& file, int first, const std::string* b, const std::set<int>& nodes,
                      const std::set<int>& branches) {
        for (const auto& n : Numbers) {
            ++Checked;
            if (!Is_Integer(b[n.Line]))
                Fail(file, first + n.Line, std::string(n.Name) + " '" + b[n.Line] + "' is not a number");
        }
        const int child = Number(b[CHILD_NODE]);
        ++Checked;
        // A positive Child_Node must be some branch's NODE_ID, a negative one the BRANCH_ID of its
        // absolute value, and 0 passes; example: -7 needs a branch with BRANCH_ID 7.
        if (child > 0 && !nodes.count(child))
            Fail(file, first + CHILD_NODE, "Child_Node " + std::to_string(child) + " names no node with replies");
        if (child < 0 && !branches.count(-child))
            Fail(file, first + CHILD_NODE, "Child_Node " + std::to_string(child) + " names no branch");
        // Non-numbers were reported above and are not used as quests; 0 is used but is in range
        // and not recorded.
        for (int line : {REQ_NUM, DENY_NUM})
            if (Is_Integer(b[line])) Use_Quest(Number(b[line]), file, first + line);
        const std::string& item = b[ITEM_REQ];
        // "gold " and an amount is money, not an item: "gold 50" passes and "gold many" fails; an
        // empty line means no requirement.
        if (item.rfind("gold ", 0) == 0) {
            ++Checked;
            if (!Is_Integer(item.substr(5))) Fail(file, first + ITEM_REQ, "the gold amount is not a number");
        } else if (!item.empty()) {
            Use_Item(item, file, first + ITEM_REQ);
        }
        const std::vector<Token> tokens = Tokens(b[SCRIPT]);
        // The loop stops one short of the end, so a keyword as the last token is not examined, and
        // group tokens are never taken as keywords.
        for (size_t i = 0; i + 1 < tokens.size(); ++i) {
            if (tokens[i].Group) continue;
            if (Item_Keywords.count(tokens[i].Text)) {
                if (tokens[i + 1].Group)
                    Use_Item(tokens[i + 1].Text, file, first + SCRIPT);
                else
                    Fail(file, first + SCRIPT, tokens[i].Text + " needs the item's name in brackets");
            }
            // give_item reads a level after the name: a keyword there would be taken for it.
            if (tokens[i].Text == "give_item" && i + 2 < tokens.size() && !Is_Integer(tokens[i + 2].Text))
                Fail(file, first + SCRIPT,
                     "give_item takes a level after the name (0 for none) before the next keyword");
            // Anything after a quest keyword that is not a whole number is left unchecked.
            if (Quest_Keywords.count(tokens[i].Text) && Is_Integer(tokens[i + 1].Text))
                Use_Quest(std::atoi(tokens[i + 1].Text.c_str()), file, first + SCRIPT);
        }
    }

    const std::string Data;
    std::vector<std::string>& Problems;
    int& Checked;
    // Kind number to person name, from entities.csv.
    std::map<int, std::string> Persons;
    std::set<std::string> Items;
    // Quest number to whether quests.txt gave it a non-empty name and text.
    std::map<int, Quest_Entry> Quests;
    std::map<int, std::string> Quest_Uses; // the first use of each quest
};

} // namespace

// Read_Tables must come first, since Dialogue_Files needs the persons and Check_File the items,
// and Check_Journal must follow every Check_File; an empty maps path skips the map check.
std::vector<std::string> Check_Dialogues(const std::string& data, const std::string& maps, int& checked) {
    std::vector<std::string> problems;
    Checker c(data, problems, checked);
    c.Read_Tables();
    for (const std::string& file : c.Dialogue_Files()) c.Check_File(file);
    c.Check_Journal();
    if (!maps.empty()) c.Check_Maps(maps);
    return problems;
}

} // namespace content
