#include "world/world_turn.hpp"

#include "core/game.hpp"

void World_Turn(TGame& G, int n) {
    if (n < 1) n = 1;
    TSystem& S = G.Game_System;
    // The clock. The day counter moves on when the minute of the day comes round to 0.
    S.TGTurns += n;
    S.Cycle = S.TGTurns % 1440;
    if (S.Cycle == 0) S.TGDays += 1;
    S.DayPhase = float(S.Cycle / 4);
}
