// kael3: parses the command line, picks the platform back ends and runs the game.

#include "app/bench_hitches.hpp"
#include "app/bench_map.hpp"
#include "app/forge_cli.hpp"
#include "app/options.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_fonts.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/password.hpp"
#include "platform/replay_writer.hpp"
#include "platform/system.hpp"
#include "session/dump.hpp"
#include "session/game.hpp"
#include "session/game_loop.hpp"
#include "session/new_game.hpp"
#include "session/startup.hpp"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TMachine {
    platform::Files Files;
    platform::Replay_Writer Record;
    std::optional<uint64_t> Seed; // the session's random seed, when it must be known
    std::unique_ptr<platform::Canvas> Canvas;
    std::unique_ptr<platform::Input> Input;
    std::unique_ptr<platform::Audio> Audio;
    std::unique_ptr<platform::Clock> Clock;
};

// The pack lies in the working folder, or else beside the executable.
std::string Find_Datapak() {
    if (platform::Files::Kind("datapak") == platform::File_Kind::File) return "datapak";
    return platform::Files::Program_Folder() + "datapak";
}

// Opens the machine's window, sound and clock, or the headless ones. Returns
// an exit status when that fails, 0 when ready.
int Open_Machine(TMachine& m, const app::Options& opt) {
    std::unique_ptr<platform::Scripted_Input> replay;
    if (opt.Headless || !opt.Replay.empty()) replay = std::make_unique<platform::Scripted_Input>();
    if (!opt.Replay.empty()) {
        std::string error;
        auto text = m.Files.Read_Text(opt.Replay, &error);
        if (!text) {
            std::cerr << "kael3: --replay: cannot read " << opt.Replay << ": " << error << "\n";
            return 2;
        }
        if (!replay->Load_Replay(*text, &error)) {
            std::cerr << "kael3: --replay: " << opt.Replay << ", " << error << "\n";
            return 2;
        }
        m.Seed = replay->Seed();
    }
    if (opt.Headless) {
        m.Canvas = platform::Create_Recording_Canvas();
    } else {
        if (!platform::Display_Available()) {
            std::cerr << "kael3: no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                         "Start it from a desktop session, or use --headless for tests.\n";
            return 1;
        }
        platform::Window_Options wo;
        wo.Fullscreen = !opt.Windowed;
        std::string why;
        m.Canvas = platform::Create_GL_Canvas(wo, &why);
        if (!m.Canvas) {
            std::cerr << "kael3: cannot open the game window: " << why << "\n";
            return 1;
        }
    }
    // A replay drives the game frame by frame on the manual clock, in the
    // window too, so that its pictures come out the same on every run.
    if (replay) {
        m.Input = std::move(replay);
        m.Clock = std::make_unique<platform::Manual_Clock>();
    } else {
        m.Input = platform::Create_SDL_Input(*m.Canvas);
        // A recorded session keeps the time a headless replay of it will keep.
        if (opt.Record.empty()) {
            m.Clock = std::make_unique<platform::Real_Clock>();
        } else {
            m.Clock = std::make_unique<platform::Paced_Clock>();
            m.Seed = platform::Fresh_Seed();
        }
    }
    if (!opt.Record.empty()) {
        std::string why;
        if (!m.Record.Open(opt.Record, m.Seed, &why)) {
            std::cerr << "kael3: --record: " << why << "\n";
            return 2;
        }
        m.Input->Record_To(&m.Record);
    }
    std::string note;
    m.Audio = platform::Create_Audio(opt.Headless || opt.No_Audio ? "Null" : "OpenAL", &note);
    if (!note.empty()) std::cerr << "kael3: " << note << "\n";
    return 0;
}

bool Write_Dump(const TGame& G, const std::string& file) {
    std::string text = Dump_State(G);
    std::string why;
    if (platform::Files::Write_File(file, std::vector<uint8_t>(text.begin(), text.end()), &why)) return true;
    std::cerr << "kael3: cannot write the state dump " << file << ": " << why << "\n";
    return false;
}

