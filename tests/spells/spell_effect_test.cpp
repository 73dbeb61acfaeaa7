#include "combat/combat_fixture.hpp"
#include "spells/spell_effect.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A spell record as the table would give it, at a level, with fixed dice.
TSpell Spell(const std::string& name, int level, int die = 0, int duration = 0) {
    TSpell s;
    s.Name = name;
    s.Realm = REALM_ELEMENTAL;
    s.Difficulty = 1;
    s.Level = level;
    s.MinVal = s.MaxVal = die;
    s.Duration = duration;
    return s;
}

struct SpellGame : TCombat_Game {
    void Cast(TEntity& caster, const TSpell& s, const std::shared_ptr<TEntity>& target = nullptr) {
        caster.Casting_Spell = std::make_shared<TSpell>(s);
        caster.Target_Entity = target;
        if (target) caster.Casting_Spell->Target_Tile = target->Tile;
        Spell_Effect(G, caster);
    }
};

TEST(SpellEffect, DamageAfterResistance) {
    struct Case {
        std::string spell;
        int resistance; // the creature's NPC_Resistance code (0 none)
        int lost;       // hit points lost from a roll of 2 x 3
    };
    const std::vector<Case> cases = {
        {"Spark", 0, 6},          {"Spark", 4, 3},     // resistant to electricity
        {"Firetouch", 1, 3},      {"Polarclaw", 2, 3}, // fire, cold
        {"Abyssal Freeze", 0, 6}, {"Ice Lance", 0, 6}, {"Mystic Hammer", 0, 6},
        {"Fleshboil", 0, 6},      {"Fleshboil", 5, 3}, // magick
    };
    for (const Case& c : cases) {
        SpellGame g;
        auto wolf = g.Creature(Tile_Index(52, 50), "wolf", 30);
        wolf->NPC_Resistance = c.resistance;
        g.Cast(g.P, Spell(c.spell, 2, 3), wolf);
        EXPECT_EQ(30 - wolf->Current_HP, c.lost) << c.spell << " against resistance " << c.resistance;
        EXPECT_FALSE(g.P.Casting_Spell);
        EXPECT_TRUE(g.P.Target_Entity.expired());
    }
}

TEST(SpellEffect, ThePlayerPaysManaAndTheLogNamesTheCast) {
    SpellGame g;
    auto wolf = g.Creature(Tile_Index(52, 50));
    g.P.Current_MP = 20;
    g.P.Set_Flag(PFLAG_HIDDEN);
    g.Cast(g.P, Spell("Spark", 2, 1), wolf);
    EXPECT_EQ(g.P.Current_MP, 16);
    EXPECT_TRUE(g.Logged("Casting Spark, Level 2..."));
    EXPECT_FALSE(g.P.Has_Flag(PFLAG_HIDDEN)); // a harmful spell gives the caster away
    EXPECT_EQ(g.Seam.Challenges, (std::vector<int>{8, 3}));
    g.P.Effect[EFFECT_MANA_FORTIFIED] = 5;
    g.Cast(g.P, Spell("Spark", 2, 1), wolf);
    EXPECT_EQ(g.P.Current_MP, 14); // half while fortified
}

// A fireball's blast is the player's deed only when the player cast it: a
// creature's fireball must not make the player a killer or a criminal.
TEST(SpellEffect, AFireballBlastBelongsToItsCaster) {
    SpellGame g;
    auto wolf = g.Creature(Tile_Index(54, 50), "wolf");
    auto shaman = g.Creature(Tile_Index(56, 50), "shaman");
    g.P.Current_MP = 50;
    g.Cast(g.P, Spell("Fireball", 1, 3), wolf);
    g.Cast(*shaman, Spell("Fireball", 1, 3), g.G.Player);
    const std::string at_wolf = std::to_string(wolf->Tile), at_player = std::to_string(g.P.Tile);
    EXPECT_EQ(g.Seam.Blasts,
              (std::vector<std::string>{"blast " + at_wolf + ":3", "blast " + at_player + ":3 (creature)"}));
}

TEST(SpellEffect, ACreatureCastingAtThePlayerPaysNothingAndEarnsThePlayerNothing) {
    SpellGame g;
    auto shaman = g.Creature(Tile_Index(53, 50), "shaman");
    shaman->Current_MP = 5;
    g.P.NET_MAG_RESIST = 0; // no save
    const int hp = g.P.Current_HP;
    g.Cast(*shaman, Spell("Fleshboil", 1, 4), g.G.Player);
    EXPECT_EQ(g.P.Current_HP, hp - 4);
    EXPECT_EQ(shaman->Current_MP, 5);
    EXPECT_FALSE(g.Logged("Casting Fleshboil"));
    EXPECT_TRUE(g.Seam.Challenges.empty());
    EXPECT_FALSE(shaman->Casting_Spell);
}

