#pragma once
// The conversation window: the person's portrait and words at the top, the
// player's portrait and his possible replies below, "END" when none is left.

#include <memory>
#include <string>

struct TUi_State;
struct TEntity;
namespace platform {
class Image;
}

// Talks with a person until the player clicks "END". Always 0.
int Converse(TUi_State& G, TEntity& person);

// The player's portrait: his own 64 x 64 "mypic.png" from the saved-games
// folder when he chose it (Portrait -1), else the portrait of his number.
std::shared_ptr<platform::Image> Player_Portrait(TUi_State& G);
