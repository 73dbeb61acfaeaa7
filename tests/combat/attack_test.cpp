// Attacks: the player's requests and their refusals, one blow from the roll
// to its after-effects, the timed actions of the player and the creatures,
// feats, missiles and ammunition, and the archery target.

#include "combat_fixture.hpp"
#include "creatures/feats.hpp"

#include <algorithm>

namespace {

// Like an item with a configurable base damage (6 by default); this file uses it only for a flask
// held in hand.
TItem Weapon_Item(const std::string& name, int skill, int damage = 6, int quantity = 1, int category = IC_WEAPON) {
    TItem w;
    w.Item_Category = category;
    w.Description = name;
    w.Skill_Req = skill;
    w.Base_Damage = damage;
    w.Quantity = quantity;
    w.Rarity = 1;
    return w;
}

// A fixture for a single blow whose known numbers give a base hit chance of 70%, so each queued
// roll has an outcome that can be predicted.
struct TBlow_Game : TCombat_Game {
    std::shared_ptr<TEntity> Wolf = Creature(P.AreaTile[DIR_E]);
    TBlow_Game() {
        // The wolf already hunts the hero: no surprise bonus unless a test wants one.
        Wolf->Target_Entity = G.Player;
        P.Target_Range = 64;
        P.NET_TOHIT = 10;
        P.NET_DAMAGE = 8;
        Wolf->NET_AR = 5; // K = 3 x 10 - 2 x 5 + 50 = 70
    }
    // One blow of the hero with the roll D, then the verb choice.
    void Blow(int roll, int type = DAMAGE_BLUDGEON) {
        G.Random.Queue(roll);
        Resolve_Attack(G, P, *Wolf, type);
    }
};

} // namespace

// At 70%, rolls of 70 and 1 hit, rolls of 71 to 74 glance off and 75 misses. The wolf drops below
// 20 hit points exactly when the outcome is a hit.
TEST(Resolve_Attack, RollAgainstTheChanceDecidesHitGlanceOrMiss) {
    struct TCase {
        int Roll;
        const char* Expect;
    } cases[] = {{70, ">>> HIT! <<<"},
                 {71, "glanced off without causing damage"},
                 {74, "glanced off without causing damage"},
                 {75, "MISS..."},
                 {1, ">>> HIT! <<<"}};
    for (const TCase& c : cases) {
        TBlow_Game t;
        t.Blow(c.Roll);
        EXPECT_TRUE(t.Logged("ToHit probability [70%]")) << c.Roll;
        EXPECT_TRUE(t.Logged(c.Expect)) << c.Roll;
        EXPECT_EQ(t.Wolf->Current_HP < 20, std::string(c.Expect).find("HIT") != std::string::npos) << c.Roll;
    }
}

// A roll of 72 glances with a weapon, but with a flask in hand it is a plain miss.
TEST(Resolve_Attack, AFlaskInHandNeverGlances) {
    TBlow_Game t;
    t.G.Player_Inventory.Item[SLOT_WEAPON] = Weapon_Item("Demon Oil I", 26);
    t.Blow(72);
    EXPECT_TRUE(t.Logged("MISS..."));
    EXPECT_FALSE(t.Logged("glanced"));
}

// The chance is clamped into range. ToHit 100 is cut to 99, and armour 500 is raised to 1, where a
// roll of 1 still hits.
TEST(Resolve_Attack, ChanceStaysBetweenOneAndNinetyNine) {
    {
        TBlow_Game t;
        t.P.NET_TOHIT = 100;
        t.Blow(100);
        EXPECT_TRUE(t.Logged("ToHit probability [99%]"));
    }
    {
        TBlow_Game t;
        t.Wolf->NET_AR = 500;
        t.Blow(1);
        EXPECT_TRUE(t.Logged("ToHit probability [1%]"));
        EXPECT_TRUE(t.Logged(">>> HIT! <<<"));
    }
}

