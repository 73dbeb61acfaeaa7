/*
 * Integration tests for loading maps and crossing their edges, run on a small world of real files
 * under the harness's Path root. TMap_World writes a one-creature table and the three grass maps
 * 5050, 5049 and 4950 into a pack folder. Load_Map, Map_Transition and the player's own
 * Player_Step then move between them, while each map that is left is written to save/tmp and read
 * back from there in place of the pack copy. The tests check where the player lands, what state
 * survives a round trip, how creatures heal and go home, and that bad names, damaged files or a
 * failed cache write leave the current map untouched.
 */
#include "creatures/creatures_state.hpp"
#include "maps/map_load.hpp"
#include "platform/files.hpp"
#include "platform/pixmap.hpp"
#include "support/headless.hpp"
#include "world/map_files.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr int Wolf = 1; // Grey Wolf, 30 hit points

// A small world on disk: a pack folder with maps and a creature table, and an
// empty saved-games folder.
// The player's step reaches the map edge through the seam, as in the game.
struct TMaps_Seam : TSeam {
    // Sends the seam's edge callback straight to the real Map_Transition, so a step off the border
    // inside Player_Step loads the neighbour just as play does.
    TCreatures_State& G;
    explicit TMaps_Seam(TCreatures_State& g) : G(g) {}
    void Map_Transition(int edge) override { ::Map_Transition(G, edge); }
};

// Installs the seam first, makes the four folders, points the pack and save paths at them, then
// writes entities.csv and the maps 5050, 5049 (north) and 4950 (west).
struct TMap_World : THeadless<TCreatures_State> {
    TMap_World() {
        G.Install_Seam(std::make_unique<TMaps_Seam>(G));
        for (const char* folder : {"pack/maps", "pack/data", "pack/gfx", "save/tmp"})
            fs::create_directories(Path(folder));
        G.Maps_Path = Path("pack/maps/");
        G.Data_Path = Path("pack/data/");
        G.Gfx_Path = Path("pack/gfx/");
        G.Game_System.SavePath = Path("save/");
        // A 39-column creature row, all "0" apart from the name, a few small numbers, 30 in column
        // 11 (the hit points the tests read back) and "*" in columns 33 to 38. As the only row it
        // loads as kind 1, which the Wolf constant names.
        std::vector<std::string> f(39, "0");
        f[0] = "Grey Wolf", f[1] = "1", f[2] = "2", f[3] = "8", f[4] = "9", f[8] = "", f[10] = "1", f[11] = "30";
        for (size_t i = 33; i < 39; ++i) f[i] = "*";
        std::string row;
        for (const auto& field : f) row += (row.empty() ? "" : ",") + field;
        std::ofstream(Path("pack/data/entities.csv")) << row << "\n";
        for (const char* name : {"5050", "5049", "4950"}) Add_Map(name);
    }

    // A grass map; entry 10745 unless changed.
    void Add_Map(const std::string& name, const std::function<void(TMap_File&)>& change = {},
                 const std::vector<TEnt_Record>& creatures = {}) {
        // Each map gets the same header, MAP_TILE_COUNT grass tiles (base 1) and one chest object
        // on tile 10800, whose tile code is set to 2. `change` may edit any of this before the
        // .map and .ent files are written.
        TMap_File m;
        m.Header.Map_Display_Name = "Map " + name;
        m.Header.Parallax_Image = "EMPTY";
        m.Header.Entry_Tile = 10745;
        m.Header.Cloud_X = -100;
        m.Header.Cloud_Y = -400;
        m.Header.Map_Flags = 334;
        m.Tiles.assign(MAP_TILE_COUNT, TTile{});
        for (TTile& t : m.Tiles) t.Base = 1;
        auto chest = std::make_shared<TTInfo>();
        chest->Tile = 10800;
        chest->Description = "a chest.";
        m.Tiles[10800].Tile_Code = 2;
        m.Objects.push_back(chest);
        if (change) change(m);
        Write(Path("pack/maps/" + name + ".map"),
              [&](platform::Writer& w) { Write_Map_File(w, TMap_Source::Pack, m.Header, m.Tiles, m.Objects); });
        // The .ent file is written even when there are no creatures, so every map has one; an
        // empty list gives an empty file.
        Write(Path("pack/maps/" + name + ".ent"), [&](platform::Writer& w) {
            for (const auto& r : creatures) Write_Ent_Record(w, TMap_Source::Pack, r);
        });
    }

