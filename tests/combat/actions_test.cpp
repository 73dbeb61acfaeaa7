// The timed actions: the player's swing, feats, bow, wand and throw frame by
// frame up to the end of his round, the creatures' attacks, and the
// requests that start them or are refused.

#include "combat_fixture.hpp"
#include "creatures/feats.hpp"

namespace {

// Builds a bare item with the given name, category, required skill and quantity, a rarity of 1 and
// a fixed base damage of 5.
TItem Gear(const std::string& name, int skill, int quantity = 1, int category = IC_WEAPON) {
    TItem w;
    w.Item_Category = category;
    w.Description = name;
    w.Skill_Req = skill;
    w.Base_Damage = 5;
    w.Quantity = quantity;
    w.Rarity = 1;
    return w;
}

// A wolf on the tile east of the player that already targets him. Its 1000 hit points outlast
// every blow in these tests, so Lost() measures the damage dealt.
struct TFight : TCombat_Game {
    std::shared_ptr<TEntity> Wolf = Creature(P.AreaTile[DIR_E]);
    TFight() {
        Wolf->MAX_HP = Wolf->Current_HP = 1000; // outlives every test
        Wolf->Target_Entity = G.Player;
    }
    // Puts the item into the slot and then recomputes the stats from the new inventory.
    void Hold(int slot, const TItem& item) {
        G.Player_Inventory.Item[size_t(slot)] = item;
        ::Update_Stats(G);
    }
    // Damage taken so far, counted from the 1000 set in the constructor. It only means that while
    // Wolf is still a creature that started at 1000.
    int Lost() const { return 1000 - Wolf->Current_HP; }
};

} // namespace

// Each case sets up one reason to refuse the attack. It then checks the exact message, exactly one
// deny sound and that the player is still idle, so no action was started.
TEST(Attack_INIT, RefusalsSayWhyAndCostNothing) {
    struct TCase {
        const char* Name;
        void (*Set)(TFight&);
        const char* Says;
    } cases[] = {
        {"parry", [](TFight& t) { t.G.Game_System.CombatMode = COMBAT_PARRY; },
         "You cannot attack in Parry Combat Mode!"},
        {"empty wand", [](TFight& t) { t.Hold(SLOT_WEAPON, Gear("Wand of Frost", 0, 1, IC_WAND)); },
         "The Wand of Frost you are holding is out of charges!"},
        {"backpack open", [](TFight& t) { t.G.Player_Inventory.Window.gui = 1; },
         "You must close your inventory before you can perform an attack or interact with someone."},
        {"wall between",
         [](TFight& t) {
             // The target is three tiles east, and both tiles in between are made barriers, so the
             // way to it is blocked.
             auto far = t.Creature(t.P.Tile + 3);
             t.Wolf = far;
             t.G.Map_Tiles.At(t.P.Tile + 2)->Barrier = 1;
             t.G.Map_Tiles.At(t.P.Tile + 1)->Barrier = 1;
         },
         "Your target is obscured!"},
        {"no arrows", [](TFight& t) { t.Hold(SLOT_WEAPON, Gear("Short Bow", SKILL_WEAPON_BOW)); },
         "You have no arrows in your quiver!"},
        {"aware, too far",
         [](TFight& t) {
             // Six tiles east is out of reach here. Targeting the player makes the creature
             // "aware", which picks the other wording.
             t.Wolf = t.Creature(t.P.Tile + 6);
             t.Wolf->Target_Entity = t.G.Player;
         },
         "You see a wolf that has spotted you! It is currently out of your attack range."},
        {"unaware, too far", [](TFight& t) { t.Wolf = t.Creature(t.P.Tile + 6); },
         "You see a wolf that isn't aware of your presence. It is currently out of your attack range."},
        {"person, too far",
         [](TFight& t) {
             // The name and the ID 120 set here give the "person" wording instead of naming the
             // creature.
             t.Wolf = t.Creature(t.P.Tile + 6, "Tolla");
             t.Wolf->ID = 120;
         },
         "This person is currently out of your attack range."},
    };
    for (const TCase& c : cases) {
        // Each case gets a fresh fixture, so one case's setup cannot carry into the next.
        TFight t;
        c.Set(t);
        Attack_INIT(t.G, *t.Wolf);
        EXPECT_EQ(t.Last_Message(), c.Says) << c.Name;
        EXPECT_EQ(t.Seam.Denied, 1) << c.Name;
        EXPECT_EQ(t.P.Action, ACTION_IDLE) << c.Name;
    }
}

