/*
 * Tests how dialogue files are read and how a conversation runs. It covers file names and numbers,
 * branches read as fourteen-line records, the entry branch chosen from whether a person of kind
 * 100..199 was met, replies filtered by quest stage, gold and items, scripts run when a reply is
 * chosen, refusals, and fallbacks when the person has no file. Each test builds a TTalk and writes
 * a dialogue file into the fixture's data folder. It then calls Begin, which fills the
 * conversation state C, before Choose_Reply or End_Conversation use it.
 */
#include "quest_fixture.hpp"
#include "quests/conversation.hpp"

namespace {

// One branch as its 14 lines.
std::string Branch(int id, int node, const std::string& response, const std::string& statement, int child, int req = 0,
                   int req_lev = 0, int deny = 0, int deny_lev = 0, const std::string& item = "",
                   const std::string& script = "") {
    // Fields in order are id, node, response, statement, child node, required quest and stage,
    // denying quest and stage, item needed and script. After the script come three empty lines, so
    // each record is fourteen lines; with the defaults every condition is zero and the item and
    // script are empty.
    return std::to_string(id) + "\n" + std::to_string(node) + "\n" + response + "\n" + statement + "\n" +
           std::to_string(child) + "\n" + std::to_string(req) + "\n" + std::to_string(req_lev) + "\n" +
           std::to_string(deny) + "\n" + std::to_string(deny_lev) + "\n" + item + "\n" + script + "\n\n\n\n";
}

// Kind 130 with the name "Old Mara" makes Begin look for old_mara.txt, following the
// lowercase-and-underscore naming shown in FileNamesAndNumbers.
struct TTalk : TQuest_Game {
    std::shared_ptr<TEntity> Person = std::make_shared<TEntity>();
    TConversation C;
    TTalk(int kind = 130, const std::string& name = "Old Mara") {
        Person->ID = kind;
        Person->Name = name;
        // Scripts are recorded with this tile, so a recorded "@5052" shows that a script ran on
        // the person's tile rather than the player's 5050.
        Person->Set_Tile(5052);
        Person->Action = ACTION_IDLE;
    }
    // False means the person refused or no dialogue file was found; the reason is then the newest
    // line of the message log.
    bool Begin() { return Begin_Conversation(G, *Person, C); }
    std::vector<std::string> Replies() const {
        std::vector<std::string> out;
        for (const auto& r : C.Replies) out.push_back(r.Response);
        return out;
    }
};

// Branches 0 and 1 are the first and the returning greeting, and both lead to node 1. Node 1's two
// replies are branches 2 and 3. Branch 2 runs "quest 3 1" and returns to node 1, while branch 3
// leads to node 9, which has no branches.
const std::string Greetings = Branch(0, 0, "", "Hello, stranger.", 1) + Branch(1, 0, "", "Back again?", 1) +
                              Branch(2, 1, "Who are you?", "I am <en>.", 1, 0, 0, 0, 0, "", "quest 3 1") +
                              Branch(3, 1, "Farewell.", "Go well, <pn>.", 9);

} // namespace

TEST(Dialogue, FileNamesAndNumbers) {
    EXPECT_EQ(Dialogue_File_Name("Old Mara the Wise"), "old_mara_the_wise.txt");
    // Anything with a path separator, a drive colon, "..", a tab or no text at all gives no file
    // name.
    for (const char* bad : {"../secrets", "a/b", "..", "", "tab\there", "c:x"})
        EXPECT_EQ(Dialogue_File_Name(bad), "") << bad;
    const struct {
        const char* Text;
        int Value;
    } numbers[] = {{"12", 12}, {"-12", -12}, {" 7x", 7}, {"", 0}, {"x7", 0}, {"99999999999999", 1000000000}};
    for (const auto& n : numbers) EXPECT_EQ(Dialogue_Number(n.Text), n.Value) << n.Text;
}

