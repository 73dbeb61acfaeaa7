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

// What the weather-wise say of the sky: by the whole hours to the next
// weather event, unless weather is under way.
std::string Forecast(const TSystem& S, const TWeather& W) {
    const int H = (W.NextEvent - S.TGTurns) / 60;
    const int hour = ((S.TGTurns + 480) % 1440 + 1440) % 1440 / 60;
    if (W.IsElementsActive != 0)
        return "It raining right now. I can't predict the next weather system until this one moves on.";
    if (W.EventStart + W.EventDuration > S.TGTurns)
        return "The atmosphere is chaotic right now. I should be able to give you a better weather report when it "
               "clears a bit.";
    if (H >= 38) return "It looks to be clear for the next couple of days.";
    if (H > 24) return "There is something brewing in the sky, but we won't see it for at least another day or so.";
    if (H > 12) return "There is some precipitation moving in. It should be here tomorrow sometime.";
    if (H > 6)
        return hour < 12 ? "We've got rain clouds moving in this afternoon or evening."
                         : "We've got rain clouds moving in later this evening or early tomorrow.";
    if (H > 2) return "Looks like we've got some rain coming in real soon, just a few hours from now.";
    return "We have a rain coming! It will be here any time now.";
}

bool Weather_Report(TScript_Run& run) {
    run.G.Seam().Message_Box(Forecast(run.G.Game_System, run.G.Weather), "Ok", "XXX");
    return true;
}

constexpr TKeyword Table[] = {
    {"weather_report", 0, Weather_Report},
    {"msg", 1, Msg},
    {"sound", 1, Sound},
    {"asfx", 2, Asfx},
    {"gfx", 3, Gfx},
    {"condition", 3, Condition},
    {"cond_input", 2, Cond_Input},
};

} // namespace

std::span<const TKeyword> Keywords_Show() {
    return Table;
}
