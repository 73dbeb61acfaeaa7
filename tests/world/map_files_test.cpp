/*
 * Round-trips maps, creature lists and fire lists through the Write_ and Read_ functions of
 * world/map_files in both the pack and the cache layout, and checks that damaged input is refused
 * with a readable reason. Sample_Map and Sample_Creatures build patterned data whose values can be
 * predicted per tile or per record. Write_Map and Write_Ents turn that data into bytes through
 * platform::Writer, and Read_Map wraps bytes in a platform::Stream for Read_Map_File. Most tests
 * compare rewritten bytes with the originals, so any field the reader drops or alters shows up as
 * a byte difference. The last tests load the compiled maps from the build's staging folder and
 * skip when that folder is absent.
 */
#include "core/text.hpp"
#include "platform/files.hpp"
#include "world/map_files.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using Bytes = std::vector<uint8_t>;

// Fills every header field and every tile with values derived from the tile index, and adds three
// objects on tiles 11460, 11461 and 11462. Tile Flag and Cart, and the item category, weight,
// bonus and condition, are set only for the cache layout. The pack layout does not carry them:
// CacheKeepsStateThatThePackHasNot reads them back as zero from a pack file.
TMap_File Sample_Map(TMap_Source source) {
    TMap_File m;
    TMap_Header& h = m.Header;
    h.Map_Header_Line = "kael3 map";
    h.Map_Display_Name = "Rockhammer";
    h.First_Visit_Script = "quest 1 1";
    h.Reentry_Script = "msg (Back again.)";
    h.Exit_Script = "";
    h.Parallax_Image = "EMPTY";
    h.Music_Track_1 = "vh_rockhammer.ogg";
    h.Music_Track_2 = "vh_valley.ogg";
    h.Day_Ambience = "amb_town_day.wav";
    h.Night_Ambience = "amb_town_night.wav";
    h.Random_Sound_1 = "bird1";
    h.Random_Sound_2 = "";
    h.Encounter_Creature_1 = 1;
    h.Encounter_Creature_2 = 4;
    h.Ambient_Colour = 0xFFF0DC;
    h.Parallax_X = -12;
    h.Parallax_Y = 40;
    h.Cloud_X = -250;
    h.Cloud_Y = -400;
    h.Map_Flags = 334;
    h.Entry_Tile = 10745;
    h.Tree_Set = 3;
    h.Cached_Turn = 1234;
    // Sized to the full grid; the offset arithmetic in OlderCacheTilesWithoutCartAreRead assumes a
    // pack file holds MAP_TILE_COUNT tiles of 7 bytes each.
    m.Tiles.assign(MAP_TILE_COUNT, TTile{});
    for (int i = 0; i < MAP_TILE_COUNT; ++i) {
        TTile& t = m.Tiles[size_t(i)];
        // Base runs from 1 to 120, so no tile in the sample has a zero base.
        t.Base = 1 + i % 120;
        // Every seventh tile, starting at tile 0, is a barrier.
        t.Barrier = i % 7 == 0 ? 1 : 0;
        t.Base_Decal = i % 13;
        // Most tiles get i % 300, but every 501st tile gets 1000 plus i % 4. For i = 1002, 1002 %
        // 501 is 0 and 1002 % 4 is 2, giving 1002, which the first round-trip test reads back.
        t.Obj = i % 501 == 0 ? 1000 + i % 4 : i % 300;
        t.Obj_Decal = i % 5;
        t.Tile_Code = i % 49;
        if (source == TMap_Source::Cache) {
            // For tile 2047 these give Flag 2047 and Cart 3, the values checked after a cache
            // round trip.
            t.Flag = i % 2048;
            t.Cart = i % 4;
        }
    }
    for (int n = 0; n < 3; ++n) {
        auto o = std::make_shared<TTInfo>();
        o->Tile = 11460 + n;
        o->Description = "a sturdy chest.";
        // Only the third object gets a second description, so both an empty and a filled string
        // are written.
        o->Description2 = n == 2 ? "great_portal_dormant.png" : "";
        o->HP = 40;
        o->MAX_HP = 50;
        o->XT_FLAG = 6;
        o->Lock = 11;
        o->Trap = 3;
        // 65000 is above 32767, so it reads back intact only if the field is unsigned 16-bit, as
        // the assertion message in the first test states.
        o->Value = 65000;
        o->State = 2;
        o->Script = "no_crime";
        for (size_t k = 0; k < 8; ++k) {
            // The first slot names an item; the other seven hold "EMPTY".
            o->Item[k].Description = k == 0 ? "Water Skin" : "EMPTY";
            if (source == TMap_Source::Cache) {
                o->Item[k].Item_Category = 24;
                o->Item[k].Weight = 1.5f;
                // 131072 needs more than 16 bits and -3 below is negative, so the cache must keep
                // wide, signed item values.
                o->Item[k].BonusVal[2] = 131072;
                o->Item[k].CondCurrent = -3;
            }
        }
        m.Objects.push_back(o);
    }
    return m;
}

