#pragma once
// A game state on headless machinery: recording canvas, scripted input, "Null"
// audio, a manual clock, and a fresh temporary saved-games folder. A layer's
// tests make the state of their own layer (THeadless<TWorld_State>, ...), with
// nothing above it; THeadless_Game (support/headless_session.hpp) is the whole game.

#include "support/headless_platform.hpp"

#include <filesystem>
#include <string>
#include <unistd.h>

// Numbers the temporary folders of one test program.
inline int Next_Test_Folder() {
    static int counter = 0;
    return counter++;
}

template <class TState> struct THeadless : THeadless_Platform {
    std::filesystem::path Folder;
    TState G{Platform()};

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
