// The panels: status bars by fraction (none without a maximum, never beyond
// full or below empty), status icons in the help's order, the menu bar's
// highlight and tooltip, the day dial, and the hovered object's health bar.

#include "map_view_fixture.hpp"
#include "test_fonts.hpp"

namespace {

// Fixture that registers every sheet the panels draw, with its cell size and cell count, and loads
// the real main font so tooltip text is measured as in the game.
struct TPanel_Game : TMap_View_Game {
    TPanel_Game() {
        Sheet("color_bars.png", 100, 15, 8);
        Sheet("status_icons.png", 32, 32, 64);
        Sheet("menu_bar.png", 45, 45, 15);
        Sheet("menu_bar_hl.png", 45, 45, 1);
        Sheet("menu_active.png", 45, 45, 1);
        Sheet("sunmoon_dial.png", 128, 68, 1);
        Sheet("sunmoon2.png", 112, 112, 1);
        Load_Main_Font(G);
    }
    // Collects, in draw order, every record of the last frame that used the named sheet.
    std::vector<platform::Draw_Record> Of(const char* name) {
        std::vector<platform::Draw_Record> out;
        for (const auto& d : Recorder().Last_Frame())
            if (d.Image_Id == Id(name)) out.push_back(d);
        return out;
    }
    // Finds the colour-bar draw whose top-left is exactly (x, y), or nullptr. The pointer always
    // refers to one static copy, so a later call that finds a bar changes what an earlier pointer
    // shows.
    const platform::Draw_Record* Bar_At(int x, int y) {
        static platform::Draw_Record found;
        for (const auto& d : Of("color_bars.png"))
            if (d.X == float(x) && d.Y == float(y)) return &(found = d);
        return nullptr;
    }
};

TEST(Panels, Status_Bars) {
    TPanel_Game g;
    TEntity& P = *g.G.Player;
    // 30 of 40 hit points gives the 0.75 horizontal scale checked below.
    P.MAX_HP = 40, P.Current_HP = 30;
    P.MAX_MP = 0, P.Current_MP = 5;                 // no maximum: no bar
    P.Maximum_Weight = 100, P.Current_Weight = 250; // overloaded: a full bar, never more
    P.Hunger = -40;                                 // below empty: an empty bar
    P.Thirst = 500;
    P.Effect[5] = 3; // poisoned: the green bar
    g.Draw();
    const platform::Draw_Record* hp = g.Bar_At(740, 449);
    ASSERT_TRUE(hp);
    // With the poison effect set, the hit-point bar is drawn from cell 6.
    EXPECT_EQ(hp->Cell, 6);
    EXPECT_FLOAT_EQ(hp->State.Scale_X, 0.75f);
    // The mana bar's place, right of the hit points, stays empty because mana has no maximum.
    EXPECT_FALSE(g.Bar_At(890, 449));
    const platform::Draw_Record* load = g.Bar_At(740, 520);
    ASSERT_TRUE(load);
    // 250 against a maximum of 100 is held to scale 1.0, drawn from cell 0.
    EXPECT_EQ(load->Cell, 0);
    EXPECT_FLOAT_EQ(load->State.Scale_X, 1.0f);
    ASSERT_TRUE(g.Bar_At(740, 589));
    // Hunger at -40 is held to an empty bar. The thirst bar beside it at x 890 shows half for 500.
    EXPECT_FLOAT_EQ(g.Bar_At(740, 589)->State.Scale_X, 0.0f);
    EXPECT_FLOAT_EQ(g.Bar_At(890, 589)->State.Scale_X, 0.5f);
}

// The cases bracket the pulse cut at two maxima: 15 of 40 pulses but 16 does not, and 10 of 20
// pulses but 11 does not. The cut is therefore neither one fixed hit-point value nor one fixed
// fraction, since 0.5 pulses while 0.4 does not.
TEST(Panels, Hit_Points_Pulse_When_Low) {
    struct TCase {
        int Max, Hp;
        bool Pulse;
    } cases[] = {{40, 16, false}, {40, 15, true}, {20, 11, false}, {20, 10, true}};
    for (const TCase& c : cases) {
        TPanel_Game g;
        g.G.Player->MAX_HP = c.Max, g.G.Player->Current_HP = c.Hp;
        // A pulsing bar takes this pulse alpha, 0.25. A steady bar stays at alpha 1.0.
        g.G.Game_System.PulseAlpha = 0.25f;
        g.Draw();
        ASSERT_TRUE(g.Bar_At(740, 449));
        EXPECT_EQ(g.Bar_At(740, 449)->State.Alpha, c.Pulse ? 0.25f : 1.0f) << c.Max << " " << c.Hp;
    }
}

TEST(Panels, Status_Icons_Effects_Then_Conditions) {
    TPanel_Game g;
    TEntity& P = *g.G.Player;
    P.Effect[5] = 2;  // poisoned: cell 4
    P.Effect[14] = 9; // haste: cell 13
    P.Set_Flag(18);   // hidden in shadow: cell 47
    // Hovering the second icon draws the outline, cell 63, right after it and before the condition
    // icon.
    g.G.Pointer.Status_Icon = 1;
    g.Draw();
    const auto icons = g.Of("status_icons.png");
    // Two effects, one condition and the outline make four draws.
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0].Cell, 4);
    // Icons step 32 pixels, the icon cell width, from x 738: 738, 770, 802. The outline takes no
    // place of its own.
    EXPECT_EQ(icons[0].X, 738.0f);
    EXPECT_EQ(icons[1].Cell, 13);
    EXPECT_EQ(icons[1].X, 770.0f);
    EXPECT_EQ(icons[2].Cell, 63) << "the outline over the hovered icon";
    EXPECT_EQ(icons[3].Cell, 47);
    EXPECT_EQ(icons[3].X, 802.0f);
    EXPECT_EQ(icons[3].Y, 339.0f);
}

