// Keywords the player sees and hears: messages, sounds, visuals, a question
// in the message window, and the test of a typed answer.

#include "combat/trauma.hpp"
#include "items/damage_types.hpp"
#include "scripts/script_run.hpp"

#include <algorithm>

namespace {

bool Msg(TScript_Run& run) {
    run.Message(run.Text(0), 5);
    return true;
}

bool Sound(TScript_Run& run) {
    run.G.Seam().Play_Sound(run.Text(0));
    return true;
}

bool Asfx(TScript_Run& run) {
    if (run.At(run.Number(1))) run.G.Seam().Sound_At(run.Text(0), run.Number(1));
    return true;
}

bool Gfx(TScript_Run& run) {
    const int t = run.Tile_Or_Own(1);
    if (run.At(t)) run.G.Seam().Create_FX(run.Text(0), t, run.Number(2));
    return true;
}

bool Condition(TScript_Run& run) {
    return run.G.Seam().Message_Box(run.Text(0), run.Text(1), run.Text(2)) == 1;
}

std::string Capitals(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    return s;
}

// A riddle's answer: case and the apostrophes typed do not count; a wrong
// answer may cost the player dearly, and ends the script.
bool Cond_Input(TScript_Run& run) {
    std::string& typed = run.G.Game_System.User_Input;
    if (typed.empty()) return false;
    std::erase(typed, '\'');
    if (Capitals(run.Text(0)) == Capitals(typed)) return true;
    TEntity& p = *run.G.Player;
    if (run.Text(1) == "zap") {
        run.G.Seam().Create_FX("Electric", p.Tile, 0);
        Trauma(run.G, p, run.G.Random.Rand(15, 20), DAMAGE_ELECTRIC, 1, 0);
    } else if (run.Text(1) == "fire") {
        Trauma(run.G, p, run.G.Random.Rand(15, 20), DAMAGE_FIRE, 1, 0);
    }
    return false;
}

constexpr TKeyword Table[] = {
    {"msg", 1, Msg}, {"sound", 1, Sound},         {"asfx", 2, Asfx},
    {"gfx", 3, Gfx}, {"condition", 3, Condition}, {"cond_input", 2, Cond_Input},
};

} // namespace

std::span<const TKeyword> Keywords_Show() {
    return Table;
}
