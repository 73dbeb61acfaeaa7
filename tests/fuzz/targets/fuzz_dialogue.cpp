// Dialogue files: any text is read into branches and talked through on a
// headless game, the chosen replies' scripts running in the script language.
// Input: the entry branch byte, eight bytes of the replies chosen round by
// round, then the file's text.

#include "core/seam.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "quests/conversation.hpp"
#include "scripts/scripts.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct TFuzz_Seam : TSeam {
    TQuests_State* G = nullptr;
    int Run_Script(const std::string& script, int tile, int slot, int interactive) override {
        return ::Run_Script(*G, script, tile, slot, interactive);
    }
    int Message_Box(const std::string&, const std::string&, const std::string&) override { return 1; }
};

constexpr size_t CHOICES = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 + CHOICES) return 0;
    platform::Files files;
    auto canvas = platform::Create_Recording_Canvas();
    platform::Scripted_Input input;
    platform::Null_Audio audio;
    platform::Manual_Clock clock;
    TQuests_State G{TPlatform{files, *canvas, input, audio, clock}};
    auto seam = std::make_unique<TFuzz_Seam>();
    seam->G = &G;
    G.Install_Seam(std::move(seam));
    const std::string nowhere = "/nonexistent-kael3-fuzz/";
    G.Gfx_Path = G.Sound_Path = G.Music_Path = G.Data_Path = G.Maps_Path = nowhere;
    G.Game_System.SavePath = nowhere;
    for (TTile& t : G.Map_Tiles) t.Base = 1;
    G.Player_Inventory.Init();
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
