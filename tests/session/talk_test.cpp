// Talking on the assembled game: a chosen reply's script runs in the script
// language through the game's seam, and the next round already sees what it
// changed.

#include "commands_fixture.hpp"
#include "platform/files.hpp"
#include "quests/conversation.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Builds one conversation branch as newline-separated fields. In order: id, node, response,
// statement, child, requirement, requirement level, two zeros, required item and script. The
// record ends with three empty lines.
std::string Branch(int id, int node, const std::string& response, const std::string& statement, int child, int req,
                   int req_lev, const std::string& item, const std::string& script) {
    return std::to_string(id) + "\n" + std::to_string(node) + "\n" + response + "\n" + statement + "\n" +
           std::to_string(child) + "\n" + std::to_string(req) + "\n" + std::to_string(req_lev) + "\n0\n0\n" + item +
           "\n" + script + "\n\n\n\n";
}

} // namespace

TEST(Talk, AReplysScriptGivesAnItemAndMovesAQuestOn) {
    TCommand_Game g;
    auto items = g.T.Files.Read_Text(KAEL3_SOURCE_DIR "/content/data/general_items.csv");
    ASSERT_TRUE(items);
    g.G.Master_Items->Read(*items);
    const std::filesystem::path data = g.T.Path("data");
    std::filesystem::create_directories(data);
    g.G.Data_Path = data.string() + "/";
    g.G.Game_System.Language = "english";
    // Quest 2's name starts with a quote mark, and the journal message below repeats it verbatim.
    g.G.Quests.Quest_Name[2] = "\"Bread for Mara";
    // Branch 0 is the opening line. Branch 2 is a reply whose script gives Bread and sets quest 2
    // to 1. Branch 3 is a reply that needs quest 2 at level 1 and Bread in hand.
    std::ofstream(data / "old_mara.txt") << Branch(0, 0, "", "Hungry?", 1, 0, 0, "", "")
                                         << Branch(2, 1, "Yes.", "Take this, and bring one to my sister.", 1, 0, 0, "",
                                                   "give_item (Bread) 1 ; quest 2 1")
                                         << Branch(3, 1, "I have the bread.", "Off you go, then.", 1, 2, 1, "Bread",
                                                   "");
    TEntity mara;
    mara.ID = 130;
    mara.Name = "Old Mara";
    mara.Set_Tile(g.P.Tile + 2);
    TConversation c;
    ASSERT_TRUE(Begin_Conversation(g.G, mara, c));
    // At the start only branch 2 is offered, since branch 3's quest and item requirements are not
    // met.
    ASSERT_EQ(c.Replies.size(), 1u);
    Choose_Reply(g.G, c, 0);
    EXPECT_EQ(g.G.Game_System.Quest[2], 1);
    EXPECT_TRUE(g.Said("The quest \"Bread for Mara has been added To your journal."));
    EXPECT_NE(g.G.Player_Inventory.Locate_Item("Bread"), 0);
    // The script's effects are visible in the same conversation: the next round now offers branch
    // 3 as well.
    ASSERT_EQ(c.Replies.size(), 2u);
    EXPECT_EQ(c.Replies[1].Response, "I have the bread.");
    End_Conversation(g.G, c);
    // Ending the talk records Mara, ID 130, in NPCHistory at index 30.
    EXPECT_EQ(g.G.Game_System.NPCHistory[30], 1);
}
