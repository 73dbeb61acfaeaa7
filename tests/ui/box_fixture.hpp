#pragma once
// A headless game for message windows: scripted keys and clicks by frame, and
// a frame limit so that a box that never answers ends the test instead of
// hanging it.

#include "platform/canvas.hpp"
#include "platform/input.hpp"
#include "platform/pixmap.hpp"
#include "support/headless.hpp"
#include "ui/ui_state.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

template <class TState = TUi_State> struct TBox_Game_Of : THeadless<TState> {
    using THeadless<TState>::G;
    using THeadless<TState>::Input;
    using THeadless<TState>::Canvas;
    using THeadless<TState>::Folder;
    using Event = platform::Scripted_Input::Event;
    int Backgrounds = 0; // frames drawn behind the box

    TBox_Game_Of() {
        G.Harness.Stop_After_Frames = 200;
        G.Draw_Background = [this] { ++Backgrounds; };
    }
    void Char(int frame, int ch) { Input.Add({frame, Event::Kind::Char, ch, 0}); }
    void Key(int frame, int code) {
        Input.Add({frame, Event::Kind::Key, code, 1});
        Input.Add({frame + 1, Event::Kind::Key, code, 0});
    }
    void Move(int frame, int x, int y) { Input.Add({frame, Event::Kind::Mouse, x, y}); }
    void Button(int frame, bool down) { Input.Add({frame, Event::Kind::Button, 1, down ? 1 : 0}); }
    void Close(int frame) { Input.Add({frame, Event::Kind::Close, 0, 0}); }
    // Moves to (x, y) and presses at `frame`, releases at `frame` + 2.
    void Click(int frame, int x, int y) {
        Move(frame, x, y);
        Button(frame, true);
        Button(frame + 2, false);
    }
    const std::vector<platform::Draw_Record>& Last_Frame() const {
        return static_cast<const platform::Recording_Canvas&>(*Canvas).Last_Frame();
    }
    // A picture of the given size in a graphics folder of the test's own.
    void Write_Picture(const std::string& file, int w, int h) {
        std::filesystem::create_directories(Folder / "gfx");
        std::vector<uint8_t> png;
        platform::Pixmap pixels(w, h);
        ASSERT_TRUE(platform::Png_Encode(pixels, png));
        std::ofstream(Folder / "gfx" / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        G.Gfx_Path = (Folder / "gfx").string() + "/";
    }
};

using TBox_Game = TBox_Game_Of<>;
