// The derived numbers, worked out by hand for one hero in several outfits,
// and experience with its level boundaries and the level-up notice.

#include "creatures/experience.hpp"
#include "inventory/belongings.hpp"
#include "stats/stats.hpp"
#include "support/headless.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records each sound name in the order it is played, so tests can check for SFX_Break and
// SFX_Level.
struct TStats_Seam : TSeam {
    std::vector<std::string> Sounds;
    void Play_Sound(const std::string& name) override { Sounds.push_back(name); }
};

// STR 12, DEX 14, END 10, SPD 10, INT 8, WIS 9, PER 11, CON 13; Light Armor 5,
// Medicine 1, Meditation 2, Unarmed 5, Swords 9. Unarmed and bare: damage
// 22 / 5 + 5 / 2 = 6, to-hit 27 / 5 + 2 = 7, armour 24 / 5 = 4, limit
// (6.5 + 12) x 4 = 74.
struct TStats_Game : THeadless<TInventory_State> {
    // Install runs during member initialisation and only touches G, which the THeadless base has
    // already built. The seam stays owned by G, and this reference lives as long as G does.
    TStats_Seam& Seam = Install();
    TEntity& P = *G.Player;
    TInventory& Inv = G.Player_Inventory;

    TStats_Seam& Install() {
        auto seam = std::make_unique<TStats_Seam>();
        TStats_Seam& s = *seam;
        G.Install_Seam(std::move(seam));
        return s;
    }
    // ATTRIBUTE slot 0 is unused, and 1..8 hold STR to CON in the order given above. The five
    // SKILL slots match the skills in that comment in the same order.
    TStats_Game() {
        Inv.Init();
        P.ATTRIBUTE = {0, 12, 14, 10, 10, 8, 9, 11, 13};
        P.SKILL[4] = 5;
        P.SKILL[12] = 1;
        P.SKILL[13] = 2;
        P.SKILL[20] = 5;
        P.SKILL[25] = 9;
        // GROSS and current HP and MP are set equal, so Update_Stats is expected to leave MAX_HP
        // at 40 and MAX_MP at 28 in every outfit.
        P.GROSS_HP = P.Current_HP = 40;
        P.GROSS_MP = P.Current_MP = 28;
    }
    std::string Last_Message() const {
        // The newest message is read from the front of Message_List. An empty list gives an empty
        // string, not an error.
        return G.Message_List.Lines.empty() ? std::string() : G.Message_List.Lines.front().TextLine;
    }
    size_t Message_Count() const { return G.Message_List.Lines.size(); }
};

// Condition defaults to 0 of 0 for items whose wear does not matter. Skill_Req holds the index of
// the skill that governs the item.
TItem Item(int category, const std::string& name, int skill, int damage, int armour, int cond = 0, int cond_max = 0) {
    TItem item;
    item.Item_Category = category;
    item.Description = name;
    item.Quantity = 1;
    item.Skill_Req = skill;
    item.Base_Damage = damage;
    item.Base_AR = armour;
    item.CondCurrent = cond;
    item.CondMax = cond_max;
    return item;
}

TItem Sword(int cond = 100) {
    // Skill_Req 25 points at the Swords slot that the hero has at 9.
    return Item(IC_WEAPON, "Short Sword", 25, 8, 0, cond, 100); // needs Swords 4
}

// Dress fits the hero out on a fresh game. The remaining fields are what Update_Stats must
// produce, with Flags compared only over bits 12 to 17.
struct TOutfit {
    const char* Name;
    void (*Dress)(TStats_Game&);
    int Damage, To_Hit, Armour, Damage_Red, Bonus_Damage, Range, Damage_Type;
    std::array<int, 4> Resist;
    int Flags; // FLAG bits 12 to 17 that must be set
};