TEST(Dialogue, BranchesAreFourteenLinesAndTheLastMayBePartial) {
    // The appended three lines form a partial last record: carriage returns are dropped, and the
    // fields it lacks, such as the statement, come back empty.
    const auto b = Read_Branches(Branch(4, 2, "Hi", "Ho", -7, 3, 2, 5, 1, "gold 10", "msg (x)") + "9\r\n8\r\nonly");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].BRANCH_ID, 4);
    EXPECT_EQ(b[0].NODE_ID, 2);
    EXPECT_EQ(b[0].Response, "Hi");
    EXPECT_EQ(b[0].Statement, "Ho");
    EXPECT_EQ(b[0].Child_Node, -7);
    EXPECT_EQ(b[0].QuestNum_Req, 3);
    EXPECT_EQ(b[0].QuestLev_Req, 2);
    EXPECT_EQ(b[0].QuestNum_Deny, 5);
    EXPECT_EQ(b[0].QuestLev_Deny, 1);
    EXPECT_EQ(b[0].Item_Req, "gold 10");
    EXPECT_EQ(b[0].Script, "msg (x)");
    EXPECT_EQ(b[1].BRANCH_ID, 9);
    EXPECT_EQ(b[1].NODE_ID, 8);
    EXPECT_EQ(b[1].Response, "only");
    EXPECT_EQ(b[1].Statement, "");
    EXPECT_TRUE(Read_Branches("").empty());
}

TEST(Conversation, EntryBranchAndTheHistoryOfPeople) {
    TTalk t;
    t.Write("old_mara.txt", Greetings);
    ASSERT_TRUE(t.Begin());
    EXPECT_EQ(t.C.Statement, "Hello, stranger.");
    // Meeting kind 130 sets NPCHistory[30], the kind minus 100, which is why the second Begin
    // opens with branch 1 instead of branch 0.
    EXPECT_EQ(t.G.Game_System.NPCHistory[30], 1);
    EXPECT_EQ(t.Replies(), (std::vector<std::string>{"Who are you?", "Farewell."}));
    ASSERT_TRUE(t.Begin());
    EXPECT_EQ(t.C.Statement, "Back again?");

    // Kinds outside 100..199 are not remembered and always start at branch 0.
    for (int kind : {41, 200, 99}) {
        TTalk o(kind);
        o.Write("old_mara.txt", Greetings);
        ASSERT_TRUE(o.Begin());
        ASSERT_TRUE(o.Begin());
        EXPECT_EQ(o.C.Statement, "Hello, stranger.") << kind;
        for (int met : o.G.Game_System.NPCHistory) EXPECT_EQ(met, 0) << kind;
    }
}

TEST(Conversation, ChoosingARunsItsScriptAndTheNextRound) {
    TTalk t;
    t.Write("old_mara.txt", Greetings);
    t.P.Name = "Brannoc";
    ASSERT_TRUE(t.Begin());
    Choose_Reply(t.G, t.C, 0);
    // Choosing runs the reply's script once, on the person's tile.
    EXPECT_EQ(t.Seam->Scripts, std::vector<std::string>{"quest 3 1@5052"});
    // <en> in the statement becomes the person's name.
    EXPECT_EQ(t.C.Statement, "I am Old Mara.");
    // The reply leads back to its own node: the same replies again, and nothing runs until the next choice.
    EXPECT_EQ(t.Replies(), (std::vector<std::string>{"Who are you?", "Farewell."}));
    Choose_Reply(t.G, t.C, 1);
    // <pn> becomes the player's name; node 9 has no branches, so no replies are left.
    EXPECT_EQ(t.C.Statement, "Go well, Brannoc.");
    EXPECT_TRUE(t.C.Replies.empty());
    // An index with no reply behind it runs nothing, so the script count stays at one.
    Choose_Reply(t.G, t.C, 0); // nothing to choose
    EXPECT_EQ(t.Seam->Scripts.size(), 1u);
    t.G.Game_System.KeyPress = 'x';
    // Ending the conversation clears the pending key and the loaded branches.
    End_Conversation(t.G, t.C);
    EXPECT_EQ(t.G.Game_System.KeyPress, 0);
    EXPECT_TRUE(t.C.Branches.empty());
}

TEST(Conversation, ARedirectionShowsTheOtherBranchAndItsReplies) {
    TTalk t;
    // The last branch of an id counts.
    t.Write("old_mara.txt", Branch(0, 0, "", "never shown", 5) + Branch(0, 0, "", "ignored", -12) +
                                Branch(12, 4, "", "Branch twelve.", 3) + Branch(20, 3, "Under node three", "", 0) +
                                Branch(21, 5, "Under node five", "", 0));
    // The counted branch 0 has child -12. A negative child redirects to branch 12, which shows its
    // own statement and the replies under its child node 3; node 5's reply is not offered.
    ASSERT_TRUE(t.Begin());
    EXPECT_EQ(t.C.Branch, 12);
    EXPECT_EQ(t.C.Statement, "Branch twelve.");
    EXPECT_EQ(t.Replies(), std::vector<std::string>{"Under node three"});
}