TEST(Panels, Menu_Bar_Highlight_And_Tooltip) {
    TPanel_Game g;
    g.G.Pointer.Focus = 18; // the spell book button
    g.Draw();
    const auto glow = g.Of("menu_bar_hl.png");
    ASSERT_EQ(glow.size(), 1u);
    // Buttons are 45 pixels wide from x 17, so 17 + 45 * 6 = 287 puts the glow on the seventh
    // button.
    EXPECT_EQ(glow[0].X, float(17 + 45 * 6));
    bool tooltip = false;
    // The tooltip counts as shown when any text draw reads exactly "Spell Book".
    for (const auto& d : g.Recorder().Last_Frame())
        if (d.What == platform::Draw_Record::Kind::Text && d.Text == "Spell Book") tooltip = true;
    EXPECT_TRUE(tooltip);
}

TEST(Panels, Menu_Bar_Marks_The_Buttons_Of_Open_Screens) {
    struct TCase {
        const char* What;
        int GUI_Mode;
        std::vector<float> Marked; // x of the marked buttons
    };
    // Marks sit at x = 17 + 45 * n. Bit 5 gives 197 (n 4), bit 7 gives 602 (n 13) and bit 2 gives
    // 647 (n 14). With all three set they come out in button order.
    const TCase cases[] = {
        {"nothing open", 0, {}},
        {"the journal", 1 << 5, {197}},
        {"statistics and challenges", 1 << 7, {602}},
        {"the options menu", 1 << 2, {647}},
        {"journal, statistics and options together", (1 << 5) | (1 << 7) | (1 << 2), {197, 602, 647}},
        {"other screens mark nothing", (1 << 1) | (1 << 3) | (1 << 4) | (1 << 6) | (1 << 8), {}},
    };
    for (const TCase& c : cases) {
        // A fresh game per case, so no earlier GUI mode carries over.
        TPanel_Game g;
        g.G.Game_System.GUI_Mode = c.GUI_Mode;
        g.Draw();
        std::vector<float> marked;
        for (const auto& d : g.Of("menu_active.png")) {
            // Every mark lies on the bar's row at y 560.
            EXPECT_EQ(d.Y, 560.0f) << c.What;
            marked.push_back(d.X);
        }
        EXPECT_EQ(marked, c.Marked) << c.What;
    }
    // The windows mark theirs.
    TPanel_Game g;
    // The backpack and mixer windows mark buttons 1 and 7: 17 + 45 = 62 and 17 + 45 * 7 = 332.
    g.G.Pointer.Windows.Backpack.Open = true;
    g.G.Pointer.Windows.Mixer.Open = true;
    g.Draw();
    std::vector<float> marked;
    for (const auto& d : g.Of("menu_active.png")) marked.push_back(d.X);
    EXPECT_EQ(marked, (std::vector<float>{62, 332}));
}

TEST(Panels, Day_Dial_Outdoors_With_The_Option) {
    TPanel_Game g;
    // Once the map is outdoors, DayPhase 90 becomes a rotation of 90 on the sunmoon2 sheet.
    g.G.Game_System.DayPhase = 90;
    g.Draw();
    EXPECT_TRUE(g.Of("sunmoon_dial.png").empty()) << "indoors";
    g.G.Map.Map_Flags = Bit_Set(0, MAP_OUTDOORS);
    g.Draw();
    ASSERT_EQ(g.Of("sunmoon2.png").size(), 1u);
    EXPECT_EQ(g.Of("sunmoon2.png")[0].State.Rotation, 90.0f);
    // Clearing game option 9 hides the dial even outdoors.
    g.G.Game_System.GameOption[9] = 0;
    g.Draw();
    EXPECT_TRUE(g.Of("sunmoon_dial.png").empty()) << "option off";
}

