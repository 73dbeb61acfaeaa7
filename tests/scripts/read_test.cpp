// Reading a script: its text, its tokens, its numbers and the run from the
// first keyword to the last.

#include "core/skill_names.hpp"
#include "script_fixture.hpp"
#include "scripts/script_run.hpp"

using Tokens = std::vector<std::string>;

// Each case gives a text and the tokens Script_Tokens should return. Semicolons and runs of spaces
// only separate words. A bracketed group becomes one token that keeps its spaces, semicolons and
// case. An empty group "()" adds no token. An unclosed group runs to the end of the text. Stray
// brackets act as separators. A tab is not a separator, so "tab\tword" stays one token. A bare
// word is lowered, so "MSG" becomes "msg".
TEST(ScriptTokens, WordsGroupsAndSeparators) {
    const struct {
        std::string Text;
        Tokens Expected;
    } cases[] = {
        {"quest 22 1 ; quest 13 -3", {"quest", "22", "1", "quest", "13", "-3"}},
        {"move_player(1234)", {"move_player", "1234"}},
        {"MSG (Hello There, Traveller)", {"msg", "Hello There, Traveller"}},
        {"give_item (Ulgolek Branch)2", {"give_item", "Ulgolek Branch", "2"}},
        {"a;;;b   c; ;d", {"a", "b", "c", "d"}},
        {"msg () 5", {"msg", "5"}},
        {"msg (a;b  C)", {"msg", "a;b  C"}},
        {"   ", {}},
        {"msg (unclosed Group", {"msg", "unclosed Group"}},
        {"x)y(Z", {"x", "y", "Z"}},
        {"tab\tword", {"tab\tword"}},
    };
    // The text is streamed after the check so a failure names the case that broke.
    for (const auto& c : cases) EXPECT_EQ(Script_Tokens(c.Text), c.Expected) << c.Text;
}

// Sixty tokens "t1 " to "t60 " are written, so reading stops at the limit and not at the end of
// the text.
TEST(ScriptTokens, AtMostFortyNineTokensAreRead) {
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "t" + std::to_string(i) + " ";
    const Tokens t = Script_Tokens(text);
    // The count must equal SCRIPT_TOKEN_LIMIT exactly, so extra tokens are dropped rather than
    // kept or rejected.
    ASSERT_EQ(t.size(), size_t(SCRIPT_TOKEN_LIMIT));
    // The last token kept is "t49", so the first forty-nine tokens are the ones read and the later
    // ones are lost.
    EXPECT_EQ(t.back(), "t49");
}

