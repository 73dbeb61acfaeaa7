#include "creatures/behaviour.hpp"

#include "core/game.hpp"
#include "core/turns.hpp"

void Creature_Phase(TGame& G) {
    // Creatures stand idle until their behaviour exists; the phase still ends
    // the turn so that the world moves on.
    End_Round(G);
}
