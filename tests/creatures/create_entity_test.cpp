// The creature table: reading rows, creating and placing creatures, sprites.

#include "creatures/create_entity.hpp"
#include "creatures/text_map.hpp"
#include "platform/image.hpp"
#include "platform/pixmap.hpp"
#include "platform/system.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Thirty-nine column names, the same number of fields Split_Entity_Row keeps.
const char* const Header =
    "Name,ID,Species,Directions,FrameCount,XoFF,YoFF,Portrait,Sprite,Alignment,Mobility,MAX_HP,NET_AR,NET_TOHIT,"
    "NET_DAMAGE,Level,Award_XP,MoveSpeed,AnimRate,TurnRate,NPC_Vulnerability,NPC_Resistance,NPC_Immunity,"
    "NPC_ProjectileType,AttackMethod,Attack_Damage_Type,Ability,Range,OpensDoors,IgnoresTerrain,SightAbility,"
    "FleeCond,BloodType,SND_IDLE,SND_WALK,SND_ATTACK,SND_HURT,SND_DIE,Script\n";

// A game whose data and graphics folders are plain folders of the test.
struct TTable_Game : TText_Map {
    TTable_Game() {
        platform::Allow_System_Dialogs(false);
        std::filesystem::create_directories(T.Folder / "data");
        std::filesystem::create_directories(T.Folder / "gfx");
        // Both paths end in a slash because the code under test joins them to file names, as in
        // Data_Path + "entities.csv".
        G.Data_Path = (T.Folder / "data").string() + "/";
        G.Gfx_Path = (T.Folder / "gfx").string() + "/";
    }
    void Table(const std::string& rows) const {
        // Each call replaces the whole table with the header and the given rows. Binary mode keeps
        // the line ends exactly as written.
        std::ofstream(T.Folder / "data" / "entities.csv", std::ios::binary) << Header << rows;
    }
    void Sheet(const std::string& name, int width, int height) const {
        // A uniform grey sheet of the given pixel size, written as gfx/<name>.png, the file a
        // Sprite column names.
        platform::Pixmap p(width, height);
        p.Fill(0xFF808080);
        std::vector<uint8_t> png;
        ASSERT_TRUE(platform::Png_Encode(p, png));
        std::ofstream(T.Folder / "gfx" / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    // Matches any message line that contains part, so a test can check the start of a notice.
    bool Said(const std::string& part) const {
        for (const auto& line : G.Message_List.Lines)
            if (line.TextLine.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(EntityRow, SymbolicConstantsInEveryColumnKind) {
    // Constants of every group in numeric columns, and in text columns too
    // (plain replacement knows no columns).
    const std::string line = "Goblin IC_HELM,27,SKILL_LORE,8,15,0,0,EFFECT_CHARMED,goblin,0,1,GROUP_MAGICK,IC_RING,"
                             "SKILL_DODGE,DAMAGE_GORE,whatever,IC_QUIVER,1.5,3,1,DAMAGE_FIRE,DAMAGE_POISON,"
                             "DAMAGE_FREEZE,7,ACTION_BOW,DAMAGE_ARROW,EFFECT_HASTE,ACTION_CAST,1,1,2,3,1,"
                             "*, ,grunt,*,die,say SKILL_LORE";
    TTable_Game t;
    t.Table(line + "\n");
    std::string row;
    // The row is found by its ID column, 27.
    ASSERT_TRUE(Find_Entity_Row(*t.G.Files.Read_Text(t.G.Data_Path + "entities.csv"), 27, row));
    TEntity e;
    Fill_Entity_From_Row(e, row);
    // Substitution also reaches the Name column: IC_HELM becomes 3, giving "Goblin 3".
    EXPECT_EQ(e.Name, "Goblin 3");
    EXPECT_EQ(e.Species, 11);
    EXPECT_EQ(e.Portrait, 2);
    EXPECT_EQ(e.MAX_HP, 3);
    EXPECT_EQ(e.NET_AR, 12);
    EXPECT_EQ(e.NET_TOHIT, 8);
    EXPECT_EQ(e.NET_DAMAGE, 12);
    EXPECT_EQ(e.Award_XP, 2);
    EXPECT_FLOAT_EQ(e.MoveSpeed, 1.5f);
    EXPECT_EQ(e.NPC_Vulnerability, 6);
    EXPECT_EQ(e.NPC_Resistance, 14);
    EXPECT_EQ(e.NPC_Immunity, 13);
    EXPECT_EQ(e.NPC_ProjectileType, 7);
    EXPECT_EQ(e.AttackMethod, 5);
    EXPECT_EQ(e.Attack_Damage_Type, 1);
    EXPECT_EQ(e.Ability, 14);
    EXPECT_EQ(e.Range, 7);
    EXPECT_TRUE(e.Has_Flag(EFLAG_OPENS_DOORS));
    EXPECT_TRUE(e.Has_Flag(EFLAG_IGNORES_TERRAIN));
    EXPECT_EQ(e.SightAbility, 2);
    EXPECT_EQ(e.FleeCond, 3);
    EXPECT_EQ(e.BloodType, 1);
    EXPECT_EQ(e.SND_IDLE, "");  // "*" is none
    EXPECT_EQ(e.SND_WALK, " "); // a single space is a name
    EXPECT_EQ(e.SND_ATTACK, "grunt");
    EXPECT_EQ(e.SND_HURT, "");
    EXPECT_EQ(e.SND_DIE, "die");
    // SKILL_LORE is replaced inside the Script text too, the same 11 that Species receives.
    EXPECT_EQ(e.Script, "say 11");
}

TEST(EntityRow, TextAndShortRowsReadAsZeroAndOnlyOneMeansAFlag) {
    TEntity e;
    // Fields past the end of this short row read as zero or empty. "x", "abc" and "fast" read as
    // 0, " 7" as 7 and "+12" as 12. The OpensDoors and IgnoresTerrain columns hold "2" and "yes",
    // and neither sets its flag.
    Fill_Entity_From_Row(e, "Blob,5,x,8,abc,-3, 7,,blob,2,1,+12,,,,,,fast,,,,,,,,,,,2,yes");
    EXPECT_EQ(e.Species, 0);
    EXPECT_EQ(e.FrameCount, 0);
    EXPECT_EQ(e.XoFF, -3);
    EXPECT_EQ(e.YoFF, 7);
    EXPECT_EQ(e.MAX_HP, 12);
    EXPECT_EQ(e.MoveSpeed, 0.0f);
    EXPECT_FALSE(e.Has_Flag(EFLAG_OPENS_DOORS));
    EXPECT_FALSE(e.Has_Flag(EFLAG_IGNORES_TERRAIN));
    EXPECT_EQ(e.Script, "");
    EXPECT_EQ(e.SND_DIE, "");
}

TEST(EntityRow, ExactTextMatchOnTheKindColumn) {
    const std::string table = std::string(Header) + "Wide,120,1\n"
                                                    "Spaced, 12,1\n"
                                                    "Signed,+12,1\n"
                                                    "Lore,SKILL_LORE,1\n"
                                                    "Twelve,12,1\n"
                                                    "Twelve again,12,1\n";
    std::string row;
    // Only the exact text "12" matches kind 12, so " 12", "+12" and "120" are passed over, and of
    // the two "Twelve" rows the first wins.
    ASSERT_TRUE(Find_Entity_Row(table, 12, row));
    EXPECT_EQ(Split_Entity_Row(row)[0], "Twelve"); // the first exact match
    ASSERT_TRUE(Find_Entity_Row(table, 11, row));
    EXPECT_EQ(Split_Entity_Row(row)[0], "Lore"); // substituted before the match
    ASSERT_TRUE(Find_Entity_Row(table, 120, row));
    EXPECT_FALSE(Find_Entity_Row(table, 1, row));
    EXPECT_FALSE(Find_Entity_Row(table, 0, row)); // the header never matches
    // Windows line ends and a missing final line end.
    ASSERT_TRUE(Find_Entity_Row("a,7,1\r\nb,9,2", 9, row));
    EXPECT_EQ(row, "b,9,2");
    ASSERT_TRUE(Find_Entity_Row("a,7,1\r\nb,9,2", 7, row));
    EXPECT_EQ(row, "a,7,1");
}

TEST(EntityRow, SplitsAtEveryCommaAndKeepsThirtyNineFields) {
    // Quotes are not honoured: the comma inside "b,c" splits as well, giving four fields.
    EXPECT_EQ(Split_Entity_Row("a,\"b,c\",d").size(), 4u);
    std::string many(60, ',');
    // Sixty commas would make 61 fields; only 39 are kept.
    EXPECT_EQ(Split_Entity_Row(many).size(), 39u);
    // An empty line still yields one empty field.
    EXPECT_EQ(Split_Entity_Row("").size(), 1u);
}

TEST(CreateEntity, PlacementFields) {
    TTable_Game t;
    // Walker has 15 frames and Statue 9; the two facing checks below depend only on that
    // difference.
    t.Table("Walker,3,2,8,15,0,0,0,,0,1,22,6,7,5,L2,120,2.5,2,1,0,0,0,0,ACTION_MELEE,DAMAGE_BITE,0,70,0,0,0,3,1,*,*,*,*"
            ",*,*\n"
            "Statue,4,2,8,9,0,0,0,,0,1,22,6,7,5,L2,120,2.5,2,1,0,0,0,0,ACTION_MELEE,DAMAGE_BITE,0,70,0,0,0,3,1,*,*,*,*,"
            "*,*\n");
    // The player stands south of the creature, so facing the player shows up as DIR_S.
    t.G.Player->Set_Tile(Tile_Index(50, 110));
    const int tile = Tile_Index(50, 100);
    auto e = Create_Entity(t.G, 3, tile);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->ID, 3);
    EXPECT_EQ(e->X, 50);
    EXPECT_EQ(e->Y, 100);
    // IsYOdd is the row's parity: row 100 gives 0 and row 103 gives 1.
    EXPECT_EQ(e->IsYOdd, 0);
    EXPECT_EQ(e->Tile, tile);
    EXPECT_EQ(e->HomeTile, tile);
    EXPECT_EQ(e->Dist_To_Player, int(Pixel_Distance(tile, t.G.Player->Tile)));
    EXPECT_EQ(e->Current_HP, 22);
    EXPECT_EQ(e->Action, ACTION_IDLE);
    EXPECT_TRUE(e->Frame == 0 || e->Frame == 1);
    EXPECT_EQ(e->Facing, DIR_S); // fifteen frames: faces the player at once
    EXPECT_EQ(e->AreaTile[DIR_E], Tile_Index(51, 100));
    EXPECT_TRUE(t.At(tile).Has_Flag(TILE_OCCUPIED));
    // Create_Entity marks the tile occupied but leaves listing to the caller. A creature that is
    // never listed must go through Discard_Entity to free its tile.
    EXPECT_TRUE(t.G.Entity_List.empty()); // the caller lists it

    auto s = Create_Entity(t.G, 4, Tile_Index(51, 103));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Facing, DIR_N); // fewer frames: faces north
    EXPECT_EQ(s->IsYOdd, 1);

    // A creature that will not be listed gives its tile back.
    Discard_Entity(t.G, s);
    EXPECT_FALSE(t.At(Tile_Index(51, 103)).Has_Flag(TILE_OCCUPIED));
}

TEST(CreateEntity, UnknownAndOutOfRangeKindsAreRefusedByName) {
    TTable_Game t;
    t.Table("Rat,1,3,8,15,0,0,0,,0,1,15\n");
    // Each out-of-range kind is refused with a notice that names it.
    for (int kind : {0, -1, 200, 255, 1000}) {
        EXPECT_FALSE(Create_Entity(t.G, kind, Tile_Index(50, 100))) << kind;
        EXPECT_TRUE(t.Said("Creature kind " + std::to_string(kind) + " ")) << kind;
    }
    EXPECT_FALSE(Create_Entity(t.G, 7, Tile_Index(50, 100)));
    EXPECT_TRUE(t.Said("Creature kind 7 has no row"));
    // The refusals leave the tile free, so kind 1 can then be placed on it.
    EXPECT_FALSE(t.At(Tile_Index(50, 100)).Has_Flag(TILE_OCCUPIED));
    EXPECT_TRUE(Create_Entity(t.G, 1, Tile_Index(50, 100)));
}

TEST(CreateEntity, MissingTableEndsTheGame) {
    TTable_Game t;
    try {
        Create_Entity(t.G, 1, Tile_Index(50, 100));
        FAIL() << "no exit";
    } catch (const TGame_Exit& exit) {
        // Without entities.csv, Create_Entity throws TGame_Exit instead of returning.
        EXPECT_EQ(exit.Message, "Error: No entity file found!");
    }
}

TEST(CreateEntity, SpritesLoadOncePerKindAndBadSheetsEndTheGame) {
    TTable_Game t;
    t.Table("Rat,1,3,8,15,0,0,0,rat,0,1,15\n"
            "Bear,2,3,8,15,64,32,0,bear,0,1,15\n"
            "Ghost,3,3,8,15,0,0,0,nothing_here,0,1,15\n"
            "Sneaky,5,3,8,15,0,0,0,../rat,0,1,15\n"
            "Invisible,6,3,8,15,0,0,0,,0,1,15\n"
            "Huge,7,3,8,2147483647,0,0,0,rat,0,1,15\n"
            "Wrapping,8,3,65536,65536,0,0,0,rat,0,1,15\n"
            "Far,9,3,8,15,2147483647,0,0,rat,0,1,15\n");
    // Rat cells are 64 x 64, so a sheet of 15 frames by 8 directions is 960 x 512, which yields
    // the 120 cells checked below.
    t.Sheet("rat", 64 * 15, 64 * 8);
    // Bear's XoFF 64 and YoFF 32 make cells of 128 x 96, so 15 frames need 1920 pixels of width,
    // more than this 960-pixel sheet has.
    t.Sheet("bear", 64 * 15, 64 * 8); // cut for 128 x 96 cells it is far too small
    auto rat = Create_Entity(t.G, 1, Tile_Index(50, 100));
    ASSERT_TRUE(rat);
    // Creature_Images is indexed by kind; the sheet is loaded on the first creation of that kind.
    auto sheet = t.G.Creature_Images[1];
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Width(), 64);
    EXPECT_EQ(sheet->Height(), 64);
    EXPECT_EQ(sheet->Cells(), 120);
    ASSERT_TRUE(Create_Entity(t.G, 1, Tile_Index(52, 100)));
    EXPECT_EQ(t.G.Creature_Images[1], sheet); // kept, not loaded again
    EXPECT_TRUE(Create_Entity(t.G, 6, Tile_Index(54, 100)));
    // An empty Sprite column gives a creature with no sheet at all, and creation still succeeds.
    EXPECT_FALSE(t.G.Creature_Images[6]);

    struct TCase {
        int Kind;
        const char* Second;
    };
    for (TCase c :
         {TCase{2, "The file is present. Check Xoff/Yoff dimensions."},
          TCase{3, "The file is not readable or non-existant."}, TCase{5, "The file is not readable or non-existant."},
          // Numbers no sheet can have: refused before any size is worked out, and
          // the notice says the sheet is there.
          TCase{7, "The file is present. Check Xoff/Yoff dimensions."},
          TCase{8, "The file is present. Check Xoff/Yoff dimensions."},
          TCase{9, "The file is present. Check Xoff/Yoff dimensions."}}) {
        try {
            Create_Entity(t.G, c.Kind, Tile_Index(60, 100));
            // ADD_FAILURE rather than FAIL, so the loop goes on to check every remaining case.
            ADD_FAILURE() << "no exit for kind " << c.Kind;
        } catch (const TGame_Exit& exit) {
            EXPECT_EQ(exit.Message, c.Second) << c.Kind;
        }
    }
}

} // namespace
