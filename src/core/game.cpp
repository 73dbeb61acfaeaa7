/*
 * Wires the game to the platform services it is given and looks up start-up pictures by file name.
 */
#include "core/game.hpp"

#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/pixmap.hpp"

TGame::TGame(const TPlatform& p) : Files(p.Files), Canvas(p.Canvas), Input(p.Input), Audio(p.Audio), Clock(p.Clock) {}

TGame::~TGame() = default;

platform::Image* TGame::Image(const std::string& file) const {
    auto it = Images.find(file);
    return it == Images.end() ? nullptr : it->second.get();
}
