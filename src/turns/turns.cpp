/*
 * Drives the switch between the player's rounds and the creatures' turn through S.STAGE. In stage
 * 1 each End_Round counts one player round. Once RoundsPerTurn rounds are spent, it records the
 * player's noise and moves to stage 2. The next End_Round runs one World_Turn and starts stage 1
 * again with the count at 0. Waiting and passing a turn are paced against TurnDelay by the 60-tick
 * clock, and each spends an idle round by calling AreaCheck and then End_Round.
 */
#include "turns/turns.hpp"

#include "core/messages.hpp"
#include "inventory/inventory_state.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "turns/behaviour.hpp"
#include "turns/world_turn.hpp"

#include <string>

// Example: walking with F 1, S 10 and A 5 gives 300 - 120 - 20 = 160, and idling with the same
// numbers gives 80 - 30 - 5 = 45.
int Noise_Range(int action, float F, int S, int A, int current) {
    // 32-bit float arithmetic, truncated toward zero, as the rules give it.
    float base;
    float s_weight = 12.0f, a_weight = 4.0f;
    switch (action) {
    case ACTION_IDLE:
        base = 80.0f, s_weight = 3.0f, a_weight = 1.0f;
        break;
    case ACTION_WALK:
        base = 300.0f;
        break;
    case ACTION_MELEE:
        base = 450.0f;
        break;
    case ACTION_RANGED:
        base = 150.0f;
        break;
    case ACTION_BOW:
        base = 300.0f;
        break;
    case ACTION_CAST:
        base = 400.0f;
        break;
    case ACTION_SWAP:
        base = 250.0f;
        break;
    default:
        return current;
    }
    float value = base * F - s_weight * float(S) - a_weight * float(A);
    return int(value);
}

float Armour_Noise_Factor(const TInventory_State&) {
    // Worn body armour raises the noise; until equipment exists nothing is worn.
    return 1.0f;
}

void End_Round(TInventory_State& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    S.RoundCount += 1;
    if (S.STAGE == 1) {
        // ">=" rather than "reaches": haste ending mid-turn lowers RoundsPerTurn
        // below the count, and the creatures must still get their turn.
        if (P.RoundsPerTurn >= 1 && P.RoundsPerTurn <= 3 && S.RoundCount >= P.RoundsPerTurn) {
            S.STAGE = 2;
            // The noise is set as the player's phase ends, from the action he took last.
            P.NoiseRange =
                Noise_Range(P.ActionLastTurn, Armour_Noise_Factor(G), P.NET_SKILL[15], P.NET_ATT[2], P.NoiseRange);
        }
    } else if (S.STAGE == 2) {
        World_Turn(G, 1);
        S.STAGE = 1;
        S.RoundCount = 0;
    }
}

void Check_Hide_In_Shadows(TInventory_State& G) {
    Check_HideInShadow(G);
}

void Update_Waiting(TInventory_State& G) {
    TSystem& S = G.Game_System;
    if (S.Skip_Turns <= 0) return;
    if (S.EntityNearPlayer == 0) {
        // Nobody near: the whole wait passes at once.
        World_Turn(G, S.Skip_Turns);
        S.Skip_Turns = 0;
        return;
    }
    int now = G.Clock.Ticks_60();
    // Paced calls come at most once per 30 ticks. A round is spent only when the player stands
    // idle in stage 1; otherwise Skip_Turns stays and the next paced call tries again, though the
    // keys are flushed either way.
    if (now <= S.TurnDelay + 30) return;
    S.TurnDelay = now;
    S.ConstWalk = 0;
    TEntity& P = *G.Player;
    if (S.STAGE == 1 && P.Action == ACTION_IDLE) {
        Add_Message(G, "Round used...[" + std::to_string(S.Skip_Turns) + "]", 2);
        P.ActionLastTurn = ACTION_IDLE;
        AreaCheck(G);
        End_Round(G);
        S.Skip_Turns -= 1;
    }
    G.Input.Flush_Keys();
}

void Pass_Turn(TInventory_State& G) {
    TSystem& S = G.Game_System;
    int now = G.Clock.Ticks_60();
    if (now <= S.TurnDelay + 10) return;
    S.TurnDelay = now;
    S.ConstWalk = 0;
    TEntity& P = *G.Player;
    if (S.STAGE == 1 && P.Action == ACTION_IDLE) {
        P.ActionLastTurn = ACTION_IDLE;
        AreaCheck(G);
        End_Round(G);
        if (!P.Paralysed_Or_Stunned()) Add_Message(G, "You decide to stand passively for a moment...", 5);
    }
    // Runs on every paced press, whether or not a round was spent.
    Check_Hide_In_Shadows(G);
}
