// Item icons: the sheet and backdrop of each category, the material's tint,
// the frame, the stack's mark and count, the fireproof flame and the glow by
// bonus; the sparkle's scale and screen effect; icons outside their sheet.

#include "item_fixture.hpp"
#include "render/item_icon.hpp"

#include <cmath>

namespace {

using Kind = platform::Draw_Record::Kind;

// The expected drawing of one item: which of the four sheets shows its Icon cell and in which
// Tint, plus its backdrop, frame, stack corner, fireproof flame, glow sheet and count text, each
// null or false where none should appear.
struct TIcon_Case {
    int Category;
    const char* Name;
    int Icon;
    std::array<int, 3> Bonus;
    int Combinable, Quantity;
    const char* Sheet;    // null: no sheet draws
    const char* Backdrop; // null: none
    TIcon_Tint Tint;
    bool Frame, Corner, Flame;
    const char* Glow; // null: none
    const char* Count;
};

// Full white, the tint expected for an item whose icon is not coloured.
constexpr TIcon_Tint White{255, 255, 255};

// Weapons and quivers use the weapons sheet, body gear the armor sheet, rings through reagents the
// magic sheet, and the rest the misc sheet. Bonus picks the glow: {5,0,0} gives magglow, {5,9,0}
// magglow2 and {0,0,4} magglow3. A count shows only for combinable stacks above one, so the single
// potion gets the corner but no number.
const TIcon_Case Cases[] = {
    {IC_WEAPON,
     "Copper Long Sword",
     11,
     {},
     0,
     1,
     "weapons_sheet.png",
     "weapon_icon_blank.png",
     {255, 200, 160},
     true,
     false,
     false,
     nullptr,
     nullptr},
    {IC_QUIVER,
     "Arrows",
     70,
     {},
     1,
     20,
     "weapons_sheet.png",
     "weapon_icon_blank.png",
     White,
     true,
     true,
     false,
     nullptr,
     "20"},
    {IC_TORSO,
     "Mithril Chain Shirt",
     33,
     {},
     0,
     1,
     "armor_sheet.png",
     "armor_icon_blank.png",
     {220, 230, 255},
     true,
     false,
     false,
     nullptr,
     nullptr},
    {IC_HELM,
     "Bronze Helm",
     4,
     {},
     0,
     1,
     "armor_sheet.png",
     "armor_icon_blank.png",
     {255, 160, 110},
     true,
     false,
     false,
     nullptr,
     nullptr},
    {IC_BOOTS,
     "Dragon Skin Boots",
     74,
     {},
     0,
     1,
     "armor_sheet.png",
     "armor_icon_blank.png",
     {190, 255, 210},
     true,
     false,
     true,
     nullptr,
     nullptr},
    {IC_CLOAK,
     "Fireproof Cloak",
     12,
     {},
     0,
     1,
     "armor_sheet.png",
     "armor_icon_blank.png",
     White,
     true,
     false,
     true,
     nullptr,
     nullptr},
    {IC_RING,
     "Ring of Might",
     12,
     {5, 0, 0},
     0,
     1,
     "magic_sheet.png",
     nullptr,
     White,
     false,
     false,
     false,
     "magglow.png",
     nullptr},
    {IC_AMULET,
     "Amulet",
     3,
     {5, 9, 0},
     0,
     1,
     "magic_sheet.png",
     nullptr,
     White,
     false,
     false,
     false,
     "magglow2.png",
     nullptr},
    {IC_WAND,
     "Wand",
     21,
     {0, 0, 4},
     0,
     1,
     "magic_sheet.png",
     nullptr,
     White,
     false,
     false,
     false,
     "magglow3.png",
     nullptr},
    {IC_POTION,
     "Healing Potion",
     51,
     {},
     1,
     1,
     "magic_sheet.png",
     nullptr,
     White,
     false,
     true,
     false,
     nullptr,
     nullptr},
    {IC_REAGENT, "Sulfur", 71, {}, 1, 3, "magic_sheet.png", nullptr, White, false, true, false, nullptr, "3"},
    {IC_RECIPE, "Recipe", 90, {}, 0, 1, "misc_sheet.png", nullptr, White, false, false, false, nullptr, nullptr},
    {IC_BOOK, "Tome", 2, {}, 0, 1, "misc_sheet.png", nullptr, White, false, false, false, nullptr, nullptr},
    {IC_KEY, "Crypt Key", 40, {}, 0, 1, "misc_sheet.png", nullptr, White, false, false, false, nullptr, nullptr},
    {IC_POWDERKEG, "Powder Keg", 55, {}, 0, 1, "misc_sheet.png", nullptr, White, false, false, false, nullptr, nullptr},
    // Cells and categories outside the sheets: no picture of the item's own.
    {IC_WEAPON,
     "Odd Sword",
     100,
     {},
     0,
     1,
     nullptr,
     "weapon_icon_blank.png",
     White,
     true,
     false,
     false,
     nullptr,
     nullptr},
    {IC_GEM, "Odd Gem", -3, {}, 0, 1, nullptr, nullptr, White, false, false, false, nullptr, nullptr},
    {0, "No Kind", 5, {}, 0, 1, nullptr, nullptr, White, false, false, false, nullptr, nullptr},
    {77, "Far Kind", 5, {58, 0, 0}, 0, 1, nullptr, nullptr, White, false, false, false, nullptr, nullptr},
};

TEST(Item_Icon, Sheet_Tint_Marks_And_Glow_By_Item) {
    TItem_Game g;
    // The clock is advanced once before the loop, so every case expects the same glow cell.
    g.Clock.Advance_Us(700000); // the 10 Hz timer at 7: glow cell 3
    const char* const sheets[] = {"weapons_sheet.png", "armor_sheet.png", "magic_sheet.png", "misc_sheet.png"};
    for (const TIcon_Case& c : Cases) {
        SCOPED_TRACE(c.Name);
        TItem item = TItem_Game::Item(c.Category, c.Name, c.Icon);
        item.Bonus = c.Bonus;
        item.Combinable = c.Combinable;
        item.Quantity = c.Quantity;
        // Clearing before each case leaves only this icon's draws in draws.
        g.Clear();
        DrawIcon(g.G, item, 200, 300);
        const auto draws = g.Now();
        for (const char* sheet : sheets) {
            const auto on = g.Of(draws, sheet);
            // The expected sheet gets exactly one draw, at the given point, on cell Icon and in
            // the case's tint; every other sheet stays unused.
            if (c.Sheet && std::string(sheet) == c.Sheet) {
                ASSERT_EQ(on.size(), 1u);
                EXPECT_EQ(on[0].Cell, c.Icon);
                EXPECT_EQ(on[0].X, 200);
                EXPECT_EQ(on[0].Y, 300);
                EXPECT_EQ((TIcon_Tint{on[0].State.Red, on[0].State.Green, on[0].State.Blue}), c.Tint);
            } else {
                EXPECT_TRUE(on.empty()) << sheet;
            }
        }
        auto drawn = [&](const char* name) { return g.Of(draws, name).size(); };
        // The draw count is compared with a bool, so true stands for one draw and false for none.
        EXPECT_EQ(drawn("weapon_icon_blank.png"), c.Backdrop && std::string(c.Backdrop) == "weapon_icon_blank.png");
        EXPECT_EQ(drawn("armor_icon_blank.png"), c.Backdrop && std::string(c.Backdrop) == "armor_icon_blank.png");
        EXPECT_EQ(drawn("icon_frame.png"), c.Frame ? 1u : 0u);
        EXPECT_EQ(drawn("combcorn.png"), c.Corner ? 1u : 0u);
        EXPECT_EQ(drawn("fireproof_flame.png"), c.Flame ? 1u : 0u);
        for (const char* glow : {"magglow.png", "magglow2.png", "magglow3.png"}) {
            const auto on = g.Of(draws, glow);
            const bool want = c.Glow && std::string(glow) == c.Glow;
            ASSERT_EQ(on.size(), want ? 1u : 0u) << glow;
            if (!want) continue;
            EXPECT_EQ(on[0].Cell, 3);
            EXPECT_EQ(on[0].State.Blend, platform::Blend_Mode::Additive);
        }
        if (c.Corner) {
            const auto corner = g.Of(draws, "combcorn.png")[0];
            // From the icon point (200, 300), the corner sits at +19, -25, the flame at +15, +6,
            // and the count at -20, +10.
            EXPECT_EQ(corner.X, 219);
            EXPECT_EQ(corner.Y, 275);
        }
        if (c.Flame) {
            const auto flame = g.Of(draws, "fireproof_flame.png")[0];
            EXPECT_EQ(flame.X, 215);
            EXPECT_EQ(flame.Y, 306);
        }
        const auto texts = TItem_Game::Kind(draws, Kind::Text);
        if (c.Count) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].Text, c.Count);
            EXPECT_EQ(texts[0].X, 180);
            EXPECT_EQ(texts[0].Y, 310);
        } else {
            EXPECT_TRUE(texts.empty());
        }
        // The frame lies over the icon, the glow over everything.
        if (c.Sheet && c.Frame) {
            // Each index keeps the last draw seen of its image.
            size_t icon_at = 0, frame_at = 0;
            for (size_t i = 0; i < draws.size(); ++i) {
                if (draws[i].Image_Id == g.Id(c.Sheet)) icon_at = i;
                if (draws[i].Image_Id == g.Id("icon_frame.png")) frame_at = i;
            }
            EXPECT_LT(icon_at, frame_at);
        }
        // After the icon, the canvas is back to white at scale 1, so no tint or sparkle scale
        // carries over to later draws.
        EXPECT_EQ(g.G.Canvas.State().Red + g.G.Canvas.State().Green + g.G.Canvas.State().Blue, 3 * 255);
        EXPECT_EQ(g.G.Canvas.State().Scale_X, 1.0f);
    }
}