TEST(SpellEffect, HealingIsCappedAtTheMaximum) {
    SpellGame g;
    g.P.Current_HP = g.P.MAX_HP - 3;
    g.Cast(g.P, Spell("Divine Heal", 1, 10));
    EXPECT_EQ(g.P.Current_HP, g.P.MAX_HP);
    EXPECT_TRUE(g.Logged("You are bathed in divine light which heals you 10 Hit Points."));
}

TEST(SpellEffect, DehexLiftsACurseOnlyAtAStrongEnoughLevel) {
    SpellGame g;
    g.P.Current_Level = 6;
    g.Cast(g.P, Spell("Dehex", 3));
    EXPECT_TRUE(g.Logged("You are not currently cursed or hexed."));
    EXPECT_FALSE(g.P.Casting_Spell); // a refusal still ends the cast
    g.P.Set_Flag(6);
    g.Cast(g.P, Spell("Dehex", 2)); // works below level 5 only
    EXPECT_TRUE(g.P.Has_Flag(6));
    EXPECT_TRUE(g.Logged("The curse was too strong."));
    g.Cast(g.P, Spell("Dehex", 3)); // below level 7
    EXPECT_FALSE(g.P.Has_Flag(6));
}

TEST(SpellEffect, ConditionsStartOnTheCaster) {
    SpellGame g;
    g.Cast(g.P, Spell("Haste", 3, 0, 5));
    EXPECT_EQ(g.P.Effect[EFFECT_HASTE], 15); // level x duration
    g.Cast(g.P, Spell("Invisibility", 2, 0, 4));
    EXPECT_EQ(g.P.Effect[EFFECT_INVISIBLE], 8);
    g.P.Axiom = 1;
    g.Cast(g.P, Spell("Bless", 1, 0, 10));
    EXPECT_TRUE(g.Logged("Blessings have no effect on Atheistic persons."));
    g.Cast(g.P, Spell("Reveal Map", 4));
    EXPECT_EQ(g.Seam.Charted, std::vector<int>{4}); // the revealing pass at the spell's strength
}

TEST(SpellEffect, APortalMarkIsKeptInItsSlot) {
    SpellGame g;
    g.G.Map.Map_File_Name = "5050";
    g.G.Map.Map_Display_Name = "Entering 'Varnholm'";
    g.Cast(g.P, Spell("Portal Set", 3));
    EXPECT_EQ(g.P.Portal_Tile[3], g.P.Tile);
    EXPECT_EQ(g.P.Portal_MapFile[3], "5050");
    EXPECT_EQ(g.P.Portal_MapName[3], "Entering 'Varnholm'");
    EXPECT_TRUE(g.Logged("A Portal has been set for this location."));
    // Recalling on the same map moves by script, without loading a map.
    g.Cast(g.P, Spell("Portal Recall", 3));
    ASSERT_FALSE(g.Seam.Scripts.empty());
    EXPECT_EQ(g.Seam.Scripts.back().rfind("port_to " + std::to_string(g.P.Portal_Tile[3]) + "@", 0), 0u);
    // An anchor slot outside 1..6 (a record from a save or a script) does nothing.
    g.Cast(g.P, Spell("Portal Set", 9));
    g.Cast(g.P, Spell("Portal Recall", 0));
}

TEST(SpellEffect, UnknownNamesAndVanishedTargets) {
    SpellGame g;
    g.P.Current_MP = 10;
    g.Cast(g.P, Spell("Frobnicate", 1));
    EXPECT_TRUE(g.Logged("ERROR casting Frobnicate"));
    EXPECT_EQ(g.P.Current_MP, 8); // paid before the effect, as written
    // The target died or vanished between the cast and its effect.
    auto wolf = g.Creature(Tile_Index(52, 50));
    g.P.Casting_Spell = std::make_shared<TSpell>(Spell("Spark", 1, 3));
    g.P.Target_Entity = wolf;
    g.G.Entity_List.clear();
    wolf.reset();
    Spell_Effect(g.G, g.P);
    EXPECT_FALSE(g.P.Casting_Spell);
    // No record at all: nothing happens.
    Spell_Effect(g.G, g.P);
}

} // namespace
