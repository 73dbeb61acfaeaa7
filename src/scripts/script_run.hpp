#pragma once
// What the keywords of a script share: the run under way (its context and the
// arguments of the keyword being read) and the keyword table.

#include "core/seam.hpp"
#include "quests/quests_state.hpp"
#include "scripts/scripts.hpp"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TTInfo;
struct TTile;

// One run of a script: its own tokens and cursor, so that a keyword may run
// another script (or kill a creature whose death runs one) safely.
struct TScript_Run {
    explicit TScript_Run(TQuests_State& g) : G(g) {}
    TQuests_State& G;
    int Tile = 0, Slot = 0, Interactive = 0;
    std::vector<std::string> Tokens; // token 1 is Tokens[0]
    size_t Cursor = 0;               // index of the token being read
    std::string Keyword;             // the keyword being run
    std::vector<std::string> Args;   // the keyword's arguments; missing ones are empty
    int Args_Written = 0;            // how many of them the script held

    const std::string& Text(size_t i) const;
    int Number(size_t i) const;
    // The tile argument i, or the script's tile when it is 0.
    int Tile_Or_Own(size_t i) const;
    // The checked tile of a tile number, or null outside the grid.
    TTile* At(int tile) const;
    // The map object on a tile, or null.
    std::shared_ptr<TTInfo> Object_On(int tile) const;
    void Message(const std::string& text, int colour) const;
};

// A keyword's action: true when the script goes on, false when it stops.
using TKeyword_Action = bool (*)(TScript_Run& run);

struct TKeyword {
    std::string_view Name;
    int Arguments;
    TKeyword_Action Action;
};

// The keywords of each family, and the table of all of them.
std::span<const TKeyword> Keywords_Quests();
std::span<const TKeyword> Keywords_Player();
std::span<const TKeyword> Keywords_Items();
std::span<const TKeyword> Keywords_Drops();
std::span<const TKeyword> Keywords_Map();
std::span<const TKeyword> Keywords_Creatures();
std::span<const TKeyword> Keywords_Show();
std::span<const TKeyword> Keywords_Features();
std::span<const TKeyword> Keywords_Spells();
// The keyword of that name (lower-case, exact), or null.
const TKeyword* Find_Keyword(std::string_view name);
// Every keyword the language knows, in no particular order.
std::vector<const TKeyword*> All_Keywords();

// --- small rules keywords share
// The quest entry q, or null outside 0..300.
int* Quest_Entry(TQuests_State& G, int q);
// Teleports the player to a tile of the grid (not tested for being free).
void Teleport_Player(TQuests_State& G, int tile);
// The number of inventory slots a script searches: 1..103.
constexpr int SCRIPT_SLOT_FIRST = 1, SCRIPT_SLOT_LAST = 103;

// A new bag on tile t (a map object with eight empty slots, XT_FLAG 1; the
// tile gets the bag picture and the code); null when t is outside the grid.
std::shared_ptr<TTInfo> Place_Bag(TQuests_State& G, int t, const std::string& description, int tile_code);
// The bag an item that did not fit into the pack is dropped in, beside the player.
void Drop_Overflow_Bag(TQuests_State& G, const std::string& name);