const TOutfit Outfits[] = {
    {"bare", [](TStats_Game&) {}, 6, 7, 4, 0, 0, 70, 2, {24, 25, 28, 21}, 0},
    // Swords 9 counts seven marks: 22 / 5 + 7 + 8; to-hit 27 / 5 + 7.
    {"sword", [](TStats_Game& t) { t.Inv.Item[SLOT_WEAPON] = Sword(); }, 19, 12, 4, 0, 0, 70, 5, {24, 25, 28, 21}, 0},
    // Power: round(19 x 1.3 = 24.7), round(12 x 0.7 = 8.4).
    {"sword, power",
     [](TStats_Game& t) {
         t.Inv.Item[SLOT_WEAPON] = Sword();
         // CombatMode 1 is the power mode that the comment above works through.
         t.G.Game_System.CombatMode = 1;
     },
     25,
     8,
     4,
     0,
     0,
     70,
     5,
     {24, 25, 28, 21},
     0},
    // Parry with Swords 9: armour 4 + 9.
    {"sword, parry",
     [](TStats_Game& t) {
         t.Inv.Item[SLOT_WEAPON] = Sword();
         // CombatMode 3 is parry, where the Swords rank is added to armour.
         t.G.Game_System.CombatMode = 3;
     },
     19,
     12,
     13,
     0,
     0,
     70,
     5,
     {24, 25, 28, 21},
     0},
    // A helm (needs 2) and a jerkin beyond Light Armor 5 (needs 6): base armour
    // trunc(4 x 0.7) = 2; the pieces' 8 at wear 150 / 200 add round(6.0);
    // reduction trunc(5 x 0.3) twice over: 1, then trunc(1 + 1.5) = 2.
    {"light armour beyond the skill",
     [](TStats_Game& t) {
         t.Inv.Item[SLOT_HELM] = Item(IC_HELM, "Cap", 4, 0, 2, 100, 100);
         // Condition 100 of 100 and 50 of 100 add up to 150 of 200, a wear factor of 0.75 on the
         // pieces' 8 armour, which gives 6. Flag bit 13 marks armour worn beyond the skill.
         t.Inv.Item[SLOT_TORSO] = Item(IC_TORSO, "Jerkin", 4, 0, 6, 50, 100);
     },
     6,
     7,
     8,
     2,
     0,
     70,
     2,
     {24, 25, 28, 21},
     1 << 13},
    // A ring of STR +3, +5 to every resistance, +2 to hit: damage 25 / 5 + 2,
    // toxins (END + STR = 25) 26 + 1 + 5.
    {"ring",
     [](TStats_Game& t) {
         TItem ring = Item(IC_RING, "Ring", 0, 0, 0);
         ring.Bonus = {1, 44, 36};
         // Each Bonus code pairs with the BonusVal at the same position.
         ring.BonusVal = {3, 5, 2};
         t.Inv.Item[SLOT_RING_LEFT] = ring;
     },
     7,
     9,
     4,
     0,
     0,
     70,
     2,
     {29, 32, 33, 26},
     0},
    // A bow without the skill and a quiver: damage 27 / 5 + 0 + 6 + 2 = 13, to-hit
    // 5 + 1; both x 0.75 for the missing skill.
    {"bow without the skill",
     [](TStats_Game& t) {
         // Skill_Req 22 points at a skill the hero lacks. The x 0.75 truncates, so damage goes 13
         // to 9.75 to 9 and to-hit goes 6 to 4.5 to 4. Range 600 and flag bit 12 come with the
         // bow.
         t.Inv.Item[SLOT_WEAPON] = Item(IC_WEAPON, "Short Bow", 22, 6, 0);
         TItem quiver = Item(IC_QUIVER, "Arrows", 0, 2, 0);
         quiver.Bonus = {37, 36, 0};
         quiver.BonusVal = {3, 1, 0};
         t.Inv.Item[SLOT_QUIVER] = quiver;
     },
     9,
     4,
     4,
     0,
     3,
     600,
     1,
     {24, 25, 28, 21},
     1 << 12},
    // Bless 2 and stone skin.
    {"blessed, stone skin",
     [](TStats_Game& t) {
         t.P.Effect[13] = 5;
         t.P.Effect_Level[13] = 2;
         // Bless is effect 13 with its strength in Effect_Level. Stone skin is effect 20 alone.
         t.P.Effect[20] = 3;
     },
     8,
     9,
     14,
     15,
     0,
     70,
     2,
     {24, 25, 28, 21},
     0},
    // Exactly the limit of 74 is overburdened: x 0.6.
    {"overburdened at the limit",
     [](TStats_Game& t) {
         t.Inv.Item[1] = Item(IC_GEM, "Boulder", 0, 0, 0);
         // General slot 1 carries the load. A weight of exactly 74 already counts as overburdened:
         // damage 6 x 0.6 = 3.6 gives 3, to-hit 7 x 0.6 = 4.2 gives 4, armour is unchanged and bit
         // 17 is set.
         t.Inv.Item[1].Weight = 74;
     },
     3,
     4,
     4,
     0,
     0,
     70,
     2,
     {24, 25, 28, 21},
     1 << 17},
    // 90 % of it is encumbered: x 0.8.
    {"encumbered",
     [](TStats_Game& t) {
         t.Inv.Item[1] = Item(IC_GEM, "Boulder", 0, 0, 0);
         // 66.6 is 90 % of 74 and counts as encumbered: 6 x 0.8 = 4.8 gives 4, 7 x 0.8 = 5.6 gives
         // 5, and bit 16 is set.
         t.Inv.Item[1].Weight = 66.6f;
     },
     4,
     5,
     4,
     0,
     0,
     70,
     2,
     {24, 25, 28, 21},
     1 << 16},
};

} // namespace

