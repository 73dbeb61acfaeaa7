#pragma once
// The machinery of a game without a window: real files, a recording canvas,
// scripted input, silent audio and a manual clock. Tests, fuzz targets and
// benchmarks build their game states on it.

#include "core/state.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"

#include <memory>

struct THeadless_Platform {
    platform::Files Files;
    std::unique_ptr<platform::Canvas> Canvas = platform::Create_Recording_Canvas();
    platform::Scripted_Input Input;
    platform::Null_Audio Audio;
    platform::Manual_Clock Clock;

    TPlatform Platform() { return TPlatform{Files, *Canvas, Input, Audio, Clock}; }
};
