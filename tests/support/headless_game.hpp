/*
 * Gathers the headless platform pieces and a TGame built on references to them. The pieces are
 * declared before G, so they are built before it and destroyed after it. Each instance creates its
 * own empty temporary folder, named from the process id and a static counter, and removes it on
 * destruction with any errors ignored.
 */
#pragma once
// A game on headless machinery: recording canvas, scripted input, "Null"
// audio, a manual clock, and a fresh temporary saved-games folder.

#include "core/game.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"

#include <filesystem>
#include <memory>
#include <string>

struct THeadless_Game {
    platform::Files Files;
    std::unique_ptr<platform::Canvas> Canvas = platform::Create_Recording_Canvas();
    platform::Scripted_Input Input;
    platform::Null_Audio Audio;
    platform::Manual_Clock Clock;
    std::filesystem::path Folder;
    TGame G{TPlatform{Files, *Canvas, Input, Audio, Clock}};

    THeadless_Game() {
        static int counter = 0;
        Folder = std::filesystem::temp_directory_path() /
                 ("kael3_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    ~THeadless_Game() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    std::string Path(const std::string& name) const { return (Folder / name).string(); }
};
