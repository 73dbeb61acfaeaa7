/*
 * Tests player and creature casting against a fixed four-row spell table: how a cast starts, how
 * it is refused, how it runs to its effect, and how spells are learned from scrolls and cast by
 * scripts. CastGame reads the table into the game, gives the player 10 in both skills and 30 mana,
 * and sets the player idle. Cast_Spell only starts a cast: it sets ACTION_CAST and a Casting_Spell
 * record with its target. Mana, damage and sound come later, when Play_Cast steps Casting_Step
 * until the action leaves ACTION_CAST. A refused cast must leave the player idle, with no record,
 * no target and unchanged mana.
 */
#include "combat/combat_fixture.hpp"
#include "spells/cast_spell.hpp"
#include "spells/casting.hpp"
#include "spells/learning.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// MinVal equals MaxVal in every row, so each die rolls a fixed value and damage can be checked
// exactly. Spark, Polarclaw and Fireball are realm 1 and Fleshboil is realm 2. Polarclaw's range
// of 1 drives the touch refusal, and Fireball's difficulty of 5 drives the mana and learning
// refusals.
const char* const Table_Text = "Name,Realm,Difficulty,Condition,Range,Duration,MinVal,MaxVal\n"
                               "Spark,1,1,4,0,0,3,3\n"
                               "Fleshboil,2,1,3,0,0,2,2\n"
                               "Polarclaw,1,1,3,1,0,2,6\n"
                               "Fireball,1,5,4,0,0,3,8\n";

// Builds a fresh game on the combat fixture; each test or case makes its own, so no state carries
// over between them.
struct CastGame : TCombat_Game {
    CastGame() {
        auto table = std::make_shared<TSpell_Table>();
        table->Read(Table_Text);
        G.Spell_Table = table;
        P.NET_SKILL[3] = 10;
        P.NET_SKILL[2] = 10;
        P.Current_MP = 30;
        P.Action = ACTION_IDLE;
    }
    // Plays the running cast of E to its end (at most two seconds).
    void Play_Cast(TEntity& E) {
        // Each pass presents one clock frame and then hands Casting_Step the ticks elapsed since
        // the caster's Event_Point. The loop ends as soon as the action leaves ACTION_CAST, so a
        // cast that ends early is stepped no further.
        for (int i = 0; i < 120 && E.Action == ACTION_CAST; ++i) {
            Clock.Frame_Presented();
            Casting_Step(G, E, G.Clock.Ticks_60() - E.Event_Point);
        }
    }
};

TEST(CastSpell, AMageCastsSparkAtAWolf) {
    CastGame g;
    auto wolf = g.Creature(Tile_Index(53, 50), "wolf", 20);
    // The braces hold the target: zone 1, the wolf, and no item. Zone 2 is the off-map pointer in
    // the refusal cases below.
    Cast_Spell(g.G, "Spark", 2, 0, {1, wolf, nullptr});
    ASSERT_EQ(g.P.Action, ACTION_CAST);
    ASSERT_TRUE(g.P.Casting_Spell);
    EXPECT_EQ(g.P.Casting_Spell->Target_Tile, wolf->Tile);
    EXPECT_EQ(g.P.Current_MP, 30); // nothing paid before the effect
    g.Play_Cast(g.P);
    EXPECT_EQ(g.P.Action, ACTION_IDLE);
    // Two dice of 3 at level 2 take 6 of the wolf's 20 hit points.
    EXPECT_EQ(wolf->Current_HP, 14);
    // Spark at level 2 costs 4 mana, paid only once the effect lands.
    EXPECT_EQ(g.P.Current_MP, 26);
    EXPECT_TRUE(g.Seam.Has_Sound("SFX_CAST_ELEM"));
    EXPECT_EQ(g.Seam.Rounds, 1);
    EXPECT_FALSE(g.P.Casting_Spell);
}