TEST(Resolve_Attack, ModifiersScaleTheChanceInOrderAndAreListed) {
    TBlow_Game t;
    t.Wolf->Target_Entity.reset();            // unaware: surprise, x1.3 -> 91
    t.Wolf->Effect[EFFECT_ENTANGLED] = 3;     // x1.5 -> 136
    t.G.Map_Tiles.At(t.Wolf->Tile)->LUM = 40; // partly dark: x0.8 -> 108, then 99
    // The roll of 100 lies above the capped 99, so only the logged chance and the list of
    // modifiers are checked.
    t.Blow(100);
    EXPECT_TRUE(t.Logged("ToHit probability [99%]"));
    EXPECT_TRUE(t.Logged("     [ToHit Modifiers]:  [+30%]Suprise Attack [+50%]Target entangled [-20%]Target partially "
                         "hidden by darkness"));
}

// Plasma damage, a feat in play and god mode each hit without a roll. No chance is logged, even
// though the queued 100 would otherwise miss.
TEST(Resolve_Attack, AutomaticHitsSkipTheRoll) {
    auto plasma = [](TBlow_Game& t) { t.Blow(100, DAMAGE_PLASMA); };
    auto feat = [](TBlow_Game& t) {
        t.P.SkillFeat = FEAT_FURY;
        t.Blow(100);
    };
    auto god = [](TBlow_Game& t) {
        t.G.Game_System.GodMode = 1;
        t.Blow(100);
    };
    // The unary + turns each capture-less lambda into a plain function pointer, so all three have
    // the same type and fit into one initializer list.
    for (auto run : {+plasma, +feat, +god}) {
        TBlow_Game t;
        run(t);
        EXPECT_FALSE(t.Logged("ToHit probability"));
        EXPECT_TRUE(t.Logged(">>> HIT! <<<"));
    }
}

// The same dodge is tried at ranges 64 and 300. Both times the wolf dodges and takes no damage,
// but only the attacker at melee range, under 70, is tripped.
TEST(Resolve_Attack, ADodgeOffBalancesOnlyAMeleeAttacker) {
    for (int range : {64, 300}) {
        TBlow_Game t;
        t.Wolf->NET_SKILL[SKILL_DODGE] = 20;
        t.P.Target_Range = range;
        t.G.Random.Queue(1); // the roll
        t.G.Random.Queue(1); // the verb
        t.G.Random.Queue(1); // the dodge
        t.Resolve(t.P, *t.Wolf);
        EXPECT_TRUE(t.Logged("wolf has successfully dodged the attack!"));
        EXPECT_EQ(t.Wolf->Current_HP, 20);
        EXPECT_EQ(t.P.Effect[EFFECT_TRIPPED], range < 70 ? 1 : 0) << range;
    }
}

// Rand(0, 1) gives a base damage of 0, which is raised to the minimum of one. The bonus of 3 is
// then added, so 20 - 4 leaves 16.
TEST(Resolve_Attack, DamageIsAtLeastOneThenTheBonus) {
    TBlow_Game t;
    t.P.NET_DAMAGE = 1;
    t.P.BONUS_DAMAGE = 3;
    t.G.Random.Queue(1);  // roll
    t.G.Random.Queue(1);  // verb
    t.G.Random.Queue(0);  // base damage Rand(0, 1)
    t.G.Random.Queue(30); // no critical
    t.Resolve(t.P, *t.Wolf);
    EXPECT_EQ(t.Wolf->Current_HP, 20 - 4);
    EXPECT_TRUE(t.Logged("[Damage Modifiers]: +3 Damage Bonus"));
}

// A base of 5 is doubled by the critical hit and doubled again by the stun: 5 x 2 x 2 = 20, all of
// the wolf's hit points.
TEST(Resolve_Attack, CriticalOnAStunnedTargetIsFourfold) {
    TBlow_Game t;
    t.Wolf->Effect[EFFECT_STUNNED] = 2;
    t.G.Random.Queue(1); // roll
    t.G.Random.Queue(1); // verb
    t.G.Random.Queue(5); // base damage
    t.G.Random.Queue(1); // critical
    t.Resolve(t.P, *t.Wolf);
    EXPECT_EQ(t.Wolf->Current_HP, 20 - 20);
    EXPECT_TRUE(t.Logged("[Damage Modifiers]:  x2 Critical Hit, x2 Stunned Target,"));
}