    // ASSERT_TRUE inside a void helper ends only this helper on failure, not the calling test.
    static void Write(const std::string& path, const std::function<void(platform::Writer&)>& fill) {
        platform::Writer w;
        fill(w);
        ASSERT_TRUE(platform::Files::Write_File(path, w.Bytes()));
    }

    // The player walks to a tile (as a finished step leaves the flags).
    void Walk_To(int tile) {
        TEntity& P = *G.Player;
        // Clearing the old tile first leaves a single occupied mark for the player, which the
        // tests read after each transition.
        G.Map_Tiles[size_t(P.Tile)].Clear_Flag(TILE_OCCUPIED);
        P.Set_Tile(tile);
        G.Map_Tiles[size_t(tile)].Set_Flag(TILE_OCCUPIED);
    }

    // Searches every message line for a substring, so a test can check a message without its full
    // wording.
    bool Said(const std::string& part) const {
        for (const auto& line : G.Message_List.Lines)
            if (line.TextLine.find(part) != std::string::npos) return true;
        return false;
    }
    // True when the named file sits in save/tmp, where maps are written when they are left.
    bool Cached(const std::string& file) const { return fs::exists(Path("save/tmp/" + file)); }
    TTile& Tile(int t) { return G.Map_Tiles[size_t(t)]; }
};

// The record's tile is X + Y * 100 (40, 100 gives 10040); facing 3 is checked again after loading.
TEnt_Record Creature(int kind, int x, int y) {
    TEnt_Record r;
    r.ID = kind;
    r.X = x;
    r.Y = y;
    r.Facing = 3;
    return r;
}

} // namespace

// Leaves 5050 northwards from column 37 of row 1 and lands on row 197 of 5049. It then walks back
// south from row 199 to row 3 of 5050 (tile 337) and finds the chest text, the switch, the cart,
// the fire, the automap pixel and the wolf as they were left, read from the cache.
TEST(MapLoad, WalkingNorthAndBackFindsTheMapAsItWasLeft) {
    TMap_World w;
    w.Add_Map("5050", {}, {Creature(Wolf, 40, 100)});
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    EXPECT_EQ(w.G.Player->Tile, 10745);
    EXPECT_TRUE(w.Said("Entering 'Map 5050'"));
    ASSERT_EQ(w.G.Entity_List.size(), 1u);
    EXPECT_TRUE(w.Tile(10040).Has_Flag(TILE_OCCUPIED));

    // Change the map the way play does.
    w.G.Object_List[0]->Description = "an opened chest.";
    w.Tile(500).Set_Flag(TILE_SWITCH);
    w.Tile(500).Set_Flag(TILE_DESTINATION);
    w.Tile(500).Cart = 3;
    w.Tile(600).Set_Flag(TILE_BURNING);
    w.G.Fire_List = {{600, 5}};
    w.G.Automap_Pixmap->Set(20, 30, 0xFF112233);
    w.G.Game_System.TGTurns = 12;
    w.Walk_To(137); // column 37, row 1

    // The player's own step north off the edge.
    w.G.Player->Action = ACTION_IDLE;
    w.G.Player->Player_Step(w.G, DIR_N);
    EXPECT_EQ(w.G.Map.Map_File_Name, "5049");
    EXPECT_EQ(w.G.Player->X, 37);
    EXPECT_EQ(w.G.Player->Y, 197) << "196 rows further down";
    EXPECT_TRUE(w.Tile(w.G.Player->Tile).Has_Flag(TILE_OCCUPIED));
    EXPECT_EQ(Cached_Map_Names(w.G), std::vector<std::string>{"5050"});
    for (const char* ext : {".map", ".ent", ".opq", ".fir"}) EXPECT_TRUE(w.Cached(std::string("5050") + ext)) << ext;

    // Tile 19937 is column 37, row 199.
    w.Walk_To(19937); // row 199: the next step south leaves the map
    w.G.Player->Player_Step(w.G, DIR_S);
    EXPECT_EQ(w.G.Map.Map_File_Name, "5050");
    EXPECT_EQ(w.G.Player->Tile, 337);
    EXPECT_EQ(w.G.Object_List[0]->Description, "an opened chest.");
    EXPECT_TRUE(w.Tile(500).Has_Flag(TILE_SWITCH));
    EXPECT_FALSE(w.Tile(500).Has_Flag(TILE_DESTINATION)) << "bits 7 and 8 are cleared in the cache copy";
    EXPECT_EQ(w.Tile(500).Cart, 3);
    ASSERT_EQ(w.G.Fire_List.size(), 1u);
    EXPECT_TRUE(w.Tile(600).Has_Flag(TILE_BURNING));
    EXPECT_EQ(w.G.Automap_Pixmap->Get(20, 30), 0xFF112233u);
    // The entry tile's mark was cleared when the player walked away, and the cached copy keeps it
    // cleared.
    EXPECT_FALSE(w.Tile(10745).Has_Flag(TILE_OCCUPIED)) << "the entry tile the player left long ago";
    ASSERT_EQ(w.G.Entity_List.size(), 1u);
    EXPECT_TRUE(w.Tile(10040).Has_Flag(TILE_OCCUPIED));
    EXPECT_EQ(Cached_Map_Names(w.G), (std::vector<std::string>{"5049", "5050"}));

    // West of 5050 the player arrives 98 columns further right.
    w.Walk_To(5000);
    // Direction 4 is west. Tile 5000 is column 0 of row 50, and the arrival is column 98 of the
    // same row.
    ASSERT_EQ(Map_Transition(w.G, 4), 1);
    EXPECT_EQ(w.G.Map.Map_File_Name, "4950");
    EXPECT_EQ(w.G.Player->Tile, 5098);
}

