/*
 * Drives the turn loop on a headless inventory game and checks its counters. End_Round counts the
 * player's rounds and, once RoundsPerTurn are used, switches STAGE from 1 to 2. The next End_Round
 * runs the creatures' phase, which resets RoundCount and adds one to TGTurns. Update_Waiting and
 * Pass_Turn spend turns for the player, paced by the headless clock. World_Turn and Creature_Phase
 * run the upkeep that counts feats down.
 */
#include "creatures/creatures_state.hpp"
#include "creatures/feats.hpp"
#include "support/headless.hpp"
#include "turns/behaviour.hpp"
#include "turns/turns.hpp"
#include "turns/world_turn.hpp"

#include <gtest/gtest.h>

TEST(Turns, RoundsPerTurnDecideWhenTheCreaturesAct) {
    // Each pass builds a fresh game, so the counters start at zero for 1, 2 and 3 rounds per turn.
    for (int rounds = 1; rounds <= 3; ++rounds) {
        THeadless<TInventory_State> t;
        TSystem& S = t.G.Game_System;
        t.G.Player->RoundsPerTurn = rounds;
        // Rounds short of RoundsPerTurn leave STAGE at 1 and count up RoundCount. With 3 rounds,
        // the first two End_Round calls give counts 1 and 2.
        for (int r = 1; r < rounds; ++r) {
            End_Round(t.G);
            EXPECT_EQ(S.STAGE, 1) << rounds;
            EXPECT_EQ(S.RoundCount, r);
        }
        // The round that reaches RoundsPerTurn hands the turn to the creatures.
        End_Round(t.G);
        EXPECT_EQ(S.STAGE, 2) << rounds;
        End_Round(t.G); // the creatures' phase ends
        EXPECT_EQ(S.STAGE, 1);
        EXPECT_EQ(S.RoundCount, 0);
        EXPECT_EQ(S.TGTurns, 1) << "one turn of upkeep";
    }
}

TEST(Turns, HasteEndingMidTurnStillEndsThePhase) {
    THeadless<TInventory_State> t;
    TSystem& S = t.G.Game_System;
    t.G.Player->RoundsPerTurn = 3;
    End_Round(t.G);
    End_Round(t.G);
    // RoundCount is already 2, more than the new limit of 1. The phase must still end on this call
    // rather than wait for an exact match that never comes.
    t.G.Player->RoundsPerTurn = 1; // haste wears off with two rounds used
    End_Round(t.G);
    EXPECT_EQ(S.STAGE, 2);
}

// Noise_Range takes an action, a float factor F, two values S and A, and a last value, here always
// 77.
TEST(Turns, NoiseTableInFloat) {
    struct Case {
        int Action;
        float F;
        int S, A, Want;
    } cases[] = {
        {ACTION_IDLE, 1.0f, 0, 0, 80},   {ACTION_IDLE, 1.0f, 10, 12, 38}, {ACTION_WALK, 1.0f, 5, 10, 200},
        {ACTION_WALK, 1.15f, 0, 0, 345}, {ACTION_MELEE, 1.3f, 0, 0, 585}, {ACTION_RANGED, 1.0f, 20, 0, -90},
        {ACTION_BOW, 1.15f, 3, 7, 281},  {ACTION_CAST, 1.3f, 1, 1, 504},  {ACTION_SWAP, 1.15f, 2, 3, 251},
        {ACTION_HIT, 1.0f, 0, 0, 77},    {ACTION_WAND, 1.0f, 0, 0, 77},
    };
    // Walk at F 1.15 gives 345, which is 300 × 1.15. Ranged with S 20 goes to -90, so the result
    // has no floor at zero. Hit and wand give exactly the last argument, 77.
    for (const Case& c : cases)
        EXPECT_EQ(Noise_Range(c.Action, c.F, c.S, c.A, 77), c.Want) << "action " << c.Action << " F " << c.F;
}

TEST(Turns, NoiseIsSetWhenThePlayersPhaseEnds) {
    THeadless<TInventory_State> t;
    TEntity& P = *t.G.Player;
    // The expected 300 - 60 - 40 = 200 equals the table's walk row at F 1.0 with 5 and 10, the
    // values put in NET_SKILL[15] and NET_ATT[2].
    P.ActionLastTurn = ACTION_WALK;
    P.NET_SKILL[15] = 5;
    P.NET_ATT[2] = 10;
    End_Round(t.G);
    EXPECT_EQ(P.NoiseRange, 300 - 60 - 40);
}