Bytes Write_Map(const TMap_File& m, TMap_Source source) {
    platform::Writer w;
    Write_Map_File(w, source, m.Header, m.Tiles, m.Objects);
    return w.Take();
}

// Returns whatever Read_Map_File returns; on false, the reason is left in error.
bool Read_Map(const Bytes& bytes, TMap_Source source, TMap_File& out, std::string& error) {
    platform::Stream in(bytes, "test.map");
    return Read_Map_File(in, source, out, error);
}

// Builds three creature records that differ by index n, with a script only on the second and
// HomeTile 15010 to 15012, all inside the grid.
std::vector<TEnt_Record> Sample_Creatures() {
    std::vector<TEnt_Record> list(3);
    for (int n = 0; n < 3; ++n) {
        TEnt_Record& r = list[size_t(n)];
        r.ID = 1 + n * 100;
        r.X = 10 + n;
        r.Y = 150 + n;
        r.Facing = 1 + n;
        r.Script = n == 1 ? "quest 33 9" : "";
        r.Alignment = n % 3;
        r.Mobility = 1;
        r.Current_HP = 17 * n;
        r.Frame = 5;
        r.HomeTile = 15010 + n;
        // Effect is filled from index 1 to 30, leaving index 0 at its default. For n = 0 every
        // entry is -3; for n = 2 they run from -1 to 57.
        for (int k = 1; k <= 30; ++k) r.Effect[size_t(k)] = k * n - 3;
    }
    return list;
}

// Records are written back to back with nothing after them, and Read_Ent_File accepts a file that
// simply ends after the last record.
Bytes Write_Ents(const std::vector<TEnt_Record>& list, TMap_Source source) {
    platform::Writer w;
    for (const auto& r : list) Write_Ent_Record(w, source, r);
    return w.Take();
}

} // namespace

TEST(MapFiles, EachFormatReadsBackToTheSameBytes) {
    for (TMap_Source source : {TMap_Source::Pack, TMap_Source::Cache}) {
        // Labels each failure with its layout, since both layouts run through the same assertions.
        SCOPED_TRACE(source == TMap_Source::Pack ? "pack" : "cache");
        const Bytes map = Write_Map(Sample_Map(source), source);
        TMap_File read;
        std::string error;
        ASSERT_TRUE(Read_Map(map, source, read, error)) << error;
        // Writing what was read must reproduce the same bytes, so every field the reader keeps is
        // compared at once.
        EXPECT_EQ(Write_Map(read, source), map);
        EXPECT_EQ(read.Header.Map_Display_Name, "Rockhammer");
        // The cloud offset was set as the integer -250 and reads back as a float.
        EXPECT_EQ(read.Header.Cloud_X, -250.0f);
        EXPECT_EQ(read.Tiles[1002].Obj, 1002);
        EXPECT_EQ(read.Objects.size(), 3u);
        EXPECT_EQ(read.Objects[2]->Value, 65000) << "Value is an unsigned short";
        EXPECT_EQ(read.Objects[0]->Item[0].Description, "Water Skin");

        std::vector<TEnt_Record> ents;
        const Bytes ent = Write_Ents(Sample_Creatures(), source);
        platform::Stream ent_in(ent, "test.ent");
        ASSERT_TRUE(Read_Ent_File(ent_in, source, ents, error)) << error;
        EXPECT_EQ(Write_Ents(ents, source), ent);
        ASSERT_EQ(ents.size(), 3u);
        EXPECT_EQ(ents[1].Script, "quest 33 9");
    }
    // Tiles 0 and 19999 are the first and last tiles of the grid, so both ends must survive the
    // round trip.
    const TFire_List fires = {{15010, 3}, {0, 1}, {19999, 40}};
    platform::Writer w;
    Write_Fire_File(w, fires);
    // The bytes of w are used again below, serving both as the input and as the expected output.
    platform::Stream in(w.Bytes(), "test.fir");
    const TFire_List read = Read_Fire_File(in);
    platform::Writer again;
    Write_Fire_File(again, read);
    EXPECT_EQ(again.Bytes(), w.Bytes());
}

