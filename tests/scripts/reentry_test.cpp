// Scripts that run scripts: a keyword that runs another script, a death
// whose script runs while a script is under way, a map change in the middle
// of a script, and a script that would run itself for ever.

#include "combat/trauma.hpp"
#include "creatures/creatures_state.hpp"
#include "maps/map_load.hpp"
#include "platform/files.hpp"
#include "script_fixture.hpp"
#include "world/map_files.hpp"

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// A small world on disk: a pack folder with grass maps and a creature table
// (kind 1, the grey wolf), and an empty saved-games folder.
struct TScript_World : TScript_Game {
    TScript_World() {
        for (const char* folder : {"pack/maps", "pack/data", "pack/gfx", "save/tmp"})
            fs::create_directories(Path(folder));
        G.Maps_Path = Path("pack/maps/");
        G.Data_Path = Path("pack/data/");
        G.Gfx_Path = Path("pack/gfx/");
        G.Game_System.SavePath = Path("save/");
        std::vector<std::string> f(39, "0");
        f[0] = "Grey Wolf", f[1] = "1", f[2] = "2", f[3] = "8", f[4] = "9", f[8] = "", f[10] = "1", f[11] = "30";
        for (size_t i = 33; i < 39; ++i) f[i] = "*";
        std::string row;
        for (const auto& field : f) row += (row.empty() ? "" : ",") + field;
        std::ofstream(Path("pack/data/entities.csv")) << row << "\n";
    }
    void Add_Map(const std::string& name, const std::string& first_visit_script) {
        TMap_File m;
        m.Header.Map_Display_Name = "Map " + name;
        m.Header.Parallax_Image = "EMPTY";
        m.Header.Entry_Tile = 10745;
        m.Header.First_Visit_Script = first_visit_script;
        m.Tiles.assign(MAP_TILE_COUNT, TTile{});
        for (TTile& t : m.Tiles) t.Base = 1;
        platform::Writer map, ents;
        Write_Map_File(map, TMap_Source::Pack, m.Header, m.Tiles, m.Objects);
        ASSERT_TRUE(platform::Files::Write_File(Path("pack/maps/" + name + ".map"), map.Bytes()));
        ASSERT_TRUE(platform::Files::Write_File(Path("pack/maps/" + name + ".ent"), ents.Bytes()));
    }
};

// A seam whose narratives run a script of their own.
struct TLooping_Seam : TScript_Seam {
    std::string Narrative_Script;
    int Script_Feature(const TScript_Call& call) override {
        TScript_Seam::Script_Feature(call);
        if (call.Keyword == "narrative") ::Run_Script(*G, Narrative_Script, 0, 0, 1);
        return 1;
    }
};

} // namespace

TEST(ScriptReentry, AScriptThatRunsScripts) {
    TScript_Game g;
    g.Run("all_quests ; msg (after)");
    for (int q = 1; q <= 30; ++q) EXPECT_EQ(g.Quest(q), 1) << q;
    EXPECT_EQ(g.Quest(31), 0);
    EXPECT_EQ(g.Last_Message(), "after");
}

TEST(ScriptReentry, CreaturesKilledByAScriptRunTheirDeathScripts) {
    TScript_Game g;
    auto a = g.Creature(3000), b = g.Creature(3004);
    a->Script = b->Script = "npc_die 5 ; quest_step 7";
    g.Run("npc_die 5 ; msg (after)");
    EXPECT_EQ(g.Last_Message(), "after");
    EXPECT_LE(a->Current_HP, 0);
    EXPECT_LE(b->Current_HP, 0);
    // The dying ends: each death script runs once, inside the other's
    // aftermath, while the list changes under it.
    Death(g.G, *a);
    Death(g.G, *b);
    EXPECT_EQ(g.Quest(7), 2);
    EXPECT_TRUE(g.G.Entity_List.empty());
}

TEST(ScriptReentry, AMapChangeInTheMiddleOfAScript) {
    TScript_World w;
    w.Add_Map("5050", "");
    w.Add_Map("5049", "quest_step 9 ; msg (welcome)");
    ASSERT_EQ(Load_Map(w.G, "5050", 0, 0), 1);
    w.Object(10800, "map_port 5049 10900 ; quest_step 8 ; msg (after)");
    w.Run("", 10800);
    EXPECT_EQ(w.G.Map.Map_File_Name, "5049");
    EXPECT_EQ(w.P.Tile, 10900);
    EXPECT_EQ(w.Quest(9), 1); // the new map's own script ran inside this one
    EXPECT_EQ(w.Quest(8), 1); // and the rest of this one ran on the new map
    EXPECT_EQ(w.Last_Message(), "after");

    w.Run("map_port 7777 0 ; msg (not reached)");
    EXPECT_EQ(w.G.Map.Map_File_Name, "5049");
    EXPECT_FALSE(w.Said("not reached"));
}

TEST(ScriptReentry, CreaturesDroppedByAScript) {
    TScript_World w;
    w.Run("drop_ent 1 0 ; drop_ent 1 3000", 5000);
    ASSERT_EQ(w.G.Entity_List.size(), 2u);
    EXPECT_EQ(w.G.Entity_List[0]->Name, "Grey Wolf");
    EXPECT_EQ(w.G.Entity_List[0]->Tile, 5000);
    EXPECT_EQ(w.G.Entity_List[1]->Tile, 3000);
    EXPECT_EQ(w.Seam.Visuals, (std::vector<std::string>{"Flare@5000:1", "Flare@3000:1"}));
}

TEST(ScriptReentry, AScriptThatRunsItselfStops) {
    TScript_Game g;
    auto seam = std::make_unique<TLooping_Seam>();
    seam->G = &g.G;
    seam->Narrative_Script = "quest_step 3 ; narrative 1";
    TLooping_Seam& s = *seam;
    g.G.Install_Seam(std::move(seam));
    g.Run(s.Narrative_Script);
    EXPECT_EQ(g.Quest(3), 16);
    EXPECT_EQ(g.Last_Message(), "Script Error!");
}