TEST(CastSpell, RefusalsSayWhyAndLeaveNothingBehind) {
    struct Case {
        std::string what, spell;
        int level, zone;
        bool creature, friendly;
        int skill, mp, combat_mode;
        std::string message; // empty: nothing is said
    };
    // Each case sets the wolf's alignment, both skills, mana and combat mode, then tries one cast.
    // Logged matches these messages as written, which is why some are only the start of a longer
    // line.
    const std::vector<Case> cases = {
        {"skill", "Spark", 3, 1, true, false, 2, 30, 0, "Elemental skill of [5] is required to cast Spark at level 3."},
        {"divination skill", "Fleshboil", 2, 1, true, false, 0, 30, 0, "Divination skill of [3] is required"},
        {"mana", "Fireball", 1, 1, true, false, 20, 9, 0, "Unable to cast! The power of the spell exceeds"},
        {"no target", "Fleshboil", 1, 1, false, false, 10, 30, 0,
         "You must select a target before casting this spell!"},
        {"no target at all", "Spark", 1, 1, false, false, 10, 30, 0, "You must target an enemy or an object"},
        {"friend", "Spark", 1, 1, true, true, 10, 30, 0, "You must hold down Left Shift"},
        {"parry", "Spark", 1, 1, true, false, 10, 30, COMBAT_PARRY, "You cannot cast a spell while in Parry"},
        {"touch", "Polarclaw", 1, 1, true, false, 10, 30, 0, "You must be able to touch your target"},
        // The pointer off the map is tested after the skill: nothing is said.
        {"off the map", "Spark", 3, 2, true, false, 2, 30, 0, ""},
        {"unknown spell", "Frobnicate", 1, 1, true, false, 10, 30, 0, ""},
        {"level 7", "Spark", 7, 1, true, false, 10, 30, 0, ""},
    };
    for (const Case& c : cases) {
        CastGame g;
        auto wolf = g.Creature(Tile_Index(53, 50), "wolf", 20);
        // An alignment of 1 makes the wolf friendly; the friend case expects a refusal that asks
        // for Left Shift.
        wolf->Alignment = c.friendly ? 1 : 0;
        g.P.NET_SKILL[3] = g.P.NET_SKILL[2] = c.skill;
        g.P.Current_MP = c.mp;
        g.G.Game_System.CombatMode = c.combat_mode;
        const size_t lines = g.G.Message_List.Lines.size();
        Cast_Spell(g.G, c.spell, c.level, 0, {c.zone, c.creature ? wolf : nullptr, nullptr});
        EXPECT_EQ(g.P.Action, ACTION_IDLE) << c.what;
        EXPECT_FALSE(g.P.Casting_Spell) << c.what;
        EXPECT_TRUE(g.P.Target_Entity.expired()) << c.what;
        EXPECT_EQ(g.P.Current_MP, c.mp) << c.what;
        // With no message expected, the case checks that the message list has not grown at all.
        if (c.message.empty())
            EXPECT_EQ(g.G.Message_List.Lines.size(), lines) << c.what << ": " << g.Last_Message();
        else
            EXPECT_TRUE(g.Logged(c.message)) << c.what << ": " << g.Last_Message();
    }
}

TEST(CastSpell, PointBlankCastingMayBeInterruptedAndCostsNothing) {
    CastGame g;
    // The wolf stands at distance one, so the cast counts as point-blank and a failure roll is
    // made when it starts.
    auto wolf = g.Creature(Tile_Index(51, 50), "wolf", 20); // the east neighbour
    g.P.NET_SKILL[3] = 2;
    g.P.NET_ATT[8] = 5; // s = 2 + 1 = 3 against p = 12: rolls 1 to 8 fail
    // The queued roll of 8 falls in the failing range, so the record is marked Failure 1 before
    // any frame runs.
    g.G.Random.Queue(8);
    Cast_Spell(g.G, "Spark", 1, 0, {1, wolf, nullptr});
    ASSERT_TRUE(g.P.Casting_Spell);
    EXPECT_EQ(g.P.Casting_Spell->Failure, 1);
    g.Play_Cast(g.P);
    EXPECT_TRUE(g.Logged("[Point-blank casting FAILED!]"));
    EXPECT_EQ(wolf->Current_HP, 20);
    // A failed point-blank cast costs nothing: the wolf keeps 20 hit points and the player keeps
    // 30 mana.
    EXPECT_EQ(g.P.Current_MP, 30);
    EXPECT_FALSE(g.P.Casting_Spell);
}