TEST(Conversation, RepliesByQuestGoldAndItems) {
    const struct {
        const char* Name;
        std::string Branch;
        bool Offered;
    } cases[] = {
        {"no conditions", Branch(2, 1, "r", "", 0), true},
        {"gold 50 with 50", Branch(2, 1, "r", "", 0, 0, 0, 0, 0, "gold 50"), true},
        {"gold 51 with 50", Branch(2, 1, "r", "", 0, 0, 0, 0, 0, "gold 51"), false},
        {"quest 0 never hides", Branch(2, 1, "r", "", 0, 0, 7), true},
        {"quest 3 at stage 2", Branch(2, 1, "r", "", 0, 3, 2), true},
        {"quest 3 at stage 1", Branch(2, 1, "r", "", 0, 3, 1), false},
        {"denied at stage 2", Branch(2, 1, "r", "", 0, 0, 0, 3, 2), false},
        {"denied at another stage", Branch(2, 1, "r", "", 0, 0, 0, 3, 9), true},
        {"a quest beyond the stages is never at a stage", Branch(2, 1, "r", "", 0, 400, 0), false},
        {"nor denies", Branch(2, 1, "r", "", 0, 0, 0, 400, 0), true},
        {"an item in the pack", Branch(2, 1, "r", "", 0, 0, 0, 0, 0, "Rusty Knife"), true},
        {"a key on the ring", Branch(2, 1, "r", "", 0, 0, 0, 0, 0, "Cellar Key"), true},
        {"an item not carried", Branch(2, 1, "r", "", 0, 0, 0, 0, 0, "Silver Key"), false},
    };
    for (const auto& c : cases) {
        TTalk t;
        // Every case starts from the same player: quest 3 at stage 2, 50 gold, a Rusty Knife in
        // pack slot 20 and a Cellar Key on the ring. Quest 0 is never checked, and quest 400,
        // beyond the stage table, neither requires nor denies.
        t.Quest(3) = 2;
        t.G.Player_Inventory.Gold = 50;
        t.G.Player_Inventory.Item[20].Description = "Rusty Knife";
        t.G.Player_Inventory.Item[20].Quantity = 1;
        t.G.Player_Inventory.Keys[0] = "Cellar Key";
        // Branch 2 under node 1 is the only reply that can be offered, so the count is 1 or 0.
        t.Write("old_mara.txt", Branch(0, 0, "", "Hm?", 1) + c.Branch);
        ASSERT_TRUE(t.Begin()) << c.Name;
        EXPECT_EQ(t.C.Replies.size(), c.Offered ? 1u : 0u) << c.Name;
    }
}

TEST(Conversation, AllRepliesAreListedButOnlySixCanBeChosen) {
    TTalk t;
    std::string file = Branch(0, 0, "", "Many things.", 1);
    // Twelve replies with ids 11 to 22, each with a script.
    for (int i = 1; i <= 12; ++i) file += Branch(10 + i, 1, "reply " + std::to_string(i), "ok", 1, 0, 0, 0, 0, "", "s");
    t.Write("old_mara.txt", file);
    ASSERT_TRUE(t.Begin());
    EXPECT_EQ(t.C.Replies.size(), 12u);
    // Index 6, the seventh reply, and -1 are both ignored and run no script; index 5 then picks
    // the sixth reply, id 16.
    Choose_Reply(t.G, t.C, 6);
    Choose_Reply(t.G, t.C, -1);
    EXPECT_TRUE(t.Seam->Scripts.empty());
    Choose_Reply(t.G, t.C, 5);
    EXPECT_EQ(t.C.Branch, 16);
}