TEST(MapFiles, CacheKeepsStateThatThePackHasNot) {
    TMap_File cache = Sample_Map(TMap_Source::Cache);
    TMap_File read;
    std::string error;
    // The same in-memory map is written in each layout in turn, so any difference between the two
    // reads comes from the layout alone.
    ASSERT_TRUE(Read_Map(Write_Map(cache, TMap_Source::Cache), TMap_Source::Cache, read, error)) << error;
    EXPECT_EQ(read.Tiles[2047].Flag, 2047);
    EXPECT_EQ(read.Tiles[2047].Cart, 3);
    EXPECT_EQ(read.Objects[1]->Item[3].BonusVal[2], 131072);
    EXPECT_EQ(read.Objects[1]->Item[3].CondCurrent, -3);

    // The same map from the pack: no tile state, contents are names to resolve later.
    ASSERT_TRUE(Read_Map(Write_Map(cache, TMap_Source::Pack), TMap_Source::Pack, read, error)) << error;
    // The pack layout stores no tile flags or cart, so both come back as zero even though the map
    // that was written had them.
    EXPECT_EQ(read.Tiles[2047].Flag, 0);
    EXPECT_EQ(read.Tiles[2047].Cart, 0);
    EXPECT_EQ(read.Objects[1]->Item[3].Description, "EMPTY");
    // Only the item name survives the pack; its category reads as zero.
    EXPECT_EQ(read.Objects[1]->Item[3].Item_Category, 0);
}

TEST(MapFiles, OlderCacheTilesWithoutCartAreRead) {
    TMap_File m = Sample_Map(TMap_Source::Pack);
    m.Objects.clear();
    // With the objects cleared, the pack file ends with the tile grid, which the offset arithmetic
    // below relies on.
    Bytes bytes = Write_Map(m, TMap_Source::Pack);
    // Rebuild the tiles as a version-1 cache file: Flag but no Cart.
    const size_t header = bytes.size() - size_t(MAP_TILE_COUNT) * 7;
    // Steps back from the start of the tiles over three 2-byte values, nine 4-byte values and four
    // more bytes, 46 bytes in all, to reach the version byte. The assertion confirms the offset
    // before the byte is changed to 1.
    const size_t version_at = header - 3 * 2 - 9 * 4 - 4;
    ASSERT_EQ(bytes[version_at], MAP_FILE_VERSION);
    bytes[version_at] = 1;
    // Keeps the header, now marked as version 1, and rebuilds each tile after it.
    Bytes old(bytes.begin(), bytes.begin() + long(header));
    for (int i = 0; i < MAP_TILE_COUNT; ++i) {
        // Each old tile is the same 7 bytes as a pack tile followed by a 4-byte little-endian Flag
        // with no Cart, so a version-1 cache tile is 11 bytes.
        old.insert(old.end(), bytes.begin() + long(header + size_t(i) * 7),
                   bytes.begin() + long(header + size_t(i) * 7 + 7));
        for (uint8_t b : {uint8_t(4), uint8_t(0), uint8_t(0), uint8_t(0)}) old.push_back(b); // Flag = bit 2
    }
    TMap_File read;
    std::string error;
    // The reader must go by the version byte to parse the 11-byte tiles. Flag comes back as 4 and
    // Cart as 0, and Base still matches on the last tile, so no tile slipped out of step.
    ASSERT_TRUE(Read_Map(old, TMap_Source::Cache, read, error)) << error;
    EXPECT_EQ(read.Version, 1);
    EXPECT_EQ(read.Tiles[19999].Flag, 4);
    EXPECT_EQ(read.Tiles[19999].Cart, 0);
    EXPECT_EQ(read.Tiles[19999].Base, m.Tiles[19999].Base);
}