// Script_Number takes one optional sign and then reads digits up to the first non-digit, so
// "12abc" gives 12. A token with no digits after its sign gives 0; this covers "abc", "", "-" and
// "--5". Values past the int range stop at its ends: "99999999999" gives 2147483647 and
// "-99999999999" gives the lowest int.
TEST(ScriptTokens, Numbers) {
    const struct {
        const char* Token;
        int Value;
    } cases[] = {{"42", 42}, {"-3", -3},
                 {"+7", 7},  {"12abc", 12},
                 {"abc", 0}, {"", 0},
                 {"-", 0},   {"99999999999", 2147483647},
                 {"--5", 0}, {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(Script_Number(c.Token), c.Value) << c.Token;
}

// Three runs share one game and one log, so each check also shows what the earlier runs did not
// add.
TEST(RunScript, EmptyStarAndBlankScripts) {
    TScript_Game g;
    // A script of "*" runs nothing and writes nothing.
    g.Run("*");
    EXPECT_TRUE(g.Log().empty());
    // An empty text with no tile or slot has no script to fall back on, so it is reported as an
    // error.
    g.Run("");
    EXPECT_EQ(g.Log(), std::vector<std::string>{"Script Error!"});
    // Blank text gives no tokens, so the keyword looked up is empty and the message ends after the
    // colon.
    g.Run("   ");
    EXPECT_EQ(g.Last_Message(), "Did Not Find Script Keyword: ");
    // Two lines in all: the "*" run added none, and the empty and blank runs added one each.
    EXPECT_EQ(g.Log().size(), 2u);
}

// An empty text is not an error when a tile or slot can supply a script.
TEST(RunScript, AnEmptyTextTakesTheObjectsScriptThenTheItemsScript) {
    TScript_Game g;
    // The object sits one tile past Home, so it is not on the player's own tile.
    const int t = TScript_Game::Home + 1;
    g.Object(t, "msg (from the lever)");
    g.Run("", t);
    EXPECT_EQ(g.Last_Message(), "from the lever");
    g.Inv.Item[4] = Make_Item(IC_FOOD, "Bread");
    g.Inv.Item[4].Script = "msg (from the bread)";
    // With both the tile and slot 4 given, the item's script runs instead of the lever's.
    g.Run("", t, 4);
    EXPECT_EQ(g.Last_Message(), "from the bread");
    // No object stands on t + 1 and no slot is given, so nothing can be taken and the error
    // message is logged.
    g.Run("", t + 1);
    EXPECT_EQ(g.Last_Message(), "Script Error!");
}

// The log is newest first. "Keep My Case" keeps its case because it is a group, while "Lowered" is
// a bare word and is lowered. The unknown word "frobnicate" is reported, and the run then goes on
// with the msg that follows it.
TEST(RunScript, CaseOfKeywordsAndGroupsUnknownWordsAndConstants) {
    TScript_Game g;
    g.Run("MSG (Keep My Case) ; msg Lowered ; frobnicate msg (after)");
    EXPECT_EQ(g.Log(), (std::vector<std::string>{"after", "Did Not Find Script Keyword: frobnicate", "lowered",
                                                 "Keep My Case"}));
    // Symbolic names become numbers before the line is read.
    g.Run("learn_skill SKILL_DODGE");
    // SKILL_DODGE was turned into its number before learn_skill read it, so that skill is now at
    // 1.
    EXPECT_EQ(g.P.SKILL[SKILL_DODGE], 1);
}

// eat reads two arguments. Only the first is given here, and 500 + 100 = 600 shows the missing
// second argument read as zero.
TEST(RunScript, MissingArgumentsReadAsEmptyOrZero) {
    TScript_Game g;
    g.P.Hunger = 500;
    g.Run("eat 100");
    EXPECT_EQ(g.P.Hunger, 600);
    // msg with no argument logs one empty line.
    g.Run("msg");
    EXPECT_EQ(g.Last_Message(), "");
}

// Every keyword of the language is known, with the arguments it reads.
TEST(RunScript, EveryKeywordReadsItsArguments) {
    // Each row names a keyword and how many arguments the interpreter's entry for it declares.
    const struct {
        const char* Keyword;
        int Arguments;
    } keywords[] = {
        {"activate_qt", 1},
        {"add_gold", 1},
        {"alter_light", 2},
        {"asfx", 2},
        {"alert_npcs", 0},
        {"all_quests", 0},
        {"areacheck", 0},
        {"blast", 2},
        {"bonus_att", 2},
        {"book", 1},
        {"cleric_dehex", 1},
        {"cleric_heal", 1},
        {"close_door", 1},
        {"close_port", 1},
        {"commit_crime", 0},
        {"condition", 3},
        {"cond_detected", 0},
        {"cond_gold", 1},
        {"cond_health", 0},
        {"cond_input", 2},
        {"cond_item", 1},
        {"cond_mana", 0},
        {"cond_not_item", 1},
        {"cond_not_quest", 2},
        {"cond_quest", 2},
        {"cond_special", 1},
        {"cond_spot", 0},
        {"cond_state", 2},
        {"cond_touch", 0},
        {"convert_item", 1},
        {"convert_obj", 2},
        {"convert_tile", 2},
        {"cure_ailment", 0},
        {"cure_disease", 1},
        {"cure_poison", 1},
        {"curse", 0},
        {"delay", 1},
        {"destroy_obj", 1},
        {"destroy_script", 0},
        {"det_keg", 1},
        {"dev_map", 1},
        {"disease", 1},
        {"display", 1},
        {"drama", 0},
        {"drink", 0},
        {"drop_ent", 2},
        {"drop_gold", 1},
        {"drop_item", 2},
        {"drop_fusedkeg", 1},
        {"drop_keg", 0},
        {"drop_loot", 1},
        {"eat", 2},
        {"fade_in", 0},
        {"fade_out", 0},
        {"find_secret", 1},
        {"full_restore", 0},
        {"gain_xp", 1},
        {"give_item", 2},
        {"gfx", 3},
        {"heal", 2},
        {"init_trade", 1},
        {"kill_narrative", 1},
        {"learn_recipe", 1},
        {"learn_skill", 1},
        {"learn_spell", 0},
        {"map_port", 2},
        {"move_player", 1},
        {"msg", 1},
        {"narrative", 1},
        {"no_crime", 0},
        {"no_disease", 0},
        {"note", 1},
        {"npc_die", 1},
        {"npc_alignment", 2},
        {"npc_interact", 1},
        {"open_port", 1},
        {"player_bonus", 2},
        {"player_effect", 3},
        {"player_face", 1},
        {"poison", 1},
        {"portfx", 0},
        {"port_to", 1},
        {"quest", 2},
        {"quest_step", 1},
        {"quest_info", 0},
        {"rank", 0},
        {"reload", 0},
        {"remove", 0},
        {"remove_barrier", 1},
        {"remove_gold", 1},
        {"remove_item", 1},
        {"remove_npc", 1},
        {"rename_item", 2},
        {"rent_room", 2},
        {"reset", 0},
        {"restore", 1},
        {"roll", 0},
        {"screen_fade_in", 0},
        {"screen_fade_out", 0},
        {"sound", 1},
        {"special_event", 1},
        {"spell", 2},
        {"strip_items", 0},
        {"teach_skill", 2},
        {"time", 0},
        {"to_flask", 0},
        {"toggle_basedecal", 1},
        {"toggle_port", 1},
        {"toggle_switch", 0},
        {"toggle_obj", 1},
        {"toggle_zapper", 1},
        {"trauma", 1},
        {"trap", 1},
        {"updatezones", 0},
        {"user_input", 1},
        {"visit_well", 0},
        {"weather_report", 0},
    };
    // The count guards the table itself against a keyword being added or deleted by mistake.
    EXPECT_EQ(std::size(keywords), 117u);
    // The interpreter knows exactly as many keywords as the table lists.
    EXPECT_EQ(All_Keywords().size(), std::size(keywords));
    for (const auto& k : keywords) {
        // Each name is looked up by its text. A missing keyword ends that iteration before its
        // argument count is read.
        const TKeyword* found = Find_Keyword(k.Keyword);
        ASSERT_NE(found, nullptr) << k.Keyword;
        EXPECT_EQ(found->Arguments, k.Arguments) << k.Keyword;
    }
}
