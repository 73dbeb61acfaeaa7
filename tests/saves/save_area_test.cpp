// The slot folders: the lists of the dialogs over damaged slots, a save that
// swaps in whole, a save cut short that leaves the old one, loading back.

#include "inventory/inventory_state.hpp"
#include "platform/files.hpp"
#include "saves/save_game.hpp"
#include "support/headless.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A headless inventory state whose save root holds the tmp cache and every slot folder. It is set
// on map 5050 with a named player at a fixed tile and facing, so saves have data to write and
// loads have values to compare.
struct TSave_World : THeadless<TInventory_State> {
    TSave_World() {
        G.Game_System.SavePath = Path("save/");
        fs::create_directories(Path("save/tmp"));
        for (int n = 1; n <= SLOT_COUNT; ++n) fs::create_directories(Path("save/" + Slot_Name(n)));
        G.Map.Map_File_Name = "5050";
        G.Player->Name = "Brand";
        G.Player->Set_Tile(Tile_Index(45, 101));
        G.Player->Facing = 3;
        G.Player_Inventory.Init();
    }
    // Writes text to a path under the save root, creating or truncating the file. Its folder must
    // already exist.
    void Write(const std::string& path, const std::string& text) { std::ofstream(Path("save/" + path)) << text; }
    std::string Slot_File(int n, const std::string& file) { return Path("save/" + Slot_Name(n) + "/" + file); }
};

} // namespace

TEST(SaveArea, ASaveLoadsBackIntoAFreshState) {
    TSave_World w;
    w.G.Game_System.TGTurns = 55;
    w.G.Player_Inventory.Gold = 12;
    // A successful save returns 1 and puts the saved message at the front of the list.
    ASSERT_EQ(Save_Game_To_Slot(w.G, 3, "Before the gate"), 1);
    EXPECT_EQ(w.G.Message_List.Lines.front().TextLine,
              "Game 'Before the gate' successfully saved. Total time played with this character: 0.0 hours.");
    EXPECT_TRUE(fs::exists(w.Slot_File(3, "5050.map")));
    // The map file is now in slot 3, and the slot3.new folder is gone.
    EXPECT_FALSE(fs::exists(w.Path("save/slot3.new")));

    TSave_World fresh;
    // The fresh state's save folder is replaced by a copy of the first, and its player is reset.
    // Every value checked below can then only come from the files.
    fs::remove_all(fresh.Path("save"));
    fs::copy(w.Path("save"), fresh.Path("save"), fs::copy_options::recursive);
    *fresh.G.Player = TEntity();
    std::string why;
    // Loading runs in this order: check the slot, restore it into the cache, then read the game
    // from the cache folder tmp/.
    ASSERT_TRUE(Check_Slot(fresh.G, 3, why)) << why;
    ASSERT_TRUE(Restore_Slot(fresh.G.Files, fresh.G.Game_System.SavePath, 3));
    TSave_Header h;
    ASSERT_TRUE(Read_Saved_Game(fresh.G, fresh.G.Game_System.SavePath + "tmp/", h, why)) << why;
    EXPECT_EQ(h.Name, "Before the gate");
    EXPECT_EQ(fresh.G.Game_System.TGTurns, 55);
    EXPECT_EQ(fresh.G.Player->Name, "Brand");
    EXPECT_EQ(fresh.G.Player->Tile, Tile_Index(45, 101));
    EXPECT_EQ(fresh.G.Player_Inventory.Gold, 12);
}

