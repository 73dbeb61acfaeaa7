#include "combat/actions.hpp"

#include "platform/clock.hpp"

void SetAction(TCore_State& G, TEntity& E, int action) {
    E.Action = action;
    E.ActionStage = 1;
    E.Event_Point = G.Clock.Ticks_60();
}

void Update_Actions(TInventory_State&) {}