TEST(Waiting, WithNobodyNearTheWholeWaitPassesInOneFrame) {
    THeadless<TInventory_State> t;
    TSystem& S = t.G.Game_System;
    // EntityNearPlayer is left at 0, so one Update_Waiting call spends all 100 waited turns.
    S.Skip_Turns = 100;
    Update_Waiting(t.G);
    EXPECT_EQ(S.TGTurns, 100);
    EXPECT_EQ(S.Skip_Turns, 0);
}

TEST(Waiting, WithACreatureNearItTakesHalfASecondARound) {
    THeadless<TInventory_State> t;
    TSystem& S = t.G.Game_System;
    S.Skip_Turns = 3;
    S.EntityNearPlayer = 1;
    std::vector<std::string> reports;
    // Frames are capped at 200 so a wait that never finishes still ends the loop. The loop stops
    // early once Skip_Turns reaches 0.
    for (int frame = 0; frame < 200 && S.Skip_Turns > 0; ++frame) {
        size_t before = t.G.Message_List.Lines.size();
        Update_Waiting(t.G);
        // A new message lands at the front of Message_List.Lines, so front() is the line this
        // frame added.
        if (t.G.Message_List.Lines.size() > before) reports.push_back(t.G.Message_List.Lines.front().TextLine);
        if (S.STAGE == 2) End_Round(t.G); // the creatures answer in the same frame
        // Frame_Presented advances the headless clock that paces the rounds.
        t.Clock.Frame_Presented();
    }
    EXPECT_EQ(S.Skip_Turns, 0);
    EXPECT_EQ(S.TGTurns, 3);
    // Each report shows the turns left before that round is spent, counting down 3, 2, 1.
    EXPECT_EQ(reports, (std::vector<std::string>{"Round used...[3]", "Round used...[2]", "Round used...[1]"}));
    EXPECT_GE(t.Clock.Ticks_60(), 3 * 31) << "no faster than one round every 30 ticks";
}

TEST(PassTurn, PacedAtTenTicksAndAllowedWhileParalysed) {
    THeadless<TInventory_State> t;
    TSystem& S = t.G.Game_System;
    // 30 outlasts the 5 or 6 turns passed below, so every pass happens while paralysed.
    t.G.Player->Effect[EFFECT_PARALYZED] = 30; // longer than the second below
    int passes = 0;
    // Pass_Turn is called every frame, as if the key were held. The bounds 5..6 allow one pass of
    // slack around 60 ticks divided by 10.
    for (int frame = 0; frame < 60; ++frame) { // one second of holding the key
        int before = S.TGTurns;
        Pass_Turn(t.G);
        if (S.STAGE == 2) End_Round(t.G);
        // TGTurns grows only when End_Round finishes the creatures' phase, so the difference
        // counts completed passes.
        passes += S.TGTurns - before;
        t.Clock.Frame_Presented();
    }
    EXPECT_LE(passes, 6);
    EXPECT_GE(passes, 5);
    for (const auto& line : t.G.Message_List.Lines)
        EXPECT_NE(line.TextLine, "You decide to stand passively for a moment...") << "not reported while paralysed";
}

TEST(Turns, ARiposteStanceLastsTwoCreaturePhases) {
    THeadless<TInventory_State> t;
    TEntity& P = *t.G.Player;
    P.SkillFeat = FEAT_RIPOSTE;
    P.Set_Flag(FEAT_BIT_RIPOSTE);
    // Creature_Phase is entered with STAGE 2, as End_Round leaves it, and the test sets it again
    // before the second call.
    t.G.Game_System.STAGE = 2;
    Creature_Phase(t.G);
    EXPECT_FALSE(P.Has_Flag(FEAT_BIT_RIPOSTE)) << "the first phase spends the feat";
    EXPECT_EQ(P.SkillFeat, FEAT_RIPOSTE) << "but the stance still parries";
    t.G.Game_System.STAGE = 2;
    Creature_Phase(t.G);
    EXPECT_EQ(P.SkillFeat, 0);
}

TEST(Turns, FeatCountdownsRunWithTheTurns) {
    THeadless<TInventory_State> t;
    TEntity& P = *t.G.Player;
    P.SFT_BLOW = 3;
    World_Turn(t.G, 1);
    World_Turn(t.G, 500); // a long wait counts as one turn of upkeep
    // The count drops by one per World_Turn call: 3 falls to 1 after two calls, and the feat is
    // not yet ready.
    EXPECT_EQ(P.SFT_BLOW, 1);
    EXPECT_FALSE(P.Has_Flag(FEAT_BIT_BLOW));
    World_Turn(t.G, 1);
    // The third call takes the count down from 1 and sets FEAT_BIT_BLOW.
    EXPECT_TRUE(P.Has_Flag(FEAT_BIT_BLOW));
}
