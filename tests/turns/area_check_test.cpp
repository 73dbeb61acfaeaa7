// The hero's look around him after a step or a passive round: traps under his
// feet, pressure plates, proximity fixtures and spotting hidden traps.

#include "core/skill_names.hpp"
#include "creatures/text_map.hpp"
#include "inventory/inventory_state.hpp"
#include "turns/turns.hpp"

#include <gtest/gtest.h>

namespace {

// Turns every seam callback into a string in call order. Run_Script reports success and runs the
// optional On_Script hook, so a test can move the hero in the middle of a check.
struct TArea_Seam : TSeam {
    std::vector<std::string> Calls;
    std::function<void()> On_Script;
    void Spring_Trap(const std::shared_ptr<TTInfo>& object, TEntity&) override {
        Calls.push_back("trap@" + std::to_string(object->Tile));
    }
    void Challenge_Event(int n) override { Calls.push_back("challenge " + std::to_string(n)); }
    int Run_Script(const std::string& script, int tile, int, int) override {
        Calls.push_back(script + "@" + std::to_string(tile));
        if (On_Script) On_Script();
        return 1;
    }
    void Deny_Sound() override { Calls.push_back("notice"); }
};

struct TArea : TText_Map_Of<TInventory_State> {
    TEntity& P = *G.Player;
    TArea_Seam& Seam;
    // Install only uses G, which the base has already built, so binding Seam in the initialiser
    // list is sound.
    TArea() : Seam(Install()) {
        P.Set_Tile(Tile_Index(50, 100));
        // UpdateZones fills AreaTile for the new tile, so neighbouring tiles can be looked up by
        // direction.
        P.UpdateZones();
        P.Current_HP = 20;
    }
    TArea_Seam& Install() {
        auto seam = std::make_unique<TArea_Seam>();
        TArea_Seam& s = *seam;
        G.Install_Seam(std::move(seam));
        return s;
    }
    // An object on tile t of kind code, with a trap and a script.
    TTInfo& Object(int t, int code, int trap, const std::string& script = "") {
        auto o = std::make_shared<TTInfo>();
        o->Tile = t, o->Trap = trap, o->Script = script;
        // The object's kind lives in the map tile's Tile_Code, not in the object itself. The
        // returned reference stays valid while Object_List keeps its shared_ptr.
        G.Map_Tiles[size_t(t)].Tile_Code = code;
        G.Object_List.push_back(o);
        Sort_Objects(G.Object_List);
        return *o;
    }
    bool Logged(const std::string& text) const {
        for (const auto& l : G.Message_List.Lines)
            if (l.TextLine == text) return true;
        return false;
    }
};

} // namespace

// Codes 3, 13, 14 and 19 are used as the tests describe them: a trap, a proximity fixture, a
// pressure plate, and a code past 18 that is ignored. Every object here carries the script
// "plate".
TEST(AreaCheck, WhatTheTilesAroundTheHeroDo) {
    struct TCase {
        const char* What;
        int Where; // 0 own tile, else a direction
        int Code, Trap;
        std::vector<std::string> Calls; // "@T" stands for the object's tile
    } cases[] = {
        {"a trap under his feet goes off", 0, 3, 2, {"trap@T", "challenge 1"}},
        {"a trapped pressure plate goes off, then runs", 0, 14, 2, {"trap@T", "challenge 1", "plate@T"}},
        {"an untrapped plate runs its script", 0, 14, 0, {"plate@T"}},
        {"a plate beside him does nothing", DIR_E, 14, 0, {}},
        {"a proximity fixture beside him runs", DIR_N, 13, 0, {"plate@T"}},
        {"a proximity fixture under him does nothing", 0, 13, 0, {}},
        {"an object code beyond 18 is no object", 0, 19, 2, {}},
    };
    for (const TCase& c : cases) {
        TArea a;
        const int t = c.Where == 0 ? a.P.Tile : a.P.AreaTile[size_t(c.Where)];
        a.Object(t, c.Code, c.Trap, "plate");
        AreaCheck(a.G);
        std::vector<std::string> want;
        for (std::string s : c.Calls) {
            // Replaces the "@T" placeholder with the real tile number, so expectations can be
            // written before the tile is known.
            if (const auto at = s.find("@T"); at != std::string::npos) s.replace(at, 2, "@" + std::to_string(t));
            want.push_back(s);
        }
        EXPECT_EQ(a.Seam.Calls, want) << c.What;
        // Base_Decal becomes 166 only for a trap that goes off on the hero's own tile with a code
        // of 18 or less. It stays 0 otherwise.
        EXPECT_EQ(a.G.Map_Tiles[size_t(t)].Base_Decal, c.Where == 0 && c.Trap && c.Code <= 18 ? 166 : 0) << c.What;
    }
}

TEST(AreaCheck, AHiddenTrapNearbyIsSpottedWhenTheRollAllows) {
    // With Spot Hidden 10 and attribute 7 at 10, the spot value is 12. A roll of 12 succeeds and
    // 13 fails, so a roll at or under the value finds the trap.
    for (int roll : {12, 13}) {
        TArea a;
        a.P.NET_SKILL[SKILL_SPOT_HIDDEN] = 10;
        a.P.NET_ATT[7] = 10; // spot = 10 + 10 / 5 = 12
        a.G.Game_System.ConstWalk = 1;
        const int t = a.P.AreaTile[DIR_W];
        a.Object(t, 3, 4);
        a.G.Random.Queue(roll);
        AreaCheck(a.G);
        const bool seen = roll <= 12;
        EXPECT_EQ(a.G.Map_Tiles[size_t(t)].Has_Flag(TILE_TRAP_FOUND), seen) << roll;
        EXPECT_EQ(a.G.Map_Tiles[size_t(t)].Base_Decal, seen ? 166 : 0) << roll;
        EXPECT_EQ(a.Logged("[Spot Hidden: SUCCESS!] You have discovered a trap nearby!"), seen) << roll;
        // Finding a trap also clears ConstWalk.
        EXPECT_EQ(a.G.Game_System.ConstWalk, seen ? 0 : 1) << roll;
        // Found once, it is not found again.
        a.G.Random.Queue(1);
        a.Seam.Calls.clear();
        AreaCheck(a.G);
        EXPECT_EQ(a.Seam.Calls, seen ? std::vector<std::string>{} : std::vector<std::string>{"notice"}) << roll;
    }
}

TEST(AreaCheck, StopsWhenAScriptMovesTheHero) {
    TArea a;
    a.Object(a.P.Tile, 14, 0, "plate");
    a.Object(a.P.AreaTile[DIR_N], 13, 0, "fixture");
    // The plate's script moves the hero to (20, 40) while the check is running.
    a.Seam.On_Script = [&a] {
        a.P.Set_Tile(Tile_Index(20, 40));
        a.P.UpdateZones();
    };
    AreaCheck(a.G);
    // Only the plate runs: once the hero has moved, the fixture beside his old tile is skipped.
    EXPECT_EQ(a.Seam.Calls, std::vector<std::string>{"plate@" + std::to_string(Tile_Index(50, 100))});
}
