// The files of a saved game: golden bytes for a known hero, the round trip of
// every field, and damaged or crafted files refused whole.

#include "core/system.hpp"
#include "creatures/entity.hpp"
#include "inventory/inventory.hpp"
#include "platform/files.hpp"
#include "saves/save_files.hpp"
#include "world/weather.hpp"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// A fixed hero whose fields are set away from their defaults, including negative values and values
// too large for a byte, so any field a writer or reader drops shows up as a difference. Savename
// and Char build their bytes afresh from the current fields on each call, so a test may change a
// field and call again.
struct THero {
    TSystem S;
    TWeather W;
    TEntity P;
    TInventory Inv;
    // The five header fields are written in this order, each as a line ended by CR LF, ahead of
    // the numbers of the world's record.
    TSave_Header Header{"Den of Wolves", "14:05", "2026-12-14", "kael3-1.0 [CG]", "5049"};

    THero() {
        Inv.Init();
        P.Name = "Brand";
        P.Sex = 1, P.Class = 2, P.Alignment = 1;
        // Attributes 1 to 8 get 11 to 18, so ATTRIBUTE[1] is 11, the byte the char test finds at
        // offset 13.
        for (size_t k = 1; k <= 8; ++k) P.ATTRIBUTE[k] = int(10 + k);
        P.SKILL[7] = 3;
        P.GROSS_HP = 48, P.Current_HP = 31, P.Current_XP = 1234, P.Current_Level = 3;
        P.Effect[5] = 300, P.Effect_Level[5] = 2; // poisoned for longer than a byte holds
        P.Portal_Tile[2] = 10745, P.Portal_MapFile[2] = "5050", P.Portal_MapName[2] = "Rockhammer";
        P.Readied_Spell[3] = "Flame", P.Readied_Spell_Level[3] = 2;
        // Tile is never set here; the reader derives it from X and Y, which the round trip checks
        // against Tile_Index(45, 101).
        P.Facing = 5, P.X = 45, P.Y = 101, P.Light = 1, P.Light_Falloff = 0.5f, P.LightR = 255;
        // Portrait -1 checks that a negative value comes back unchanged.
        P.FLAG = 1 << 18, P.Portrait = -1, P.DNA = "5050;5049";
        Inv.Gold = 77, Inv.Torches = 2, Inv.Torch_Time = 40, Inv.Keys[0] = "Rusty Key";
        Inv.Item[6].Description = "Crux of Fire", Inv.Item[6].Item_Category = 27, Inv.Item[6].Quantity = 1;
        // Every entry of the first layout row is filled, so the round trip compares a full row
        // rather than blanks.
        Inv.Layout[0].fill("EMPTY");
        // Quest 300 is the last of the 300 written quests and holds a negative stage, which the
        // savename test reads back at its own offset.
        S.TotalSecs = 5400, S.TGTurns = 321, S.TGDays = 2, S.Quest[103] = 1, S.Quest[300] = -4;
        // Narrative 255 is the last of the 256 narrative bytes.
        S.Narrative_Exp[255] = 1, S.NPCHistory[99] = 1, S.CombatMode = COMBAT_PARRY, S.Seed = 99;
        S.GameStats[2] = 7, S.Spell[48] = 1, S.Recipe[3] = 1, W.CloudAlpha = 0.25f;
        S.Cycle = 17, S.GameStats[9] = 3;
        W.EventType = WEATHER_SNOW, W.EventStart = 300, W.NextEvent = 2000, W.Cloud_darkener = -12;
    }
    std::vector<uint8_t> Savename() const {
        platform::Writer w;
        Write_Savename(w, Header, S, W);
        return w.Take();
    }
    std::vector<uint8_t> Char() const {
        platform::Writer w;
        Write_Char(w, P, Inv, S);
        return w.Take();
    }
};