TEST(Conversation, RefusalsInOrder) {
    const struct {
        void (*Set)(TEntity&);
        const char* Said;
        int Colour;
    } cases[] = {
        {[](TEntity& e) { e.Action = ACTION_STUNNED, e.Effect[EFFECT_CHARMED] = 3; },
         "This person is unconcious...probably because of something you did.", 1},
        {[](TEntity& e) { e.Action = ACTION_DEATH; }, "This person has died and cannot talk.", 1},
        {[](TEntity& e) { e.Effect[EFFECT_CHARMED] = 3; },
         "This target is currently charmed and dazed, unable to speak.", 4},
    };
    // The first case is both stunned and charmed yet gets the unconscious remark, so being stunned
    // is checked before the charm. No refusal records a meeting.
    for (const auto& c : cases) {
        TTalk t;
        t.Write("old_mara.txt", Greetings);
        c.Set(*t.Person);
        EXPECT_FALSE(t.Begin());
        ASSERT_NE(t.Last_Line(), nullptr);
        EXPECT_EQ(t.Last_Message(), c.Said);
        EXPECT_EQ(t.Last_Line()->Colour, c.Colour);
        EXPECT_EQ(t.G.Game_System.NPCHistory[30], 0);
    }
    TTalk busy;
    busy.Write("old_mara.txt", Greetings);
    // A person whose target is the player refuses as busy.
    busy.Person->Target_Entity = busy.G.Player;
    EXPECT_FALSE(busy.Begin());
    EXPECT_EQ(busy.Last_Message(), "This person is too busy to talk to you.");
}

TEST(Conversation, WithoutADialogueFile) {
    const struct {
        int Kind;
        const char* Said;
        int Colour;
    } cases[] = {
        {106,
         "This dwarvish miner is off-duty. He is not interested in chatting with strangers and acts as if he doesn't "
         "notice you.",
         5},
        {130, "This person just ignores you. Perhaps they are too busy to chat.", 3},
    };
    for (const auto& c : cases) {
        // "../old_mara" yields no file name, so the written file is never read. Kind 106 has its
        // own remark in colour 5; the others get the general remark in colour 3.
        TTalk t(c.Kind, "../old_mara");
        t.G.Fonts.Font_Main = nullptr;      // the log keeps a long remark on one line
        t.Write("old_mara.txt", Greetings); // a name with a folder never reaches it
        EXPECT_FALSE(t.Begin());
        EXPECT_EQ(t.Last_Message(), c.Said);
        EXPECT_EQ(t.Last_Line()->Colour, c.Colour);
    }
    // Kind 147 with no file still answers, with a remark that starts with its name.
    TTalk guard(147, "Guard");
    EXPECT_FALSE(guard.Begin());
    EXPECT_TRUE(guard.Last_Message().starts_with("Guard: ")) << guard.Last_Message();
    // The kind's file stands in for the person's own.
    TTalk t(130, "Nobody Known");
    // With no file under its own name, the person's kind number names the file.
    t.Write("130.txt", Greetings);
    EXPECT_TRUE(t.Begin());
    EXPECT_EQ(t.C.Statement, "Hello, stranger.");
    // The language's copy comes first.
    TTalk d;
    d.G.Game_System.Language = "deutsch";
    d.Write("old_mara.txt", Greetings);
    // With a language set, the copy in that language's folder is read instead of the data
    // folder's.
    d.Write("deutsch/old_mara.txt", Branch(0, 0, "", "Guten Tag.", 1));
    EXPECT_TRUE(d.Begin());
    EXPECT_EQ(d.C.Statement, "Guten Tag.");
}

TEST(Conversation, FacingAndTheChapelKeeper) {
    // Kind 110 is turned to a new facing by Begin, and it runs "cond_special 1" on tile 0 instead
    // of the person's tile.
    TTalk t(110);
    t.Write("old_mara.txt", Greetings);
    t.Person->Directions = 8;
    t.Person->Facing = 0;
    ASSERT_TRUE(t.Begin());
    EXPECT_NE(t.Person->Facing, 0);
    EXPECT_EQ(t.Seam->Scripts, std::vector<std::string>{"cond_special 1@0"});
}

TEST(Conversation, NamesAndTags) {
    EXPECT_EQ(Put_Names("<pn> meets <en>; <pn>!", "Brannoc", "Mara"), "Brannoc meets Mara; Brannoc!");
    // Inserted names are not scanned again, so a player named "<pn>" leaves a single "<pn>".
    EXPECT_EQ(Put_Names("<pn>", "<pn>", "x"), "<pn>");
    const platform::Font* none = nullptr;
    // With no font, <cr> starts a new line, <pb> adds an empty line and <b> is dropped. An
    // unclosed "<x" stays as text.
    EXPECT_EQ(Layout_Tagged_Text("one<cr>two<pb>three<b>four <x", none, 390),
              (std::vector<std::string>{"one", "two", "", "threefour <x"}));
    // Text made only of tags gives no lines at all, not an empty one.
    EXPECT_TRUE(Layout_Tagged_Text("<cr><q>", none, 390).empty());
}