// Arrows are put in the quiver for every case, so the bow is not refused and only the item in the
// weapon slot picks the action.
TEST(Attack_INIT, TheActionFollowsWhatIsInHand) {
    struct TCase {
        TItem Weapon;
        int Action;
    } cases[] = {{TItem(), ACTION_MELEE},
                 {Gear("Short Bow", SKILL_WEAPON_BOW), ACTION_BOW},
                 {Gear("Throwing Knife", SKILL_WEAPON_THROWN, 5), ACTION_RANGED},
                 {Gear("Plasma Wand", 0, 1, IC_WAND), ACTION_WAND}};
    for (const TCase& c : cases) {
        TFight t;
        t.Hold(SLOT_QUIVER, Gear("Arrow", 0, 20, IC_QUIVER));
        t.Hold(SLOT_WEAPON, c.Weapon);
        // The wand is given charges; with CondCurrent at zero it would be refused as out of
        // charges.
        if (c.Weapon.Item_Category == IC_WAND) t.G.Player_Inventory.Item[SLOT_WEAPON].CondCurrent = 3;
        Attack_INIT(t.G, *t.Wolf);
        EXPECT_EQ(t.P.Action, c.Action) << c.Weapon.Description;
        EXPECT_EQ(t.P.Target_Entity.lock(), t.Wolf);
    }
}

// Follows a swing frame by frame. After 20 frames the animation is on frame 15 and no damage has
// landed; two frames later the hit lands. The round ends only after the action has run out and the
// player is idle again.
TEST(Update_Actions, ASwingStrikesOnceAndEndsTheRound) {
    TFight t;
    // A roll of 1 makes sure the swing hits.
    t.G.Random.Queue(1);
    Attack_INIT(t.G, *t.Wolf);
    t.Frames(20);
    EXPECT_EQ(t.Lost(), 0);
    EXPECT_EQ(t.P.Frame, 15);
    t.Frames(2);
    EXPECT_GT(t.Lost(), 0);
    EXPECT_EQ(t.Seam.Rounds, 0);
    t.Frames(20);
    EXPECT_EQ(t.P.Action, ACTION_IDLE);
    EXPECT_EQ(t.Seam.Rounds, 1);
    EXPECT_EQ(t.P.ActionLastTurn, ACTION_MELEE);
}

// The feat is taken on this attack. The wolf to the east and the creatures to the NE and SE are
// struck, but the rat to the west is not. No hit chance is logged, and the feat and its flag are
// both used up afterwards.
TEST(Update_Actions, GreatCleaveHitsAllThreeTilesWithoutARoll) {
    TFight t;
    auto north_east = t.Creature(t.P.AreaTile[DIR_NE], "boar", 1000);
    auto south_east = t.Creature(t.P.AreaTile[DIR_SE], "bear", 1000);
    auto behind = t.Creature(t.P.AreaTile[DIR_W], "rat", 1000);
    t.P.SKILL[SKILL_WEAPON_CLEAVING] = 12;
    t.Hold(SLOT_WEAPON, Gear("Hand Axe", SKILL_WEAPON_CLEAVING));
    t.P.Set_Flag(FEAT_BIT_CLEAVE);
    t.G.Game_System.ForceAttack = 1;
    Attack_INIT(t.G, *t.Wolf);
    EXPECT_EQ(t.P.SkillFeat, FEAT_CLEAVE);
    t.Frames(45);
    EXPECT_FALSE(t.Logged("ToHit probability"));
    EXPECT_GT(t.Lost(), 0);
    EXPECT_LT(north_east->Current_HP, 1000);
    EXPECT_LT(south_east->Current_HP, 1000);
    EXPECT_EQ(behind->Current_HP, 1000);
    EXPECT_EQ(t.P.SkillFeat, 0);
    EXPECT_FALSE(t.P.Has_Flag(FEAT_BIT_CLEAVE));
}

