// Conditions on the hero: poison biting every eighth turn, blessings and
// hastes running out exactly, lights that come and go with their effect.

#include "combat/combat_rules.hpp"
#include "combat_fixture.hpp"

namespace {

// Runs the hero's conditions down over turns first..last.
void Turns(TCombat_Game& t, int first, int last) {
    // Count_Down_Effects receives the turn number itself. Which turns are passed matters, not just
    // how many calls are made: poison acts on turns 8 and 16 and not between.
    for (int turn = first; turn <= last; ++turn) Count_Down_Effects(t.G, turn);
}

} // namespace

TEST(Effects, PoisonBitesEveryEighthTurnThenWearsOff) {
    TCombat_Game t;
    t.G.Random.Queue(100); // the save against toxins fails
    // Effect[EFFECT_POISONED] starts at 2. It drops to 1 on turn 8 and to 0 on turn 16, each time
    // costing one hit point, and the clearing message is logged when it reaches 0.
    Apply_Effect(t.G, t.P, EFFECT_POISONED, 0, 2);
    EXPECT_EQ(t.Last_Message(), "[Save vs Toxins: FAILED!] Brannoc has been poisoned!");
    const int hp = t.P.Current_HP;
    Turns(t, 1, 7);
    EXPECT_EQ(t.P.Current_HP, hp);
    Turns(t, 8, 8);
    EXPECT_EQ(t.P.Current_HP, hp - 1);
    EXPECT_EQ(t.P.Effect[EFFECT_POISONED], 1);
    Turns(t, 9, 16);
    EXPECT_EQ(t.P.Current_HP, hp - 2);
    EXPECT_EQ(t.P.Effect[EFFECT_POISONED], 0);
    EXPECT_TRUE(t.Logged("Your body has successfully neutralized the poisons in your bloodstream."));
}

// A second failed save adds to the amount already there (2 + 3 = 5). The message changes to
// "further poisoned" and shows a count.
TEST(Effects, APoisonedHeroTakesMoreDoses) {
    TCombat_Game t;
    t.G.Random.Queue(100);
    Apply_Effect(t.G, t.P, EFFECT_POISONED, 0, 2);
    t.G.Random.Queue(100);
    Apply_Effect(t.G, t.P, EFFECT_POISONED, 0, 3);
    EXPECT_EQ(t.Last_Message(), "[Save vs Toxins: FAILED!] Brannoc has been further poisoned! [Poison x2]");
    EXPECT_EQ(t.P.Effect[EFFECT_POISONED], 5);
}

// Effect 13 ignores the 7 it is given and is set to 100, keeping level 2. Turns 1 to 99 leave 1,
// and turn 100 clears it.
TEST(Effects, ABlessingLastsAHundredTurnsWhateverItWasGiven) {
    TCombat_Game t;
    Apply_Effect(t.G, t.P, 13, 2, 7);
    EXPECT_EQ(t.P.Effect[13], 100);
    EXPECT_EQ(t.P.Effect_Level[13], 2);
    Turns(t, 1, 99);
    EXPECT_EQ(t.P.Effect[13], 1);
    Turns(t, 100, 100);
    EXPECT_EQ(t.P.Effect[13], 0);
}

// RoundsPerTurn is 2 while the effect lasts and returns to 1 on the turn its two-turn duration
// runs out.
TEST(Effects, HasteGivesASecondRoundUntilItEnds) {
    TCombat_Game t;
    Apply_Effect(t.G, t.P, EFFECT_HASTE, 0, 2);
    EXPECT_EQ(t.P.RoundsPerTurn, 2);
    Turns(t, 1, 2);
    EXPECT_EQ(t.P.RoundsPerTurn, 1);
    EXPECT_EQ(t.P.Effect[EFFECT_HASTE], 0);
}

// Bit 3 of Light follows the effect: it is set on apply and cleared when the one-turn duration
// ends.
TEST(Effects, CatsEyesLightComesAndGoes) {
    TCombat_Game t;
    Apply_Effect(t.G, t.P, EFFECT_CATEYES, 0, 1);
    EXPECT_TRUE(Bit_Test(t.P.Light, 3));
    Turns(t, 1, 1);
    EXPECT_FALSE(Bit_Test(t.P.Light, 3));
}

// Applying effect 20 while 17 is active zeroes 17 and logs the message. Effect_Level[20] ends at
// 15 even though level 0 was passed.
TEST(Effects, LeatherskinAndStoneskinCancelEachOther) {
    TCombat_Game t;
    Apply_Effect(t.G, t.P, 17, 0, 10);
    Apply_Effect(t.G, t.P, 20, 0, 10);
    EXPECT_TRUE(t.Logged("Your Leatherskin effect has been neutralized."));
    EXPECT_EQ(t.P.Effect[17], 0);
    EXPECT_EQ(t.P.Effect_Level[20], 15);
}

