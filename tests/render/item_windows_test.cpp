// The backpack and the equipment window: the opening outline, the window's
// pieces, the items of full and empty packs (icons outside their sheets
// included), the equipment window's glide, the boxes that would take the item
// on the pointer, warnings, condition bars, the covered shield box, the
// configuration buttons, and the quick slots.

#include "inventory/windows.hpp"
#include "item_fixture.hpp"
#include "render/item_windows.hpp"

namespace {

using Kind = platform::Draw_Record::Kind;

// Frame clears the recorder, calls one window's draw function on G and returns exactly the draws
// it made.
struct TWindow_Game : TItem_Game {
    std::vector<platform::Draw_Record> Frame(void (*draw)(TRender_State&)) {
        Clear();
        draw(G);
        return Now();
    }
    // Draws the opening outline's ten frames; returns the last outline.
    platform::Draw_Record Open_Fully(void (*draw)(TRender_State&)) {
        platform::Draw_Record last;
        for (int f = 0; f < 10; ++f) {
            const auto d = Frame(draw);
            EXPECT_EQ(d.size(), 1u) << "only the outline while opening";
            if (!d.empty()) last = d[0];
        }
        return last;
    }
    TItem& Slot(int k) { return G.Player_Inventory.Item[size_t(k)]; }
    // True if any Rect draw has exactly this position, size and colour, compared with exact float
    // equality.
    static bool Rect_At(const std::vector<platform::Draw_Record>& draws, float x, float y, float w, float h, int r,
                        int gr, int b) {
        for (const auto& d : Kind(draws, platform::Draw_Record::Kind::Rect))
            if (d.X == x && d.Y == y && d.W == w && d.H == h && d.State.Red == r && d.State.Green == gr &&
                d.State.Blue == b)
                return true;
        return false;
    }
};

TEST(Backpack_Window, Opens_Then_Draws_Grid_Gold_And_Items) {
    TWindow_Game g;
    // While closed, the window draws nothing.
    EXPECT_TRUE(g.Frame(Draw_Backpack_Window).empty()) << "closed: nothing";
    Open_Backpack(g.G);
    const platform::Draw_Record outline = g.Open_Fully(Draw_Backpack_Window);
    EXPECT_EQ(outline.What, Kind::Rect);
    // Centre (225, 285), steps of 20 and 25 a side.
    EXPECT_EQ(outline.X, 225 - 200);
    EXPECT_EQ(outline.Y, 285 - 250);
    EXPECT_EQ(outline.W, 400);
    EXPECT_EQ(outline.H, 500);

    g.G.Player_Inventory.Gold = 1234;
    g.Slot(1) = TItem_Game::Item(IC_WEAPON, "Dagger", 1);
    // Slot k goes to column (k - 1) mod 8 and row (k - 1) / 8, so slot 1 lands at (45, 55) and
    // slot 79 at column 6, row 9.
    g.Slot(19) = TItem_Game::Item(IC_GEM, "Ruby", 11); // row 2, column 2
    g.Slot(79) = TItem_Game::Item(IC_FOOD, "Bread", 20);
    auto draws = g.Frame(Draw_Backpack_Window);
    const auto window = g.Of(draws, g.G.View.Windows.Backpack->Id());
    ASSERT_EQ(window.size(), 1u);
    EXPECT_EQ(window[0].X, 14);
    EXPECT_EQ(window[0].Y, 24);
    const auto texts = TItem_Game::Kind(draws, Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "1234");
    EXPECT_EQ(texts[0].X, 397);
    EXPECT_EQ(texts[0].Y, 518);
    const auto lines = TItem_Game::Kind(draws, Kind::Line);
    ASSERT_EQ(lines.size(), 17u);
    for (const auto& l : lines) EXPECT_EQ(l.State.Red, 65);
    EXPECT_EQ(lines[0].X, 70);
    EXPECT_EQ(lines[0].H, 30 + 499);
    EXPECT_EQ(lines[16].Y, 530);
    EXPECT_EQ(lines[16].W, 20 + 399);
    const auto weapons = g.Of(draws, "weapons_sheet.png");
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0].X, 45);
    EXPECT_EQ(weapons[0].Y, 55);
    const auto misc = g.Of(draws, "misc_sheet.png");
    // The ruby and the bread both come from the misc sheet, in slot order.
    ASSERT_EQ(misc.size(), 2u);
    EXPECT_EQ(misc[0].X, 20 + 2 * 50 + 25);
    EXPECT_EQ(misc[0].Y, 30 + 2 * 50 + 25);
    EXPECT_EQ(misc[1].X, 20 + 6 * 50 + 25);
    EXPECT_EQ(misc[1].Y, 30 + 9 * 50 + 25);

    // Closing takes effect at once: the next frame draws nothing.
    Close_Backpack(g.G);
    EXPECT_TRUE(g.Frame(Draw_Backpack_Window).empty());
}

