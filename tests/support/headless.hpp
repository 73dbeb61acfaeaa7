#pragma once
// A game state on headless machinery: recording canvas, scripted input, "Null"
// audio, a manual clock, and a fresh temporary saved-games folder. A layer's
// tests make the state of their own layer (THeadless<TWorld_State>, ...), with
// nothing above it; THeadless_Game (support/headless_session.hpp) is the whole game.

#include "core/state.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"

#include <filesystem>
#include <memory>
#include <string>

// Numbers the temporary folders of one test program.
inline int Next_Test_Folder() {
    static int counter = 0;
    return counter++;
}

template <class TState> struct THeadless {
    platform::Files Files;
    std::unique_ptr<platform::Canvas> Canvas = platform::Create_Recording_Canvas();
    platform::Scripted_Input Input;
    platform::Null_Audio Audio;
    platform::Manual_Clock Clock;
    std::filesystem::path Folder;
    TState G{TPlatform{Files, *Canvas, Input, Audio, Clock}};

    THeadless() {
        Folder = std::filesystem::temp_directory_path() /
                 ("kael3_test_" + std::to_string(::getpid()) + "_" + std::to_string(Next_Test_Folder()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    ~THeadless() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    std::string Path(const std::string& name) const { return (Folder / name).string(); }
};
