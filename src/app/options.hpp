#pragma once
// The command line of kael3.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool Help = false, Version = false;
    bool Windowed = false;
    bool Headless = false;
    bool No_Audio = false;
    std::string Data_Dir;   // plain folder whose files override the pack's members
    std::string Save_Dir;   // saved-games folder instead of the per-user one
    int Frames = 0;         // stop after this many frames (0: run until closed)
    std::string Screenshot; // grab the last frame into this PNG
    int Bench_Frames = 0;   // run the drawing benchmark instead of the game
    int Bench_Hitches = 0;  // run the hitch benchmark (rounds) instead of the game
    std::string Quickstart; // start a new game at once with this ready-made hero
    std::string Map;        // the new game starts on this map instead of the first one
    int Tile = 0;           // and on this tile instead of the map's entry tile (0: entry tile)
    int Turn = -1;          // and with the world clock at this turn (-1: the new game's own)
    int Weather = 0;        // and with this kind of weather under way (0: none)
    std::string Replay;     // scripted input (headless)
    std::string Record;     // write the session's input here as a replay file
    std::string Dump_State; // write the state as JSON here at exit
};

// Parses argv (without the program name). On a bad command line returns
// nothing and explains in *error.
std::optional<Options> Parse_Options(const std::vector<std::string>& args, std::string* error);

std::string Usage_Text();

} // namespace app
