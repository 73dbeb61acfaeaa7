#pragma once
// The bottom of the game's state: the platform services, the system record,
// the random generator, the message log, the resident pictures and fonts, and
// the seam through which rules reach the features above them. Each layer adds
// its own part on top of the state below it (TSound_State, TItems_State,
// TWorld_State, ... up to TCore_State), so a rule takes the lowest state that holds
// what it uses, and tests of a layer make that state and nothing above it.

#include "core/messages.hpp"
#include "core/picture_cache.hpp"
#include "core/random.hpp"
#include "core/seam.hpp"
#include "core/system.hpp"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Files;
class Canvas;
class Input;
class Audio;
class Clock;
class Image;
class Font;
} // namespace platform

struct TPlatform {
    platform::Files& Files;
    platform::Canvas& Canvas;
    platform::Input& Input;
    platform::Audio& Audio;
    platform::Clock& Clock;
};

// Thrown to leave the game from deep inside (fatal start-up errors, the end
// of the program); only the top level catches it.
struct TGame_Exit {
    int Status = 0;
    std::string Message; // shown as a system message when not empty
    bool Serious = true;
};

struct TFonts {
    std::shared_ptr<platform::Font> Font_Main, Font_Small8, Font_Celtic14, Font_Celtic18, Font_Kelt19, Font_Text12;
};

// The number of FX pictures (fx_0.png ...) loaded at start-up.
constexpr int FX_IMAGE_COUNT = 31;

struct TCore_State {
    explicit TCore_State(const TPlatform& p);
    virtual ~TCore_State();
    TCore_State(const TCore_State&) = delete;
    TCore_State& operator=(const TCore_State&) = delete;

    // --- platform
    platform::Files& Files;
    platform::Canvas& Canvas;
    platform::Input& Input;
    platform::Audio& Audio;
    platform::Clock& Clock;

    // --- resource locations
    std::string Gfx_Path = "gfx/", Sound_Path = "sound/", Music_Path = "music/", Data_Path = "data/",
                Maps_Path = "maps/";
    std::string Version_Text = "1.0";

    // --- singletons
    TSystem Game_System;
    TRandom Random;
    TMessage_Log Message_List;

    // Problems already written to standard error (Report_Problem).
    std::set<std::string> Problems_Reported;
    std::string Last_Problem;

    // --- resident pictures and fonts
    std::map<std::string, std::shared_ptr<platform::Image>> Images; // by file name
    std::vector<std::shared_ptr<platform::Image>> FX_Images =
        std::vector<std::shared_ptr<platform::Image>>(FX_IMAGE_COUNT);
    TFonts Fonts;
    std::map<std::string, std::vector<uint8_t>> Font_Data; // font files by name; the fonts point into them
    // Every picture read through Load_Picture, decoded once (core/pictures.hpp).
    TPicture_Cache Picture_Cache;

    // --- how this run is driven (command line, tests)
    struct THarness {
        int Stop_After_Frames = 0;    // end the run after this many frames (0: never)
        std::string Final_Screenshot; // grab the last frame into this file
        bool Headless = false;
        // Called once a frame, after the input is read: benchmarks feed the
        // keys that close the screens they open.
        std::function<void()> On_Frame;
    } Harness;

    // The features above the rules; the game installs its own when assembled.
    TSeam& Seam() const { return *Seam_; }
    void Install_Seam(std::unique_ptr<TSeam> seam) { Seam_ = seam ? std::move(seam) : std::make_unique<TSeam>(); }

    // The image loaded at start-up under this file name, or null.
    platform::Image* Image(const std::string& file) const;

  private:
    std::unique_ptr<TSeam> Seam_ = std::make_unique<TSeam>();
};