// Reading a pack rewrites the exact description "a leaked, rotted barrel." to "a leaking, rotted
// barrel." in Description; the same text in Description2 is left as written.
TEST(MapFiles, TheLeakedBarrelReadsAsLeaking) {
    TMap_File m = Sample_Map(TMap_Source::Pack);
    m.Objects[0]->Description = "a leaked, rotted barrel.";
    m.Objects[1]->Description2 = "a leaked, rotted barrel.";
    TMap_File read;
    std::string error;
    ASSERT_TRUE(Read_Map(Write_Map(m, TMap_Source::Pack), TMap_Source::Pack, read, error)) << error;
    EXPECT_EQ(read.Objects[0]->Description, "a leaking, rotted barrel.");
    EXPECT_EQ(read.Objects[1]->Description2, "a leaked, rotted barrel.") << "only the description is mended";
}

TEST(MapFiles, DamagedMapsAreRefusedWithTheReason) {
    // Starts from a valid cache map; each case either truncates it or writes a sample with one bad
    // header or object value.
    const Bytes good = Write_Map(Sample_Map(TMap_Source::Cache), TMap_Source::Cache);
    struct TCase {
        const char* What;
        std::function<Bytes()> Make;
        const char* Reason;
    };
    // Keeps the first keep bytes; keep must not exceed good.size().
    auto cut = [&](size_t keep) { return Bytes(good.begin(), good.begin() + long(keep)); };
    // Builds a fresh cache sample, lets change alter it and writes it, so each case differs from a
    // valid map in one field.
    auto with_header = [&](auto change) {
        TMap_File m = Sample_Map(TMap_Source::Cache);
        change(m);
        return Write_Map(m, TMap_Source::Cache);
    };
    // Reasons are matched as substrings of the error. Objects are counted from 1, so Objects[1] is
    // reported as map object 2, and a file that loses its last 5 bytes breaks inside object 3.
    // Entry tile 20000 is one past the last tile, and "../x.png" names a folder.
    const std::vector<TCase> cases = {
        {"empty file", [&] { return Bytes{}; }, "header is cut short"},
        {"inside the header lines", [&] { return cut(40); }, "header is cut short"},
        {"inside the tiles", [&] { return cut(good.size() / 2); }, "tiles are cut short"},
        {"inside the last object", [&] { return cut(good.size() - 5); }, "map object 3 is cut short"},
        {"entry tile outside", [&] { return with_header([](TMap_File& m) { m.Header.Entry_Tile = 20000; }); },
         "entry tile 20000"},
        {"object tile outside", [&] { return with_header([](TMap_File& m) { m.Objects[1]->Tile = -1; }); },
         "map object 2 names tile -1"},
        {"parallax with a folder",
         [&] { return with_header([](TMap_File& m) { m.Header.Parallax_Image = "../x.png"; }); },
         "not a plain file name"},
    };
    for (const TCase& c : cases) {
        TMap_File read;
        std::string error;
        // Every case is read as cache, the layout good was written in.
        EXPECT_FALSE(Read_Map(c.Make(), TMap_Source::Cache, read, error)) << c.What;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.What << ": " << error;
    }
}