int Run(const app::Options& opt) {
    TMachine m;
    platform::Allow_System_Dialogs(!opt.Headless);
    for (const auto& f : platform::Embedded_Fonts()) m.Files.Register_Embedded(f.Name, f.Data, f.Size);
    m.Files.Register_Archive("datapak", Find_Datapak(), platform::Datapak_Password());
    if (!opt.Data_Dir.empty()) {
        if (platform::Files::Kind(opt.Data_Dir) != platform::File_Kind::Folder) {
            std::cerr << "kael3: --data: \"" << opt.Data_Dir << "\" is not a folder\n";
            return 2;
        }
        m.Files.Add_Override_Folder(opt.Data_Dir);
    }
    if (!opt.Quickstart.empty() && !Is_Quickstart_Hero(opt.Quickstart)) {
        std::cerr << "kael3: --quickstart: no hero called \"" << opt.Quickstart
                  << "\" (fighter, rogue, mage, priest or ranger)\n";
        return 2;
    }
    // A missing or damaged pack is reported before any window opens.
    // Reading a member the game needs to its end proves the pack's password:
    // a pack made with another one would otherwise open and read as empty.
    std::string why;
    if (!m.Files.Archive_Ok("datapak", &why) || !m.Files.Verify_Pack("datapak", "data/general_items.csv", &why)) {
        if (!why.empty()) std::cerr << "kael3: datapak: " << why << "\n";
        platform::System_Message("Kael III", "ERROR 001: datapak missing. Please reinstall the game.", true);
        return 1;
    }
    if (int status = Open_Machine(m, opt)) return status;

    TGame G({m.Files, *m.Canvas, *m.Input, *m.Audio, *m.Clock});
    G.Harness.Stop_After_Frames = opt.Frames;
    G.Harness.Final_Screenshot = opt.Screenshot;
    G.Harness.Headless = opt.Headless;
    int status = 0;
    try {
        TStart_Options so;
        so.Save_Dir = opt.Save_Dir;
        Start_Up(G, so);
        if (m.Seed) G.Random.SetSeed(*m.Seed);
        // The drawing benchmark runs on a busy real map instead of a game.
        if (opt.Bench_Frames > 0) return app::Run_Bench_Map(G, opt.Bench_Frames, std::cout) ? 0 : 1;
        if (opt.Bench_Hitches > 0) return app::Run_Bench_Hitches(G, opt.Bench_Hitches, std::cout) ? 0 : 1;
        // Until the title screen exists every run starts a game at once.
        const std::string map = opt.Map.empty() ? "weeping_mountain" : opt.Map;
        Quick_Start(G, opt.Quickstart.empty() ? "fighter" : opt.Quickstart, map, opt.Tile);
        if (opt.Turn >= 0) Set_World_Clock(G, opt.Turn);
        if (opt.Weather > 0) Weather_Under_Way(G, opt.Weather);
        Game_Loop(G);
    } catch (const TGame_Exit& exit) {
        if (!exit.Message.empty()) platform::System_Message("Kael III", exit.Message, exit.Serious);
        status = exit.Status;
    }
    if (!opt.Dump_State.empty() && !Write_Dump(G, opt.Dump_State) && status == 0) status = 1;
    if (std::string why; !m.Record.Close(&why)) {
        std::cerr << "kael3: --record: " << why << "\n";
        if (status == 0) status = 1;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (app::Is_Forge_Command(args)) return app::Run_Forge(args, std::cout, std::cerr);
    std::string error;
    auto options = app::Parse_Options(args, &error);
    if (!options) {
        std::cerr << "kael3: " << error << "\nTry 'kael3 --help' for the options.\n";
        return 2;
    }
    if (options->Help) {
        std::cout << app::Usage_Text();
        return 0;
    }
    if (options->Version) {
        std::cout << "Kael III 1.0 [CG]\n";
        return 0;
    }
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        platform::System_Message("Kael III", std::string("Unexpected error: ") + e.what(), true);
        return 1;
    }
}