// Each case loads 5050 with a transition kind and an arrival code. A positive arrival is a tile, 0
// is the entry tile, and -1 to -4 mirror the start tile across the north, east, south or west edge
// (137 to 19737, 5099 to 5001, 19937 to 337, 5000 to 5098). A loaded game (transition 0) uses the
// entry tile at turn 0 but keeps the start tile once turns have passed. An arrival of 20000, and a
// -1 arrival from row 150, both fall back to the entry tile.
TEST(MapLoad, EveryArrivalPlacesThePlayer) {
    struct TCase {
        int Transition, Arrival, Start, Turn, Expected;
    };
    const TCase cases[] = {
        {1, 0, 500, 5, 10745},  {1, 4321, 500, 5, 4321},  {1, -1, 137, 5, 19737},    {1, -2, 5099, 5, 5001},
        {1, -3, 19937, 5, 337}, {1, -4, 5000, 5, 5098},   {0, 0, 4242, 0, 10745},    {0, 0, 4242, 7, 4242},
        {0, 777, 4242, 0, 777}, {1, -1, 15000, 5, 10745}, {1, 20000, 500, 5, 10745},
    };
    for (const TCase& c : cases) {
        TMap_World w;
        w.G.Player->Set_Tile(c.Start);
        w.G.Game_System.TGTurns = c.Turn;
        ASSERT_EQ(Load_Map(w.G, "5050", c.Arrival, c.Transition), 1);
        EXPECT_EQ(w.G.Player->Tile, c.Expected) << c.Transition << " " << c.Arrival << " " << c.Start;
        // After every placement IsYOdd must match whether the row is odd.
        EXPECT_EQ(w.G.Player->IsYOdd, w.G.Player->Y % 2);
        EXPECT_TRUE(w.Tile(c.Expected).Has_Flag(TILE_OCCUPIED));
    }
    // The view and the parallax follow the player.
    TMap_World w;
    w.Add_Map("5050", [](TMap_File& m) {
        m.Header.Parallax_X = 100;
        m.Header.Parallax_Y = 50;
    });
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1); // tile 10745: column 45, row 107
    // The view starts 8 columns left of the player and 18 rows above: 45 - 8 = 37 and 107 - 18 =
    // 89.
    EXPECT_EQ(w.G.Map_Display.View_Col, 37);
    EXPECT_EQ(w.G.Map_Display.View_Row, 89);
    // Traced: 100 - 37 * 32 - 16 = -1100 and 50 - 89 * 8 = -662.
    EXPECT_EQ(w.G.Map_Display.Parallax_Pos_X, 100 - 37 * 32 - 16);
    EXPECT_EQ(w.G.Map_Display.Parallax_Pos_Y, 50 - 89 * 8);
}