// Armour goes from 20 to 10 to 5 over two blows, so the halving stays on the wolf. The second blow
// sets only SkillFeat, with the flag already cleared by the first blow, and it still halves.
TEST(Resolve_Attack, DevastatingBlowHalvesArmourForGood) {
    TBlow_Game t;
    t.Wolf->MAX_HP = t.Wolf->Current_HP = 500;
    t.Wolf->NET_AR = 20;
    t.P.Set_Flag(FEAT_BIT_BLOW);
    for (int expect : {10, 5}) {
        t.P.SkillFeat = FEAT_BLOW;
        t.Blow(100);
        EXPECT_EQ(t.Wolf->NET_AR, expect);
        EXPECT_EQ(t.P.SkillFeat, 0);
        EXPECT_FALSE(t.P.Has_Flag(FEAT_BIT_BLOW));
    }
    EXPECT_TRUE(t.Logged("wolf armor halved because of your Devastating Blow!"));
}

// A roll of 99 misses. The peaceful wolf that stood still becomes hostile (2), starts walking, and
// the player is flagged for aggression.
TEST(Resolve_Attack, MissingAPeacefulPersonMakesHimHostile) {
    TBlow_Game t;
    t.Wolf->Alignment = 1;
    t.Wolf->Mobility = MOBILITY_STAYS;
    t.Blow(99);
    EXPECT_EQ(t.Wolf->Alignment, 2);
    EXPECT_EQ(t.Wolf->Mobility, MOBILITY_WALKS);
    EXPECT_TRUE(t.P.Has_Flag(PFLAG_AGGRESSION));
}

// A dying defender and an idle one at 0 hit points are both left alone before any hit chance is
// logged.
TEST(Resolve_Attack, DeadOrDyingDefendersAreLeftAlone) {
    for (int action : {int(ACTION_DYING), int(ACTION_IDLE)}) {
        TBlow_Game t;
        t.Wolf->Action = action;
        if (action == ACTION_IDLE) t.Wolf->Current_HP = 0;
        t.Blow(1);
        EXPECT_FALSE(t.Logged("ToHit"));
    }
}

// Once struck, the unaware wolf takes the player as its target. The same is then checked the other
// way round, with the boar attacking the player.
TEST(Resolve_Attack, TheDefenderTurnsOnItsAttacker) {
    TBlow_Game t;
    auto other = t.Creature(t.P.AreaTile[DIR_W], "boar");
    t.Wolf->Target_Entity.reset();
    t.Blow(1);
    EXPECT_EQ(t.Wolf->Target_Entity.lock(), t.G.Player);
    other->Target_Range = 64;
    t.G.Random.Queue(1);
    t.Resolve(*other, t.P);
    // The hero had no target: he turns on the boar.
    EXPECT_EQ(t.P.Target_Entity.lock(), other);
}

// Immunity 12 stops the arrow before any roll. The result is the immunity message, a deflection
// visual and no damage.
TEST(Resolve_Attack, ProjectilesAreDeflectedBeforeTheRoll) {
    TBlow_Game t;
    t.P.Target_Range = 300;
    t.Wolf->NPC_Immunity = 12;
    t.Blow(1, DAMAGE_ARROW);
    EXPECT_TRUE(t.Logged("wolf is Immune to Projectile attacks!"));
    EXPECT_EQ(t.Wolf->Current_HP, 20);
    EXPECT_TRUE(t.Seam.Has_Visual("Deflected Projectile"));
}

// With BloodType 4, a hit that carries no bonus damage has no effect. With a bonus of 2, the same
// roll of 1 hits.
TEST(Resolve_Attack, EtherealBeingsNeedBonusDamage) {
    TBlow_Game t;
    t.Wolf->BloodType = 4;
    t.Blow(1);
    EXPECT_TRUE(t.Logged("Your attack has no effect on this ethereal being."));
    t.P.BONUS_DAMAGE = 2;
    t.Blow(1);
    EXPECT_TRUE(t.Logged(">>> HIT! <<<"));
}