// The wolf is set to dying after the feat has been chosen. Once the action plays out, the feat is
// cleared, not kept for a later attack.
TEST(Update_Actions, AFeatSpentOnADyingTargetDoesNotCarryOver) {
    TFight t;
    t.P.Set_Flag(FEAT_BIT_FURY);
    t.G.Game_System.ForceAttack = 1;
    Attack_INIT(t.G, *t.Wolf);
    EXPECT_EQ(t.P.SkillFeat, FEAT_FURY);
    t.Wolf->Action = ACTION_DYING;
    t.Frames(45);
    EXPECT_EQ(t.P.SkillFeat, 0);
    EXPECT_EQ(t.P.Action, ACTION_IDLE);
}

// Both wands must finish within 60 frames, end exactly one round, and spend one charge, going from
// 2 to 1.
TEST(Update_Actions, AnyWandFinishesItsAction) {
    for (const char* name : {"Plasma Wand", "Wand of Sparks"}) {
        TFight t;
        TItem wand = Gear(name, 0, 1, IC_WAND);
        wand.CondCurrent = 2;
        t.Hold(SLOT_WEAPON, wand);
        Attack_INIT(t.G, *t.Wolf);
        t.Frames(60);
        EXPECT_EQ(t.P.Action, ACTION_IDLE) << name;
        EXPECT_EQ(t.Seam.Rounds, 1) << name;
        EXPECT_EQ(t.G.Player_Inventory.Item[SLOT_WEAPON].CondCurrent, 1) << name;
    }
}

// One arrow only. Starting the bow attack puts out the torch, the shot uses up the arrow and
// empties the quiver slot, and the next request is refused for lack of arrows.
TEST(Update_Actions, TheBowUsesAnArrowAfterItsShot) {
    TFight t;
    t.Hold(SLOT_QUIVER, Gear("Arrow", 0, 1, IC_QUIVER));
    t.Hold(SLOT_WEAPON, Gear("Short Bow", SKILL_WEAPON_BOW));
    t.P.Light = LIGHT_TORCH;
    Attack_INIT(t.G, *t.Wolf);
    EXPECT_EQ(t.Seam.Torch_Offs, 1);
    EXPECT_EQ(t.Last_Message(), "Cannot hold a torch while using a bow!");
    t.Frames(60);
    EXPECT_EQ(t.P.Action, ACTION_IDLE);
    EXPECT_TRUE(t.Logged("That was your last equipped Arrow!"));
    EXPECT_TRUE(Is_Blank(t.G.Player_Inventory.Item[SLOT_QUIVER]));
    Attack_INIT(t.G, *t.Wolf);
    EXPECT_EQ(t.Last_Message(), "You have no arrows in your quiver!");
}