// A returning creature gets back half of its missing hit points: 10 of 30 becomes 10 + 20 / 2 =
// 20, then 20 becomes 20 + 10 / 2 = 25. After exactly 30 turns away it stays where it stood; after
// more it goes back to its home tile, and the occupied mark moves with it.
TEST(MapLoad, CreaturesHealHalfAndGoHomeAfterThirtyTurns) {
    TMap_World w;
    w.Add_Map("5050", {}, {Creature(Wolf, 40, 100)});
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    auto wolf = w.G.Entity_List.at(0);
    EXPECT_EQ(wolf->Facing, 3);
    EXPECT_EQ(wolf->Current_HP, 30);
    // Wounded, it wanders two tiles east.
    wolf->Current_HP = 10;
    w.Tile(10040).Clear_Flag(TILE_OCCUPIED);
    wolf->Set_Tile(10042);
    w.Tile(10042).Set_Flag(TILE_OCCUPIED);
    // Leaves north from tile 150 and comes straight back south, setting the turn counter before
    // each move. It then reads the single creature again, so later checks look at the entity the
    // reload put in the list.
    auto leave_and_return = [&](int left_at, int back_at) {
        w.G.Game_System.TGTurns = left_at;
        w.Walk_To(150);
        ASSERT_EQ(Map_Transition(w.G, 1), 1);
        w.G.Game_System.TGTurns = back_at;
        ASSERT_EQ(Map_Transition(w.G, 3), 1);
        ASSERT_EQ(w.G.Entity_List.size(), 1u);
        wolf = w.G.Entity_List[0];
    };
    leave_and_return(100, 130); // 30 turns: still where it was
    EXPECT_EQ(wolf->Tile, 10042);
    EXPECT_EQ(wolf->Current_HP, 20) << "10 of 30 returns with 20";
    EXPECT_EQ(wolf->HomeTile, 10040);
    EXPECT_TRUE(w.Tile(10042).Has_Flag(TILE_OCCUPIED));
    EXPECT_FALSE(w.Tile(10040).Has_Flag(TILE_OCCUPIED));

    leave_and_return(130, 161); // more than 30 turns: back home
    EXPECT_EQ(wolf->Tile, 10040);
    EXPECT_EQ(wolf->X, 40);
    EXPECT_EQ(wolf->Y, 100);
    EXPECT_EQ(wolf->Current_HP, 25);
    EXPECT_TRUE(w.Tile(10040).Has_Flag(TILE_OCCUPIED));
    EXPECT_FALSE(w.Tile(10042).Has_Flag(TILE_OCCUPIED));
    EXPECT_EQ(wolf->Dist_To_Player, int(Pixel_Distance(10040, w.G.Player->Tile)));

    // A loaded game (transition 0) takes the cached creatures as they were.
    wolf->Current_HP = 4;
    w.Walk_To(150);
    ASSERT_EQ(Map_Transition(w.G, 1), 1);
    // Loading 5050 with transition 0 reads the cache written a moment ago, and no healing is
    // applied.
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    EXPECT_EQ(w.G.Entity_List.at(0)->Current_HP, 4);
}

// Creatures on column 0 or 99, or on row 0 or 199, are dropped, as is the unknown kind 77, which
// is reported. Only the wolf at 5, 5 (tile 505) is kept, and none of the dropped ones leaves an
// occupied mark.
TEST(MapLoad, CreaturesOutsideTheBorderAreDroppedAndLeaveNoOccupiedTile) {
    TMap_World w;
    w.Add_Map("5050", {},
              {Creature(Wolf, 0, 50), Creature(Wolf, 99, 50), Creature(Wolf, 50, 0), Creature(Wolf, 50, 199),
               Creature(Wolf, 5, 5), Creature(77, 6, 6)});
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    ASSERT_EQ(w.G.Entity_List.size(), 1u);
    EXPECT_EQ(w.G.Entity_List[0]->Tile, 505);
    for (int t : {5000, 5099, 50, 19950, 606}) EXPECT_FALSE(w.Tile(t).Has_Flag(TILE_OCCUPIED)) << t;
    EXPECT_TRUE(w.Said("Creature kind 77"));
}

