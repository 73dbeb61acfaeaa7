/*
 * Runs a conversation with a person as a series of rounds kept in one TConversation record.
 * Begin_Conversation checks whether the person can talk, loads and parses the dialogue, picks the
 * entry branch from the person's meeting history and works out the first round. Start_Round takes
 * the current branch's statement and collects the replies whose node matches and whose quest and
 * item conditions hold. Choose_Reply moves to the chosen branch, runs its script and starts the
 * next round. End_Conversation sets Over, after which Choose_Reply ignores every choice.
 */
#include "quests/conversation.hpp"

#include "core/messages.hpp"
#include "creatures/entity.hpp"
#include "platform/input.hpp"
#include "quests/journal.hpp"

namespace {

// Creature kinds whose meetings are remembered; NPCHistory is indexed from 0 at kind 100.
constexpr int FIRST_PERSON_KIND = 100, LAST_PERSON_KIND = 199;

// Posts why the person cannot talk and returns true. The checks run in order, so a stunned person
// who is also charmed gets the stunned message. Returns false, with no message, when none applies.
bool Refused(TQuests_State& G, const TEntity& p) {
    if (p.Action == ACTION_STUNNED)
        Add_Message(G, "This person is unconcious...probably because of something you did.", 1);
    else if (p.Action == ACTION_DEATH)
        Add_Message(G, "This person has died and cannot talk.", 1);
    else if (p.Target_Entity.lock())
        Add_Message(G, "This person is too busy to talk to you.", 1);
    else if (p.Effect[EFFECT_CHARMED] > 0)
        Add_Message(G, "This target is currently charmed and dazed, unable to speak.", 4);
    else
        return false;
    return true;
}

// The list must not be empty, since the upper bound passed to Rand is size minus 1.
std::string Pick(TQuests_State& G, const std::vector<std::string>& lines) {
    return lines[size_t(G.Random.Rand(0, int(lines.size()) - 1))];
}

// What a person without a dialogue file does when spoken to.
void Remark(TQuests_State& G, const TEntity& p) {
    // A double quote, so the guard's lines read as quoted speech.
    const std::string q = "\"";
    // Kinds 124 and 147 speak with their name in front; kind 133 does not name itself.
    switch (p.ID) {
    case 106:
        Add_Message(G,
                    "This dwarvish miner is off-duty. He is not interested in chatting with strangers and acts as if "
                    "he doesn't notice you.",
                    5);
        break;
    case 124:
        Add_Message(G,
                    p.Name +
                        Pick(G, {": The end is just the beginning! Ha ha!", ": I believe in the master. Don't you?",
                                 ": Set the world on fire, one of them's a liar!", ": Master knows...master knows...",
                                 ": Nature must take it's course, that's what master says!"}),
                    5);
        break;
    case 133:
        Add_Message(G,
                    Pick(G, {"He gives you a condescending smirk and motions you to continue on.",
                             q +
                                 "If you wish to pass through Alundar's Realm, you must speak with him. There will be "
                                 "a toll." +
                                 q,
                             q +
                                 "Misconduct in Alundar's Realm is punishable by death. Move on before you are "
                                 "charged with loitering." +
                                 q}),
                    5);
        break;
    case 147:
        Add_Message(G,
                    p.Name + Pick(G, {": Obey the laws and there will be no trouble.",
                                      ": Loitering is a 50gp fine. Move along.", ": I'm watching you.",
                                      ": Law breakers are dealt with swiftly.",
                                      ": Have you paid all the appropriate dues, fees, and taxes?"}),
                    5);
        break;
    default:
        Add_Message(G, "This person just ignores you. Perhaps they are too busy to chat.", 3);
        break;
    }
}

// The entry branch: 1 for a person of a kind met before. Only the kinds of
// people (100 to 199) are remembered; any other starts afresh every time.
int Entry_Branch(TQuests_State& G, const TEntity& p) {
    // A kind outside the range gets branch 0 and leaves the history untouched.
    if (p.ID < FIRST_PERSON_KIND || p.ID > LAST_PERSON_KIND) return 0;
    // For example, kind 147 uses slot 47.
    int& met = G.Game_System.NPCHistory[size_t(p.ID - FIRST_PERSON_KIND)];
    const int b = met == 1 ? 1 : 0;
    // Set after reading, so the first meeting still gets branch 0 and every later one gets branch
    // 1.
    met = 1;
    return b;
}

// The last branch with this id, or null.
const TBranch* Find_Branch(const TConversation& c, int id) {
    // Searches from the back, so a branch id repeated in the file resolves to its later copy.
    for (auto it = c.Branches.rbegin(); it != c.Branches.rend(); ++it)
        if (it->BRANCH_ID == id) return &*it;
    return nullptr;
}

// Whether quest q has stage v; a quest number outside the stages never has.
bool Stage_Is(const TQuests_State& G, int q, int v) {
    return q >= 0 && q < QUEST_COUNT && G.Game_System.Quest[size_t(q)] == v;
}

bool Item_Carried(const TQuests_State& G, const std::string& need) {
    if (need.empty()) return true;
    // "gold 50" is offered while Gold is at least 50; substr(5) skips "gold ".
    if (need.starts_with("gold ")) return G.Player_Inventory.Gold >= Dialogue_Number(need.substr(5));
    // Any other text is an item name, which counts as carried when Locate_Item returns nonzero.
    return G.Player_Inventory.Locate_Item(need) != 0;
}

} // namespace

