// Running a script line: resolving its text, reading its tokens and running
// its keywords one after another.

#include "core/constants.hpp"
#include "core/messages.hpp"
#include "scripts/script_run.hpp"
#include "world/map_object.hpp"

namespace {

// Scripts run scripts (a map load runs the map's scripts, a death the dead
// creature's); a chain deeper than this is a script that runs itself, and
// stops rather than exhausting the stack.
constexpr int SCRIPT_DEPTH_LIMIT = 16;
int Depth = 0;

struct TDepth_Guard {
    TDepth_Guard() { ++Depth; }
    ~TDepth_Guard() { --Depth; }
    TDepth_Guard(const TDepth_Guard&) = delete;
    TDepth_Guard& operator=(const TDepth_Guard&) = delete;
};

std::string Resolve(TQuests_State& G, const std::string& script, int tile, int slot) {
    if (!script.empty()) return script;
    std::string text;
    if (tile != 0) text = TTInfo::Get_Script(G.Object_List, tile);
    if (slot != 0)
        if (const TItem* item = G.Player_Inventory.Slot(slot)) text = item->Script;
    return text;
}

// Reads the keyword's arguments: the tokens after it, as many as it takes.
void Read_Arguments(TScript_Run& run, const TKeyword& keyword) {
    run.Args.assign(size_t(keyword.Arguments), std::string());
    run.Args_Written = 0;
    for (size_t i = 0; i < run.Args.size(); ++i) {
        ++run.Cursor;
        if (run.Cursor < run.Tokens.size()) {
            run.Args[i] = run.Tokens[run.Cursor];
            ++run.Args_Written;
        }
    }
}

void Execute(TScript_Run& run) {
    run.Cursor = 0;
    for (;;) {
        const std::string word = run.Cursor < run.Tokens.size() ? run.Tokens[run.Cursor] : std::string();
        const TKeyword* keyword = Find_Keyword(word);
        if (!keyword) {
            run.Message("Did Not Find Script Keyword: " + word, 2);
        } else {
            run.Keyword = word;
            Read_Arguments(run, *keyword);
            if (!keyword->Action(run)) return;
        }
        if (run.Cursor + 1 >= run.Tokens.size()) return;
        ++run.Cursor;
    }
}

} // namespace

int Run_Script(TQuests_State& G, const std::string& script, int tile, int slot, int interactive) {
    const std::string text = Resolve(G, script, tile, slot);
    if (text.empty() || Depth >= SCRIPT_DEPTH_LIMIT) {
        Add_Message(G, "Script Error!", 2);
        return 0;
    }
    if (text == "*") return 0;
    TDepth_Guard guard;
    TScript_Run run{G};
    run.Tile = tile;
    run.Slot = slot;
    run.Interactive = interactive;
    run.Tokens = Script_Tokens(Substitute_Constants(text));
    Execute(run);
    return 0;
}

const std::string& TScript_Run::Text(size_t i) const {
    static const std::string none;
    return i < Args.size() ? Args[i] : none;
}

int TScript_Run::Number(size_t i) const {
    return Script_Number(Text(i));
}

int TScript_Run::Tile_Or_Own(size_t i) const {
    const int t = Number(i);
    return t != 0 ? t : Tile;
}

TTile* TScript_Run::At(int tile) const {
    return G.Map_Tiles.At(tile);
}

std::shared_ptr<TTInfo> TScript_Run::Object_On(int tile) const {
    return tile > 0 ? TTInfo::Get(G.Object_List, tile) : nullptr;
}

void TScript_Run::Message(const std::string& text, int colour) const {
    Add_Message(G, text, colour);
}
