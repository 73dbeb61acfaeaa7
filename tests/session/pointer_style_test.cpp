/*
 * Checks how Update_Pointer_Style picks a pointer style number for each hover situation, how it
 * draws a health bar and ammunition count beside the pointer, and how Alt clears the walk lock. It
 * also checks that Xflip draws the chosen pointer image at the end of a frame, with tints, shadows
 * and a held item. Each case builds its own THeadless_Game, so no pointer, input or canvas state
 * carries from one case to the next. Draws are read back from the recording canvas.
 */
#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "pointer/pointer.hpp"
#include "render/test_fonts.hpp"
#include "session/dump.hpp"
#include "session/game.hpp"
#include "support/headless_session.hpp"
#include "ui/xflip.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Key = platform::Key;
using platform::Draw_Record;

namespace {

// Values passed as TPointer_Hover::Weapon_Skill_Req. In the table a feat only turns into a feat
// style when its bit fits the weapon: bit 24 with SWORD and bit 23 with BOW, giving 16 and 17, and
// bit 22 with 0.
constexpr int SWORD = 25, BOW = 22, THROWN = 26;

// The headless game's canvas must be a Recording_Canvas. Current gives the draws recorded so far
// without ending the frame, so a draw made by Update_Pointer_Style is visible before any Xflip.
const std::vector<Draw_Record>& Drawn(TGame& G) {
    return static_cast<platform::Recording_Canvas&>(G.Canvas).Current();
}

// One row of the style table. The defaults are the plain case: focus 1, no Shift, Tab or backpack,
// alignment 1, no charm, no feat (a bit below 0 sets no flag), no map object, a sword. Want is the
// expected P.Style.
struct TStyle_Case {
    const char* Name;
    int Focus = 1;
    bool Shift = false, Tab = false, Backpack = false;
    bool Creature = false;
    int Alignment = 1, Charmed = 0, Feat_Bit = -1;
    int Bash_Tile = 0, Weapon = SWORD;
    int Want;
};

} // namespace

// Alignment 1 counts as peaceful (talk, 10), while 0 and 2 both count as hostile (12). A nonzero
// charm turns a peaceful creature into the hand (9). Shift or a bow raises a target to 12 or 13.
TEST(PointerStyle, Table) {
    const TStyle_Case cases[] = {
        {.Name = "over the map: the walking arrow", .Want = 3},
        {.Name = "off the map: the hand", .Focus = 27, .Want = 9},
        {.Name = "the backpack open: the hand", .Backpack = true, .Want = 9},
        {.Name = "a map object", .Bash_Tile = 500, .Want = 9},
        {.Name = "a map object with Shift", .Shift = true, .Bash_Tile = 500, .Want = 12},
        {.Name = "a map object with Shift and a bow", .Shift = true, .Bash_Tile = 500, .Weapon = BOW, .Want = 13},
        {.Name = "a peaceful creature: talk", .Creature = true, .Want = 10},
        {.Name = "a charmed creature", .Creature = true, .Charmed = 3, .Want = 9},
        {.Name = "a hostile creature", .Creature = true, .Alignment = 0, .Want = 12},
        {.Name = "hostile to the player", .Creature = true, .Alignment = 2, .Want = 12},
        {.Name = "a hostile creature, bow in hand", .Creature = true, .Alignment = 0, .Weapon = BOW, .Want = 13},
        {.Name = "a peaceful creature with Shift", .Shift = true, .Creature = true, .Want = 12},
        {.Name = "sword feat ready", .Shift = true, .Creature = true, .Alignment = 0, .Feat_Bit = 24, .Want = 16},
        {.Name = "feat of another weapon", .Shift = true, .Creature = true, .Alignment = 0, .Feat_Bit = 20, .Want = 12},
        {.Name = "feat without Shift", .Creature = true, .Alignment = 0, .Feat_Bit = 24, .Want = 12},
        {.Name = "bare hands feat",
         .Shift = true,
         .Creature = true,
         .Alignment = 0,
         .Feat_Bit = 22,
         .Weapon = 0,
         .Want = 16},
        {.Name = "bow feat",
         .Shift = true,
         .Creature = true,
         .Alignment = 0,
         .Feat_Bit = 23,
         .Weapon = BOW,
         .Want = 17},
        {.Name = "Tab over nothing", .Tab = true, .Want = 9},
        {.Name = "Tab over a creature", .Tab = true, .Creature = true, .Want = 10},
    };
    for (const auto& c : cases) {
        THeadless_Game t;
        TPointer& P = t.G.Pointer;
        P.Focus = c.Focus;
        P.Angle = 3;
        P.Windows.Backpack.Open = c.Backpack;
        // Shift is modelled through the ForceAttack flag, not a key, so the style reads the flag.
        t.G.Game_System.ForceAttack = c.Shift ? 1 : 0;
        // Tab is fed as a held key and needs no creature. Over nothing it gives the hand, over a
        // creature the talk style.
        if (c.Tab) t.Input.Feed_Key(Key::Tab, true);
        if (c.Feat_Bit >= 0) t.G.Player->Set_Flag(c.Feat_Bit);
        TEntity creature;
        creature.Alignment = c.Alignment;
        // Effect[2] carries the charm amount. A nonzero value is enough to change a peaceful
        // creature's style from 10 to 9.
        creature.Effect[2] = c.Charmed;
        // A full, nonzero health keeps every creature case valid for the health bar path too.
        creature.MAX_HP = creature.Current_HP = 10;
        TPointer_Hover hover;
        hover.Creature = c.Creature ? &creature : nullptr;
        hover.Bash_Tile = c.Bash_Tile;
        hover.Weapon_Skill_Req = c.Weapon;
        Update_Pointer_Style(t.G, hover);
        EXPECT_EQ(P.Style, c.Want) << c.Name;
    }
}