TEST(Stats, Outfits) {
    for (const TOutfit& o : Outfits) {
        // Each outfit gets a fresh game, so no item, mode or flag carries over from the outfit
        // before it.
        TStats_Game t;
        o.Dress(t);
        Update_Stats(t.G);
        const TEntity& P = t.P;
        EXPECT_EQ(P.NET_DAMAGE, o.Damage) << o.Name;
        EXPECT_EQ(P.NET_TOHIT, o.To_Hit) << o.Name;
        EXPECT_EQ(P.NET_AR, o.Armour) << o.Name;
        EXPECT_EQ(P.DamageRed, o.Damage_Red) << o.Name;
        EXPECT_EQ(P.BONUS_DAMAGE, o.Bonus_Damage) << o.Name;
        EXPECT_EQ(P.Range, o.Range) << o.Name;
        EXPECT_EQ(P.Attack_Damage_Type, o.Damage_Type) << o.Name;
        EXPECT_EQ((std::array<int, 4>{P.NET_ELM_RESIST, P.NET_TOX_RESIST, P.NET_MAG_RESIST, P.NET_DIS_RESIST}),
                  o.Resist)
            << o.Name;
        // 0x3F << 12 keeps bits 12 to 17, so flags set elsewhere by Update_Stats cannot upset the
        // comparison.
        EXPECT_EQ(P.FLAG & (0x3F << 12), o.Flags) << o.Name;
        EXPECT_EQ(P.MAX_HP, 40) << o.Name;
        EXPECT_EQ(P.MAX_MP, 28) << o.Name;
    }
}

TEST(Stats, LimitFollowsStrengthAndConcentration) {
    TStats_Game t;
    Update_Stats(t.G);
    EXPECT_FLOAT_EQ(t.P.Maximum_Weight, 74.0f);
    // With no effects on the hero, every net attribute must equal its base value.
    EXPECT_EQ(t.P.NET_ATT, t.P.ATTRIBUTE);
}

