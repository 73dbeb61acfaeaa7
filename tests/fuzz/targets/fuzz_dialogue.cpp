// Dialogue files: any text is read into branches and talked through on a
// headless game, the chosen replies' scripts running in the script language.
// Input: the entry branch byte, eight bytes of the replies chosen round by
// round, then the file's text.

#include "headless_game.hpp"
#include "quests/conversation.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr size_t CHOICES = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 + CHOICES) return 0;
    TFuzz_Game game;
    TQuests_State& G = game.G;
    G.Player_Inventory.Gold = 50;
    G.Player->Name = "Brannoc";
    G.Player->Set_Tile(10050);
    TEntity person;
    person.ID = 130;
    person.Name = "Old Mara";
    person.Set_Tile(10052);

    TConversation c;
    c.Person = &person;
    c.Branches = Read_Branches(std::string(reinterpret_cast<const char*>(data + 1 + CHOICES), size - 1 - CHOICES));
    c.Branch = data[0] % 4 == 3 ? int(int8_t(data[0])) : data[0] % 4;
    try {
        Start_Round(G, c);
        for (size_t round = 0; round < CHOICES && !c.Replies.empty(); ++round) {
            Layout_Tagged_Text(c.Statement, nullptr, CONVERSATION_WRAP);
            for (const TReply& r : c.Replies) Layout_Tagged_Text(r.Response, nullptr, CONVERSATION_WRAP);
            Choose_Reply(G, c, data[1 + round] % (CLICKABLE_REPLIES + 1));
        }
    } catch (const TGame_Exit&) {
        // A creature table that cannot be read ends the game, as it should.
    }
    End_Conversation(G, c);
    return 0;
}