// A default item with only a category set produces no draw at all, not even a backdrop.
TEST(Item_Icon, A_Blank_Item_Draws_Nothing) {
    TItem_Game g;
    TItem blank;
    blank.Item_Category = IC_WEAPON;
    g.Clear();
    DrawIcon(g.G, blank, 100, 100);
    EXPECT_TRUE(g.Now().empty());
}

TEST(Item_Icon, Sparkle_Shrinks_And_Grows_For_Twenty_Draws) {
    TItem_Game g;
    TItem item = TItem_Game::Item(IC_GEM, "Ruby", 11);
    // GFXEffect 1 starts the sparkle; DrawIcon takes the item by reference and changes it as the
    // sparkle runs.
    item.GFXEffect = 1;
    std::vector<float> scales;
    for (int draw = 0; draw < 22; ++draw) {
        g.Clear();
        DrawIcon(g.G, item, 60, 70);
        const auto on = g.Of(g.Now(), "misc_sheet.png");
        ASSERT_EQ(on.size(), 1u);
        scales.push_back(on[0].State.Scale_X);
    }
    // Over all 22 draws there is a single screen effect, kind 19, at the icon's point.
    ASSERT_EQ(g.FX.size(), 1u) << "one screen effect, when the sparkle starts";
    EXPECT_EQ(g.FX[0].Kind, 19);
    EXPECT_EQ(g.FX[0].X, 60);
    EXPECT_EQ(g.FX[0].Y, 70);
    // The angle starts at 1 and grows by 9 degrees a draw: draw 10 is at 91, draw 19 at 172 and
    // draw 20 at 181. The scale is 0.5 + 0.5 sin(angle), and sin 91° ≈ 0.99985 gives 0.99992,
    // within 1e-4 of 1.
    EXPECT_NEAR(scales[0], 0.5f + 0.5f * std::sin(1.0f * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_NEAR(scales[10], 1.0f, 1e-4f) << "at 91 degrees nearly full size";
    EXPECT_NEAR(scales[19], 0.5f + 0.5f * std::sin(172.0f * 3.14159265f / 180.0f), 1e-4f);
    // At 181 the sparkle has ended: the scale is exactly 1 and GFXEffect is back to 0.
    EXPECT_EQ(scales[20], 1.0f) << "the sparkle ends at 181";
    EXPECT_EQ(item.GFXEffect, 0);
}

} // namespace

namespace {

// P.Draw is checked twice: without Held_Item no weapons-sheet draw appears, and with the dagger
// exactly one appears, at the pointer's (400, 200) on the dagger's cell 1.
TEST(Item_Icon, The_Pointer_Draws_The_Held_Item_Once_The_Map_View_Is_Installed) {
    TItem_Game g; // installs the map view
    TPointer& P = g.G.Pointer;
    P.GFX[STYLE_HAND] = TItem_Game::Make(8, 8, 1);
    P.X = 400, P.Y = 200, P.Style = 3;
    g.Clear();
    P.Draw(g.G);
    EXPECT_TRUE(g.Of(g.Now(), "weapons_sheet.png").empty()) << "no item, no icon";
    g.G.Held_Item = TItem_Game::Item(IC_WEAPON, "Dagger", 1);
    g.Clear();
    P.Draw(g.G);
    const auto icon = g.Of(g.Now(), "weapons_sheet.png");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].X, 400);
    EXPECT_EQ(icon[0].Y, 200);
    EXPECT_EQ(icon[0].Cell, 1);
}

} // namespace