// Lore works on an item in the backpack or a quick slot: an item the hero
// already knows needs no cast, an unknown one is cast at, and the visual
// lands on the middle of the item's cell.
TEST(CastSpell, LoreOnAnItemTheHeroAlreadyKnowsIsNoCast) {
    CastGame g;
    auto table = std::make_shared<TSpell_Table>();
    // Adds a Lore row with no dice to the shared table. The other rows keep their order, so their
    // numbers stay the same.
    table->Read(std::string(Table_Text) + "Lore,2,1,1,0,0,0,0\n");
    g.G.Spell_Table = table;
    TItem& known = g.G.Player_Inventory.Item[5];
    known.Description = "Dagger";
    known.Rarity = 1;
    TItem& unknown = g.G.Player_Inventory.Item[96];
    unknown.Description = "Strange Ring";
    unknown.Rarity = 9;
    // Item 5 has rarity 1 and counts as known, so the cast ends at once: the player stays idle and
    // no record is made.
    Cast_Spell(g.G, "Lore", 1, 5, {7, nullptr, nullptr, 300, 200});
    EXPECT_EQ(g.P.Action, ACTION_IDLE);
    EXPECT_FALSE(g.P.Casting_Spell);
    Cast_Spell(g.G, "Lore", 1, 96, {96, nullptr, nullptr, 790, 650});
    ASSERT_EQ(g.P.Action, ACTION_CAST);
    EXPECT_EQ(g.P.Casting_Spell->Target_Item, 96);
    // The expected x is 716 + 61 × 2 + 25 = 863, and the expected y is 636 + 25 = 661.
    EXPECT_EQ(g.P.Casting_Spell->ItemX, 716 + 61 * 2 + 25); // the third quick slot
    EXPECT_EQ(g.P.Casting_Spell->ItemY, 636 + 25);
}

TEST(CreatureCasting, AShamanCastsItsSpellAtThePlayer) {
    CastGame g;
    auto shaman = g.Creature(Tile_Index(54, 50), "shaman", 20);
    // The player's magic resistance is zeroed below, so no save can halve or stop the damage.
    shaman->Ability = 6; // Fleshboil at level 3
    shaman->AttackMethod = ACTION_CAST;
    shaman->Target_Entity = g.G.Player;
    shaman->Target_Tile = g.P.Tile;
    g.P.NET_MAG_RESIST = 0;
    const int hp = g.P.Current_HP;
    // The creature's cast is started through SetAction, not Cast_Spell, and Play_Cast then runs it
    // on the shaman instead of the player.
    SetAction(g.G, *shaman, ACTION_CAST);
    g.Play_Cast(*shaman);
    EXPECT_TRUE(g.Logged("shaman has cast 'Fleshboil'."));
    EXPECT_EQ(g.P.Current_HP, hp - 6); // three dice of 2
    EXPECT_EQ(shaman->Action, ACTION_IDLE);
    EXPECT_FALSE(shaman->Casting_Spell);
}

TEST(CreatureCasting, AnAbilityWithoutASpellEndsTheCastQuietly) {
    CastGame g;
    auto wolf = g.Creature(Tile_Index(54, 50), "wolf", 20);
    wolf->Ability = 3;
    wolf->Target_Entity = g.G.Player;
    SetAction(g.G, *wolf, ACTION_CAST);
    g.Play_Cast(*wolf);
    EXPECT_EQ(wolf->Action, ACTION_IDLE);
    // With the table gone, the second cast cannot fetch its spell record and must still end idle
    // rather than hang in ACTION_CAST.
    g.G.Spell_Table.reset(); // no table: Sunder Flesh cannot be fetched
    wolf->Ability = 29;
    SetAction(g.G, *wolf, ACTION_CAST);
    g.Play_Cast(*wolf);
    EXPECT_EQ(wolf->Action, ACTION_IDLE);
}