TEST(Backpack_Window, Full_Pack_Of_Odd_Icons_And_Missing_Pictures) {
    TWindow_Game g;
    // Icons cycle through -1, 100, 5000, 99 and 0, and categories through 0 to 30, so every slot
    // holds an item, many with an icon or category outside the sheets.
    const int odd[] = {-1, 100, 5000, 99, 0};
    for (int k = 0; k < INVENTORY_SLOTS; ++k)
        g.Slot(k) = TItem_Game::Item(k % 31, "Thing " + std::to_string(k), odd[k % 5]);
    Open_Backpack(g.G);
    Open_Equipment(g.G);
    g.Open_Fully(Draw_Backpack_Window);
    g.Open_Fully(Draw_Equipment_Window);
    auto draws = g.Frame(Draw_Backpack_Window);
    // No image draw may carry a negative cell, and only the in-range icons 99 and 0 may reach a
    // sheet.
    for (const auto& d : draws)
        if (d.What == Kind::Image) {
            EXPECT_GE(d.Cell, 0);
        }
    int icons = 0;
    for (const char* sheet : {"weapons_sheet.png", "armor_sheet.png", "magic_sheet.png", "misc_sheet.png"})
        for (const auto& d : g.Of(draws, sheet)) {
            EXPECT_TRUE(d.Cell == 99 || d.Cell == 0) << d.Cell;
            ++icons;
        }
    EXPECT_GT(icons, 0);
    g.Frame(Draw_Equipment_Window);
    g.Frame(Draw_Quick_Slots);
    // Without the windows' pictures (a damaged pack) the rest still draws.
    g.G.View.Windows = {};
    g.G.View.Windows.Loaded = true;
    EXPECT_FALSE(g.Frame(Draw_Backpack_Window).empty());
    EXPECT_FALSE(g.Frame(Draw_Equipment_Window).empty());
}

TEST(Equipment_Window, Opens_And_Glides_Beside_The_Backpack) {
    TWindow_Game g;
    Open_Equipment(g.G);
    const platform::Draw_Record outline = g.Open_Fully(Draw_Equipment_Window);
    // The outline ends at (15, 20), 263 wide, the same place where the window picture is drawn
    // next.
    EXPECT_NEAR(outline.X, 15, 0.01);
    EXPECT_NEAR(outline.Y, 20, 0.01);
    EXPECT_NEAR(outline.W, 263, 0.01);
    auto window_at = [&] {
        const auto on = g.Of(g.Frame(Draw_Equipment_Window), g.G.View.Windows.Paperdoll->Id());
        EXPECT_EQ(on.size(), 1u);
        return on.empty() ? std::pair<float, float>{-1, -1} : std::pair{on[0].X, on[0].Y};
    };
    EXPECT_EQ(window_at(), (std::pair<float, float>{15, 20}));
    Open_Backpack(g.G);
    // One frame moves 0.3 of the way: x is 15 + 0.3 × 425 = 142.5 and y is 20 + 0.3 × 15 = 24.5,
    // drawn at (142, 24).
    EXPECT_EQ(window_at(), (std::pair<float, float>{142, 24})) << "0.3 of the way to (440, 35)";
    for (int f = 0; f < 40; ++f) window_at();
    EXPECT_EQ(window_at(), (std::pair<float, float>{440, 35})) << "and settles there";
    // The window's resting position is kept in Open_Paperdoll, which ends at x 440.
    EXPECT_FLOAT_EQ(g.G.Open_Paperdoll->x, 440);
}

