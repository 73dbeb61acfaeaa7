/*
 * Constructs the UI-layer state, then installs a TGame_Seam bound to this game.
 */
#include "session/game.hpp"

#include "session/game_seam.hpp"

TGame::TGame(const TPlatform& p) : TUi_State(p) {
    Install_Seam(std::make_unique<TGame_Seam>(*this));
}

TGame::~TGame() = default;
