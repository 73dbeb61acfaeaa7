#pragma once
// A conversation as a sequence of rounds, without the window: the person's
// statement and the replies the player may choose, worked out from the
// dialogue's branches, the quest stages and what the player carries. The
// window (ui) draws a round and waits for the player's choice; nothing here
// waits or loops, so a reply that leads back to its own node only repeats
// the round the next time the player chooses it.

#include "quests/dialogue.hpp"
#include "quests/quests_state.hpp"

#include <string>
#include <vector>

struct TEntity;
namespace platform {
class Font;
}

struct TReply {
    int Branch = 0;
    std::string Response; // names put in
    std::string Script;
};

// Only the first six replies of a round can be clicked.
constexpr int CLICKABLE_REPLIES = 6;
constexpr int CONVERSATION_WRAP = 390;

struct TConversation {
    TEntity* Person = nullptr; // kept alive by the caller for the whole conversation
    std::vector<TBranch> Branches;
    int Branch = 0; // the current branch: its statement is shown
    std::string Statement;
    std::vector<TReply> Replies; // none: only "END" is left
    bool Over = false;
};

// Opens a conversation: the refusals, the dialogue file (or the person's
// remark when there is none), the entry branch from the person's history
// and the first round. False when there is nothing to talk about.
bool Begin_Conversation(TQuests_State& G, TEntity& person, TConversation& c);

// Works out the round of the current branch.
void Start_Round(TQuests_State& G, TConversation& c);

// The player chooses reply i: its script runs at the person's tile, then the
// next round begins. A reply outside the clickable ones does nothing.
void Choose_Reply(TQuests_State& G, TConversation& c, int i);

// The end: the branches are let go and the keys typed meanwhile are forgotten.
void End_Conversation(TQuests_State& G, TConversation& c);

// Whether a branch is offered as a reply now.
bool Reply_Offered(const TQuests_State& G, const TBranch& b);

// "<pn>" becomes the player's name and "<en>" the person's.
std::string Put_Names(std::string text, const std::string& player, const std::string& person);

// The lines of a statement or reply: "<cr>" starts a new line, "<pb>" leaves
// an empty line, any other tag is dropped; each piece breaks word by word
// into lines narrower than `wrap` pixels of `font`.
std::vector<std::string> Layout_Tagged_Text(const std::string& text, const platform::Font* font, int wrap);