TEST(Learning, AScrollTeachesItsSpellOnce) {
    CastGame g;
    g.P.NET_ATT[5] = 15;
    EXPECT_TRUE(Learn_Spell(g.G, "Spark"));
    // Game_System.Spell is indexed by the spell's row in the table: Spark is row 1, and Portal,
    // added as the fifth row below, is row 5.
    EXPECT_EQ(g.G.Game_System.Spell[1], 1);
    EXPECT_TRUE(g.Logged("You have learned the spell 'Spark'"));
    // With nothing readied, the new spell goes on key 1 and is readied.
    EXPECT_EQ(g.P.Readied_Spell[1], "Spark");
    EXPECT_EQ(g.P.Readied_Spell_Level[1], 1);
    EXPECT_EQ(g.G.Game_System.SelectQuickSpell, 1);
    EXPECT_TRUE(g.Logged("Spark, Level 1 has been readied. Right-click to cast."));
    // The next goes on the next free key and leaves the readied one chosen.
    g.P.NET_ATT[6] = 15;
    EXPECT_TRUE(Learn_Spell(g.G, "Fleshboil"));
    EXPECT_EQ(g.P.Readied_Spell[2], "Fleshboil");
    EXPECT_EQ(g.G.Game_System.SelectQuickSpell, 1);
    EXPECT_TRUE(g.Logged("'Fleshboil' is on quick key 2: press 2 to ready it."));
    EXPECT_FALSE(Learn_Spell(g.G, "Spark"));
    EXPECT_TRUE(g.Logged("You are already familiar with this spell."));
    EXPECT_FALSE(Learn_Spell(g.G, "Nothing Such"));
    // Both portal scrolls teach the one Portal spell.
    auto table = std::make_shared<TSpell_Table>();
    table->Read(std::string(Table_Text) + "Portal,1,3,0,0,0,0,0\n");
    g.G.Spell_Table = table;
    g.P.NET_ATT[5] = 30;
    // Learning Portal Recall marks row 5, so Portal Set then finds the spell already known and
    // fails.
    EXPECT_TRUE(Learn_Spell(g.G, "Portal Recall"));
    EXPECT_EQ(g.G.Game_System.Spell[5], 1);
    EXPECT_FALSE(Learn_Spell(g.G, "Portal Set"));
    // Clears the Portal mark before the refusal checks that follow.
    g.G.Game_System.Spell[5] = 0;
    // A weak mind and too little skill: both are told.
    g.P.NET_ATT[5] = 9;
    g.P.NET_SKILL[3] = 1;
    // Fireball has difficulty 5 and fails on skill and Intelligence at once; both messages must be
    // logged.
    EXPECT_FALSE(Learn_Spell(g.G, "Fireball"));
    EXPECT_TRUE(g.Logged("Your Elemental Skill needs to be at least level 11"));
    EXPECT_TRUE(g.Logged("You need an Intelligence of at least 25"));
    EXPECT_FALSE(g.Logged("Your mind is full of spells")); // room for 9 div 3 = 3, one known
    g.P.NET_ATT[5] = 3;                                    // room for one Elemental spell, one known
    g.P.NET_SKILL[3] = 10;
    EXPECT_FALSE(Learn_Spell(g.G, "Polarclaw"));
    EXPECT_TRUE(g.Logged("Your mind is full of spells that you've already learned. You cannot learn any more "
                         "Elemental spells until your Intelligence is raised."));
    // A refused Polarclaw leaves its row unmarked.
    EXPECT_EQ(g.G.Game_System.Spell[3], 0);
}

TEST(Learning, AScriptCastsAtOnceAndPaysEvenBelowZero) {
    CastGame g;
    g.P.Current_MP = 1;
    Script_Cast(g.G, "spark", 2); // the script language lower-cases its words
    // Spark at level 2 costs 4 mana, as in the first test, so 1 mana falls to -3 with no refusal.
    EXPECT_EQ(g.P.Current_MP, -3);
    EXPECT_TRUE(g.Logged("Casting Spark, Level 2..."));
    Script_Cast(g.G, "Spark", 0); // a level outside 1..6 does nothing
    EXPECT_EQ(g.P.Current_MP, -3);
}

} // namespace
