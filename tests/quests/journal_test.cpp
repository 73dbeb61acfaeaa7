/*
 * Tests how the quest journal turns quest stages into lines, styles each line from its leading
 * markers, wraps text, cuts long completed headings and scrolls over the result. TJournal_Game
 * sets a quest's stage, name and text together, and Lines builds the active or the inactive list
 * with the fixture's main font.
 */
#include "quest_fixture.hpp"
#include "quests/journal.hpp"

namespace {

struct TJournal_Game : TQuest_Game {
    const platform::Font* Font() const { return G.Fonts.Font_Main.get(); }
    // The stage goes into the game's quest stages, while the name and text go into the quest
    // tables, both indexed by q.
    void Quest_Entry(int q, int stage, const std::string& name, const std::string& text) {
        Quest(q) = stage;
        G.Quests.Quest_Name[size_t(q)] = name;
        G.Quests.Quest_Text[size_t(q)] = text;
    }
    std::vector<std::string> Lines(bool active) { return Journal_Lines(G.Game_System, G.Quests, Font(), active); }
};

} // namespace

TEST(Journal, HeadingsByStage) {
    TJournal_Game g;
    g.Quest_Entry(1, 1, "\"Under way", "one.");
    g.Quest_Entry(2, 8, "\"*Main", "two.");
    g.Quest_Entry(3, 9, "\"Done", "three.");
    g.Quest_Entry(4, -1, "\"Failed", "four.");
    g.Quest_Entry(5, -2, "\"Dropped", "five.");
    g.Quest_Entry(6, -3, "\"Updated", "six.");
    g.Quest_Entry(7, 10, "\"Never known", "seven.");
    g.Quest_Entry(8, 2, "\"No text", "");
    g.Quest_Entry(100, 1, "\"A flag", "hundred.");
    // Stages 1 to 8 are active. Stage 9 and stages -1 and -2 are inactive with a suffix, and -3
    // lists its text with no heading. Stage 10, a quest with empty text, and quest 100 are not
    // listed, and each entry ends with an empty line.
    EXPECT_EQ(g.Lines(true), (std::vector<std::string>{"\"Under way", "one.", "", "\"*Main", "two.", ""}));
    EXPECT_EQ(g.Lines(false),
              (std::vector<std::string>{"\"Done [Completed]", "three.", "", "\"Failed [Cannot complete]", "four.", "",
                                        "\"Dropped [Quest abandoned]", "five.", "", "six.", ""}));
}

TEST(Journal, LookOfALine) {
    const struct {
        const char* Line;
        bool Heading, Main, Green;
        const char* Text;
    } cases[] = {
        {"\"Lost Ring", true, false, false, "\"Lost Ring"},
        {"\"*The *Crux", true, true, true, "\"The Crux"},
        {"a line", false, false, false, "a line"},
        {"**green text", false, false, true, "green text"},
        {"", false, false, false, ""},
    };
    // A leading quote marks a heading. A '*' after the quote marks it main and green, a leading
    // "**" marks plain text green, and every '*' is removed from the shown text.
    for (const auto& c : cases) {
        const TJournal_Line_Look look = Journal_Line_Look(c.Line);
        EXPECT_EQ(look.Heading, c.Heading) << c.Line;
        EXPECT_EQ(look.Main, c.Main) << c.Line;
        EXPECT_EQ(look.Green, c.Green) << c.Line;
        EXPECT_EQ(look.Text, c.Text) << c.Line;
    }
}

TEST(Journal, TextWrapsAt390AndLongCompletedHeadingsAreCut) {
    TJournal_Game g;
    std::string text;
    for (int i = 0; i < 60; ++i) text += "wandering words ";
    // Each wrapped line stays narrower than JOURNAL_WRAP. Joining the lines gives back the exact
    // text, so no spaces are lost at the breaks.
    const auto lines = Wrap_Words(text, g.Font(), JOURNAL_WRAP);
    ASSERT_GT(lines.size(), 5u);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LT(g.Font()->Text_Width(l), JOURNAL_WRAP) << l;
        joined += l;
    }
    EXPECT_EQ(joined, text);
    // A word as wide as a line stays whole.
    EXPECT_EQ(Wrap_Words(std::string(200, 'm'), g.Font(), JOURNAL_WRAP).size(), 1u);

    // A heading that fits just gets " [Completed]" appended.
    EXPECT_EQ(Completed_Heading("\"Short", g.Font()), "\"Short [Completed]");
    const std::string name = "\"" + std::string(80, 'M');
    const std::string cut = Completed_Heading(name, g.Font());
    EXPECT_LE(g.Font()->Text_Width(cut), JOURNAL_HEADING_WIDTH);
    ASSERT_TRUE(cut.ends_with("...[Completed]"));
    // The 14 removed characters are "...[Completed]". The kept part is the longest prefix of the
    // name for which the cut heading still fits JOURNAL_HEADING_WIDTH.
    const std::string kept = cut.substr(0, cut.size() - 14);
    EXPECT_EQ(name.substr(0, kept.size()), kept);
    EXPECT_GT(g.Font()->Text_Width(name.substr(0, kept.size() + 1) + "...[Completed]"), JOURNAL_HEADING_WIDTH);
}

TEST(Journal, PagingAndFooter) {
    TJournal_Game g;
    // Many quests: the list grows past the hundred lines of one window.
    for (int q = 1; q <= 40; ++q) g.Quest_Entry(q, 1, "\"Quest " + std::to_string(q), "Some words.");
    // Forty quests of heading, text and empty line give 120 lines.
    TJournal_Scroll s{0, int(g.Lines(true).size())};
    EXPECT_EQ(s.Count, 120);
    EXPECT_EQ(Journal_Footer(s, true), "Mouse Wheel, Arrows or Page Up/Down for more...");
    // Page Down moves the first shown line by 25.
    s.Page_Down();
    EXPECT_EQ(s.First, 25);
    s.Line_Up();
    s.Wheel(-1);
    EXPECT_EQ(s.First, 26);
    // Paging up stops at the top instead of going below 0.
    s.Page_Up();
    s.Page_Up();
    EXPECT_EQ(s.First, 0);
    s.Wheel(1);
    s.Line_Up();
    EXPECT_EQ(s.First, 0);
    for (int i = 0; i < 10; ++i) s.Page_Down();
    // Repeated Page Down stops at 100 for 120 lines, and the footer then names the end of the list
    // shown.
    EXPECT_EQ(s.First, 100);
    EXPECT_FALSE(s.More_Below());
    EXPECT_EQ(Journal_Footer(s, true), "[ End of Active Quests ]");
    EXPECT_EQ(Journal_Footer(s, false), "[ End of Inactive Quests ]");
    s.Line_Down();
    s.Wheel(-1);
    // At the bottom, further downward moves leave the window where it is.
    EXPECT_EQ(s.First, 100);
    // Thirty lines: one Page Down shows the last.
    TJournal_Scroll few{0, 30};
    few.Page_Down();
    EXPECT_EQ(few.First, 25);
    EXPECT_FALSE(few.More_Below());
    TJournal_Scroll empty{0, 0};
    // An empty list never moves from 0.
    empty.Page_Down();
    empty.Wheel(-1);
    EXPECT_EQ(empty.First, 0);
}