// Paralysis applied while parrying sets CombatMode back to COMBAT_NORMAL and keeps the full 3
// turns.
TEST(Effects, ParalysisEndsParry) {
    TCombat_Game t;
    t.G.Game_System.CombatMode = COMBAT_PARRY;
    Apply_Effect(t.G, t.P, EFFECT_PARALYZED, 0, 3);
    EXPECT_EQ(t.G.Game_System.CombatMode, COMBAT_NORMAL);
    EXPECT_EQ(t.P.Effect[EFFECT_PARALYZED], 3);
}

// The mask 0xF80 covers flag bits 7 to 11. At level 2 none of them is set, and no save line is
// logged.
TEST(Effects, AYoungHeroCatchesNoDiseaseByLevel) {
    TCombat_Game t;
    t.P.Current_Level = 2;
    Catch_Disease(t.G, t.P, 0);
    EXPECT_EQ(t.P.FLAG & 0xF80, 0);
    EXPECT_FALSE(t.Logged("Save vs Disease"));
}

// Traced: 30 at level 3 becomes 10 at level 2 after strength 2, then 0 after strength 1. Strength
// 6 on nothing gives the "not poisoned" line. Cure_Disease at 0 clears only bit 7 and at 4 clears
// bits 8 to 11, while bit 19 survives both calls.
TEST(Effects, CuresTakeWhatTheyReach) {
    TCombat_Game t;
    t.P.Effect[EFFECT_POISONED] = 30;
    t.P.Effect_Level[EFFECT_POISONED] = 3;
    Cure_Poison(t.G, t.P, 2); // 20 periods, one dose
    EXPECT_EQ(t.Last_Message(), "The toxins in your bloodstream have been reduced, but you are still poisoned.");
    EXPECT_EQ(t.P.Effect[EFFECT_POISONED], 10);
    EXPECT_EQ(t.P.Effect_Level[EFFECT_POISONED], 2);
    Cure_Poison(t.G, t.P, 1);
    EXPECT_EQ(t.P.Effect[EFFECT_POISONED], 0);
    Cure_Poison(t.G, t.P, 6);
    EXPECT_EQ(t.Last_Message(), "You are not currently poisoned. This has no effect on you.");
    for (int b = 7; b <= 11; ++b) t.P.Set_Flag(b);
    t.P.Set_Flag(19); // a condition beyond the diseases
    Cure_Disease(t.G, t.P, 0);
    EXPECT_FALSE(t.P.Has_Flag(7));
    EXPECT_TRUE(t.P.Has_Flag(8));
    Cure_Disease(t.G, t.P, 4);
    for (int b = 8; b <= 11; ++b) EXPECT_FALSE(t.P.Has_Flag(b)) << b;
    EXPECT_TRUE(t.P.Has_Flag(19));
}

// With ATTRIBUTE[1] at 20 and difficulty 50, the line shows 40%. A queued 20 passes and 21 fails,
// and attribute index 9 returns -1.
TEST(Effects, AttributeCheckAgainstTheBaseAttribute) {
    TCombat_Game t;
    t.P.ATTRIBUTE[1] = 20;
    t.G.Random.Queue(20);
    EXPECT_EQ(Attribute_Check(t.G, t.P, 1, 50), 1);
    EXPECT_EQ(t.Last_Message(), "Attribute Check: Strength  Difficulty: Somewhat (40%) = SUCCESS!");
    t.G.Random.Queue(21);
    EXPECT_EQ(Attribute_Check(t.G, t.P, 1, 50), 0);
    EXPECT_EQ(Attribute_Check(t.G, t.P, 9, 50), -1);
}

// Axiom 1 resists outright. Axiom 3 with NET_ATT[6] at 10 and a roll of 60 sets flag 6, and
// Remove_Curse clears it with its message.
TEST(Effects, AnAtheistShrugsOffCursesAndTheCurseLifts) {
    TCombat_Game t;
    t.P.Axiom = 1;
    Curse(t.G, t.P);
    EXPECT_FALSE(t.P.Has_Flag(6));
    t.P.Axiom = 3;
    t.P.NET_ATT[6] = 10;
    t.G.Random.Queue(60); // above 50: only an Axiom 3 roll can reach it
    Curse(t.G, t.P);
    EXPECT_TRUE(t.P.Has_Flag(6));
    Remove_Curse(t.G, t.P);
    EXPECT_EQ(t.Last_Message(), "A curse has been lifted off of you!");
    EXPECT_FALSE(t.P.Has_Flag(6));
}