TEST(MapFiles, CreatureFilesEndAtKindZeroAndRefuseDamage) {
    // These cache bytes serve the truncation case below; read and error are reused by each call.
    const Bytes good = Write_Ents(Sample_Creatures(), TMap_Source::Cache);
    std::vector<TEnt_Record> read;
    std::string error;

    Bytes ended = Write_Ents(Sample_Creatures(), TMap_Source::Pack);
    // A zero byte after the last pack record ends the list, and the 7 after it is not read as a
    // record.
    ended.push_back(0);
    ended.push_back(7); // anything after the end record is ignored
    platform::Stream pack(ended, "a.ent");
    ASSERT_TRUE(Read_Ent_File(pack, TMap_Source::Pack, read, error)) << error;
    EXPECT_EQ(read.size(), 3u);

    // Dropping the last 2 bytes leaves the third creature incomplete; the message counts creatures
    // from 1.
    platform::Stream truncated(Bytes(good.begin(), good.end() - 2), "a.ent");
    EXPECT_FALSE(Read_Ent_File(truncated, TMap_Source::Cache, read, error));
    EXPECT_NE(error.find("creature 3 is cut short"), std::string::npos) << error;

    auto far = Sample_Creatures();
    // 25000 lies beyond the last tile, 19999, so this home tile is refused.
    far[0].HomeTile = 25000;
    platform::Stream outside(Write_Ents(far, TMap_Source::Cache), "a.ent");
    EXPECT_FALSE(Read_Ent_File(outside, TMap_Source::Cache, read, error));
    EXPECT_NE(error.find("home on tile 25000"), std::string::npos) << error;
}

TEST(MapFiles, FireFilesSkipTilesOutsideAndAPartialPair) {
    platform::Writer w;
    // Tiles 20000 and -4 lie outside the grid and are dropped, leaving the pairs for 100 and
    // 19999.
    Write_Fire_File(w, {{100, 5}, {20000, 9}, {-4, 2}, {19999, 7}}); // tile, duration
    // A lone byte after the last pair forms an incomplete pair, which Read_Fire_File leaves out of
    // the list it returns.
    w.Write_Byte(1);
    platform::Stream in(w.Bytes(), "a.fir");
    const TFire_List fires = Read_Fire_File(in);
    ASSERT_EQ(fires.size(), 2u);
    EXPECT_EQ(fires[0].Tile, 100);
    EXPECT_EQ(fires[0].Duration, 5);
    EXPECT_EQ(fires[1].Tile, 19999);
}

TEST(MapFiles, NamesThatBecomePaths) {
    // The accepted names use only letters, digits and underscores. The refused ones are empty or
    // contain a path separator, "..", an archive prefix, an extension or a space.
    for (const char* ok : {"5050", "509", "weeping_mountain", "Cinder_Halls2"}) EXPECT_TRUE(Valid_Map_Name(ok)) << ok;
    for (const char* bad : {"", "../5050", "a/b", "a\\b", "zip::datapak//maps/5050", "5050.map", "a b", ".."})
        EXPECT_FALSE(Valid_Map_Name(bad)) << bad;
    // A plain file name may carry an extension, but it may not be empty or contain a folder, a
    // drive prefix or a backslash.
    EXPECT_TRUE(Plain_File_Name("great_portal_awake.png"));
    for (const char* bad : {"", "../x.png", "gfx/x.png", "c:x.png", "a\\b.png"})
        EXPECT_FALSE(Plain_File_Name(bad)) << bad;
}

// The map compiler writes the pack's maps itself: the game must read every one
// of them and write back the very same bytes.
TEST(MapFiles, CompiledMapsOfThePackReadBackExactly) {
    namespace fs = std::filesystem;
    // KAEL3_BINARY_DIR is a compile-time macro; the maps are looked for under its staging/maps
    // folder.
    const fs::path folder = fs::path(KAEL3_BINARY_DIR) / "staging" / "maps";
    // GTEST_SKIP marks the test as skipped rather than failed when there are no compiled maps.
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no compiled maps in " << folder;
    int maps = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".map") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator stop the declaration from being parsed
        // as a function; the {} argument is the end-of-stream iterator.
        const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        TMap_File map;
        std::string error;
        ASSERT_TRUE(Read_Map(bytes, TMap_Source::Pack, map, error)) << error;
        EXPECT_EQ(Write_Map(map, TMap_Source::Pack), bytes);
        // The entry tile must have a nonzero base and no barrier.
        EXPECT_NE(map.Tiles[size_t(map.Header.Entry_Tile)].Base, 0);
        EXPECT_EQ(map.Tiles[size_t(map.Header.Entry_Tile)].Barrier, 0);

        // Each map must have a creature file of the same name beside it, read in the pack layout.
        fs::path ent_path = entry.path();
        ent_path.replace_extension(".ent");
        std::ifstream ent_in(ent_path, std::ios::binary);
        const Bytes ent((std::istreambuf_iterator<char>(ent_in)), {});
        platform::Stream stream(ent, ent_path.string());
        std::vector<TEnt_Record> creatures;
        ASSERT_TRUE(Read_Ent_File(stream, TMap_Source::Pack, creatures, error)) << error;
        EXPECT_EQ(Write_Ents(creatures, TMap_Source::Pack), ent);
        ++maps;
    }
    // Stops a folder with no .map files from passing without checking anything.
    EXPECT_GT(maps, 0);
}

