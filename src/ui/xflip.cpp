#include "ui/xflip.hpp"

#include "core/messages.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "ui/message_box.hpp"
#include "ui/ui_state.hpp"

#include <cmath>
#include <string>

std::string Save_Screenshot(TUi_State& G) {
    const std::string& folder = G.Game_System.SavePath;
    std::vector<std::string> names;
    if (!platform::Files::List_Folder(folder, names))
        throw TGame_Exit{1, "Failed to read directory for ScreenCapture function.", true};
    // The first free number, so that deleting an old capture never gets a newer one overwritten.
    std::string name;
    for (int n = 0;; ++n) {
        name = "vk3_screen" + std::to_string(n) + ".png";
        if (platform::Files::Kind(folder + name) == platform::File_Kind::None) break;
    }
    // The name is taken at once (an empty file, which also proves the folder
    // writable); the picture is read back now and encoded and written behind
    // play, so that taking it never stalls the game.
    if (!platform::Files::Write_File(folder + name, {}, nullptr, false)) {
        Add_Message(G,
                    "Screen capture failed. The game may not have the rights to save an image to the installation "
                    "directory.",
                    2);
        return {};
    }
    G.Screen_Captures.Write(G.Canvas.Grab(), folder + name);
    Add_Message(G, "Screen captured and saved to the saved-game folder.", 7);
    ++G.Screenshot_Taken;
    return name;
}

void Ask_Quit(TUi_State& G) {
    // The question's own frames end here too: a close request while it shows
    // is consumed without opening a second one.
    if (G.Quit_Dialog_Open) return;
    struct TOpen {
        bool& Flag;
        explicit TOpen(bool& f) : Flag(f) { Flag = true; }
        ~TOpen() { Flag = false; }
    } open(G.Quit_Dialog_Open);
    if (Message_Box(G, "Quitting so soon?", "Exit", "Stay") == 1) throw TGame_Exit{0, {}, false};
}

namespace {

void Finish_Frame_Of_Run(TUi_State& G) {
    bool last = G.Harness.Stop_After_Frames > 0 && G.Frames_Presented + 1 >= G.Harness.Stop_After_Frames;
    if (last && !G.Harness.Final_Screenshot.empty()) {
        std::vector<uint8_t> png;
        std::string why;
        if (!platform::Png_Encode(G.Canvas.Grab(), png, &why) ||
            !platform::Files::Write_File(G.Harness.Final_Screenshot, png, &why))
            throw TGame_Exit{1, "Cannot write the screenshot " + G.Harness.Final_Screenshot + ": " + why, true};
    }
}

void Present(TUi_State& G) {
    bool vsync = G.Canvas.Refresh_Rate() <= 60;
    // Fast displays, and displays that do not honour vsync (a virtual one), are
    // held to the 60 Hz ticks: never two frames within one tick. A clock that
    // counts presented frames (replays, recordings) moves on by one tick per
    // frame by itself.
    bool stepped = G.Clock.Steps_With_Frames();
    if (!stepped && (!vsync || G.Clock.Ticks_60() == G.Last_Present_Tick)) G.Clock.Wait_Tick_60();
    G.Canvas.Present(vsync);
    G.Clock.Frame_Presented();
    G.Input.Frame_Presented();
    G.Last_Present_Tick = G.Clock.Ticks_60();
    ++G.Frames_Presented;
}

} // namespace

void Xflip(TUi_State& G) {
    TSystem& S = G.Game_System;
    G.Input.Poll();
    if (G.Harness.On_Frame) G.Harness.On_Frame();

    // 1. A suspended game neither draws nor advances.
    if (G.Input.Suspended()) {
        G.Audio.Pause_All();
        while (G.Input.Suspended() && !G.Input.Close_Pending()) {
            G.Clock.Sleep(20);
            G.Input.Poll();
        }
        G.Audio.Resume_All();
    }

    // 2. The typed key, letters folded to lower case.
    S.KeyPress = G.Input.Get_Char();
    if (S.KeyPress >= 'A' && S.KeyPress <= 'Z') S.KeyPress += 32;

    // 4. White, or green for the walking arrows while the walk lock is on.
    G.Canvas.Reset_State();
    if (S.ConstWalk != 0 && G.Pointer.Style >= 1 && G.Pointer.Style <= 8) G.Canvas.Set_Color(0, 255, 50);
    // Sound streams are fed once a frame.
    G.Audio.Update();
    G.Canvas.Set_Alpha(1.0f);
    // 6. The pointer, or the item riding on it; none over a spark display.
    if (!G.Sparkle_Active) G.Pointer.Draw(G);
    G.Canvas.Reset_State();

    // 7. The window's close button.
    if (G.Input.Take_Close_Request()) {
        if (G.Game_In_Progress || G.Menu_Showing)
            Ask_Quit(G);
        else
            throw TGame_Exit{0, {}, false};
    }

    // 8. Screenshots.
    if (S.KeyPress != 0 && S.KeyPress == S.Key_ScreenCap && !G.Typing_Text) Save_Screenshot(G);

    // 9. Present.
    Finish_Frame_Of_Run(G);
    Present(G);

    // 10. The pulse of blinking highlights.
    float degrees = float((7 * int64_t(G.Clock.Ticks_60())) % 360);
    S.PulseAlpha = std::fabs(std::sin(degrees * 3.14159265f / 180.0f));

    if (G.Harness.Stop_After_Frames > 0 && G.Frames_Presented >= G.Harness.Stop_After_Frames)
        throw TGame_Exit{0, {}, false};
}
