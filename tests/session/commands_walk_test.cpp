// Walking with the mouse and the keyboard through the real game loop.

#include "core/system.hpp"
#include "maps/map_load.hpp"
#include "platform/files.hpp"
#include "session/commands_fixture.hpp"
#include "support/headless_session.hpp"
#include "ui/commands.hpp"
#include "world/map_files.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace Key = platform::Key;

// The pointer at EAST_X, EAST_Y must make the hero face DIR_E. Steps are counted by P.X against
// x0, and turns by TGTurns.
TEST(CommandsWalk, HeldLeftButtonWalksStepByStepAndReleaseStopsOnTheNextTile) {
    TCommand_Game m;
    const int x0 = m.P.X;
    m.Mouse(EAST_X, EAST_Y);
    m.Button(1, true);
    m.Frame(); // the press itself is a click, not a step
    EXPECT_EQ(m.P.Action, ACTION_IDLE);
    // The second frame with the button still down is the first one that starts a step.
    m.Frame();
    ASSERT_EQ(m.P.Action, ACTION_WALK);
    EXPECT_EQ(m.P.Travel_Dir, DIR_E);
    // Held, one step follows another, each started only when the last has ended.
    int frames = 0;
    // The loop is capped at 300 frames, so a walk that stalls fails the assert below instead of
    // hanging. The check inside each frame catches any overshoot past two steps.
    while (m.P.X < x0 + 2 && frames < 300) {
        m.Frame(), ++frames;
        EXPECT_LE(m.P.X, x0 + 2);
    }
    ASSERT_EQ(m.P.X, x0 + 2);
    m.Frame(); // the third step starts
    ASSERT_EQ(m.P.Action, ACTION_WALK);
    // The button is let go while the third step is under way, so the expected end is x0 + 3.
    // Until_Idle lets that step finish, and 30 more frames show that no other step starts.
    m.Button(1, false);
    m.Until_Idle();
    m.Frame(30);
    EXPECT_EQ(m.P.X, x0 + 3) << "the step under way ends, no other follows";
    EXPECT_EQ(m.P.Action, ACTION_IDLE);
    EXPECT_EQ(m.G.Game_System.TGTurns, 3) << "each step is a turn";
}

TEST(CommandsWalk, TheButtonHeldOffTheMapDoesNotWalk) {
    TCommand_Game m;
    const int start = m.P.Tile;
    // At y 580 the pointer lies off the map. Twenty frames with the button held must neither move
    // the hero nor start a walk.
    m.Mouse(300, 580); // the menu bar
    m.Button(1, true);
    m.Frame(20);
    EXPECT_EQ(m.P.Tile, start);
    EXPECT_EQ(m.P.Action, ACTION_IDLE);
}

// Each case turns the walk lock on with a middle click and lets the hero walk for 80 frames. It
// then applies one way of stopping. Every case must clear ConstWalk and leave the hero standing
// once the step under way ends.
TEST(CommandsWalk, TheWalkLockWalksUntilAClickOrEscape) {
    struct TCase {
        const char* How;
        std::function<void(TCommand_Game&)> Stop;
    };
    const TCase cases[] = {
        {"left click", [](TCommand_Game& m) { m.Button(1, true), m.Button(1, false); }},
        {"right click", [](TCommand_Game& m) { m.Button(2, true), m.Button(2, false); }},
        {"Escape", [](TCommand_Game& m) { m.Tap(Key::Escape); }},
        {"the walk-lock key", [](TCommand_Game& m) { m.Tap(Key::A + ('w' - 'a')); }},
    };
    for (const TCase& c : cases) {
        TCommand_Game m;
        const int x0 = m.P.X;
        m.Mouse(EAST_X, EAST_Y);
        m.Button(3, true), m.Button(3, false); // middle click on the map
        m.Frame();
        // After a single frame ConstWalk is 1, so the lock is on before any step is checked.
        ASSERT_EQ(m.G.Game_System.ConstWalk, 1) << c.How;
        m.Frame(80);
        EXPECT_GE(m.P.X, x0 + 3) << c.How << ": walks without a button held";
        c.Stop(m);
        m.Frame(2); // a typed key acts the frame after it is typed
        EXPECT_EQ(m.G.Game_System.ConstWalk, 0) << c.How;
        // The bit of value 4 in GUI_Mode must stay clear, so in the Escape case the key was spent
        // on the walk lock alone.
        EXPECT_FALSE(m.G.Game_System.GUI_Mode & 4) << c.How << ": Escape only closed the walk lock";
        m.Until_Idle();
        const int stopped = m.P.X;
        // Sixty more frames at the same X show that the lock did not start again.
        m.Frame(60);
        EXPECT_EQ(m.P.X, stopped) << c.How;
    }
}