TEST(Stats, CurseOnBloodboilTruncatesEachStep) {
    TStats_Game t;
    t.P.Set_Flag(9); // Bloodboil: STR and END halved
    t.P.Set_Flag(6); // curse: all x 0.6
    Update_Stats(t.G);
    EXPECT_EQ(t.P.NET_ATT[1], 3); // 12 -> 6 -> 3
    EXPECT_EQ(t.P.NET_ATT[3], 3); // 10 -> 5 -> 3
    EXPECT_EQ(t.P.NET_ATT[2], 8); // 14 -> 8
}

TEST(Stats, WornOutWeaponWarnsOnceAndBreaksWhereItemsBreak) {
    TStats_Game t;
    t.Inv.Item[SLOT_WEAPON] = Item(IC_WEAPON, "Mace", 21, 10, 0, 5, 100); // 5 %
    t.P.SKILL[21] = 1;                                                    // one mark
    Update_Stats(t.G);
    // Condition 5 of 100 scales the mace's 10 damage by 0.05 to 0.5, which rounds to 1, on top of
    // 22 / 5 and the one Mace mark.
    EXPECT_EQ(t.P.BASE_DAMAGE, 22 / 5 + 1 + 1); // round(10 x 0.05) = 1
    EXPECT_EQ(t.Last_Message(), "Your weapon is nearly worn out!");
    const size_t told = t.Message_Count();
    Update_Stats(t.G);
    EXPECT_EQ(t.Message_Count(), told);
    // Mending the weapon past the warning level re-arms the warning, so the next drop to 5 % warns
    // once more.
    t.Inv.Item[SLOT_WEAPON].CondCurrent = 50; // mended: the warning may come again
    Update_Stats(t.G);
    t.Inv.Item[SLOT_WEAPON].CondCurrent = 5;
    Update_Stats(t.G);
    EXPECT_EQ(t.Message_Count(), told + 1);

    t.Inv.Item[SLOT_WEAPON].CondCurrent = 0;
    Update_Stats(t.G); // items do not break under these rules
    EXPECT_FALSE(Is_Blank(t.Inv.Item[SLOT_WEAPON]));
    // A weapon at condition 0 survives until RULE_ITEM_WEAR is on. Then the same update blanks the
    // slot, logs the message, plays SFX_Break and recomputes the hero as bare-handed.
    t.G.Game_System.Rules = RULE_ITEM_WEAR;
    Update_Stats(t.G);
    EXPECT_TRUE(Is_Blank(t.Inv.Item[SLOT_WEAPON]));
    EXPECT_EQ(t.Last_Message(), "Your Mace just fell apart!!");
    EXPECT_EQ(t.Seam.Sounds, std::vector<std::string>{"SFX_Break"});
    EXPECT_EQ(t.P.NET_DAMAGE, 6); // bare-handed again
}

TEST(Stats, ParryWithoutTheSkillWarnsOnce) {
    TStats_Game t;
    t.G.Game_System.CombatMode = 3;
    // Skill_Req 23 names a skill the hero has at 0, so parry adds nothing and armour stays at the
    // bare 4.
    t.Inv.Item[SLOT_WEAPON] = Item(IC_WEAPON, "Hand Axe", 23, 6, 0);
    Update_Stats(t.G);
    // Two updates but one message: the warning must not repeat while nothing changes.
    Update_Stats(t.G);
    EXPECT_EQ(t.Message_Count(), 1u);
    EXPECT_EQ(t.Last_Message(), "You are in Parry Mode, but you are not skilled with this weapon. You will receive no "
                                "defense bonus from it.");
    EXPECT_EQ(t.P.NET_AR, 4);
}

TEST(Stats, SkillFeatCooldownStartsAboveRankNine) {
    TStats_Game t;
    // Swords 20 sets the riposte cooldown to 45. Mace 12 would qualify too, but flag 20 being set
    // leaves SFT_BLOW alone.
    t.P.SKILL[25] = 20;
    t.P.SKILL[21] = 12;
    t.P.Set_Flag(20); // Devastating Blow ready: left alone
    Update_Stats(t.G);
    EXPECT_EQ(t.P.SFT_RIPOSTE, 45);
    EXPECT_EQ(t.P.SFT_BLOW, 0);
    EXPECT_EQ(t.P.SFT_FURY, 0); // Unarmed 5
}

