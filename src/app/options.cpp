/*
 * Turns the program's arguments into an Options record in one left-to-right pass, where each
 * recognised option sets one field. The first bad or unknown argument ends the parse with an empty
 * result and, when error is not null, a message in *error. Value options take either
 * "--name=value" or "--name value", while flags refuse an inline value. Numbers must pass
 * Parse_Count, which demands digits only and a value above zero, before each option applies its
 * own upper bound. Usage_Text is separate fixed help text.
 */
#include "app/options.hpp"

#include <charconv>

namespace app {

namespace {

// Succeeds only when from_chars uses up the whole text and the number is positive. "12" gives 12,
// but "12x", "", "+5", "-3", "0" and anything beyond int's range fail. On failure out may already
// hold the parsed number; "0" leaves out at 0, for example.
bool Parse_Count(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

} // namespace

std::optional<Options> Parse_Options(const std::vector<std::string>& args, std::string* error) {
    Options o;
    // Every error path returns through here, so the message is stored only when a buffer was given
    // and the result is empty either way.
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // A copy, because the inline-value split below shortens it; args[i] stays whole for the
        // unknown-option message.
        std::string arg = args[i];
        std::string value;
        bool inline_value = false;
        // Only arguments that start with "--" are split, at their first '=': "--map=town=2" gives
        // arg "--map" and value "town=2". "-h=x" is not split and ends up as an unknown option.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            inline_value = true;
        }
        // Without an inline value this consumes the next argument and advances i, so that argument
        // is never parsed as an option, even if it starts with "--". An empty value fails in both
        // forms, so "--data=" is rejected.
        auto take_value = [&](std::string& out) {
            if (inline_value) {
                out = value;
            } else {
                if (i + 1 >= args.size()) return false;
                out = args[++i];
            }
            return !out.empty();
        };
        // "--windowed=1" fails here; a repeated flag is simply set again.
        auto flag = [&](bool& out) {
            if (inline_value) return false;
            out = true;
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            if (!flag(o.Help)) return fail("--help takes no value");
        } else if (arg == "--version") {
            if (!flag(o.Version)) return fail("--version takes no value");
        } else if (arg == "--windowed") {
            if (!flag(o.Windowed)) return fail("--windowed takes no value");
        } else if (arg == "--headless") {
            if (!flag(o.Headless)) return fail("--headless takes no value");
        } else if (arg == "--no-audio") {
            if (!flag(o.No_Audio)) return fail("--no-audio takes no value");
        } else if (arg == "--data") {
            if (!take_value(o.Data_Dir)) return fail("--data needs a folder");
        } else if (arg == "--save-dir") {
            if (!take_value(o.Save_Dir)) return fail("--save-dir needs a folder");
        } else if (arg == "--screenshot") {
            if (!take_value(o.Screenshot)) return fail("--screenshot needs a file name");
        } else if (arg == "--quickstart") {
            if (!take_value(o.Quickstart))
                return fail("--quickstart needs a hero: fighter, rogue, mage, priest or ranger");
        } else if (arg == "--map") {
            if (!take_value(o.Map)) return fail("--map needs a map name");
        } else if (arg == "--tile") {
            std::string tile;
            // The upper bound is checked after Parse_Count has stored the number, so "--tile
            // 20000" fails here. When no argument followed, the quoted text is empty.
            if (!take_value(tile) || !Parse_Count(tile, o.Tile) || o.Tile > 19999)
                return fail("--tile needs a tile number from 1 to 19999, not \"" + tile + "\"");
        } else if (arg == "--turn") {
            std::string turn;
            if (!take_value(turn) || !Parse_Count(turn, o.Turn) || o.Turn > 1000000)
                return fail("--turn needs a turn number from 1 to 1000000, not \"" + turn + "\"");
        } else if (arg == "--weather") {
            std::string kind;
            // Only 1 to 4 are accepted; 0, meaning no weather, can't be asked for because
            // Parse_Count rejects it.
            if (!take_value(kind) || !Parse_Count(kind, o.Weather) || o.Weather > 4)
                return fail("--weather needs 1 (rain), 2 (thunderstorm), 3 (snow) or 4 (winter storm), not \"" + kind +
                            "\"");
        } else if (arg == "--replay") {
            if (!take_value(o.Replay)) return fail("--replay needs a file");
        } else if (arg == "--record") {
            if (!take_value(o.Record)) return fail("--record needs a file");
        } else if (arg == "--dump-state") {
            if (!take_value(o.Dump_State)) return fail("--dump-state needs a file");
        } else if (arg == "--frames" || arg == "--bench-frames" || arg == "--bench-hitches") {
            std::string count;
            // A reference to the chosen field lets one branch handle three counts that share the
            // same rule and have no upper bound beyond int's range.
            int& target = arg == "--frames" ? o.Frames : arg == "--bench-frames" ? o.Bench_Frames : o.Bench_Hitches;
            if (!take_value(count) || !Parse_Count(count, target))
                return fail(arg + " needs a whole number above 0, not \"" + count + "\"");
        } else {
            // args[i] is quoted rather than arg, so an inline value shows as typed, e.g.
            // "--speed=3".
            return fail("unknown option \"" + args[i] + "\"");
        }
    }
    // Options that were not given keep the defaults of Options; a repeated value option keeps its
    // last value.
    return o;
}

std::string Usage_Text() {
    return "Usage: kael3 [options]\n"
           "\n"
           "Options:\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "  --windowed          play in a window instead of full screen\n"
           "  --data DIR          files in DIR override the data pack's members (for mods)\n"
           "  --save-dir DIR      keep saved games, settings and screenshots in DIR\n"
           "  --no-audio          play without sound\n"
           "\n"
           "Testing and bug reports:\n"
           "  --quickstart HERO   start a new game at once: fighter, rogue, mage, priest or ranger\n"
           "  --map NAME          start the new game on map NAME (a file of the pack's maps/ folder)\n"
           "  --tile N            start on tile N of that map instead of its entry tile\n"
           "  --turn N            start with the world clock at turn N (minute N mod 1440 of a day)\n"
           "  --weather K         start under weather K: 1 rain, 2 thunderstorm, 3 snow, 4 winter storm\n"
           "  --headless          run without a window, sound or real time\n"
           "  --replay FILE       play the input events of FILE (one per line: see README)\n"
           "  --record FILE       write this session's input to FILE, to be played with --replay\n"
           "  --dump-state FILE   write the game state as JSON to FILE at exit\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   save the last frame as a PNG picture\n"
           "  --bench-frames N    draw N frames of a busy test scene and print timings\n"
           "  --bench-hitches N   N rounds of map changes and screenshots against ordinary frames\n"
           "  --forge KIND LEVEL COUNT [--seed N]   print forged items (kael3 --forge for more)\n";
}

} // namespace app
