#include "turns/world_turn.hpp"

#include "combat/combat_rules.hpp"
#include "creatures/feats.hpp"
#include "inventory/inventory_state.hpp"

void World_Turn(TInventory_State& G, int n) {
    if (n < 1) n = 1;
    TSystem& S = G.Game_System;
    // The clock. The day counter moves on when the minute of the day comes round to 0.
    S.TGTurns += n;
    S.Cycle = S.TGTurns % 1440;
    if (S.Cycle == 0) S.TGDays += 1;
    S.DayPhase = float(S.Cycle / 4);
    // The skill feats' countdowns, once a turn.
    Count_Down_Feats(*G.Player, n);
    // The hero's conditions run down turn by turn (poison bites on every eighth).
    for (int turn = S.TGTurns - n + 1; turn <= S.TGTurns && G.Player->Current_HP > 0; ++turn)
        Count_Down_Effects(G, turn);
}