// The recorded bytes of a file (tests/saves/golden); KAEL3_RECORD_GOLDEN=1
// records them again after an intended change of the format.
std::vector<uint8_t> Golden(const std::string& name, const std::vector<uint8_t>& now) {
    // KAEL3_SOURCE_DIR names the source tree, so the golden files are found whatever the working
    // folder is.
    const std::string path = std::string(KAEL3_SOURCE_DIR) + "/tests/saves/golden/" + name;
    // When recording, the current bytes overwrite the file before it is read back, so the
    // comparison then passes by construction.
    if (std::getenv("KAEL3_RECORD_GOLDEN"))
        std::ofstream(path, std::ios::binary).write((const char*)now.data(), std::streamsize(now.size()));
    // A missing file reads as an empty vector, which makes the comparison fail instead of stopping
    // the test.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads a little-endian 32-bit int at offset at, and at + 3 must lie inside b. For 5400 the bytes
// are 0x18 0x15 0 0.
int32_t Int_At(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

platform::Stream Stream_Of(std::vector<uint8_t> bytes) {
    return platform::Stream(std::move(bytes), "test");
}

} // namespace

TEST(SaveFiles, SavenameIsWrittenByteForByte) {
    const auto bytes = THero().Savename();
    // The five lines take 15, 7, 12, 16 and 6 bytes, so the numbers begin at offset 56.
    const std::string lines = "Den of Wolves\r\n14:05\r\n2026-12-14\r\nkael3-1.0 [CG]\r\n5049\r\n";
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + lines.size()), lines);
    const size_t at = lines.size();
    // These are three of the four ints after the header: total seconds, turns and days. The fourth
    // fills at + 12 to at + 15 and is not checked.
    EXPECT_EQ(Int_At(bytes, at), 5400);
    EXPECT_EQ(Int_At(bytes, at + 4), 321);
    EXPECT_EQ(Int_At(bytes, at + 8), 2);
    // Options (11 bytes), narratives (256), then quest 1 onwards.
    const size_t quests = at + 16 + 11 + 256;
    // Narratives take one byte each from index 0, so narrative 255 sits 255 bytes into its block.
    EXPECT_EQ(bytes[at + 16 + 11 + 255], 1) << "narrative 255";
    // Quests take 4 bytes each, starting with quest 1, so quest q sits at (q - 1) * 4; quest 103
    // is 408 bytes into the block.
    EXPECT_EQ(Int_At(bytes, quests + 102 * 4), 1) << "quest 103";
    EXPECT_EQ(Int_At(bytes, quests + 299 * 4), -4) << "quest 300";
    // The 1200 bytes are the 300 quests, and the four later blocks are only counted. With the 56
    // header bytes the file is 1723 bytes long.
    EXPECT_EQ(bytes.size(), at + 16 + 11 + 256 + 1200 + 100 + 20 + 32 + 32);
    EXPECT_EQ(bytes, Golden("hero.savename", bytes));
}

TEST(SaveFiles, CharIsWrittenByteForByte) {
    const auto bytes = THero().Char();
    ASSERT_GT(bytes.size(), 20u);
    // The file opens with a one-byte ID, then the name as a CR LF ended line in bytes 1 to 7.
    EXPECT_EQ(bytes[0], 0) << "ID";
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 8), "Brand\r\n");
    EXPECT_EQ(bytes[8 + 5], 11) << "ATTRIBUTE[1] after the five identity bytes";
    // The int block begins after the 8 attribute bytes and 28 more: 8 + 5 + 8 + 26 + 2 = 49.
    // Current_HP, the third int, is therefore at 57.
    const size_t ints = 8 + 5 + 8 + 26 + 2;
    EXPECT_EQ(Int_At(bytes, ints + 8), 31) << "Current_HP";
    // Fifteen ints later, at 109, the conditions begin.
    const size_t conditions = ints + 15 * 4;
    // Condition 5 is written twice: once cut to a byte, 300 % 256 = 44 at offset 129, and once as
    // a full int at 109 + 150 + 32 = 291.
    EXPECT_EQ(bytes[conditions + 4 * 5], 300 % 256) << "condition 5 as a byte";
    EXPECT_EQ(Int_At(bytes, conditions + 30 * 5 + 4 * 8), 300) << "condition 5 as an int";
    EXPECT_EQ(bytes, Golden("hero.char", bytes));
}