// The border is judged where a creature finally stands: one that strayed onto
// the border row comes home when the map is revisited, instead of being lost.
TEST(MapLoad, ACreatureOnTheBorderGoesHomeBeforeTheBorderIsJudged) {
    TMap_World w;
    w.Add_Map("5050", {}, {Creature(Wolf, 40, 100)});
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    auto wolf = w.G.Entity_List.at(0);
    w.Tile(10040).Clear_Flag(TILE_OCCUPIED);
    wolf->Set_Tile(Tile_Index(0, 100)); // strayed onto the west border column
    w.Tile(Tile_Index(0, 100)).Set_Flag(TILE_OCCUPIED);
    w.G.Game_System.TGTurns = 100;
    w.Walk_To(150);
    ASSERT_EQ(Map_Transition(w.G, 1), 1);
    w.G.Game_System.TGTurns = 200;
    ASSERT_EQ(Map_Transition(w.G, 3), 1);
    ASSERT_EQ(w.G.Entity_List.size(), 1u) << "back home, inside the border";
    EXPECT_EQ(w.G.Entity_List[0]->Tile, 10040);
    EXPECT_FALSE(w.Tile(Tile_Index(0, 100)).Has_Flag(TILE_OCCUPIED));
}

// East of 5050 lies 5150, which was never written. The call returns 0, says NOTHING_MORE_MESSAGE
// and writes no cache, because the map was never left.
TEST(MapLoad, NoMapBeyondAnEdgeChangesNothing) {
    TMap_World w;
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    auto objects = w.G.Object_List;
    w.Walk_To(5099);
    EXPECT_EQ(Map_Transition(w.G, 2), 0); // 5150 does not exist
    EXPECT_TRUE(w.Said(NOTHING_MORE_MESSAGE));
    EXPECT_EQ(w.G.Map.Map_File_Name, "5050");
    EXPECT_EQ(w.G.Player->Tile, 5099);
    EXPECT_EQ(w.G.Object_List, objects);
    EXPECT_TRUE(Cached_Map_Names(w.G).empty()) << "nothing was left, nothing was cached";
}

// Four ways the north neighbour 5049 can fail: a .map cut by 1000 bytes, a .ent with two records
// cut by 2 bytes, a text file in save/tmp standing in for a cached copy (read ahead of the intact
// pack copy), and an object placed on tile 25000, past the tiles.
TEST(MapLoad, DamagedFilesAreRefusedAndTheCurrentMapStays) {
    struct TCase {
        const char* File;
        std::function<void(TMap_World&)> Damage;
    };
    auto cut = [](const std::string& path, size_t drop) {
        auto size = fs::file_size(path);
        fs::resize_file(path, size - drop);
    };
    const TCase cases[] = {
        {"5049.map", [&](TMap_World& w) { cut(w.Path("pack/maps/5049.map"), 1000); }},
        {"5049.ent",
         [&](TMap_World& w) {
             w.Add_Map("5049", {}, {Creature(Wolf, 5, 5), Creature(Wolf, 6, 6)});
             cut(w.Path("pack/maps/5049.ent"), 2);
         }},
        {"5049.map", [&](TMap_World& w) { std::ofstream(w.Path("save/tmp/5049.map")) << "not a map"; }},
        {"5049.map", [&](TMap_World& w) { w.Add_Map("5049", [](TMap_File& m) { m.Objects[0]->Tile = 25000; }); }},
    };
    for (const TCase& c : cases) {
        TMap_World w;
        c.Damage(w);
        // In every case the current map, its changed objects, the player's tile and its mark must
        // survive, and 5050 must not be cached.
        ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
        w.G.Object_List[0]->Description = "an opened chest.";
        w.Walk_To(137);
        const auto objects = w.G.Object_List;
        EXPECT_EQ(Map_Transition(w.G, 1), 0) << c.File;
        EXPECT_TRUE(w.Said("Cannot load the map file " + std::string(c.File))) << c.File;
        EXPECT_EQ(w.G.Map.Map_File_Name, "5050");
        EXPECT_EQ(w.G.Object_List, objects);
        EXPECT_EQ(w.G.Player->Tile, 137);
        EXPECT_TRUE(w.Tile(137).Has_Flag(TILE_OCCUPIED));
        EXPECT_FALSE(w.Cached("5050.map")) << "the map was never left";
    }
}