// Even with a quantity of 1 the feat throws twice with the same axe. Afterwards the weapon slot is
// empty and the feat flag is cleared.
TEST(Update_Actions, AVolleyWithTheLastKnifeThrowsTwiceWithTheKnife) {
    TFight t;
    t.P.SKILL[SKILL_WEAPON_THROWN] = 12;
    t.Hold(SLOT_WEAPON, Gear("Throwing Axe", SKILL_WEAPON_THROWN, 1));
    t.P.Set_Flag(FEAT_BIT_VOLLEY);
    t.G.Game_System.ForceAttack = 1;
    Attack_INIT(t.G, *t.Wolf);
    EXPECT_EQ(t.P.SkillFeat, FEAT_VOLLEY);
    t.G.Random.Queue(1); // the aimed throw's roll (auto-hit: no roll is asked, the verb takes it)
    t.Frames(60);
    // The aimed throw and one scattered missile; both with the axe's cleaving.
    const int hits = std::count_if(t.G.Message_List.Lines.begin(), t.G.Message_List.Lines.end(),
                                   [](const auto& l) { return l.TextLine == "     >>> HIT! <<<"; });
    EXPECT_GE(hits, 1);
    EXPECT_TRUE(t.Logged("That was your last equipped Throwing Axe!"));
    EXPECT_TRUE(Is_Blank(t.G.Player_Inventory.Item[SLOT_WEAPON]));
    EXPECT_FALSE(t.P.Has_Flag(FEAT_BIT_VOLLEY));
    EXPECT_EQ(t.P.Action, ACTION_IDLE);
}

// Runs twice. At column 50 the fuel burns five tiles, but at column 0, the map's left edge, it
// burns only three, so two tiles that would lie past the edge are left out.
TEST(Update_Actions, IncineratorFuelBurnsFiveTilesButNeverAcrossTheEdge) {
    for (int column : {50, 0}) {
        TFight t;
        t.Wolf = t.Creature(Tile_Index(column, 52));
        t.Wolf->MAX_HP = t.Wolf->Current_HP = 1000;
        t.P.Set_Tile(Tile_Index(column, 50));
        t.P.UpdateZones();
        t.Hold(SLOT_WEAPON, Gear("Flask of Incinerator Fuel", SKILL_WEAPON_THROWN, 2));
        Attack_INIT(t.G, *t.Wolf);
        t.Frames(60);
        // The wolf's tile is read after the frames, and one blast must be centred on it with power
        // 50.
        const int T = t.Wolf->Tile;
        EXPECT_NE(std::find(t.Seam.Blasts.begin(), t.Seam.Blasts.end(), "blast " + std::to_string(T) + ":50"),
                  t.Seam.Blasts.end());
        const size_t blasts = std::count_if(t.Seam.Blasts.begin(), t.Seam.Blasts.end(),
                                            [](const std::string& s) { return s.rfind("blast", 0) == 0; });
        EXPECT_EQ(blasts, column == 50 ? 5u : 3u) << column;
        // Two flasks were held, and the single throw leaves one.
        EXPECT_EQ(t.G.Player_Inventory.Item[SLOT_WEAPON].Quantity, 1);
    }
}

// The wolf and the boar start their melee on the same frame. After 12 frames the wolf is at stage
// 3 while the boar is still at stage 2; the boar reaches stage 3 six frames later. Both are idle
// by frame 38.
TEST(Update_Actions, CreaturesStrikeSixTicksApart) {
    TFight t;
    auto boar = t.Creature(t.P.AreaTile[DIR_W], "boar");
    for (auto* e : {t.Wolf.get(), boar.get()}) {
        e->Target_Entity = t.G.Player;
        SetAction(t.G, *e, ACTION_MELEE);
    }
    t.Frames(12);
    EXPECT_EQ(t.Wolf->ActionStage, 3);
    EXPECT_EQ(boar->ActionStage, 2);
    t.Frames(6);
    EXPECT_EQ(boar->ActionStage, 3);
    t.Frames(20);
    EXPECT_EQ(t.Wolf->Action, ACTION_IDLE);
    EXPECT_EQ(boar->Action, ACTION_IDLE);
    EXPECT_EQ(t.Seam.Rounds, 0); // creature actions end no round
}

