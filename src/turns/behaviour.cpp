#include "turns/behaviour.hpp"

#include "creatures/creatures_state.hpp"
#include "turns/turns.hpp"

void Creature_Phase(TCreatures_State& G) {
    // Creatures stand idle until their behaviour exists; the phase still ends
    // the turn so that the world moves on.
    End_Round(G);
}
