// Spells that act on creatures: binding, turning, stunning, charming and the
// decoy idol.

#include "combat/combat_fixture.hpp"
#include "platform/pixmap.hpp"
#include "platform/system.hpp"
#include "spells/spell_effect.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Applies a spell's effect directly through Spell_Effect, with no cast timing. The caster is given
// 100 mana first, so cost never blocks an effect. A null target gives target tile 0, for area
// spells such as Sonic Blast and Graven Idol.
struct ControlGame : TCombat_Game {
    void Cast(const std::string& name, int level, const std::shared_ptr<TEntity>& target, int duration = 5) {
        auto s = std::make_shared<TSpell>();
        s->Name = name;
        s->Level = level;
        s->Duration = duration;
        s->Target_Tile = target ? target->Tile : 0;
        P.Casting_Spell = s;
        P.Target_Entity = target;
        P.Current_MP = 100;
        Spell_Effect(G, P);
    }
};

TEST(ControlSpells, EntangleHoldsOnlyWhatTheLevelCanBind) {
    ControlGame g;
    // At level 2 the wolf is not held, and a message says a higher level would work; at level 3 it
    // is held.
    auto wolf = g.Creature(Tile_Index(53, 50), "wolf", 30); // 30 div 12 = 2
    g.Cast("Entangle", 2, wolf);
    EXPECT_NE(wolf->Action, ACTION_HELD);
    EXPECT_TRUE(g.Logged("may be affected if the spell were cast at a higher level"));
    g.Cast("Entangle", 3, wolf);
    EXPECT_EQ(wolf->Action, ACTION_HELD);
    EXPECT_EQ(wolf->Effect[EFFECT_ENTANGLED], 12);
    auto troll = g.Creature(Tile_Index(55, 50), "troll", 80);
    // An 80-hit-point troll is refused even at level 6, with a different message from the wolf's.
    g.Cast("Entangle", 6, troll);
    EXPECT_TRUE(g.Logged("This target is too powerful to become entangled."));
}

TEST(ControlSpells, TurnUndeadAtLevelSixNeverFailsAndHurts) {
    ControlGame g;
    auto skeleton = g.Creature(Tile_Index(53, 50), "Skeleton", 60);
    skeleton->FleeCond = 2;
    skeleton->NET_MAG_RESIST = 0;
    // Duration 4 at level 6 gives the EFFECT_SCARED count of 6 × 4 = 24, and the magic resistance
    // of 0 lets the save fail.
    g.Cast("Turn Undead", 6, skeleton, 4);
    EXPECT_TRUE(g.Logged("[Save vs. Magick FAILED!] The Skeleton flees!"));
    EXPECT_EQ(skeleton->Effect[EFFECT_SCARED], 24);
    EXPECT_GE(60 - skeleton->Current_HP, 15);
    EXPECT_LE(60 - skeleton->Current_HP, 25);
    auto wolf = g.Creature(Tile_Index(55, 50), "wolf", 20);
    // A wolf is not undead, so the spell returns early with a message; the next check shows the
    // record is still cleared.
    g.Cast("Turn Undead", 6, wolf);
    EXPECT_TRUE(g.Logged("This spell has no effect on this creature."));
    EXPECT_FALSE(g.P.Casting_Spell); // the early return still ends the cast
}

TEST(ControlSpells, SonicBlastAtLevelOneStunsOnlySmallCreaturesNearby) {
    ControlGame g;
    auto rat = g.Creature(Tile_Index(51, 50), "rat", 9);
    // Dist_To_Player is set by hand: 64 for the creatures next to the player and 320 for the one
    // out of reach.
    rat->Dist_To_Player = 64;
    auto far_rat = g.Creature(Tile_Index(55, 50), "far rat", 9);
    far_rat->Dist_To_Player = 320;
    auto bear = g.Creature(Tile_Index(49, 50), "bear", 15);
    bear->Dist_To_Player = 64;
    g.Cast("Sonic Blast", 1, nullptr);
    EXPECT_EQ(rat->Action, ACTION_STUNNED);
    EXPECT_NE(far_rat->Action, ACTION_STUNNED);
    EXPECT_NE(bear->Action, ACTION_STUNNED); // 15 > 15 - Rand(1, 5)
}

TEST(ControlSpells, CharmTurnsAWeakCreatureFriendly) {
    ControlGame g;
    auto wolf = g.Creature(Tile_Index(53, 50), "wolf", 20);
    wolf->NET_MAG_RESIST = 0;
    // Level 1 with duration 10 gives the EFFECT_CHARMED count of 1 × 10 = 10.
    g.Cast("Charm", 1, wolf, 10);
    EXPECT_EQ(wolf->Alignment, 1);
    EXPECT_EQ(wolf->Effect[EFFECT_CHARMED], 10);
}

TEST(ControlSpells, AGravenIdolStandsOnAFreeTileAndDrawsTheCreatures) {
    ControlGame g;
    // With system dialogs off, the test relies on the catch below to report any TGame_Exit the
    // cast raises.
    platform::Allow_System_Dialogs(false);
    std::filesystem::create_directories(g.Folder / "data");
    std::filesystem::create_directories(g.Folder / "gfx");
    g.G.Data_Path = (g.Folder / "data").string() + "/";
    g.G.Gfx_Path = (g.Folder / "gfx").string() + "/";
    // The idol is loaded from these files in the fixture's own folder. Its row sets 43 hit points
    // and species 50, which the checks below show the spell replaces.
    std::ofstream(g.Folder / "data" / "entities.csv", std::ios::binary)
        << "Name,ID,Species,Directions,FrameCount,XoFF,YoFF,Portrait,Sprite,Alignment,Mobility,MAX_HP\n"
        << "Graven Idol,149,50,8,15,0,0,0,graven_idol,1,2,43\n";
    // The sheet is 15 frames by 8 directions of 64-pixel cells, the same as the row's FrameCount
    // and Directions.
    platform::Pixmap sheet(64 * 15, 64 * 8);
    sheet.Fill(0xFF808080);
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::Png_Encode(sheet, png));
    std::ofstream(g.Folder / "gfx" / "graven_idol.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    auto wolf = g.Creature(Tile_Index(56, 50), "wolf", 20);
    wolf->Dist_To_Player = 300;
    TTile* own = g.G.Map_Tiles.At(g.P.Tile); // the player stands there, as a creature would
    // Bit 7 marks the tile as occupied, so the idol must be placed on another tile.
    own->Flag = Bit_Set(own->Flag, 7);
    try {
        g.Cast("Graven Idol", 3, nullptr);
    } catch (const TGame_Exit& e) {
        FAIL() << e.Message;
    }
    // Only the wolf and the new idol may be in the list.
    ASSERT_EQ(g.G.Entity_List.size(), 2u);
    const auto idol = g.G.Entity_List.back();
    EXPECT_NE(idol->Tile, g.P.Tile); // the player's own tile is taken
    EXPECT_EQ(idol->MAX_HP, 10);
    EXPECT_EQ(idol->Current_HP, 10);
    EXPECT_EQ(idol->Species, 99);
    // A wolf 300 pixels away takes the idol as its target.
    EXPECT_EQ(wolf->Target_Entity.lock(), idol);
    EXPECT_TRUE(g.Logged("You have crafted a Graven Idol!"));
}

} // namespace