TEST(CommandsWalk, WalkingKeysStepInTheirDirections) {
    struct TCase {
        int Code, Dir;
    };
    // This table pairs the default key codes with directions. The config test below shows that 104
    // stops walking once north is bound to another key.
    const TCase cases[] = {{104, DIR_N}, {105, DIR_NE}, {102, DIR_E}, {99, DIR_SE},
                           {98, DIR_S},  {97, DIR_SW},  {100, DIR_W}, {103, DIR_NW}};
    for (const TCase& c : cases) {
        TCommand_Game m;
        // AreaTile, indexed by direction, gives the neighbouring tile where the single step must
        // end.
        const int target = m.P.AreaTile[size_t(c.Dir)];
        m.Key(c.Code, true);
        m.Frame();
        EXPECT_EQ(m.P.Travel_Dir, c.Dir) << c.Code;
        EXPECT_EQ(m.G.Pointer.Angle, c.Dir) << c.Code;
        // The key is released before Until_Idle, so exactly one step is taken.
        m.Key(c.Code, false);
        m.Until_Idle();
        EXPECT_EQ(m.P.Tile, target) << c.Code;
    }
}

TEST(CommandsWalk, WalkingKeysComeFromGeneralCfg) {
    TCommand_Game m;
    // walk_n binds arrowup to Key::Up and walk_e binds the letter d. Per the last check,
    // walk_s=Keypad2 binds nothing.
    Read_General_Cfg(m.G.Game_System, "walk_n=arrowup\nwalk_e=d\nwalk_s=Keypad2\n",
                     [](const std::string&) { return false; });
    const int north = m.P.AreaTile[DIR_N];
    m.Key(104, true); // the default key for north no longer walks
    m.Frame(5);
    EXPECT_EQ(m.P.Action, ACTION_IDLE);
    m.Key(104, false);
    m.Key(Key::Up, true);
    m.Frame();
    m.Key(Key::Up, false);
    m.Until_Idle();
    EXPECT_EQ(m.P.Tile, north);
    const int east = m.P.AreaTile[DIR_E];
    m.Key(Key::A + 3, true); // "d": a letter key walks too, by its key code
    m.Frame();
    m.Key(Key::A + 3, false);
    m.Until_Idle();
    EXPECT_EQ(m.P.Tile, east);
    m.Key(98, true); // a capitalised name binds no key
    m.Frame(5);
    EXPECT_EQ(m.P.Action, ACTION_IDLE);
}

TEST(CommandsWalk, AKeyHeldAcrossAFlushDoesNotRepeat) {
    TCommand_Game m;
    const int x0 = m.P.X;
    m.Key(102, true); // east, held
    m.Frame();
    ASSERT_EQ(m.P.Action, ACTION_WALK);
    m.T.Input.Flush_Keys(); // as any screen or refusal does
    m.Until_Idle();
    m.Frame(60);
    // Flush_Keys in the middle of a step must end the walk after that one step, even though the
    // key is still physically down.
    EXPECT_EQ(m.P.X, x0 + 1) << "the held key counts as released";
    // Releasing and pressing again counts as a new press, so one more step brings X to x0 + 2.
    m.Key(102, false);
    m.Key(102, true); // pressed again
    m.Frame();
    m.Key(102, false);
    m.Until_Idle();
    EXPECT_EQ(m.P.X, x0 + 2);
}

