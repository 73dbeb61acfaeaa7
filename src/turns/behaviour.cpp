#include "turns/behaviour.hpp"

#include "creatures/creatures_state.hpp"
#include "creatures/feats.hpp"
#include "turns/turns.hpp"

namespace {

// A riposte stance outlives its attack: the first creature phase after it
// spends the feat, the second ends the stance.
void Riposte_Phase(TEntity& P) {
    if (P.SkillFeat != FEAT_RIPOSTE) return;
    if (P.Has_Flag(FEAT_BIT_RIPOSTE))
        P.Clear_Flag(FEAT_BIT_RIPOSTE);
    else
        P.SkillFeat = 0;
}

} // namespace

void Creature_Phase(TCreatures_State& G) {
    // Creatures stand idle until their behaviour exists; the phase still ends
    // the turn so that the world moves on.
    Riposte_Phase(*G.Player);
    End_Round(G);
}