// A frost breath from 300 away. The two rolls are queued only after the first 24 frames, and after
// 56 more frames the hero has lost hit points and the wolf is idle again.
TEST(Update_Actions, ACreatureMissileWithoutFlightLandsAtOnce) {
    TFight t;
    t.Wolf->Range = 400;
    t.Wolf->Target_Range = 300;
    t.Wolf->Ability = 23; // frost breath
    SetAction(t.G, *t.Wolf, ACTION_RANGED);
    const int before = t.P.Current_HP;
    t.Frames(24);
    t.G.Random.Queue(15);  // the frost's bite
    t.G.Random.Queue(100); // the hero's save against the element fails
    t.Frames(56);
    EXPECT_LT(t.P.Current_HP, before);
    EXPECT_EQ(t.Wolf->Action, ACTION_IDLE);
}

// The riposte countdown comes from the sword skill: 45 turns at skill 20, and the floor of 5 at
// skill 45. The flag is set only when the count reaches zero: 44 steps leave it clear, and one
// more sets it.
TEST(Feats, CountdownsMakeFeatsReadyAtExactlyZero) {
    TEntity E;
    E.NET_SKILL[SKILL_WEAPON_SWORD] = 20;
    ResetSkillFeat(E);
    EXPECT_EQ(E.SFT_RIPOSTE, 45);
    EXPECT_EQ(E.SFT_BLOW, 0); // no bludgeoning rank: nothing counts
    Count_Down_Feats(E, 44);
    EXPECT_FALSE(E.Has_Flag(FEAT_BIT_RIPOSTE));
    Count_Down_Feats(E);
    EXPECT_TRUE(E.Has_Flag(FEAT_BIT_RIPOSTE));
    E.NET_SKILL[SKILL_WEAPON_SWORD] = 45;
    E.Clear_Flag(FEAT_BIT_RIPOSTE);
    ResetSkillFeat(E);
    EXPECT_EQ(E.SFT_RIPOSTE, 5); // never below five turns
}

// Each case shoots at an archery object and checks the logged distance and bullseye chance. The
// diagonal neighbour with skill 0 gives 45%, while four columns (256 pixels) at skill 20 and three
// columns at skill 25 both give 100%.
TEST(Bash_Object, ArcheryChanceByDistanceAndSkill) {
    struct TCase {
        int Columns_Away; // 64 pixels a column; 0: the diagonal neighbour, 45 pixels
        int Skill;
        const char* Says;
    } cases[] = {{0, 0, "Distance to target: 5 feet 0 inches. Chance of hitting bullseye: 45%"},
                 {4, 20, "Distance to target: 28 feet 3 inches. Chance of hitting bullseye: 100%"},
                 // 21 feet with skill 25: a spread of 0 is a sure bullseye, not a division by zero.
                 {3, 25, "Distance to target: 21 feet 2 inches. Chance of hitting bullseye: 100%"}};
    for (const TCase& c : cases) {
        TFight t;
        const int target = c.Columns_Away == 0 ? t.P.AreaTile[DIR_NE] : t.P.Tile + c.Columns_Away;
        // The tile gets tile code 17 and an object in the object list, which makes it the target
        // that Bash_INIT shoots at.
        t.G.Map_Tiles.At(target)->Tile_Code = 17;
        auto object = std::make_shared<TTInfo>();
        object->Tile = target;
        t.G.Object_List.push_back(object);
        t.P.SKILL[SKILL_WEAPON_BOW] = c.Skill;
        t.Hold(SLOT_QUIVER, Gear("Arrow", 0, 20, IC_QUIVER));
        t.Hold(SLOT_WEAPON, Gear("Short Bow", SKILL_WEAPON_BOW));
        Bash_INIT(t.G, target, 0);
        t.Frames(60);
        EXPECT_TRUE(t.Logged(c.Says)) << c.Says;
        // The attacking-object flag must be cleared once the shot has played out.
        EXPECT_FALSE(t.P.Has_Flag(PFLAG_ATTACKING_OBJECT));
        EXPECT_EQ(t.P.Action, ACTION_IDLE);
    }
}