// With Shift held the hovered object shows its health; an object without a
// maximum shows none.
TEST(Panels, Object_Health_Bar_With_Shift) {
    // Run once with a maximum of 40 and once with none.
    for (int max_hp : {40, 0}) {
        TPanel_Game g;
        const int t = Tile_Index(46, 94);
        g.G.Map_Tiles[size_t(t)].Obj = 5;
        g.G.Map_Tiles[size_t(t)].Tile_Code = 1;
        auto object = std::make_shared<TTInfo>();
        object->Tile = t, object->HP = 10, object->MAX_HP = max_hp;
        g.G.Object_List.push_back(object);
        g.Point_At(g.Screen_X(t) + 32, g.Screen_Y(t) - 10);
        g.G.Game_System.ForceAttack = 1;
        // The frame is built as the screen, then its overlays, then Present(false), so that
        // Last_Frame holds both.
        Render_Screen(g.G);
        Draw_Screen_Overlays(g.G);
        g.Recorder().Present(false);
        // The hovered object must be the bash target, or the missing bar below would prove
        // nothing.
        ASSERT_EQ(g.G.Bash_Tile, t);
        std::vector<platform::Draw_Record> rects;
        // The health bar is the rect one pixel right of and 24 pixels below the tile's screen
        // origin.
        for (const auto& d : g.Recorder().Last_Frame())
            if (d.What == platform::Draw_Record::Kind::Rect && d.X == float(g.Screen_X(t) + 1) &&
                d.Y == float(g.Screen_Y(t) + 24))
                rects.push_back(d);
        if (max_hp == 0) {
            EXPECT_TRUE(rects.empty());
            continue;
        }
        ASSERT_EQ(rects.size(), 1u);
        // 10 of 40 hit points gives a bar 5 pixels wide.
        EXPECT_FLOAT_EQ(rects[0].W, 5.0f);
        EXPECT_EQ(g.G.Pointer.Style, STYLE_ATTACK);
    }
}

} // namespace

namespace {

// The god-mode rating of the hovered creature: the label by the difference of
// the two sides' chances, and nothing when a side cannot hurt the other.
TEST(Panels, God_Mode_Rating) {
    struct TCase {
        int Creature_HP;
        const char* Label; // empty: no rating shown
        int Player_Damage = 10;
    } cases[] = {
        {28, "Very Easy (-2"},      {84, "Easy (-1"},           {134, "Good Challenge (-6"}, {168, "Difficult ("},
        {218, "Very Difficult (8"}, {319, "Epic Challenge (2"}, {504, "Impossibile ("},      {168, "", 0},
    };
    for (const TCase& c : cases) {
        TPanel_Game g;
        TEntity& P = *g.G.Player;
        // Both sides hit for 10 with equal to-hit and no armour. Only the creature's maximum hit
        // points, against the player's 240, moves the rating. In the last case the player deals 0
        // damage, so no rating is shown.
        P.NET_DAMAGE = c.Player_Damage, P.NET_TOHIT = 10, P.MAX_HP = 240, P.NET_AR = 0;
        auto e = g.Creature(27, Tile_Index(46, 94));
        e->MAX_HP = c.Creature_HP, e->NET_DAMAGE = 10, e->NET_TOHIT = 10, e->NET_AR = 0;
        g.Point_At(g.Screen_X(e->Tile) + 32, g.Screen_Y(e->Tile) + 16);
        g.G.Game_System.GodMode = 1;
        Render_Screen(g.G);
        Draw_Screen_Overlays(g.G);
        g.Recorder().Present(false);
        // Guards that the creature really is hovered, so an empty rating cannot pass by accident.
        ASSERT_EQ(g.G.Hover_Entity.lock(), e);
        std::string shown;
        // The rating is the last text draw that holds " (" and ends in ")".
        for (const auto& d : g.Recorder().Last_Frame())
            if (d.What == platform::Draw_Record::Kind::Text && d.Text.find(" (") != std::string::npos &&
                d.Text.back() == ')')
                shown = d.Text;
        // An empty label expects no such text. Otherwise rfind(label, 0) == 0 checks that the
        // shown text begins with the label.
        if (*c.Label == 0)
            EXPECT_EQ(shown, "") << c.Creature_HP;
        else
            EXPECT_EQ(shown.rfind(c.Label, 0), 0u) << c.Creature_HP << ": " << shown;
    }
}

} // namespace
