// The belongings as a player reaches them: the keys and buttons of the
// windows, clicks on the backpack and the equipment window, using items,
// torches, equipment sets and the starting kit.

#include "inventory/belongings.hpp"
#include "items/forge.hpp"
#include "stats/stats.hpp"
#include "session/commands_fixture.hpp"
#include "ui/commands.hpp"

#include <gtest/gtest.h>

namespace Key = platform::Key;

namespace {

TItem Thing(int category, const char* name, int quantity = 1) {
    TItem item;
    item.Item_Category = category;
    item.Description = name;
    item.Quantity = quantity;
    item.Rarity = 1;
    item.Weight = 1.0f;
    return item;
}

struct TInventory_Commands : TCommand_Game {
    TInventory& Inv = G.Player_Inventory;
    TInventory_Commands() {
        P.ATTRIBUTE = P.NET_ATT = {0, 14, 12, 14, 10, 15, 8, 10, 10}; // the net numbers are derived
        Inv.Init();
    }
    void Click_At(int x, int y, int button = 1) {
        Mouse(x, y);
        Frame();
        Button(button, true);
        Frame();
        Button(button, false);
        Frame();
    }
    // The centre of backpack cell k while the backpack is open.
    void Click_Cell(int k, int button = 1) {
        const int x = Inv.Window.x + ((k - 1) % 8) * 50 + 25, y = Inv.Window.y + ((k - 1) / 8) * 50 + 25;
        Click_At(x, y, button);
    }
    // The centre of worn slot s (1 to 13) of the equipment window.
    void Click_Worn(int s) {
        ASSERT_TRUE(G.Open_Paperdoll);
        Click_At(int(G.Open_Paperdoll->x) + Equip_Box[size_t(s)].X + 25,
                 int(G.Open_Paperdoll->y) + Equip_Box[size_t(s)].Y + 25);
    }
};

} // namespace

TEST(InventoryCommands, KeysOpenTheWindowsAndClicksMoveItems) {
    TInventory_Commands m;
    m.Inv.Item[1] = Thing(IC_WEAPON, "Short Sword");
    m.Type(m.G.Game_System.Key_Inventory);
    m.Frame(2); // a typed key acts in the next frame
    ASSERT_TRUE(m.Inv.Window.gui);
    m.Type(m.G.Game_System.Key_Equip);
    m.Frame(20); // the window glides to its place beside the backpack
    ASSERT_TRUE(m.G.Open_Paperdoll);

    m.Click_Cell(1);
    ASSERT_TRUE(m.G.Held_Item) << "the sword rides on the pointer";
    EXPECT_TRUE(Is_Blank(m.Inv.Item[1]));
    m.Click_Worn(6);
    EXPECT_FALSE(m.G.Held_Item);
    EXPECT_EQ(m.Inv.Item[SLOT_WEAPON].Description, "Short Sword");
    m.Frame(5); // equipping costs a turn
    EXPECT_EQ(m.G.Game_System.Skip_Turns, 0);

    // Escape closes both windows; the sword stays in hand.
    m.Type(27);
    m.Frame(2);
    EXPECT_FALSE(m.Inv.Window.gui);
    EXPECT_FALSE(m.G.Open_Paperdoll);
    EXPECT_EQ(m.Inv.Item[SLOT_WEAPON].Description, "Short Sword");
}

TEST(InventoryCommands, RightClickEatsAndPicksUpOnePiece) {
    TInventory_Commands m;
    m.P.Hunger = 100;
    m.Inv.Item[2] = Thing(IC_FOOD, "Bread", 2);
    m.Inv.Item[2].Script = "eat 250 0;remove";
    m.Inv.Item[3] = Thing(IC_GEM, "Opal", 4);
    m.Inv.Item[3].Combinable = 1;
    m.Type(m.G.Game_System.Key_Inventory);
    m.Frame(2); // a typed key acts in the next frame
    m.Click_Cell(2, 2);
    EXPECT_EQ(m.P.Hunger, 350);
    EXPECT_EQ(m.Inv.Item[2].Quantity, 1);
    m.Click_Cell(3, 2);
    ASSERT_TRUE(m.G.Held_Item);
    EXPECT_EQ(m.G.Held_Item->Quantity, 1);
    EXPECT_EQ(m.Inv.Item[3].Quantity, 3);
    m.Click_Cell(3);
    EXPECT_FALSE(m.G.Held_Item) << "put back onto its stack";
    EXPECT_EQ(m.Inv.Item[3].Quantity, 4);
}

TEST(InventoryCommands, TorchKeyAndKeyRing) {
    TInventory_Commands m;
    m.Type(m.G.Game_System.Key_Torch);
    m.Frame(2); // a typed key acts in the next frame
    EXPECT_FALSE(Torch_Lit(m.G)) << "no torches";
    m.Inv.Torches = 2;
    m.Type(m.G.Game_System.Key_Torch);
    m.Frame(2); // a typed key acts in the next frame
    EXPECT_TRUE(Torch_Lit(m.G));
    m.Inv.Item[SLOT_SHIELD] = Thing(IC_SHIELD, "Buckler");
    m.P.Light = 0;
    m.Type(m.G.Game_System.Key_Torch);
    m.Frame(2); // a typed key acts in the next frame
    EXPECT_TRUE(m.Said("You cannot equip a torch while holding a shield."));
    EXPECT_FALSE(Torch_Lit(m.G));

    m.Inv.Keys[0] = "Cellar Key";
    m.Inv.Keys[3] = "Gate Key";
    m.Click_At(17 + 45 * (ZONE_KEY_RING - ZONE_TORCH) + 5, 580);
    EXPECT_TRUE(m.Said("Cellar Key : Gate Key"));
}

TEST(InventoryCommands, StoredConfigurationSwapsByKey) {
    TInventory_Commands m;
    m.Inv.Item[SLOT_WEAPON] = Thing(IC_WEAPON, "Short Sword");
    Store_Equipment_Set(m.G, 0);
    m.Inv.Layout[1] = m.Inv.Layout[0];
    m.Inv.Layout[1][5] = "Dagger";
    m.Inv.Item[7] = Thing(IC_WEAPON, "Dagger");
    m.Type(m.G.Game_System.Key_Layout2);
    m.Frame(2); // a typed key acts in the next frame
    EXPECT_EQ(m.Inv.Item[SLOT_WEAPON].Description, "Dagger");
    EXPECT_TRUE(m.Said("This equipment swap takes 1 rounds..."));
}

TEST(InventoryCommands, TheGravediggersAmuletKeepsAFlameWhileWorn) {
    TInventory_Commands m;
    m.Inv.Item[SLOT_AMULET] = Thing(IC_AMULET, "Gravedigger's Amulet");
    Update_Stats(m.G);
    EXPECT_EQ(m.P.Effect[12], -1);
    EXPECT_TRUE(Bit_Test(m.P.Light, 2));
    EXPECT_TRUE(m.Said("A magickal red flame hovers above your head, illuminating your surroundings."));
    // The flame is neither counted down nor lit again.
    const size_t lines = m.G.Message_List.Lines.size();
    m.G.Seam().World_Turn(3);
    Update_Stats(m.G);
    EXPECT_EQ(m.P.Effect[12], -1);
    EXPECT_EQ(m.G.Message_List.Lines.size(), lines);
    m.Inv.Item[SLOT_AMULET] = TItem{};
    Update_Stats(m.G);
    EXPECT_EQ(m.P.Effect[12], 0);
    EXPECT_FALSE(Bit_Test(m.P.Light, 2));
}