TEST(Stats, GameRounding) {
    EXPECT_EQ(Game_Round(24.7), 25);
    EXPECT_EQ(Game_Round(8.4), 8);
    EXPECT_EQ(Game_Round(6.5), 7);
    // Game_Round cuts to one decimal before rounding half up: 24.7 gives 25 and 6.5 gives 7, while
    // 0.45 is cut to 0.4 and gives 0.
    EXPECT_EQ(Game_Round(0.45), 0); // one decimal first: 0.4
}

TEST(Experience, LevelsAndTitles) {
    const struct {
        int XP, Level;
    } cases[] = {{0, 1}, {999, 1}, {1000, 2}, {24999, 9}, {25000, 10}, {499999, 29}, {500000, 30}, {699999, 30}};
    for (const auto& c : cases) {
        TEntity P;
        P.Current_XP = c.XP;
        EXPECT_EQ(Virtual_Level(P), c.Level) << c.XP;
    }
    EXPECT_EQ(Level_Title(1), "Layman");
    EXPECT_EQ(Level_Title(30), "Sanctus Incarnate");
    EXPECT_EQ(Level_Title(31), "");
    EXPECT_EQ(Class_Title(1, 1, 1), "Mercenary");
    EXPECT_EQ(Class_Title(5, 5, 2), "Huntress");
    // A first argument of 0 or a third argument of 3 falls outside the titles and gives an empty
    // string.
    EXPECT_EQ(Class_Title(0, 1, 1), "");
    EXPECT_EQ(Class_Title(1, 1, 3), "");
}

TEST(Experience, NoticeOnceAndClearedWhenTheLevelIsTaken) {
    TStats_Game t;
    // Fractional experience is truncated, so 999.7 becomes 999, one short of the 1000 tier, and no
    // notice is raised.
    Gain_Experience(t.G, t.P, 999.7);
    EXPECT_EQ(t.P.Current_XP, 999);
    EXPECT_EQ(t.Last_Message(), "+999 experience points.");
    EXPECT_EQ(t.G.Game_System.Level_Notify, 0);
    EXPECT_EQ(t.P.Next_XP_Tier, 1000);
    Gain_Experience(t.G, t.P, 1);
    EXPECT_EQ(t.Last_Message(), "LEVEL UP! Click the flashing Level-Up icon to advance your level.");
    EXPECT_EQ(t.G.Game_System.Level_Notify, 1);
    EXPECT_EQ(t.Seam.Sounds, std::vector<std::string>{"SFX_Level"});
    Gain_Experience(t.G, t.P, 1500); // level 3 waits too: no second notice
    EXPECT_EQ(t.Seam.Sounds.size(), 1u);
    t.P.Current_Level = 2;
    // Level_Taken clears the notice only once Current_Level reaches the level the experience
    // allows: taking level 2 of 3 leaves it at 1.
    Level_Taken(t.G, t.P); // one level still waits
    EXPECT_EQ(t.G.Game_System.Level_Notify, 1);
    t.P.Current_Level = 3;
    Level_Taken(t.G, t.P);
    EXPECT_EQ(t.G.Game_System.Level_Notify, 0);
    Gain_Experience(t.G, t.P, 1500); // 4000: level 4, a new notice
    EXPECT_EQ(t.Seam.Sounds.size(), 2u);

    // Experience is capped at 699999. At level 30 the current tier is 500000 and the next tier is
    // set to 9999999.
    Gain_Experience(t.G, t.P, 800000);
    EXPECT_EQ(t.P.Current_XP, 699999);
    EXPECT_EQ(Virtual_Level(t.P), 30);
    EXPECT_EQ(t.P.Current_XP_Tier, 500000);
    EXPECT_EQ(t.P.Next_XP_Tier, 9999999);
}
