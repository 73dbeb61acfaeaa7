// Creatures in the creatures' phase, on small maps drawn as text: hunting
// and attacking, friends, sight and hearing, fear, charm, and conditions
// running down.

#include "combat/actions.hpp"
#include "creatures/text_map.hpp"
#include "inventory/inventory_state.hpp"
#include "spells/charm.hpp"
#include "stats/stats.hpp"
#include "turns/behaviour.hpp"
#include "turns/creature_abilities.hpp"

#include <gtest/gtest.h>

namespace {

// Every tile is fully lit so light never limits sight. After Update_Stats the hero starts at his
// full MAX_HP with all attributes at 12.
struct TField : TText_Map_Of<TInventory_State> {
    TEntity& P = *G.Player;
    TField() {
        G.Player_Inventory.Init();
        for (TTile& t : G.Map_Tiles) t.LUM = 255;
        P.Name = "Brannoc";
        P.ATTRIBUTE = {0, 12, 12, 12, 12, 12, 12, 12, 12};
        P.Set_Tile(Tile_Index(50, 100));
        P.UpdateZones();
        P.Mobility = MOBILITY_WALKS;
        P.GROSS_HP = 40;
        Update_Stats(G);
        P.Current_HP = P.MAX_HP;
    }
    // A grey wolf: melee, hostile, facing the player from the east.
    std::shared_ptr<TEntity> Wolf(int tile) {
        auto w = Creature(tile);
        w->Name = "Grey Wolf";
        w->ID = 3;
        w->Species = 3;
        w->FrameCount = 17;
        w->AttackMethod = ACTION_MELEE;
        w->Attack_Damage_Type = 11;
        w->Range = 70;
        w->NET_TOHIT = 6;
        w->NET_DAMAGE = 4;
        w->MAX_HP = w->Current_HP = 22;
        w->Facing = DIR_W;
        return w;
    }
    void Phase() {
        // Every test runs the creatures' phase through this helper with STAGE set to 2 first.
        G.Game_System.STAGE = 2;
        Creature_Phase(G);
    }
    bool Logged(const std::string& text) const {
        for (const auto& l : G.Message_List.Lines)
            if (l.TextLine.find(text) != std::string::npos) return true;
        return false;
    }
};

} // namespace

TEST(Creature_Phase, AHostileCreatureBesideTheHeroAttacksHim) {
    TField f;
    auto wolf = f.Wolf(f.P.AreaTile[DIR_E]);
    f.Phase();
    EXPECT_EQ(wolf->Target_Entity.lock(), f.G.Player);
    EXPECT_EQ(wolf->Action, ACTION_MELEE);
    // Forty presented frames, each followed by Update_Actions, are expected to let the bite play
    // out and return the wolf to idle. Either verb is accepted in the message.
    for (int i = 0; i < 40; ++i) {
        f.T.Clock.Frame_Presented();
        Update_Actions(f.G);
    }
    EXPECT_EQ(wolf->Action, ACTION_IDLE);
    EXPECT_TRUE(f.Logged("Grey Wolf gnashes Brannoc") || f.Logged("Grey Wolf bites Brannoc"))
        << (f.G.Message_List.Lines.empty() ? "" : f.G.Message_List.Lines.front().TextLine);
}

TEST(Creature_Phase, AHostileCreatureFarOffComesCloser) {
    TField f;
    auto wolf = f.Wolf(f.P.Tile + 5);
    const int before = int(Pixel_Distance(wolf->Tile, f.P.Tile));
    f.Phase();
    EXPECT_EQ(wolf->Action, ACTION_WALK);
    // Finish_Step completes the walk that the phase started, so the distance can only be compared
    // afterwards.
    f.Finish_Step(*wolf);
    EXPECT_LT(int(Pixel_Distance(wolf->Tile, f.P.Tile)), before);
}

TEST(Creature_Phase, WhoNoticesTheHero) {
    struct TCase {
        const char* What;
        void (*Set)(TField&, TEntity&);
        bool Notices;
    } cases[] = {
        {"facing him", [](TField&, TEntity&) {}, true},
        {"a friend", [](TField&, TEntity& w) { w.Alignment = 1; }, false},
        {"facing away, unheard", [](TField&, TEntity& w) { w.Facing = DIR_E; }, false},
        {"facing away, heard",
         [](TField& f, TEntity& w) {
             w.Facing = DIR_E;
             f.P.NoiseRange = 1000;
         },
         true},
        {"behind a wall",
         [](TField& f, TEntity&) {
             // A line of barrier tiles at first coordinate 52 across rows 96 to 104 blocks the
             // view, while the hero stands at (50, 100).
             for (int r = 96; r <= 104; ++r) f.G.Map_Tiles[size_t(Tile_Index(52, r))].Barrier = 1;
         },
         false},
        {"hidden in shadow", [](TField& f, TEntity&) { f.P.Set_Flag(PFLAG_HIDDEN); }, false},
        {"hidden, seen by keen eyes",
         [](TField& f, TEntity& w) {
             f.P.Set_Flag(PFLAG_HIDDEN);
             // SightAbility 1 sees through hiding but not through invisibility. Only 2 sees an
             // invisible hero.
             w.SightAbility = 1;
         },
         true},
        {"invisible, seen by keen eyes",
         [](TField& f, TEntity& w) {
             f.P.Effect[EFFECT_INVISIBLE] = 5;
             w.SightAbility = 1;
         },
         false},
        {"invisible, seen by the all-seeing",
         [](TField& f, TEntity& w) {
             f.P.Effect[EFFECT_INVISIBLE] = 5;
             w.SightAbility = 2;
         },
         true},
    };
    for (const TCase& c : cases) {
        TField f;
        // Each case starts on a fresh field with the wolf at Tile + 4.
        auto wolf = f.Wolf(f.P.Tile + 4);
        c.Set(f, *wolf);
        f.Phase();
        EXPECT_EQ(wolf->Target_Entity.lock() == f.G.Player, c.Notices) << c.What;
    }
}

