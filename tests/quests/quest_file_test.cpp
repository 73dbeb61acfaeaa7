/*
 * Tests the quest file reader. Lines of the form "prefix = value" set the current quest number and
 * that quest's name, journal text and experience in TQuest_Tables, and each rejected number
 * becomes a problem carrying its line. Load_Quest_File prefers the language folder's quests.txt
 * when the language names a plain folder with a copy, otherwise it reads the data folder's, and it
 * logs the problems.
 */
#include "quest_fixture.hpp"
#include "quests/quest_file.hpp"

namespace {

// The quest whose table entries are checked, the expected name, text and experience, and the line
// numbers the problems must carry.
struct TCase {
    const char* Name;
    std::string Text;
    int Quest;
    std::string Title, Journal;
    int Xp;
    std::vector<int> Problem_Lines;
};

} // namespace

TEST(QuestFile, Statements) {
    const TCase cases[] = {
        {"plain",
         "quest_num = 12\nquest_nam = \"Lost Ring\nquest_txt = Find it.\nquest_exp = 250\n",
         12,
         "\"Lost Ring",
         "Find it.",
         250,
         {}},
        {"prefix twice", "quest_num = 3\nquest_txt = a quest_txt = b\n", 3, "", "a b", 0, {}},
        {"carriage returns", "quest_num = 4\r\nquest_nam = Four\r\nquest_exp = 9\r\n", 4, "Four", "", 9, {}},
        {"later replaces",
         "quest_num = 5\nquest_nam = A\nquest_nam = B\nquest_num = 6\nquest_num = 5\nquest_exp = 1",
         5,
         "B",
         "",
         1,
         {}},
        {"outside 0..300",
         "quest_num = 301\nquest_nam = lost\nquest_num = 7\nquest_nam = kept\n",
         7,
         "kept",
         "",
         0,
         {1}},
        {"negative", "quest_num = -1\nquest_nam = lost\nquest_exp = 5\n", 0, "", "", 0, {1}},
        {"number that does not parse",
         "quest_num = x\nquest_nam = zero\nquest_num = 8\nquest_exp = 12y\n",
         0,
         "zero",
         "",
         0,
         {1, 4}},
        {"unknown and near prefixes",
         "quest_num = 9\nquest_nam= no\n quest_nam = no\nQuest_nam = no\n",
         9,
         "",
         "",
         0,
         {}},
        {"huge number", "quest_num = 99999999999999999999\nquest_nam = lost\n", 0, "", "", 0, {1}},
    };
    for (const TCase& c : cases) {
        TQuest_Tables t;
        const auto problems = Read_Quest_File(c.Text, t);
        EXPECT_EQ(t.Quest_Name[size_t(c.Quest)], c.Title) << c.Name;
        EXPECT_EQ(t.Quest_Text[size_t(c.Quest)], c.Journal) << c.Name;
        EXPECT_EQ(t.Quest_Exp[size_t(c.Quest)], c.Xp) << c.Name;
        std::vector<int> lines;
        for (const auto& p : problems) lines.push_back(p.Line);
        EXPECT_EQ(lines, c.Problem_Lines) << c.Name;
    }
    // Nothing after a quest number out of range reaches any quest.
    TQuest_Tables t;
    Read_Quest_File("quest_num = 301\nquest_nam = lost\n", t);
    // Quest 301 leaves every name in the tables empty.
    for (const auto& name : t.Quest_Name) EXPECT_EQ(name, "");
}

TEST(QuestFile, DamagedFilesDoNotCrash) {
    TQuest_Tables t;
    // Ten megabytes of text give no problems, but the stored journal text is capped at 10000
    // characters.
    std::string huge = "quest_num = 2\nquest_txt = " + std::string(10 * 1024 * 1024, 'x');
    EXPECT_TRUE(Read_Quest_File(huge, t).empty());
    EXPECT_LE(t.Quest_Text[2].size(), 10000u);
    std::string binary;
    // Pseudo-random bytes and embedded NUL characters are only required not to crash the reader.
    for (int i = 0; i < 100000; ++i) binary += char((i * 7919) & 0xFF);
    Read_Quest_File(binary, t);
    Read_Quest_File(std::string("quest_num = 1\0\nquest_nam = \0zero", 31), t);
}

TEST(QuestFile, TheLanguagesCopyComesFirstAndProblemsNameTheLine) {
    TQuest_Game g;
    g.Write("quests.txt", "quest_num = 1\nquest_nam = English\n");
    g.Write("deutsch/quests.txt", "quest_num = 1\nquest_nam = Deutsch\nquest_num = 400\n");
    EXPECT_TRUE(Load_Quest_File(g.G));
    EXPECT_EQ(g.G.Quests.Quest_Name[1], "English");
    g.G.Game_System.Language = "deutsch";
    EXPECT_TRUE(Load_Quest_File(g.G));
    EXPECT_EQ(g.G.Quests.Quest_Name[1], "Deutsch");
    EXPECT_EQ(g.Last_Message(), "quests.txt, line 3: quest 400 is outside 0..300; its statements are ignored.");
    // A language without a copy, or one that names no plain folder, reads the data folder's.
    for (const char* language : {"francais", "../deutsch"}) {
        g.G.Quests = {};
        g.G.Game_System.Language = language;
        EXPECT_TRUE(Load_Quest_File(g.G));
        EXPECT_EQ(g.G.Quests.Quest_Name[1], "English") << language;
    }
    std::filesystem::remove(g.Folder / "quests.txt");
    // Without the data folder's file, loading fails.
    EXPECT_FALSE(Load_Quest_File(g.G));
}