TEST(Equipment_Window, Boxes_That_Take_The_Held_Item) {
    TWindow_Game g;
    Open_Equipment(g.G);
    g.Open_Fully(Draw_Equipment_Window);
    // Equip_Box gives each box's offset inside the window at (15, 20), and each outline is 50 by
    // 50.
    auto box = [](int k) { return std::pair{float(15 + Equip_Box[size_t(k)].X), float(20 + Equip_Box[size_t(k)].Y)}; };
    auto outlined = [&](const std::vector<platform::Draw_Record>& d, int k, int r, int gr, int b) {
        auto [x, y] = box(k);
        return TWindow_Game::Rect_At(d, x, y, 50, 50, r, gr, b);
    };
    TItem sword = TItem_Game::Item(IC_WEAPON, "Long Sword", 11);
    sword.Skill_Req = 25;
    sword.Base_Damage = 10; // needs skill 5
    g.G.Held_Item = sword;
    // With skill 25 at 5 the sword's need is met and box 6 is outlined green; at 4 it turns
    // orange.
    g.G.Player->NET_SKILL[25] = 5;
    auto d = g.Frame(Draw_Equipment_Window);
    EXPECT_TRUE(outlined(d, 6, 0, 255, 0)) << "the weapon hand, green";
    // None of the other boxes, 1 to 13, gets either outline colour.
    for (int k = 1; k <= 13; ++k)
        if (k != 6) {
            EXPECT_FALSE(outlined(d, k, 0, 255, 0) || outlined(d, k, 255, 200, 0)) << k;
        }
    g.G.Player->NET_SKILL[25] = 4;
    EXPECT_TRUE(outlined(g.Frame(Draw_Equipment_Window), 6, 255, 200, 0)) << "orange: the hero lacks the skill";

    // Box 12 takes the lantern and box 6 the wand, each outlined green.
    TItem lantern = TItem_Game::Item(IC_TORCH, "Lantern", 51);
    g.G.Held_Item = lantern;
    EXPECT_TRUE(outlined(g.Frame(Draw_Equipment_Window), 12, 0, 255, 0)) << "the shield hand takes a lantern";
    TItem wand = TItem_Game::Item(IC_WAND, "Wand", 21);
    g.G.Held_Item = wand;
    EXPECT_TRUE(outlined(g.Frame(Draw_Equipment_Window), 6, 0, 255, 0)) << "the weapon hand takes a wand";

    TItem unknown = sword;
    unknown.Rarity = 10; // beyond the hero's lore
    g.G.Held_Item = unknown;
    d = g.Frame(Draw_Equipment_Window);
    EXPECT_FALSE(outlined(d, 6, 0, 255, 0) || outlined(d, 6, 255, 200, 0)) << "an unknown item shows no box";
}

TEST(Equipment_Window, Worn_Items_Warnings_Bars_And_Covered_Shield) {
    TWindow_Game g;
    Open_Equipment(g.G);
    g.Open_Fully(Draw_Equipment_Window);
    const int wx = 15, wy = 20;
    TItem sword = TItem_Game::Item(IC_WEAPON, "Long Sword", 11);
    sword.Skill_Req = 25;
    sword.Base_Damage = 10;
    // At 60 of 100, the sword's bar is expected to be 30 wide.
    sword.CondMax = 100, sword.CondCurrent = 60;
    g.Slot(SLOT_WEAPON) = sword;
    TItem helm = TItem_Game::Item(IC_HELM, "Helm", 3);
    helm.CondMax = 10, helm.CondCurrent = 30; // a flimsy item above its maximum
    g.Slot(SLOT_HELM) = helm;
    TItem wand = TItem_Game::Item(IC_WAND, "Wand", 21);
    wand.CondMax = 10, wand.CondCurrent = 5;
    g.Slot(SLOT_RING_LEFT) = wand; // not a place for it, but it shows
    // Skill 1 is below the sword's 5, so only the sword warns.
    g.G.Player->NET_SKILL[25] = 1;
    // PulseAlpha is the alpha that a badly worn bar is expected to take.
    g.G.Game_System.PulseAlpha = 0.42f;

    g.G.Game_System.Rules = 0;
    auto d = g.Frame(Draw_Equipment_Window);
    const auto warn = g.Of(d, g.G.View.Windows.Warning->Id());
    ASSERT_EQ(warn.size(), 1u) << "only the sword asks for more skill";
    // The warning sits 7 pixels up and left of the weapon box, which is at window offset (26,
    // 205).
    EXPECT_EQ(warn[0].X, wx + 26 - 7);
    EXPECT_EQ(warn[0].Y, wy + 205 - 7);
    const auto icon = g.Of(d, "weapons_sheet.png");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].X, wx + 26 + 25);
    // With Rules at 0, the black backing under the weapon box is absent.
    EXPECT_FALSE(TWindow_Game::Rect_At(d, wx + 25, wy + 205 + 51, 52, 4, 0, 0, 0)) << "no bars without item wear";

    g.G.Game_System.Rules = RULE_ITEM_WEAR;
    d = g.Frame(Draw_Equipment_Window);
    const auto rects = TItem_Game::Kind(d, Kind::Rect);
    // A box's bar is the 2-high rect that starts 52 below the box's top-left corner.
    auto bar_of = [&](int k) -> const platform::Draw_Record* {
        const int sx = wx + Equip_Box[size_t(k)].X, sy = wy + Equip_Box[size_t(k)].Y;
        for (const auto& r : rects)
            if (r.X == sx && r.Y == sy + 52 && r.H == 2) return &r;
        return nullptr;
    };
    EXPECT_TRUE(TWindow_Game::Rect_At(d, wx + 25, wy + 205 + 51, 52, 4, 0, 0, 0));
    ASSERT_TRUE(bar_of(6));
    // 60/100 matches 50 × 0.6 = 30; the helm at 30/10 would pass 50, so it is held at 49.
    EXPECT_EQ(bar_of(6)->W, 30);
    EXPECT_FLOAT_EQ(bar_of(6)->State.Alpha, 1.0f);
    ASSERT_TRUE(bar_of(2));
    EXPECT_EQ(bar_of(2)->W, 49) << "never longer than 49";
    EXPECT_EQ(bar_of(10), nullptr) << "a wand has no bar";

    // At 10 of 100 the sword is below a quarter, so its bar takes PulseAlpha instead of full
    // opacity.
    g.Slot(SLOT_WEAPON).CondCurrent = 10;
    d = g.Frame(Draw_Equipment_Window);
    for (const auto& r : TItem_Game::Kind(d, Kind::Rect))
        if (r.X == wx + 26 && r.Y == wy + 205 + 52) {
            EXPECT_FLOAT_EQ(r.State.Alpha, 0.42f) << "below a quarter: pulsing";
        }

    // The shield box at window offset (193, 336) counts as covered when a 50-wide red rect with
    // alpha 0.4 lies on it.
    const float shield_x = float(wx + 193), shield_y = float(wy + 336);
    auto covered = [&] {
        for (const auto& r : TItem_Game::Kind(g.Frame(Draw_Equipment_Window), Kind::Rect))
            if (r.X == shield_x && r.Y == shield_y && r.W == 50 && r.State.Red == 255 && r.State.Green == 0 &&
                r.State.Alpha == 0.4f)
                return true;
        return false;
    };
    EXPECT_FALSE(covered());
    // Setting Light bit 1 covers the shield box; after clearing it, a weapon with Skill_Req 22
    // covers it again.
    g.G.Player->Light = 1 << 1; // the torch burns
    EXPECT_TRUE(covered());
    g.G.Player->Light = 0;
    g.Slot(SLOT_WEAPON).Skill_Req = 22; // a bow
    EXPECT_TRUE(covered());
}