// The tiles the program and the story give a meaning to hold what they need.
TEST(MapFiles, CompiledMapsKeepTheirFixedTiles) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(KAEL3_BINARY_DIR) / "staging" / "maps";
    // Only weeping_mountain.map is checked for before skipping; the other maps named below are
    // loaded directly.
    if (!fs::exists(folder / "weeping_mountain.map")) GTEST_SKIP() << "no compiled maps in " << folder;
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return from the enclosing
    // function and work only in functions returning void; a failed read is reported and the map is
    // still returned.
    auto load = [&](const std::string& name) {
        std::ifstream in(folder / (name + ".map"), std::ios::binary);
        TMap_File map;
        std::string error;
        EXPECT_TRUE(Read_Map(Bytes((std::istreambuf_iterator<char>(in)), {}), TMap_Source::Pack, map, error))
            << name << ": " << error;
        return map;
    };
    // Script holds a substring the object's script must contain. An empty string is found at
    // position 0 in any script, so rows with "" check only that the object exists and the tile
    // code.
    struct TTie {
        const char* Map;
        int Tile, Tile_Code;
        const char* Script; // a part of the object's script
    };
    const TTie ties[] = {
        {"weeping_mountain", 11460, 2, "no_crime"},
        {"weeping_mountain", 19450, 6, "map_port 5050 6270"},
        {"weeping_mountain", 2850, 6, "map_port cinder_halls 19050"},
        {"weeping_mountain", 3050, 5, ""},
        {"weeping_mountain", 12070, 16, ""},
        {"5050", 6070, 6, "map_port weeping_mountain 19250"},
        {"5050", 9030, 6, "map_port rockhammer_vault"},
        {"4949", 4711, 6, "special_event 2"},
        {"4949", 2771, 21, ""},
        {"5151", 8436, 14, "special_event 16"},
    };
    for (const TTie& tie : ties) {
        TMap_File map = load(tie.Map);
        // TTInfo::Get returns the first object on the tile, or null when there is none.
        auto object = TTInfo::Get(map.Objects, tie.Tile);
        ASSERT_TRUE(object) << tie.Map << " " << tie.Tile;
        EXPECT_EQ(map.Tiles[size_t(tie.Tile)].Tile_Code, tie.Tile_Code) << tie.Map << " " << tie.Tile;
        EXPECT_NE(object->Script.find(tie.Script), std::string::npos) << tie.Map << " " << tie.Tile;
    }
    TMap_File mountain = load("weeping_mountain");
    EXPECT_EQ(mountain.Header.Entry_Tile, 11662);
    EXPECT_EQ(mountain.Header.Map_Flags, 302);
    auto chest = TTInfo::Get(mountain.Objects, 11460);
    ASSERT_TRUE(chest);
    // The chest's first five item slots must hold this kit, in this order.
    const char* kit[] = {"Water Skin", "Torch", "Bread", "Small Gold (1-9)", "Healing Elixir I"};
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(chest->Item[k].Description, kit[k]);
    auto gate = TTInfo::Get(mountain.Objects, 3050);
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->Lock, 11);
    EXPECT_EQ(gate->Description2, "Vent Gate Key");
    // Quick-travel destinations of this slice are free floor with their waystone beside them.
    const std::pair<const char*, int> travel[] = {{"5050", 10745}, {"4950", 6339}, {"4949", 9641},
                                                  {"4949", 3271},  {"5149", 6951}, {"5151", 4131}};
    // Each destination must be free by Tile_Is_Free and have, among its eight neighbours, an
    // object whose script starts with "activate_qt ".
    for (const auto& [name, tile] : travel) {
        TMap_File map = load(name);
        EXPECT_TRUE(Tile_Is_Free(map.Tiles[size_t(tile)])) << name << " " << tile;
        bool waystone = false;
        for (int dir = 1; dir <= 8; ++dir) {
            auto o = TTInfo::Get(map.Objects, Neighbour(tile, dir));
            // rfind from position 0 can match only at the start, so this is a prefix test. o is
            // checked first because Get returns null for a tile with no object.
            waystone |= o && o->Script.rfind("activate_qt ", 0) == 0;
        }
        EXPECT_TRUE(waystone) << name << " " << tile;
    }
}

