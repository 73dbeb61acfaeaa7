// kael3: parses the command line, picks the platform back ends and runs the game.

#include "app/bench_scene.hpp"
#include "app/options.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_fonts.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/password.hpp"
#include "platform/system.hpp"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Version_Label = "1.0 [CG]";

struct Machine {
    platform::Files Files;
    std::unique_ptr<platform::Canvas> Canvas;
    std::unique_ptr<platform::Input> Input;
    std::unique_ptr<platform::Audio> Audio;
    std::unique_ptr<platform::Clock> Clock;
    std::shared_ptr<platform::Font> Title_Font, Small_Font;
};

// The pack lies in the working folder, or else beside the executable.
std::string Find_Datapak() {
    if (platform::Files::Kind("datapak") == platform::File_Kind::File) return "datapak";
    return platform::Files::Program_Folder() + "datapak";
}

std::shared_ptr<platform::Font> Embedded_Font(const std::string& name, int size) {
    for (const auto& f : platform::Embedded_Fonts())
        if (name == f.Name) return platform::Font::Load(f.Data, f.Size, size);
    return nullptr;
}

void Draw_Version_Screen(Machine& m) {
    platform::Canvas& c = *m.Canvas;
    c.Reset_State();
    c.Set_Clear_Color(0, 0, 0);
    c.Cls();
    c.Set_Font(m.Title_Font.get());
    c.Set_Color(220, 190, 120);
    c.Draw_Text("Kael III", platform::Canvas::Width / 2.0f, 340, true, true);
    c.Set_Font(m.Small_Font.get());
    c.Set_Color(200, 200, 200);
    c.Draw_Text("Version " + Version_Label, platform::Canvas::Width / 2.0f, 380, true, true);
    c.Reset_State();
}

// Ends a frame: presents it at most 60 times a second.
void End_Frame(Machine& m, int& last_tick) {
    bool vsync = m.Canvas->Refresh_Rate() <= 60;
    // A display that does not honour vsync (or a fast one) is held to the 60 Hz ticks.
    if (m.Clock->Ticks_60() == last_tick) m.Clock->Wait_Tick_60();
    m.Canvas->Present(vsync);
    m.Clock->Frame_Presented();
    last_tick = m.Clock->Ticks_60();
    if (auto* scripted = dynamic_cast<platform::Scripted_Input*>(m.Input.get())) scripted->Frame_Presented();
}

int Run(const app::Options& opt) {
    Machine m;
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
    if (std::string why; !m.Files.Archive_Ok("datapak", &why)) {
        platform::System_Message("Kael III", "ERROR 001: datapak missing. Please reinstall the game.", true);
        return 1;
    }

    if (opt.Headless) {
        m.Canvas = platform::Create_Recording_Canvas();
        m.Input = std::make_unique<platform::Scripted_Input>();
        m.Clock = std::make_unique<platform::Manual_Clock>();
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
        m.Input = platform::Create_SDL_Input(*m.Canvas);
        m.Clock = std::make_unique<platform::Real_Clock>();
    }
    std::string audio_note;
    m.Audio = platform::Create_Audio(opt.Headless || opt.No_Audio ? "Null" : "OpenAL", &audio_note);
    if (!audio_note.empty()) std::cerr << "kael3: " << audio_note << "\n";

    m.Title_Font = Embedded_Font("resources/celtic.ttf", 18);
    m.Small_Font = Embedded_Font("resources/cg.ttf", 14);

    if (opt.Bench_Frames > 0) return app::Run_Bench_Frames(*m.Canvas, opt.Bench_Frames, std::cout) ? 0 : 1;

    int last_tick = -1;
    for (int frame = 1;; ++frame) {
        m.Input->Poll();
        if (m.Input->Take_Close_Request() || m.Input->Key_Hit(platform::Key::Escape)) break;
        while (m.Input->Suspended()) {
            m.Audio->Pause_All();
            m.Clock->Sleep(20);
            m.Input->Poll();
            if (!m.Input->Suspended()) m.Audio->Resume_All();
        }
        Draw_Version_Screen(m);
        bool last = opt.Frames > 0 && frame >= opt.Frames;
        if (last && !opt.Screenshot.empty()) {
            std::vector<uint8_t> png;
            std::string why;
            if (!platform::Png_Encode(m.Canvas->Grab(), png, &why) ||
                !platform::Files::Write_File(opt.Screenshot, png, &why)) {
                std::cerr << "kael3: cannot write the screenshot " << opt.Screenshot << ": " << why << "\n";
                return 1;
            }
        }
        m.Audio->Update();
        End_Frame(m, last_tick);
        if (last) break;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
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
        std::cout << "Kael III " << Version_Label << "\n";
        return 0;
    }
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        platform::System_Message("Kael III", std::string("Unexpected error: ") + e.what(), true);
        return 1;
    }
}