TEST(Equipment_Window, Configuration_Buttons_Under_The_Pointer) {
    TWindow_Game g;
    Open_Equipment(g.G);
    g.Open_Fully(Draw_Equipment_Window);
    // Sets the pointer's focus zone, draws a frame and looks for the green 84 by 44 button outline
    // x across and 445 down inside the window.
    auto lit = [&](int zone, float x) {
        g.G.Pointer.Focus = zone;
        return TWindow_Game::Rect_At(g.Frame(Draw_Equipment_Window), 15 + x, 20 + 445, 84, 44, 0, 255, 0);
    };
    // Zone 41 lights the button at 9 and zone 42 the one at 174; zone 8 lights neither.
    EXPECT_TRUE(lit(41, 9));
    EXPECT_FALSE(lit(41, 174));
    EXPECT_TRUE(lit(42, 174));
    EXPECT_FALSE(lit(8, 9));
    g.G.Game_System.GUI_Mode = 1 << 1; // the merchant screen: no buttons
    // The window is moved to (100, 85), so the place checked is (100 + 9, 85 + 445) = (109, 530).
    g.G.Open_Paperdoll->x = 100, g.G.Open_Paperdoll->y = 85;
    g.G.Pointer.Focus = 41;
    EXPECT_FALSE(TWindow_Game::Rect_At(g.Frame(Draw_Equipment_Window), 109, 530, 84, 44, 0, 255, 0));
}

TEST(Quick_Slots, Two_Rows_Of_Five) {
    TWindow_Game g;
    g.Slot(94) = TItem_Game::Item(IC_POTION, "Healing Potion", 51);
    g.Slot(98) = TItem_Game::Item(IC_POTION, "Mana Potion", 52);
    g.Slot(101) = TItem_Game::Item(IC_POTION, "Other Potion", 53);
    const auto on = g.Of(g.Frame(Draw_Quick_Slots), "magic_sheet.png");
    ASSERT_EQ(on.size(), 3u);
    // Slot 94 + 5r + c lands at (741 + 61c, 661 + 62r): slot 98 is column 4 of row 0, and slot 101
    // is column 2 of row 1.
    EXPECT_EQ((std::pair{on[0].X, on[0].Y}), (std::pair{741.0f, 661.0f}));
    EXPECT_EQ((std::pair{on[1].X, on[1].Y}), (std::pair{985.0f, 661.0f}));
    EXPECT_EQ((std::pair{on[2].X, on[2].Y}), (std::pair{863.0f, 723.0f}));
}

} // namespace