// Copies of 5049.map are placed in save/ and at the root, where names with ".." would lead. Every
// name that is not made only of letters, digits and "_", "5049.map" included, returns 0 and leaves
// 5050 loaded.
TEST(MapLoad, MapNamesThatAreNotPlainAreRefused) {
    TMap_World w;
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    // A real map file lies where an escaping name would lead.
    fs::copy_file(w.Path("pack/maps/5049.map"), w.Path("save/5049.map"));
    fs::copy_file(w.Path("pack/maps/5049.map"), w.Path("5049.map"));
    for (const char* name : {"../5049", "../../5049", "a/b", "zip::datapak//maps/5049", "..", "", "5049.map"}) {
        EXPECT_EQ(Load_Map(w.G, name, 0, 1), 0) << name;
        EXPECT_EQ(w.G.Map.Map_File_Name, "5050");
    }
    EXPECT_TRUE(w.Said("a map name has only letters, digits and \"_\""));
    EXPECT_TRUE(Cached_Map_Names(w.G).empty());
}

// A name is the grid column followed by the row, with no padding. North lowers the row (5050 to
// 5049, 5010 to 509) and south raises it; east and west change the column, and "509" is read as
// column 50, row 9. The arrival code returned is the direction negated. Row 0 has no north
// neighbour and gives an empty name, and "weeping_mountain" gives "10" going east.
TEST(MapLoad, GridNamesAreNotPadded) {
    struct TCase {
        const char* From;
        int Direction;
        const char* To;
        int Arrival;
    };
    const TCase cases[] = {
        {"5050", 1, "5049", -1}, {"5050", 2, "5150", -2}, {"5050", 3, "5051", -3},
        {"5050", 4, "4950", -4}, {"5010", 1, "509", -1},  {"509", 3, "5010", -3},
        {"509", 2, "519", -2},   {"5000", 1, "", -1},     {"weeping_mountain", 2, "10", -2},
    };
    for (const TCase& c : cases) {
        int arrival = 0;
        EXPECT_EQ(Neighbour_Map_Name(c.From, c.Direction, arrival), c.To) << c.From << " " << c.Direction;
        EXPECT_EQ(arrival, c.Arrival) << c.From << " " << c.Direction;
    }
    TMap_World w;
    w.Add_Map("5010");
    w.Add_Map("509");
    ASSERT_EQ(Load_Map(w.G, "5010", 0, 0), 1);
    w.Walk_To(150);
    ASSERT_EQ(Map_Transition(w.G, 1), 1);
    EXPECT_EQ(w.G.Map.Map_File_Name, "509");
    w.Walk_To(19950);
    w.Add_Map("5000");
    // The north name of 5000 is empty, so the transition that follows returns 0 and says
    // NOTHING_MORE_MESSAGE.
    ASSERT_EQ(Load_Map(w.G, "5000", 0, 1), 1);
    EXPECT_EQ(Map_Transition(w.G, 1), 0) << "no grid row -1";
    EXPECT_TRUE(w.Said(NOTHING_MORE_MESSAGE));
}

// Save_Map_Cache writes 5050.fir only while fires burn. Saving again with no fires removes the
// older file, so a later load cannot bring back fires that have gone out.
TEST(MapLoad, TheCacheLosesItsStaleFiresAndAFailedWriteKeepsThePlayer) {
    TMap_World w;
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    w.G.Fire_List = {{600, 5}};
    ASSERT_EQ(Save_Map_Cache(w.G), 1);
    EXPECT_TRUE(w.Cached("5050.fir"));
    w.G.Fire_List.clear();
    ASSERT_EQ(Save_Map_Cache(w.G), 1);
    EXPECT_FALSE(w.Cached("5050.fir")) << "the cached map has no burning tiles";

    // A cache that cannot take the map: the player stays and is told.
    fs::remove(w.Path("save/tmp/5050.map"));
    // A folder with content, put where the cached map file goes, makes the cache write fail. The
    // transition then returns 0 and the message names the file.
    fs::create_directories(w.Path("save/tmp/5050.map/blocker"));
    w.Walk_To(137);
    EXPECT_EQ(Map_Transition(w.G, 1), 0);
    EXPECT_EQ(w.G.Map.Map_File_Name, "5050");
    EXPECT_EQ(w.G.Player->Tile, 137);
    EXPECT_TRUE(w.Said("Cannot write 5050.map into the map cache"));
}