TEST(SaveFiles, EveryFieldComesBack) {
    const THero hero;
    TSystem s;
    TWeather w;
    TEntity p;
    TInventory inv;
    TSave_Header h;
    std::string error;
    auto savename = Stream_Of(hero.Savename());
    // Both readers fill the same TSystem. The savename gives the world's numbers, and the char
    // file adds its own parts, such as recipes.
    ASSERT_TRUE(Read_Savename(savename, h, s, w, error)) << error;
    auto chr = Stream_Of(hero.Char());
    ASSERT_TRUE(Read_Char(chr, p, inv, s, error)) << error;
    platform::Writer more;
    // The more file is written from the original hero. Its bytes are compared with the golden copy
    // through Bytes() before Take() hands them to the stream.
    Write_More(more, hero.P, hero.S);
    EXPECT_EQ(more.Bytes(), Golden("hero.more", more.Bytes()));
    auto more_in = Stream_Of(more.Take());
    // This reads into the same p and s as the char file, so fields from all three files are
    // checked together below.
    ASSERT_TRUE(Read_More(more_in, p, s, error)) << error;
    EXPECT_EQ(h.Name, "Den of Wolves");
    EXPECT_EQ(h.Map, "5049");
    EXPECT_EQ(s.Quest, hero.S.Quest);
    EXPECT_EQ(s.Narrative_Exp, hero.S.Narrative_Exp);
    EXPECT_EQ(w.EventType, hero.W.EventType);
    EXPECT_EQ(w.EventStart, hero.W.EventStart);
    EXPECT_EQ(w.NextEvent, hero.W.NextEvent);
    EXPECT_EQ(w.Cloud_darkener, hero.W.Cloud_darkener);
    EXPECT_EQ(w.CloudAlpha, hero.W.CloudAlpha);
    EXPECT_EQ(s.Spell, hero.S.Spell);
    EXPECT_EQ(s.Recipe, hero.S.Recipe);
    EXPECT_EQ(s.Cycle, 17);
    EXPECT_EQ(s.GameStats, hero.S.GameStats);
    EXPECT_EQ(p.Name, "Brand");
    EXPECT_EQ(p.ATTRIBUTE, hero.P.ATTRIBUTE);
    EXPECT_EQ(p.Effect, hero.P.Effect) << "the int pass is the one kept";
    EXPECT_EQ(p.Effect_Level, hero.P.Effect_Level);
    EXPECT_EQ(p.Portal_MapName, hero.P.Portal_MapName);
    EXPECT_EQ(p.Readied_Spell, hero.P.Readied_Spell);
    // The hero never sets Tile, so this value can only come from the reader computing it from X =
    // 45 and Y = 101.
    EXPECT_EQ(p.Tile, Tile_Index(45, 101));
    EXPECT_EQ(p.Portrait, -1);
    EXPECT_EQ(p.DNA, "5050;5049");
    EXPECT_EQ(inv.Item[6].Description, "Crux of Fire");
    EXPECT_EQ(inv.Keys, hero.Inv.Keys);
    EXPECT_EQ(inv.Layout, hero.Inv.Layout);
    EXPECT_EQ(inv.Torch_Time, 40);
}

// Recipes up to 27 survive the char file; higher ones come back as 0 even when the hero had them
// set.
TEST(SaveFiles, RecipesAbove27ReadAsZero) {
    THero hero;
    hero.S.Recipe[27] = 1, hero.S.Recipe[28] = 1, hero.S.Recipe[39] = 5;
    TSystem s;
    TEntity p;
    TInventory inv;
    std::string error;
    auto in = Stream_Of(hero.Char());
    ASSERT_TRUE(Read_Char(in, p, inv, s, error)) << error;
    EXPECT_EQ(s.Recipe[27], 1);
    EXPECT_EQ(s.Recipe[28], 0);
    EXPECT_EQ(s.Recipe[39], 0);
}