TEST(SaveArea, DamagedSlotsListAsTheyAre) {
    TSave_World w;
    // Slot 2 is the good save copied to build slots 5, 6 and 9.
    ASSERT_EQ(Save_Game_To_Slot(w.G, 2, "Good"), 1);
    // 4: only a "char"; 5: a foreign signature; 6: the map missing; 7: a
    // "savename" of two lines; 8: a file where the folder should be; 9: the
    // current map cut short (listed, refused when chosen).
    w.Write("slot4/char", "x");
    fs::copy(w.Path("save/slot2"), w.Path("save/slot5"),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    {
        // "kael3" is swapped for five other letters, so the file keeps its length. The stream
        // rewrites it in place without truncating, so text of another length would leave an old
        // tail behind.
        std::fstream f(w.Slot_File(5, "savename"), std::ios::in | std::ios::out | std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(f)), {});
        all.replace(all.find("kael3"), 5, "other");
        f.seekp(0);
        f << all;
    }
    fs::copy(w.Path("save/slot2"), w.Path("save/slot6"),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(w.Slot_File(6, "5050.map"));
    w.Write("slot7/savename", "Half\r\n12:00\r\n");
    fs::remove_all(w.Path("save/slot8"));
    w.Write("slot8", "not a folder");
    fs::copy(w.Path("save/slot2"), w.Path("save/slot9"),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Slot 9 is left out of the label table below. Its shortened map is found only by Check_Slot.
    fs::resize_file(w.Slot_File(9, "5050.map"), 1000);

    const auto slots = List_Slots(w.G);
    // One entry per slot, 20 in all, indexed by slot number minus one.
    ASSERT_EQ(slots.size(), 20u);
    struct TRow {
        int Slot;
        const char* Save;
        const char* Load;
    };
    // The save dialog shows one error for damaged contents and another for an unreadable folder.
    // The load dialog names a foreign signature apart and otherwise asks to delete the slot by
    // number.
    const TRow rows[] = {
        {1, "EMPTY", "EMPTY"},
        {2, "Good", "Good"},
        {4, "ERROR: Saved game corrupt", "ERROR: Corrupt game. Delete Slot 4"},
        {5, "ERROR: Saved game corrupt", "ERROR: Invalid saved game"},
        {6, "ERROR: Saved game corrupt", "ERROR: Corrupt game. Delete Slot 6"},
        {7, "ERROR: Saved game corrupt", "ERROR: Corrupt game. Delete Slot 7"},
        {8, "ERROR: Cannot read folder", "ERROR: Corrupt game. Delete Slot 8"},
    };
    for (const TRow& r : rows) {
        EXPECT_EQ(slots[size_t(r.Slot - 1)].Save_Label, r.Save) << "slot " << r.Slot;
        EXPECT_EQ(slots[size_t(r.Slot - 1)].Load_Label, r.Load) << "slot " << r.Slot;
    }
    std::string why;
    // Every damaged slot, 9 included, is refused, while slot 2 still passes.
    for (int n : {4, 5, 6, 7, 8, 9}) EXPECT_FALSE(Check_Slot(w.G, n, why)) << n;
    EXPECT_TRUE(Check_Slot(w.G, 2, why)) << why;
}

TEST(SaveArea, ASaveOverAnotherSwapsInWholeAndAFailureKeepsTheOld) {
    TSave_World w;
    ASSERT_EQ(Save_Game_To_Slot(w.G, 2, "First"), 1);
    w.G.Player->Name = "Second hero";
    ASSERT_EQ(Save_Game_To_Slot(w.G, 2, "Second"), 1);
    // The second save replaced the first whole and left no .new or .old folder beside it.
    EXPECT_EQ(Inspect_Slot(w.G.Game_System.SavePath, 2).Header.Name, "Second");
    for (const char* leftover : {"save/slot2.new", "save/slot2.old"}) EXPECT_FALSE(fs::exists(w.Path(leftover)));

    // A cache file that cannot be read fails the copy: the old save stays.
    fs::create_directories(w.Path("save/tmp/unreadable.map"));
    fs::permissions(w.Path("save/tmp/5050.ent"), fs::perms::none);
    // Root would read the file anyway, so the failing save is tried only for other users.
    const bool root = ::geteuid() == 0; // root reads anything
    if (!root) {
        w.G.Player->Name = "Third";
        // The failed save returns 0, and slot 2 still holds "Second".
        EXPECT_EQ(Save_Game_To_Slot(w.G, 2, "Third"), 0);
        EXPECT_EQ(Inspect_Slot(w.G.Game_System.SavePath, 2).Header.Name, "Second");
    }
    // Permissions are given back so the cache file can be read again.
    fs::permissions(w.Path("save/tmp/5050.ent"), fs::perms::owner_all);
}

TEST(SaveArea, ASaveCutShortBetweenTheTwoRenamesIsPutBack) {
    TSave_World w;
    ASSERT_EQ(Save_Game_To_Slot(w.G, 4, "Kept"), 1);
    // Where the disk cannot swap in one step: the old save stepped aside, the
    // new one half written, then the program died.
    fs::rename(w.Path("save/slot4"), w.Path("save/slot4.old"));
    w.Write("slot4.new", "");
    fs::remove(w.Path("save/slot4.new"));
    fs::create_directories(w.Path("save/slot4.new"));
    w.Write("slot4.new/char", "half");
    fs::create_directories(w.Path("save/slot4")); // start-up makes the missing slot folder
    // Inspecting finds slot4.old beside an empty slot4. It puts the old save back and removes both
    // the .old folder and the half-written .new one.
    const TSlot_Entry e = Inspect_Slot(w.G.Game_System.SavePath, 4);
    EXPECT_EQ(e.State, TSlot_State::Saved);
    EXPECT_EQ(e.Header.Name, "Kept");
    EXPECT_FALSE(fs::exists(w.Path("save/slot4.old")));
    EXPECT_FALSE(fs::exists(w.Path("save/slot4.new")));
}

TEST(SaveArea, NamesInTheSaveCannotReachOutsideIt) {
    TSave_World w;
    // A name full of "../" is stored as text: it reads back unchanged and no escape folder
    // appears.
    ASSERT_EQ(Save_Game_To_Slot(w.G, 2, "../../escape/slot"), 1) << "the name is text, never a path";
    EXPECT_EQ(Inspect_Slot(w.G.Game_System.SavePath, 2).Header.Name, "../../escape/slot");
    EXPECT_FALSE(fs::exists(w.Path("escape")));
    // A map name that leaves the cache: the game is refused.
    const std::string savename = w.Slot_File(2, "savename");
    std::ifstream in(savename, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // The map line "\r\n5050\r\n", 8 characters, becomes a path into ../tmp. The file is rewritten
    // whole, so the longer text fits.
    all.replace(all.find("\r\n5050\r\n"), 8, "\r\n../tmp/5050\r\n");
    std::ofstream(savename, std::ios::binary) << all;
    std::string why;
    // Such a map name makes Check_Slot refuse the game and Inspect_Slot report it Corrupt.
    EXPECT_FALSE(Check_Slot(w.G, 2, why));
    EXPECT_EQ(Inspect_Slot(w.G.Game_System.SavePath, 2).State, TSlot_State::Corrupt);
    // Files of other names in a slot are never copied into the cache.
    w.Write("slot3/.hidden", "x");
    w.Write("slot3/a.b.c", "x");
    // Slot 3 holds only the two stray files. Restoring it still succeeds but copies neither.
    ASSERT_TRUE(Restore_Slot(w.G.Files, w.G.Game_System.SavePath, 3));
    EXPECT_FALSE(fs::exists(w.Path("save/tmp/.hidden")));
    EXPECT_FALSE(fs::exists(w.Path("save/tmp/a.b.c")));
}

TEST(SaveArea, HoursPlayedRoundAsTheMessageShowsThem) {
    // The argument is in seconds. 180 s is 0.05 h and rounds up to 0.1, while 179 s stays 0.0.
    // 43739 s is just under 12.15 h and shows 12.1.
    EXPECT_EQ(Hours_Played(0), "0.0");
    EXPECT_EQ(Hours_Played(179), "0.0") << "below 0.05";
    EXPECT_EQ(Hours_Played(180), "0.1") << "0.05 rounds up";
    EXPECT_EQ(Hours_Played(5400), "1.5");
    EXPECT_EQ(Hours_Played(3600 * 12 + 539), "12.1");
}

TEST(SaveArea, AHeldItemOrTheRulesStopASave) {
    TSave_World w;
    // Holding any item blocks the save and posts the warning.
    w.G.Held_Item = TItem{};
    w.G.Held_Item->Description = "Sword";
    EXPECT_FALSE(Save_Allowed(w.G));
    EXPECT_EQ(w.G.Message_List.Lines.front().TextLine,
              "You are currently holding an item. It will be lost forever if you do not return it to inventory "
              "before saving!");
    w.G.Held_Item.reset();
    // A seam that answers 0 for every rule check.
    struct TNo_Saves : TSeam {
        int Rule_Check(const std::string&) override { return 0; }
    };
    w.G.Install_Seam(std::make_unique<TNo_Saves>());
    EXPECT_TRUE(Save_Allowed(w.G)) << "without the Limited Saves rule the rule is not asked";
    // With Limited Saves on and the seam answering 0, the save is refused and GUI_Mode is cleared
    // to close the options menu.
    w.G.Game_System.Rules = 1 << RULE_LIMITED_SAVES;
    w.G.Game_System.GUI_Mode = 1 << GUI_OPTIONS_MENU;
    EXPECT_FALSE(Save_Allowed(w.G));
    EXPECT_EQ(w.G.Game_System.GUI_Mode, 0) << "the options menu closes";
    w.G.Game_System.GUI_Mode = 1 << GUI_TITLE_SCREEN;
    EXPECT_TRUE(Load_Allowed(w.G)) << "a load from the title screen is not asked about";
}