// Loading the map already shown, with transition 1, keeps its object state instead of reading the
// pack again. It only moves the player to 4321 and clears the mark on the entry tile.
TEST(MapLoad, TravellingToTheSameMapKeepsItsState) {
    TMap_World w;
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    w.G.Object_List[0]->Description = "an opened chest.";
    ASSERT_EQ(Load_Map(w.G, "5050", 4321, 1), 1);
    EXPECT_EQ(w.G.Object_List[0]->Description, "an opened chest.");
    EXPECT_EQ(w.G.Player->Tile, 4321);
    EXPECT_FALSE(w.Tile(10745).Has_Flag(TILE_OCCUPIED));
}

// A load with transition 0 resets the fog fade to 1, while a border crossing keeps the current
// value.
TEST(MapLoad, AGameStartsUnderFullFogAndAWalkKeepsTheFade) {
    TMap_World w;
    w.G.Game_System.FogFade = 0.25f;
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    EXPECT_EQ(w.G.Game_System.FogFade, 1.0f);
    w.G.Game_System.FogFade = 0.25f;
    w.Walk_To(137);
    ASSERT_EQ(Map_Transition(w.G, 1), 1);
    EXPECT_EQ(w.G.Map.Map_File_Name, "5049");
    EXPECT_EQ(w.G.Game_System.FogFade, 0.25f) << "crossing a border fades from where the fog was";
}

// One header exercises several load rules. With both cloud offsets 0, the horizontal offset comes
// from the random queue (-123) and the vertical one is -400. A music name shorter than 4
// characters is dropped, and tile 0 is read back with barrier 1. Every tile gets light 255 and the
// Map_Coloration shader, decal 101 marks an open flame that lights its tile, and the automap is
// 200 wide.
TEST(MapLoad, HeaderValuesOnLoad) {
    TMap_World w;
    w.Add_Map("5050", [](TMap_File& m) {
        m.Header.Cloud_X = 0;
        m.Header.Cloud_Y = 0;
        m.Header.Music_Track_1 = "abc";
        m.Header.Music_Track_2 = "vh_town.ogg";
        m.Tiles[0].Barrier = 0;
        m.Tiles[300].Base_Decal = 101;
    });
    w.G.Game_System.Map_Coloration = 0x808080;
    w.G.Random.Queue(-123);
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    EXPECT_EQ(w.G.Map.Cloud_X, -123.0f) << "both offsets 0: a random horizontal offset";
    EXPECT_EQ(w.G.Map.Cloud_Y, -400.0f);
    EXPECT_EQ(w.G.Map.Music_Track_1, "") << "shorter than 4 characters";
    EXPECT_EQ(w.G.Map.Music_Track_2, "vh_town.ogg");
    EXPECT_EQ(w.Tile(0).Barrier, 1);
    EXPECT_EQ(w.Tile(1).LUM, 255);
    EXPECT_EQ(w.Tile(1).Shader, 0x808080);
    EXPECT_TRUE(w.Tile(300).Has_Flag(TILE_OPEN_FLAME));
    EXPECT_NE(w.Tile(300).Light, 0);
    EXPECT_EQ(w.G.Automap_Pixmap->Width, 200);

    // A parallax picture that cannot be loaded ends the game.
    w.Add_Map("5049", [](TMap_File& m) { m.Header.Parallax_Image = "parallax_sky.png"; });
    w.Walk_To(137);
    // A parallax picture missing from pack/gfx throws TGame_Exit out of Map_Transition, with the
    // full path in its message.
    try {
        Map_Transition(w.G, 1);
        FAIL() << "expected the missing parallax picture to end the game";
    } catch (const TGame_Exit& e) {
        EXPECT_EQ(e.Message, "No parallax image: " + w.Path("pack/gfx/") + "parallax_sky.png");
    }
}