// Pointer at (200, 100). The bar box is 22 by 4 at 23 pixels below it, and the fill starts one
// pixel in. The count's box is at y 114 with height 9, and its text sits at (201, 112).
TEST(PointerStyle, HealthBarAndAmmunitionBesideThePointer) {
    THeadless_Game t;
    Load_Main_Font(t.G);
    t.G.Fonts.Font_Small8 = t.G.Fonts.Font_Main; // any font measures the count
    TPointer& P = t.G.Pointer;
    P.X = 200, P.Y = 100, P.Focus = 1;
    TEntity wolf;
    wolf.Alignment = 0;
    wolf.MAX_HP = 40;
    wolf.Current_HP = 10;
    // The fourth and fifth values are counts. With BOW the fifth (12) is shown, and in the cases
    // below THROWN shows the fourth (3) instead of 99.
    TPointer_Hover hover{&wolf, 0, BOW, 0, 12};
    Update_Pointer_Style(t.G, hover);
    const auto& d = Drawn(t.G);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].What, Draw_Record::Kind::Rect);
    // The fill's full width is 20 pixels inside the 22-wide box, so 10 of 40 health gives 20 × 10
    // / 40 = 5.
    EXPECT_EQ((std::vector<float>{d[0].X, d[0].Y, d[0].W, d[0].H}), (std::vector<float>{200, 123, 22, 4}));
    EXPECT_EQ((std::vector<float>{d[1].X, d[1].Y, d[1].W, d[1].H}), (std::vector<float>{201, 124, 5, 2}))
        << "20 x 10 / 40 pixels of red";
    EXPECT_EQ(d[1].State.Red, 255);
    EXPECT_EQ(d[2].Y, 114) << "the count's dark box";
    EXPECT_EQ(d[2].H, 9);
    EXPECT_EQ(d[3].Text, "12") << "arrows in the quiver";
    EXPECT_EQ(d[3].X, 201);
    EXPECT_EQ(d[3].Y, 112);

    // Thrown weapons count themselves; a creature without a maximum gets no bar; peaceful ones nothing.
    const struct {
        // Expected draw counts per case: a thrown weapon gives bar, fill, box and text (4). A zero
        // maximum or zero current health leaves one draw. Health above the maximum gives two, with
        // the fill capped. A peaceful creature gives none.
        int Alignment, Max_HP, Current_HP, Skill;
        size_t Draws;
        const char* Text;
    } cases[] = {{0, 40, 10, THROWN, 4, "3"},
                 {0, 0, 10, SWORD, 1, ""},
                 {0, 10, 0, SWORD, 1, ""},
                 {0, 10, 50, SWORD, 2, ""},
                 {1, 10, 5, SWORD, 0, ""}};
    for (const auto& c : cases) {
        THeadless_Game u;
        // The fresh game has no font loaded, so it borrows the one loaded into t, which outlives
        // this loop.
        u.G.Fonts.Font_Small8 = t.G.Fonts.Font_Main;
        TEntity e;
        e.Alignment = c.Alignment;
        e.MAX_HP = c.Max_HP;
        e.Current_HP = c.Current_HP;
        u.G.Pointer.Focus = 1;
        Update_Pointer_Style(u.G, TPointer_Hover{&e, 0, c.Skill, 3, 99});
        const auto& draws = Drawn(u.G);
        ASSERT_EQ(draws.size(), c.Draws) << c.Max_HP << " " << c.Current_HP;
        if (c.Draws == 2) {
            EXPECT_EQ(draws[1].W, 20) << "a bar never overruns its box";
        }
        if (c.Draws == 4) {
            EXPECT_EQ(draws[3].Text, c.Text);
        }
    }
}