TEST(CommandsWalk, WalkingKeysRefuseWhileParalysedButPassingStillWorks) {
    TCommand_Game m;
    // Paralysis plus the walk lock. Within 10 frames, none of the held key, the held button or the
    // lock may move the hero.
    m.P.Effect[EFFECT_PARALYZED] = 5;
    m.G.Game_System.ConstWalk = 1;
    const int start = m.P.Tile;
    m.Key(102, true);
    m.Mouse(EAST_X, EAST_Y);
    m.Button(1, true);
    m.Frame(10);
    EXPECT_EQ(m.P.Tile, start);
    EXPECT_EQ(m.P.Action, ACTION_IDLE);
    m.Key(102, false);
    m.Button(1, false);
    m.Frame(20);
    // Space still passes a turn while paralysed, so TGTurns reaches 1. The line that passing would
    // print must not be said.
    m.Tap(Key::Space);
    m.Frame(3);
    EXPECT_EQ(m.G.Game_System.TGTurns, 1);
    EXPECT_FALSE(m.Said("You decide to stand passively for a moment..."));
}

namespace {

// Two grid maps on disk, 5049 north of 5050.
struct TTwo_Maps : THeadless_Game {
    // The folders are made under Path. The game's map, data, graphics and save paths point at
    // them, and two maps, 5050 and 5049, are written with every tile's Base set to 1 and with
    // empty entity files.
    TTwo_Maps() {
        for (const char* folder : {"pack/maps", "pack/data", "pack/gfx", "save/tmp"})
            std::filesystem::create_directories(Path(folder));
        G.Maps_Path = Path("pack/maps/");
        G.Data_Path = Path("pack/data/");
        G.Gfx_Path = Path("pack/gfx/");
        G.Game_System.SavePath = Path("save/");
        G.Player->GROSS_HP = G.Player->MAX_HP = G.Player->Current_HP = 40; // a living hero
        std::ofstream(Path("pack/data/entities.csv")) << "";
        for (const char* name : {"5050", "5049"}) {
            TMap_File f;
            f.Header.Map_Display_Name = std::string("Map ") + name;
            f.Header.Parallax_Image = "EMPTY";
            f.Header.Entry_Tile = 10745;
            f.Tiles.assign(MAP_TILE_COUNT, TTile{});
            for (TTile& t : f.Tiles) t.Base = 1;
            platform::Writer w;
            Write_Map_File(w, TMap_Source::Pack, f.Header, f.Tiles, f.Objects);
            // A failed write fails the test here, so a missing map cannot show up later as a wrong
            // load.
            EXPECT_TRUE(platform::Files::Write_File(Path(std::string("pack/maps/") + name + ".map"), w.Bytes()));
            std::ofstream(Path(std::string("pack/maps/") + name + ".ent")) << "";
        }
    }
};

} // namespace

TEST(CommandsWalk, WalkingOffTheMapEdgeChangesMap) {
    // The test runs twice, once with key 104 held and once with the left button held over NORTH_X,
    // NORTH_Y. From Tile_Index(45, 1), a step north must cross the top edge of 5050.
    for (bool keyboard : {true, false}) {
        TTwo_Maps w;
        TGame& G = w.G;
        ASSERT_EQ(Load_Map(G, "5050", Tile_Index(45, 1), 0), 1);
        ASSERT_EQ(G.Map.Map_File_Name, "5050");
        if (keyboard) {
            w.Input.Feed_Key(104, true);
        } else {
            w.Input.Feed_Mouse_Move(NORTH_X, NORTH_Y);
            w.Input.Feed_Button(1, true);
        }
        // At most five frames run, stopping as soon as the map name changes.
        for (int i = 0; i < 5 && G.Map.Map_File_Name == "5050"; ++i) Game_Frame(G);
        EXPECT_EQ(G.Map.Map_File_Name, "5049") << (keyboard ? "keyboard" : "mouse");
        // A Y above 190 places the hero on the south edge of 5049.
        EXPECT_GT(G.Player->Y, 190) << "arrives on the south edge";
    }
}