// A quest number of 0 or less sets no condition. For example, Req 12 with stage 3 offers the
// branch only while quest 12 is at stage 3; the Deny pair hides it at its stage. The item check
// comes last.
bool Reply_Offered(const TQuests_State& G, const TBranch& b) {
    if (b.QuestNum_Req > 0 && !Stage_Is(G, b.QuestNum_Req, b.QuestLev_Req)) return false;
    if (b.QuestNum_Deny > 0 && Stage_Is(G, b.QuestNum_Deny, b.QuestLev_Deny)) return false;
    return Item_Carried(G, b.Item_Req);
}

// The search resumes past the inserted name, so a name containing a marker is not replaced again.
std::string Put_Names(std::string text, const std::string& player, const std::string& person) {
    for (const auto& [marker, name] : {std::pair{std::string("<pn>"), player}, std::pair{std::string("<en>"), person}})
        for (size_t at = 0; (at = text.find(marker, at)) != std::string::npos; at += name.size())
            text.replace(at, marker.size(), name);
    return text;
}

bool Begin_Conversation(TQuests_State& G, TEntity& p, TConversation& c) {
    // Cleared first, so nothing from an earlier conversation survives, not even after a refusal.
    c = TConversation{};
    if (Refused(G, p)) return false;
    G.Seam().Close_Window(TWindow::SpellBook);
    auto text = Read_Dialogue(G, p);
    if (!text) {
        Remark(G, p);
        return false;
    }
    // Set only once a dialogue exists; Start_Round does nothing without a person.
    c.Person = &p;
    // Worked out after the refusal and file checks, so a person who refuses or only remarks is not
    // marked as met.
    c.Branch = Entry_Branch(G, p);
    // Only a person with 8 facing directions turns toward the player.
    if (p.Directions == 8) p.Face(G.Player->Tile);
    c.Branches = Read_Branches(*text);
    // The chapel keeper's words depend on the hour and the ring the player wears.
    if (p.ID == 110) G.Seam().Run_Script("cond_special 1", 0, 0, 0);
    // The branches must be parsed before this call, since the round looks them up.
    Start_Round(G, c);
    return true;
}

void Start_Round(TQuests_State& G, TConversation& c) {
    c.Statement.clear();
    c.Replies.clear();
    // Statement and replies stay empty without a person.
    if (!c.Person) return;
    const TBranch* b = Find_Branch(c, c.Branch);
    // A missing branch gives node 0.
    int n = b ? b->Child_Node : 0;
    // A child node of -k continues as branch k, for example -5 shows branch 5's statement and its
    // replies. This redirect is followed once only.
    if (n < 0) {
        c.Branch = -n;
        b = Find_Branch(c, c.Branch);
        n = b ? b->Child_Node : 0;
    }
    const std::string& player = G.Player->Name;
    if (b) c.Statement = Put_Names(b->Statement, player, c.Person->Name);
    // Replies keep the order of the file, which decides which six are clickable.
    for (const TBranch& r : c.Branches)
        if (r.NODE_ID == n && Reply_Offered(G, r))
            c.Replies.push_back({r.BRANCH_ID, Put_Names(r.Response, player, c.Person->Name), r.Script});
}

void Choose_Reply(TQuests_State& G, TConversation& c, int i) {
    // Choices past the six clickable replies, past the offered ones, or after the end are ignored.
    if (c.Over || i < 0 || i >= CLICKABLE_REPLIES || size_t(i) >= c.Replies.size()) return;
    // Copied, because Start_Round clears Replies.
    const TReply chosen = c.Replies[size_t(i)];
    c.Branch = chosen.Branch;
    const int tile = c.Person ? c.Person->Tile : 0;
    // The script runs before the next round, so quest stages it sets already decide which replies
    // are offered.
    if (!chosen.Script.empty()) G.Seam().Run_Script(chosen.Script, tile, 0, 1);
    Start_Round(G, c);
}

void End_Conversation(TQuests_State& G, TConversation& c) {
    c.Over = true;
    c.Branches.clear();
    c.Replies.clear();
    // Keys typed during the conversation are dropped so they do not act in the game afterwards.
    G.Input.Flush_Keys();
    G.Game_System.KeyPress = 0;
}

// For example, "Hi<cr>there<pb>end<b>x" becomes "Hi", "there", "" and "endx". An empty piece adds
// no lines, so "<cr><cr>" gives no blank line.
std::vector<std::string> Layout_Tagged_Text(const std::string& text, const platform::Font* font, int wrap) {
    std::vector<std::string> lines;
    std::string piece;
    auto close_piece = [&] {
        for (std::string& l : Wrap_Words(piece, font, wrap)) lines.push_back(std::move(l));
        piece.clear();
    };
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('<', at);
        const size_t shut = open == std::string::npos ? open : text.find('>', open);
        // A "<" without a closing ">" is kept as text, together with everything after it.
        if (shut == std::string::npos) {
            piece += text.substr(at);
            break;
        }
        piece += text.substr(at, open - at);
        const std::string tag = text.substr(open + 1, shut - open - 1);
        if (tag == "cr" || tag == "pb") {
            close_piece();
            if (tag == "pb") lines.emplace_back();
        }
        at = shut + 1;
    }
    close_piece();
    return lines;
}