// The walk lock survives an update with no key held and is cleared only once Right_Alt is down.
TEST(PointerStyle, AltTurnsTheWalkLockOff) {
    THeadless_Game t;
    t.G.Game_System.ConstWalk = 1;
    Update_Pointer_Style(t.G, {});
    EXPECT_EQ(t.G.Game_System.ConstWalk, 1);
    t.Input.Feed_Key(Key::Right_Alt, true);
    Update_Pointer_Style(t.G, {});
    EXPECT_EQ(t.G.Game_System.ConstWalk, 0);
}

TEST(PointerDrawing, TheEndOfFrameDrawsThePointer) {
    THeadless_Game t;
    TPointer& P = t.G.Pointer;
    // Every style from 1 to 17 gets its own image so that the drawn Image_Id shows which style was
    // used.
    for (int style = 1; style < 18; ++style) P.GFX[size_t(style)] = platform::Image::Create(platform::Pixmap(8, 8));
    P.X = 300, P.Y = 200;
    // Runs Xflip to end a frame and returns the draws of the frame just presented.
    auto last_frame = [&] {
        Xflip(t.G);
        return static_cast<platform::Recording_Canvas&>(t.G.Canvas).Last_Frame();
    };

    P.Style = 9;
    auto frame = last_frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].Image_Id, P.GFX[9]->Id());
    EXPECT_EQ(frame[0].X, 300);
    EXPECT_EQ(frame[0].Y, 200);
    // Style 9 without the walk lock is drawn in untinted white.
    EXPECT_EQ(frame[0].State.Green, 255);
    EXPECT_EQ(frame[0].State.Red, 255);

    t.G.Game_System.ConstWalk = 1;
    P.Style = 4;
    frame = last_frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].Image_Id, P.GFX[4]->Id());
    EXPECT_EQ((std::vector<int>{frame[0].State.Red, frame[0].State.Green, frame[0].State.Blue}),
              (std::vector<int>{0, 255, 50}))
        << "walking arrows turn green under the walk lock";
    P.Style = 12;
    frame = last_frame();
    EXPECT_EQ(frame[0].State.Red, 255) << "other styles stay white";
    // After a tinted pointer the canvas colour is back to white, so no tint leaks into the next
    // frame's drawing.
    EXPECT_EQ(t.G.Canvas.State().Red + t.G.Canvas.State().Green + t.G.Canvas.State().Blue, 3 * 255);

    P.Style = 0;
    EXPECT_TRUE(last_frame().empty()) << "style 0 draws nothing";
    P.Style = 9;
    t.G.Sparkle_Active = 1;
    // Sparkle_Active suppresses the pointer even though style 9 has an image.
    EXPECT_TRUE(last_frame().empty()) << "no pointer over a spark display";
    t.G.Sparkle_Active = 0;

    // An item on the pointer: its icon over a soft shadow, or the hand while style 15.
    TItem held;
    held.Description = "Dagger";
    t.G.Held_Item = held;
    int icons = 0;
    // Counts held-item icon draws. The icon goes through this callback, not the recording canvas,
    // so it adds no frame record.
    P.Held_Item_Icon = [&](TPointer_State&, int x, int y) {
        ++icons;
        EXPECT_EQ(x, 300);
        EXPECT_EQ(y, 200);
    };
    // With an item held and style 3: three shadow rectangles 50 wide with alpha 0.35 and red 5, at
    // 26, 24 and 23 pixels left of the pointer, plus one icon.
    P.Style = 3;
    frame = last_frame();
    EXPECT_EQ(icons, 1);
    ASSERT_EQ(frame.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const int offset[] = {26, 24, 23};
        EXPECT_EQ(frame[i].What, Draw_Record::Kind::Rect);
        EXPECT_EQ(frame[i].X, 300 - offset[i]);
        EXPECT_EQ(frame[i].W, 50);
        EXPECT_NEAR(frame[i].State.Alpha, 0.35f, 1e-6f);
        EXPECT_EQ(frame[i].State.Red, 5);
    }
    // In the holding style the icon callback is not called again, and the hand image GFX[9] is
    // drawn instead.
    P.Style = STYLE_HOLDING;
    frame = last_frame();
    EXPECT_EQ(icons, 1);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].Image_Id, P.GFX[9]->Id());
}

TEST(PointerDump, FocusAndStyle) {
    THeadless_Game t;
    t.Input.Feed_Mouse_Move(20, 600);
    // UpdatePointer must run first so that Focus comes from the mouse position. At (20, 600) the
    // focus is 12, which is not 1 (the map), so the style is the hand, 9.
    t.G.Pointer.UpdatePointer(t.G);
    Update_Pointer_Style(t.G, {});
    auto j = nlohmann::json::parse(Dump_State(t.G));
    EXPECT_EQ(j["focus"], 12);
    EXPECT_EQ(j["pointer_style"], 9);
}