// Hostile text in a pack map: a NUL inside a name, a name far wider than any
// screen, a parallax offset at the limit of an int.
TEST(MapFiles, HostileTextAndNumbersAreTamedWhenRead) {
    TMap_File m = Sample_Map(TMap_Source::Pack);
    // The embedded NUL bytes are kept by passing the length explicitly; a plain literal would stop
    // at the NUL.
    m.Objects[0]->Item[0].Description = std::string("Water\0Skin", 10);
    m.Objects[1]->Description = std::string("a\0chest.", 8);
    // 1 << 20 is 1,048,576 bytes of name, which the reader must cut to at most MAX_NAME_BYTES.
    m.Header.Map_Display_Name = std::string(1 << 20, 'M');
    m.Header.Parallax_X = INT32_MIN;
    m.Header.Parallax_Y = INT32_MAX;
    TMap_File pack;
    std::string error;
    // When reading the pack, the NULs are dropped rather than ending the text, and the parallax
    // extremes are pulled back inside half the int range.
    ASSERT_TRUE(Read_Map(Write_Map(m, TMap_Source::Pack), TMap_Source::Pack, pack, error)) << error;
    EXPECT_EQ(pack.Objects[0]->Item[0].Description, "WaterSkin");
    EXPECT_EQ(pack.Objects[1]->Description, "achest.");
    EXPECT_LE(pack.Header.Map_Display_Name.size(), MAX_NAME_BYTES);
    EXPECT_GT(pack.Header.Parallax_X, INT32_MIN / 2);
    EXPECT_LT(pack.Header.Parallax_Y, INT32_MAX / 2);

    // Into the cache and back: every object after the first is still in step,
    // however the name came in.
    pack.Objects[2]->Item[0].Description = std::string("Ro\0pe", 5);
    // The third object's item name was given a NUL after the pack read, so it reaches the cache
    // writer unchanged, and the cache reader must drop the NUL to give "Rope".
    TMap_File cached;
    ASSERT_TRUE(Read_Map(Write_Map(pack, TMap_Source::Cache), TMap_Source::Cache, cached, error)) << error;
    ASSERT_EQ(cached.Objects.size(), 3u);
    EXPECT_EQ(cached.Objects[2]->Tile, pack.Objects[2]->Tile);
    EXPECT_EQ(cached.Objects[2]->Item[0].Description, "Rope");
    // The name already mended by the pack read passes through the cache unchanged.
    EXPECT_EQ(cached.Objects[1]->Description, "achest.");
}

TEST(MapFiles, NoMoreCreaturesThanTiles) {
    // One more record than there are tiles, each a copy of the first sample creature.
    std::vector<TEnt_Record> crowd(size_t(MAP_TILE_COUNT) + 1, Sample_Creatures()[0]);
    platform::Stream in(Write_Ents(crowd, TMap_Source::Pack), "crowd.ent");
    std::vector<TEnt_Record> read;
    std::string error;
    EXPECT_FALSE(Read_Ent_File(in, TMap_Source::Pack, read, error));
    EXPECT_NE(error.find("more creatures than the map has tiles"), std::string::npos) << error;
}