TEST(Creature_Phase, AScaredCreatureRunsAway) {
    TField f;
    auto wolf = f.Wolf(f.P.Tile + 2);
    wolf->Effect[EFFECT_SCARED] = 5;
    const int before = int(Pixel_Distance(wolf->Tile, f.P.Tile));
    f.Phase();
    // Fear counts down by one each phase while the wolf walks off, ending further away than it
    // started.
    EXPECT_EQ(wolf->Effect[EFFECT_SCARED], 4);
    EXPECT_EQ(wolf->Action, ACTION_WALK);
    f.Finish_Step(*wolf);
    EXPECT_GT(int(Pixel_Distance(wolf->Tile, f.P.Tile)), before);
}

TEST(Creature_Phase, FriendsHuntHostileCreaturesNotTheirKin) {
    TField f;
    auto guard = f.Wolf(f.P.Tile - 10);
    guard->Name = "Guard";
    guard->Alignment = 1;
    // A different species and a friendly Alignment make the wolf the guard's target, even though
    // the hero is closer to it than the wolf.
    guard->Species = 50;
    auto wolf = f.Wolf(f.P.Tile - 8);
    wolf->Facing = DIR_S; // not looking at the hero
    f.Phase();
    EXPECT_EQ(guard->Target_Entity.lock(), wolf);
}

TEST(Creature_Phase, CharmHoldsThenEndsByKind) {
    for (int kind : {12, 60}) {
        TField f;
        auto c = f.Wolf(f.P.Tile + 20);
        c->ID = kind;
        c->MAX_HP = 30;
        // A queued roll of 100 makes the save fail, so the charm takes hold.
        f.G.Random.Queue(100); // the save fails
        Charm(f.G, *c, 3, 2);
        EXPECT_EQ(c->Alignment, 1);
        EXPECT_TRUE(f.Logged("has been charmed and will temporarily defend you."));
        f.Phase();
        f.Phase();
        // After two phases the charm has run out. An ID of 50 or more keeps Alignment 1, while a
        // lower ID falls back to 0, and the end message is logged either way.
        EXPECT_EQ(c->Alignment, kind >= 50 ? 1 : 0) << kind;
        EXPECT_TRUE(f.Logged("Grey Wolf is no longer charmed."));
    }
}

TEST(Creature_Phase, CreatureConditionsRunDown) {
    TField f;
    auto c = f.Wolf(f.P.Tile + 20);
    c->Effect[EFFECT_STUNNED] = 1;
    c->Action = ACTION_STUNNED;
    c->Effect[EFFECT_BLIND] = 2;
    c->Effect[EFFECT_POISONED] = 3;
    // The sum of these steps is that every condition drops by one per phase: stun 1 goes to 0 and
    // blindness 2 goes to 1. Level-0 poison still falls from 3 to 2 and takes HP.
    c->Effect_Level[EFFECT_POISONED] = 0; // toxic fumes: the poison still wears off
    f.G.Game_System.TGTurns = 5;
    f.Phase();
    EXPECT_EQ(c->Effect[EFFECT_STUNNED], 0);
    EXPECT_EQ(c->Effect[EFFECT_BLIND], 1);
    EXPECT_EQ(c->Effect[EFFECT_POISONED], 2);
    EXPECT_LT(c->Current_HP, 22);
}

// A sonic blast stuns as the spell of that name does, for two to four turns,
// and never one already stunned.
TEST(Creature_Phase, ASonicBlastStunsForAFewTurns) {
    TField f;
    auto harpy = f.Wolf(f.P.AreaTile[DIR_E]);
    harpy->Name = "Storm Harpy";
    harpy->Ability = 25;
    // A magic resistance of 0 keeps resistance from blocking the blast, so only the stun rule
    // decides the outcome.
    f.P.NET_MAG_RESIST = 0;
    ASSERT_TRUE(Use_Special_Ability(f.G, *harpy, f.P));
    EXPECT_TRUE(f.Logged("Brannoc has been stunned by a Storm Harpy sonic blast!"));
    EXPECT_GE(f.P.Effect[EFFECT_STUNNED], 2);
    EXPECT_LE(f.P.Effect[EFFECT_STUNNED], 4);
    EXPECT_FALSE(Use_Special_Ability(f.G, *harpy, f.P)); // already stunned
    auto wolf = f.Wolf(f.P.AreaTile[DIR_W]);
    wolf->NET_MAG_RESIST = 0;
    // The blast works on creatures as well, putting them into ACTION_STUNNED alongside the effect
    // count.
    ASSERT_TRUE(Use_Special_Ability(f.G, *harpy, *wolf));
    EXPECT_EQ(wolf->Action, ACTION_STUNNED);
    EXPECT_GE(wolf->Effect[EFFECT_STUNNED], 2);
}
