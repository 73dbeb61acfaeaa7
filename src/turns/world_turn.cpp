#include "turns/world_turn.hpp"

#include "creatures/creatures_state.hpp"
#include "creatures/feats.hpp"

void World_Turn(TCreatures_State& G, int n) {
    if (n < 1) n = 1;
    TSystem& S = G.Game_System;
    // The clock. The day counter moves on when the minute of the day comes round to 0.
    S.TGTurns += n;
    S.Cycle = S.TGTurns % 1440;
    if (S.Cycle == 0) S.TGDays += 1;
    S.DayPhase = float(S.Cycle / 4);
    // The skill feats' countdowns, once a turn.
    Count_Down_Feats(*G.Player, n);
}