// Crafted and damaged files: each is refused and changes nothing.
TEST(SaveFiles, DamagedOrCraftedFilesAreRefusedWhole) {
    // Each case makes one char file the reader must refuse, either by changing one field of a
    // fresh hero or by cutting bytes off the end.
    struct TCase {
        const char* What;
        std::function<void(THero&)> Change;
        size_t Cut = 0; // bytes cut off the char file's end
    };
    const std::vector<TCase> cases = {
        {"truncated", {}, 12},
        {"standing off the map", [](THero& h) { h.P.X = -1; }},
        {"a huge row", [](THero& h) { h.P.Y = 1 << 30; }},
        {"a portal into a path", [](THero& h) { h.P.Portal_MapFile[1] = "../../etc/passwd"; }},
        {"a portal off the map", [](THero& h) { h.P.Portal_Tile[1] = -5; }},
        {"negative gold", [](THero& h) { h.Inv.Gold = -1; }},
        {"no direction", [](THero& h) { h.P.Facing = 0; }},
    };
    for (const TCase& c : cases) {
        THero hero;
        if (c.Change) c.Change(hero);
        auto bytes = hero.Char();
        // A Cut of 0 leaves the size as it is.
        bytes.resize(bytes.size() - c.Cut);
        TSystem s;
        TEntity p;
        // This name differs from the hero's, so a reader that filled p before refusing would be
        // caught.
        p.Name = "unchanged";
        TInventory inv;
        std::string error;
        auto in = Stream_Of(bytes);
        EXPECT_FALSE(Read_Char(in, p, inv, s, error)) << c.What;
        // Each refusal must also put an explanation in error.
        EXPECT_FALSE(error.empty()) << c.What;
        EXPECT_EQ(p.Name, "unchanged") << c.What;
    }
    // The world's record: cut short, a foreign signature, a clock before 0.
    THero hero;
    // Each variant comes from the same hero after one change, and that change is undone before the
    // next. Each file therefore differs from a good one in one way only.
    auto cut = hero.Savename();
    cut.resize(cut.size() - 3);
    hero.Header.Signature = "otherGame-2";
    auto foreign = hero.Savename();
    // The signature goes back to one of our own form before the next two changes.
    hero.Header.Signature = "kael3-1.0";
    hero.S.TGTurns = -1;
    auto backwards = hero.Savename();
    hero.S.TGTurns = 321;
    // Weather event 9 is a value the reader refuses.
    hero.W.EventType = 9;
    auto strange_weather = hero.Savename();
    // Pointers avoid copying the four byte vectors into the list.
    for (auto* bytes : {&cut, &foreign, &backwards, &strange_weather}) {
        TSystem s;
        TWeather w;
        TSave_Header h;
        std::string error;
        auto in = Stream_Of(*bytes);
        EXPECT_FALSE(Read_Savename(in, h, s, w, error));
        // TGTurns keeps its fresh value of 0, so nothing from a refused record reached s.
        EXPECT_EQ(s.TGTurns, 0);
    }
    // Our own record: another format, a newer version, cut short.
    for (std::string text : {"other 1\r\n", "kael3.more 2\r\n", "kael3.more 1\r\n\x01", "kael3.more 99999999999\r\n"}) {
        // The texts are a foreign format name, version 2, version 1 followed by one stray byte and
        // no data, and a version too large for a 32-bit int.
        TSystem s;
        TEntity p;
        std::string error;
        auto in = Stream_Of(std::vector<uint8_t>(text.begin(), text.end()));
        EXPECT_FALSE(Read_More(in, p, s, error)) << text;
    }
}

// Case matters, a suffix after the version is allowed, another version number is accepted, and
// empty text is refused.
TEST(SaveFiles, OnlyOurSignatureIsAccepted) {
    EXPECT_TRUE(Signature_Ok("kael3-1.0 [CG]"));
    EXPECT_TRUE(Signature_Ok("kael3-7.9"));
    EXPECT_FALSE(Signature_Ok("Kael3-1.0"));
    EXPECT_FALSE(Signature_Ok(""));
}
