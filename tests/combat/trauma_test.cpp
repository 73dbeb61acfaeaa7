// Wounds: the injury lines, saves, immunities and resistances by damage type,
// the player's flinch and heartbeat, a creature's panic, anger and death, and
// the kill counts behind the challenges.

#include "combat_fixture.hpp"
#include "items/damage_types.hpp"
#include "world/tile_stains.hpp"

#include <algorithm>

namespace {

// Returns the colour of the first line with exactly this text, or -1, so a missing line also fails
// any colour check.
int Colour_Of(const TCombat_Game& t, const std::string& text) {
    for (const auto& l : t.G.Message_List.Lines)
        if (l.TextLine == text) return l.Colour;
    return -1;
}

// Only membership counts; the order and repeats of challenge calls are ignored.
bool Has_Challenge(const TCombat_Game& t, int n) {
    return std::find(t.Seam.Challenges.begin(), t.Seam.Challenges.end(), n) != t.Seam.Challenges.end();
}

// A queued 100 defeats any save. Each case checks that "point" is singular only for 1, that
// creature lines use colour 4 and player lines colour 2, that exactly Amount HP is lost, and that
// a Floatie on the victim's tile shows the amount.
TEST(Trauma, InjuryLinesNameOnePointOrSeveral) {
    struct TCase {
        int Type, Amount;
        bool On_Player;
        const char* Line;
        int Colour;
    };
    const TCase cases[] = {
        {DAMAGE_SLASH, 1, false, "wolf suffers 1 point of physical injury.", 4},
        {DAMAGE_SLASH, 2, false, "wolf suffers 2 points of physical injury.", 4},
        {DAMAGE_BLAST, 3, false, "wolf suffers 3 points of physical injury.", 4},
        {DAMAGE_POISON, 2, false, "wolf suffers 2 points of trauma from poison.", 4},
        {DAMAGE_PLASMA, 5, false, "wolf suffers 5 points of plasma damage.", 4},
        {DAMAGE_SLASH, 1, true, "Brannoc suffers 1 point of physical injury.", 2},
        {DAMAGE_HUNGER, 2, true, "Brannoc suffers 2 points of trauma from starvation.", 2},
        {DAMAGE_DEHYDRATE, 1, true, "Brannoc suffers 1 point of trauma from dehydration.", 2},
        {DAMAGE_PETRIFY, 4, true, "Brannoc suffers 4 points of trauma as your internal organs turn to stone.", 2},
        {DAMAGE_FLESH, 3, true, "Brannoc suffers 3 points of torn flesh.", 2},
    };
    for (const TCase& c : cases) {
        TCombat_Game t;
        auto wolf = t.Creature(t.P.AreaTile[3]);
        TEntity& victim = c.On_Player ? t.P : *wolf;
        const int before = victim.Current_HP;
        t.G.Random.Queue(100); // no save
        Trauma(t.G, victim, c.Amount, c.Type, 0, 0);
        EXPECT_EQ(t.Last_Message(), c.Line);
        EXPECT_EQ(Colour_Of(t, c.Line), c.Colour) << c.Line;
        EXPECT_EQ(victim.Current_HP, before - c.Amount) << c.Line;
        const std::string floatie = "Floatie@" + std::to_string(victim.Tile) + ":" + std::to_string(c.Amount);
        EXPECT_NE(std::find(t.Seam.Visuals.begin(), t.Seam.Visuals.end(), floatie), t.Seam.Visuals.end()) << c.Line;
    }
}

// Saves, immunities and resistances: what is said, and what is lost of 10 points.
TEST(Trauma, SavesImmunitiesAndResistancesByFamily) {
    struct TCase {
        const char* What;
        int Type;
        bool On_Player;
        // These are copied to NET_ELM_RESIST and NET_MAG_RESIST. With the queued 49, a value of 50
        // saves the player, yet a creature with 100 still takes the full cold damage.
        int Elm, Mag;        // the victim's resistances
        // Each case pairs a code with the damage type it applies to. Arrows share code 8 with
        // piercing, and code 8 does nothing against slashing.
        int Immune, Resists; // creature codes
        int Lost;
        // When damage is halved, the newest line is the "suffers 5 points" injury line, so Message
        // is found among the logged lines rather than at the end.
        const char* Message; // newest line but the injury line, or the only line
    };
    const TCase cases[] = {
        {"fire save", DAMAGE_FIRE, false, 50, 0, 0, 0, 0, "[Save vs. Element: SUCCESS!] wolf incurred no fire damage."},
        {"fire immune", DAMAGE_FIRE, false, 0, 0, 1, 0, 0, "wolf is immune to fire!"},
        {"fire resistant", DAMAGE_FIRE, false, 0, 0, 0, 1, 5, "wolf is resistant to fire! [50% damage reduction]"},
        {"player saves vs cold", DAMAGE_FREEZE, true, 50, 0, 0, 0, 0,
         "[Save vs. Element: SUCCESS!] Brannoc incurred no freezing damage."},
        {"creature does not save vs cold", DAMAGE_FREEZE, false, 100, 0, 0, 0, 10,
         "wolf suffers 10 points of freezing damage."},
        {"cold immune", DAMAGE_FREEZE, false, 0, 0, 2, 0, 0, "wolf is immune to cold! No freezing damage!"},
        {"cold resistant", DAMAGE_FREEZE, false, 0, 0, 0, 2, 5,
         "wolf is resistant to cold! [50% freezing damage reduction]"},
        {"electric save", DAMAGE_ELECTRIC, false, 50, 0, 0, 0, 0,
         "[Save vs. Element: SUCCESS!] wolf incurred no electric damage."},
        {"electric immune", DAMAGE_ELECTRIC, false, 0, 0, 4, 0, 0, "wolf is immune to electricity! No Damage!"},
        {"electric resistant", DAMAGE_ELECTRIC, false, 0, 0, 0, 4, 5,
         "wolf is resistant to electricity! [50% damage reduction]"},
        {"magick save", DAMAGE_MAGICK, true, 0, 50, 0, 0, 0,
         "[Save vs. Magick: SUCCESS!] Brannoc incurred no magick damage."},
        {"magick immune", DAMAGE_MAGICK, false, 0, 0, 5, 0, 0, "wolf is immune to damage from magick!"},
        {"magick resistant", DAMAGE_MAGICK, false, 0, 0, 0, 5, 5,
         "   wolf is resistant to damage from magick! [50% reduction of damage]"},
        {"flesh save", DAMAGE_FLESH, false, 0, 50, 0, 0, 0,
         "[Save vs. Magick: SUCCESS!] wolf incurred no flesh damage."},
        {"poison immune", DAMAGE_POISON, false, 0, 0, 6, 0, 0, "wolf is immune to poison."},
        {"poison resistant", DAMAGE_POISON, false, 0, 0, 0, 6, 5,
         "   wolf is resistant to poison weapons! [50% reduction of effect]"},
        {"piercing immune", DAMAGE_PIERCE, false, 0, 0, 8, 0, 0, "wolf is immune to piercing weapons! No damage!"},
        {"piercing resistant", DAMAGE_PIERCE, false, 0, 0, 0, 8, 5,
         "   wolf is resistant to piercing weapons! [50% damage reduction]"},
        {"arrows share the piercing code", DAMAGE_ARROW, false, 0, 0, 8, 0, 0, "wolf is immune to arrows! No damage!"},
        {"arrows resistant", DAMAGE_ARROW, false, 0, 0, 0, 8, 5,
         "wolf is resistant to arrows weapons! [50% damage reduction]"},
        {"slashing immune", DAMAGE_SLASH, false, 0, 0, 9, 0, 0, "wolf is immune to slashing weapons! No damage!"},
        {"slashing resistant", DAMAGE_SLASH, false, 0, 0, 0, 9, 5,
         "wolf is resistant to slashing weapons! [50% damage reduction]"},
        {"bludgeoning immune", DAMAGE_BLUDGEON, false, 0, 0, 11, 0, 0,
         "wolf is immune to bludgeoning weapons! No damage!"},
        {"bludgeoning resistant", DAMAGE_BLUDGEON, false, 0, 0, 0, 11, 5,
         "wolf is resistant to bludgeoning weapons! [50% damage reduction]"},
        {"another code does not count", DAMAGE_SLASH, false, 0, 0, 8, 0, 10,
         "wolf suffers 10 points of physical injury."},
    };
    for (const TCase& c : cases) {
        TCombat_Game t;
        auto wolf = t.Creature(t.P.AreaTile[3]);
        TEntity& v = c.On_Player ? t.P : *wolf;
        v.NET_ELM_RESIST = c.Elm;
        v.NET_MAG_RESIST = c.Mag;
        // The player cases leave both codes untouched, so only the resistances and saves can act
        // on the player.
        if (!c.On_Player) v.NPC_Immunity = c.Immune, v.NPC_Resistance = c.Resists;
        t.G.Random.Queue(49); // below 50: a save where there is one
        const int before = v.Current_HP;
        Trauma(t.G, v, 10, c.Type, 0, 0);
        EXPECT_EQ(before - v.Current_HP, c.Lost) << c.What;
        EXPECT_TRUE(t.Logged(c.Message)) << c.What << ": " << t.Last_Message();
        const std::string message = c.Message;
        const bool saved = message.find("SUCCESS") != std::string::npos;
        const bool coded =
            message.find("immune") != std::string::npos || message.find("resistant") != std::string::npos;
        // The expected colour follows the message: 5 for a save, 1 for immunity or resistance, 4
        // otherwise. For example, "fire resistant" contains "resistant", so it expects 1, while
        // its injury line is not colour-checked here.
        EXPECT_EQ(Colour_Of(t, c.Message), saved ? 5 : coded ? 1 : 4) << c.What;
        // A Floatie appears exactly when some damage got through: never for a save or an immunity,
        // always for a halved or full blow.
        EXPECT_EQ(t.Seam.Has_Visual("Floatie"), c.Lost > 0) << c.What << ": a wound or none";
        // Only the halved cases log a "suffers 5 points" line. This also proves that resistance
        // halves 10 to 5 rather than to another amount.
        EXPECT_EQ(t.Logged(" suffers 5 points of "), c.Lost == 5) << c.What;
    }
}

// The electric visual and sound come before the save, so they appear even though the wolf keeps
// all 20 HP. Fire's visual comes after the save, so a saved fire blow shows nothing.
TEST(Trauma, ASaveStillShowsWhatCameBeforeIt) {
    TCombat_Game t;
    auto wolf = t.Creature(t.P.AreaTile[3]);
    wolf->NET_ELM_RESIST = 100;
    t.G.Random.Queue(1);
    Trauma(t.G, *wolf, 10, DAMAGE_ELECTRIC, 0, 0);
    EXPECT_TRUE(t.Seam.Has_Visual("Electric"));
    EXPECT_TRUE(t.Seam.Has_Sound("2_shock"));
    EXPECT_EQ(wolf->Current_HP, 20);
    // Fire's picture comes only after the save.
    t.G.Random.Queue(1);
    Trauma(t.G, *wolf, 10, DAMAGE_FIRE, 0, 0);
    EXPECT_FALSE(t.Seam.Has_Visual("FireDamage"));
}

TEST(Trauma, AFireResistantCreatureTakesNothingOfOnePointAndIsStillTold) {
    TCombat_Game t;
    auto wolf = t.Creature(t.P.AreaTile[3]);
    wolf->NPC_Resistance = 1;
    // Integer halving turns the single point into 0, so HP stays at 20. The hit is still reported
    // and shown as fire, with its sound.
    Trauma(t.G, *wolf, 1, DAMAGE_FIRE, 1, 0);
    EXPECT_EQ(wolf->Current_HP, 20);
    // The unit is chosen from the blow as struck, before the resistance halves it.
    EXPECT_EQ(t.Last_Message(), "wolf suffers 0 point of fire damage.");
    EXPECT_TRUE(t.Seam.Has_Visual("FireDamage"));
    EXPECT_TRUE(t.Seam.Has_Sound("damage_fire"));
}

// For a type with several sounds, the queued k picks the k-th choice. A type with one choice draws
// nothing here, and types with an empty list play no sound at all. The wolf's 100 HP keeps a
// 1-point blow far from killing it.
TEST(Trauma, HitSoundsByDamageType) {
    struct TCase {
        int Type;
        std::vector<std::string> Choices;
    };
    const TCase cases[] = {
        {DAMAGE_SLASH, {"deep_hit", "combat_hit2", "combat_hit3"}},
        {DAMAGE_CLEAVE, {"combat_hit1", "combat_hit2", "combat_hit3"}},
        {DAMAGE_BLUDGEON, {"combat_hit5", "combat_hit6"}},
        {DAMAGE_ARROW, {"combat_arrow_hit"}},
        {DAMAGE_PIERCE, {"deep_hit", "pierce_hit"}},
        {DAMAGE_BITE, {"bite_hit"}},
        {DAMAGE_GORE, {"pierce_hit"}},
        {DAMAGE_FIRE, {"damage_fire"}},
        {DAMAGE_FREEZE, {"SFX_Freeze"}},
        {DAMAGE_FLESH, {"SFX_Entangle"}},
        {DAMAGE_BLAST, {}},
        {DAMAGE_HUNGER, {}},
    };
    for (const TCase& c : cases) {
        // Runs once for types with zero or one choice, and once per choice otherwise.
        for (int k = 0; k < int(std::max<size_t>(1, c.Choices.size())); ++k) {
            TCombat_Game t;
            auto wolf = t.Creature(t.P.AreaTile[3], "wolf", 100);
            if (c.Choices.size() > 1) t.G.Random.Queue(k);
            Trauma(t.G, *wolf, 1, c.Type, 0, 0);
            const std::string at = "@" + std::to_string(wolf->Tile);
            if (c.Choices.empty())
                EXPECT_TRUE(t.Seam.Sounds.empty()) << c.Type;
            else
                EXPECT_EQ(t.Seam.Sounds.front(), c.Choices[size_t(k)] + at) << c.Type;
        }
    }
}

// The first queued value picks the slashing sound and the second picks SFX_Hurt2 among the pain
// sounds. The flinch sets ACTION_HIT with Event_Point at the current 60 Hz tick, and red blood
// lays the first blood decal on the player's tile.
TEST(Trauma, ThePlayerBleedsFlinchesAndFeelsHisHeart) {
    TCombat_Game t;
    const int tile = t.P.Tile;
    t.G.Random.Queue(0); // the slashing sound
    t.G.Random.Queue(1); // the second pain sound
    t.Clock.Frame_Presented();
    Trauma(t.G, t.P, 5, DAMAGE_SLASH, 0, 0);
    EXPECT_EQ(t.P.Action, ACTION_HIT);
    EXPECT_EQ(t.P.Event_Point, t.Clock.Ticks_60());
    EXPECT_TRUE(t.Seam.Has_Sound("SFX_Hurt2"));
    EXPECT_TRUE(t.Seam.Has_Visual("Blood"));
    EXPECT_EQ(t.G.Map_Tiles[size_t(tile)].Base_Decal, DECAL_BLOOD_FIRST);
    EXPECT_EQ(t.Seam.Heart_Volume, 0.0f) << "still far above the threshold";

    // Already moving: no flinch. A woman's pain sounds are her own.
    t.P.Action = ACTION_MELEE;
    t.P.Sex = 2;
    t.G.Random.Queue(0);
    t.G.Random.Queue(0);
    // The second wound on the same tile advances the decal to DECAL_BLOOD_FIRST + 1, so repeated
    // bleeding steps through the blood decals.
    Trauma(t.G, t.P, 1, DAMAGE_BLUDGEON, 0, 0);
    EXPECT_EQ(t.P.Action, ACTION_MELEE);
    EXPECT_TRUE(t.Seam.Has_Sound("SFX_Hurt4"));
    EXPECT_EQ(t.G.Map_Tiles[size_t(tile)].Base_Decal, DECAL_BLOOD_FIRST + 1);
}

// Poison, hunger and dehydration set no action, play no sound, show no blood and lay no decal.
TEST(Trauma, PoisonHungerAndThirstNeitherBleedNorSting) {
    for (int type : {DAMAGE_POISON, DAMAGE_HUNGER, DAMAGE_DEHYDRATE}) {
        TCombat_Game t;
        Trauma(t.G, t.P, 2, type, 0, 0);
        EXPECT_EQ(t.P.Action, ACTION_IDLE) << type;
        EXPECT_TRUE(t.Seam.Sounds.empty()) << type;
        EXPECT_FALSE(t.Seam.Has_Visual("Blood")) << type;
        EXPECT_EQ(t.G.Map_Tiles[size_t(t.P.Tile)].Base_Decal, 0) << type;
    }
    // Fire burns without blood but still hurts.
    TCombat_Game t;
    t.G.Random.Queue(100); // no save
    Trauma(t.G, t.P, 2, DAMAGE_FIRE, 0, 0);
    EXPECT_FALSE(t.Seam.Has_Visual("Blood"));
    EXPECT_EQ(t.P.Action, ACTION_HIT);
}

TEST(Trauma, ThePlayerAtNoughtIsLeftToTheGameLoopUnlessGodly) {
    TCombat_Game t;
    const int hp = t.P.Current_HP;
    // HP may go below zero. No pain sound plays, yet Gibs are shown, and Trauma itself gives the
    // player no dying frames.
    Trauma(t.G, t.P, hp + 10, DAMAGE_SLASH, 0, 0);
    EXPECT_EQ(t.P.Current_HP, -10);
    EXPECT_EQ(t.P.Action, ACTION_IDLE) << "no flinch and no dying frames for the player";
    EXPECT_TRUE(t.Seam.Has_Visual("Gibs"));
    EXPECT_FALSE(t.Seam.Has_Sound("SFX_Hurt1") || t.Seam.Has_Sound("SFX_Hurt2"));

    TCombat_Game god;
    god.G.Game_System.GodMode = 1;
    // In god mode, a blow equal to all his HP leaves the player at 1, and the heartbeat stays
    // silent.
    Trauma(god.G, god.P, god.P.Current_HP, DAMAGE_SLASH, 0, 0);
    EXPECT_EQ(god.P.Current_HP, 1);
    EXPECT_EQ(god.Seam.Heart_Volume, 0.0f) << "no heartbeat in god mode";
}

TEST(Trauma, GodModeStrikesFiveHundred) {
    TCombat_Game t;
    t.G.Game_System.GodMode = 1;
    auto ogre = t.Creature(t.P.AreaTile[3], "an ogre", 900);
    // In god mode, a blow by the player (fifth argument 1) takes 500 whatever its size, so 900
    // becomes 400. The same blow not by the player takes only its 3.
    Trauma(t.G, *ogre, 3, DAMAGE_BLAST, 1, 0);
    EXPECT_EQ(ogre->Current_HP, 400);
    Trauma(t.G, *ogre, 3, DAMAGE_BLAST, 0, 0);
    EXPECT_EQ(ogre->Current_HP, 397) << "only the player's blows";
}

// Exactly 0 HP counts as death. The line gains "and dies!", the creature turns ACTION_DYING, plays
// its SND_DIE and shows Gibs, and the target links in both directions are cut. The player gets 30
// XP, the kill counter rises, and a blood decal is laid.
TEST(Trauma, ExactlyNoughtKillsACreatureOnce) {
    TCombat_Game t;
    auto wolf = t.Creature(t.P.AreaTile[3]);
    wolf->SND_DIE = "wolf_die";
    wolf->Target_Entity = t.G.Player;
    t.P.Target_Entity = wolf;
    Trauma(t.G, *wolf, 20, DAMAGE_SLASH, 1, 0);
    EXPECT_EQ(wolf->Current_HP, 0);
    EXPECT_EQ(t.Last_Message(), "wolf suffers 20 points of physical injury and dies!");
    EXPECT_EQ(wolf->Action, ACTION_DYING);
    EXPECT_TRUE(t.Seam.Has_Sound("wolf_die"));
    EXPECT_TRUE(t.Seam.Has_Visual("Gibs"));
    EXPECT_TRUE(wolf->Target_Entity.expired());
    EXPECT_TRUE(t.P.Target_Entity.expired());
    EXPECT_EQ(t.Seam.Xp, 30);
    EXPECT_EQ(t.G.Game_System.GameStats[2], 1);
    EXPECT_EQ(t.G.Map_Tiles[size_t(wolf->Tile)].Base_Decal, DECAL_BLOOD_FIRST);

    // The dying feel nothing more.
    const size_t lines = t.G.Message_List.Lines.size();
    // A dying creature ignores further blows entirely: no HP change, no line, no XP and no count.
    Trauma(t.G, *wolf, 5, DAMAGE_SLASH, 1, 0);
    EXPECT_EQ(wolf->Current_HP, 0);
    EXPECT_EQ(t.G.Message_List.Lines.size(), lines);
    EXPECT_EQ(t.Seam.Xp, 30);
    EXPECT_EQ(t.G.Game_System.GameStats[2], 1);
}

TEST(Trauma, PlasmaVaporises) {
    TCombat_Game t;
    auto wolf = t.Creature(t.P.AreaTile[3]);
    // A plasma kill shows Vaporize in place of Gibs and sheds no blood.
    Trauma(t.G, *wolf, 50, DAMAGE_PLASMA, 1, 0);
    EXPECT_TRUE(t.Seam.Has_Visual("Vaporize"));
    EXPECT_TRUE(t.Seam.Has_Sound("vaporize"));
    EXPECT_FALSE(t.Seam.Has_Visual("Gibs"));
    EXPECT_FALSE(t.Seam.Has_Visual("Blood"));
}

TEST(Trauma, AWoundedCreatureFlinchesPanicsAndAngers) {
    TCombat_Game t;
    auto man = t.Creature(t.P.AreaTile[3], "a farmer", 20);
    man->Alignment = 1;
    man->Mobility = MOBILITY_STAYS;
    man->SND_HURT = "farmer_hurt";
    t.G.Random.Queue(0); // the slashing sound
    t.G.Random.Queue(1); // panic: 1 in 10
    // 17 of 20 HP from the player's slash, with panic roll 1, logs the flight, sets EFFECT_SCARED
    // to 50 and shows Sparkles. It also changes Alignment 1 to 2, sets PFLAG_AGGRESSION on the
    // player, turns MOBILITY_STAYS into WALKS, and adds the 17 dealt to GameStats[1].
    Trauma(t.G, *man, 17, DAMAGE_SLASH, 1, 0);
    EXPECT_TRUE(t.Logged("a farmer is critically injured and attempts to flee!"));
    EXPECT_EQ(man->Effect[EFFECT_SCARED], 50);
    EXPECT_TRUE(t.Seam.Has_Visual("Sparkles"));
    EXPECT_TRUE(t.P.Has_Flag(PFLAG_AGGRESSION));
    EXPECT_EQ(man->Alignment, 2);
    EXPECT_EQ(man->Mobility, MOBILITY_WALKS) << "a full sheet of frames lets it walk";
    EXPECT_EQ(man->Action, ACTION_HIT);
    EXPECT_TRUE(t.Seam.Has_Sound("farmer_hurt"));
    EXPECT_EQ(t.G.Game_System.GameStats[1], 17);

    // Not by the player: no anger; the panic roll fails.
    TCombat_Game u;
    auto guard = u.Creature(u.P.AreaTile[3], "a guard", 20);
    guard->Alignment = 1;
    u.G.Random.Queue(0);
    u.G.Random.Queue(2);
    // The same blow not by the player, with the panic roll at 2, changes neither the alignment nor
    // the player's flags, and leaves EFFECT_SCARED and GameStats[1] at 0.
    Trauma(u.G, *guard, 17, DAMAGE_SLASH, 0, 0);
    EXPECT_EQ(guard->Alignment, 1);
    EXPECT_FALSE(u.P.Has_Flag(PFLAG_AGGRESSION));
    EXPECT_EQ(guard->Effect[EFFECT_SCARED], 0);
    EXPECT_EQ(u.G.Game_System.GameStats[1], 0);
}

TEST(Trauma, FireFrightensTheTimidAndNeitherFireNorPoisonMakesThemFlinch) {
    TCombat_Game t;
    auto beast = t.Creature(t.P.AreaTile[3], "a bear", 50);
    beast->FleeCond = 3;
    beast->SND_HURT = "bear_hurt";
    t.G.Random.Queue(100); // no save
    t.G.Random.Queue(1);   // 1 in 4
    // FleeCond 3, fire and a roll of 1 set EFFECT_SCARED to 20. Neither fire nor poison makes the
    // creature flinch or play SND_HURT.
    Trauma(t.G, *beast, 4, DAMAGE_FIRE, 0, 0);
    EXPECT_TRUE(t.Logged("a bear is frightened by the fire and flees!"));
    EXPECT_EQ(beast->Effect[EFFECT_SCARED], 20);
    EXPECT_EQ(beast->Action, ACTION_IDLE);
    EXPECT_FALSE(t.Seam.Has_Sound("bear_hurt"));
    Trauma(t.G, *beast, 4, DAMAGE_POISON, 0, 0);
    EXPECT_EQ(beast->Action, ACTION_IDLE);
    EXPECT_FALSE(t.Seam.Has_Sound("bear_hurt"));
}

TEST(Trauma, OnlyRedBloodStainsTheFloor) {
    TCombat_Game t;
    auto slime = t.Creature(t.P.AreaTile[3], "a slime", 50);
    slime->BloodType = 2;
    // BloodType 2 still shows a Blood visual carrying that type, but lays no floor decal.
    Trauma(t.G, *slime, 4, DAMAGE_BLUDGEON, 0, 0);
    EXPECT_TRUE(t.Seam.Has_Visual("Blood"));
    EXPECT_EQ(t.Seam.Visuals.back(), "Blood@" + std::to_string(slime->Tile) + ":2");
    EXPECT_EQ(t.G.Map_Tiles[size_t(slime->Tile)].Base_Decal, 0);
}

TEST(Trauma, KillCountsAndChallenges) {
    struct TCase {
        const char* What;
        int Type, By_Spell;
        int Stat; // the count that grows besides kills
    };
    const TCase cases[] = {
        {"arrow", DAMAGE_ARROW, 0, 3},
        {"spell", DAMAGE_MAGICK, 1, 4},
        {"portcullis", DAMAGE_PORTCULIS, 0, 5},
        {"blade", DAMAGE_SLASH, 0, 0},
    };
    for (const TCase& c : cases) {
        TCombat_Game t;
        auto wolf = t.Creature(t.P.AreaTile[3]);
        // A 30-point blow by the player kills the 20 HP wolf. Every kill raises GameStats[2];
        // arrows also raise 3, spell-flagged blows 4 and portcullis blows 5, while the blade
        // raises none of them. Challenge 4 is recorded for every case but arrows, and GameStats[1]
        // gains 30 only for arrows and the blade.
        Trauma(t.G, *wolf, 30, c.Type, 1, c.By_Spell);
        const auto& stats = t.G.Game_System.GameStats;
        EXPECT_EQ(stats[2], 1) << c.What;
        for (int s : {3, 4, 5}) EXPECT_EQ(stats[size_t(s)], s == c.Stat ? 1 : 0) << c.What << " stat " << s;
        EXPECT_EQ(Has_Challenge(t, 4), c.Type != DAMAGE_ARROW) << c.What << ": the ranger's share of arrows";
        EXPECT_EQ(stats[1], c.Type == DAMAGE_ARROW || c.Type == DAMAGE_SLASH ? 30 : 0) << c.What;
    }
}

TEST(Trauma, TheTwentyFirstKillEndsThePacifistAndFourHundredMakeAHellbringer) {
    TCombat_Game t;
    t.G.Game_System.GameStats[2] = 19;
    auto first = t.Creature(t.P.AreaTile[3]);
    // From 19, this kill makes 20 and records no challenge 12. The next kill, the twenty-first,
    // records it.
    Trauma(t.G, *first, 30, DAMAGE_SLASH, 1, 0);
    EXPECT_EQ(t.G.Game_System.GameStats[2], 20);
    EXPECT_FALSE(Has_Challenge(t, 12));
    auto second = t.Creature(t.P.AreaTile[4]);
    Trauma(t.G, *second, 30, DAMAGE_SLASH, 1, 0);
    EXPECT_TRUE(Has_Challenge(t, 12));
    EXPECT_FALSE(Bit_Test(t.G.Game_System.Challenges, 11));

    // Jumping the counter to 399 makes the next kill the four hundredth, which sets bit 11 of
    // Challenges.
    t.G.Game_System.GameStats[2] = 399;
    auto third = t.Creature(t.P.AreaTile[5]);
    Trauma(t.G, *third, 30, DAMAGE_SLASH, 1, 0);
    EXPECT_TRUE(Bit_Test(t.G.Game_System.Challenges, 11));
}

TEST(Trauma, KillingThePeacefulBreaksTheHealersConductBySomeoneElsesHandToo) {
    struct TCase {
        const char* Name;
        int Alignment;
        bool Event;
    };
    const TCase cases[] = {
        {"a farmer", 1, true},        {"a bandit", 2, true},       {"wolf", 0, false},
        {"An injured man", 1, false}, {"Crazy Bernard", 2, false}, {"Baizel", 1, false},
    };
    for (const TCase& c : cases) {
        TCombat_Game t;
        auto v = t.Creature(t.P.AreaTile[3], c.Name);
        v->Alignment = c.Alignment;
        // These kills are not by the player, so there is no XP and GameStats[2] stays at 0.
        // Challenge 5 is still recorded for "a farmer" and "a bandit" at alignment 1 or 2, but
        // never at alignment 0, and not for the three named victims even at alignment 1 or 2.
        Trauma(t.G, *v, 30, DAMAGE_BLAST, 0, 0);
        EXPECT_EQ(Has_Challenge(t, 5), c.Event) << c.Name;
        EXPECT_EQ(t.Seam.Xp, 0) << "not the player's kill";
        EXPECT_EQ(t.G.Game_System.GameStats[2], 0);
    }
}

} // namespace
