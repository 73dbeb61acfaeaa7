/*
 * Draws the backpack window, the equipment window and the quick-slot items. Both windows first run
 * Opening, which widens stored corner coordinates each frame and draws only that outline; the
 * window itself draws once the outline has finished. The window pictures load once into the render
 * state on first use. The equipment window moves toward Paperdoll_Target every frame. Each worn
 * box can show an outline when the held item fits it, a warning when the player lacks the skill,
 * and a condition bar when item wear is on.
 */
#include "render/item_windows.hpp"

#include "core/pictures.hpp"
#include "inventory/belongings.hpp"
#include "inventory/windows.hpp"
#include "platform/font.hpp"
#include "render/item_icon.hpp"
#include "render/log_view.hpp"
#include "render/render_internal.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Opening stops once PopUpLoop reaches this count.
constexpr int Opening_Frames = 10;
// Boxes are 50 pixels square, and the backpack grid is 8 columns by 10 rows.
constexpr int Cell = 50, Backpack_Columns = 8, Backpack_Rows = 10;
constexpr float Glide = 0.3f;
// Bit of GUI_Mode that hides the configuration-button outlines while it is set.
constexpr int GUI_Merchant_Bit = 1;
constexpr int Zone_Config_1 = 41, Zone_Config_2 = 42;
// Worn slots sit at inventory index 80 + k, so this is the equipment box number k of the shield
// slot.
constexpr int Slot_Shield_Box = SLOT_SHIELD - 80;

// The windows' pictures, loaded when first needed and kept.
TWindow_Pictures& Window_Pictures(TRender_State& G) {
    TWindow_Pictures& w = G.View.Windows;
    // Loaded is set before loading, so a picture that fails to load is not tried again; callers
    // skip null pictures.
    if (!w.Loaded) {
        w.Loaded = true;
        w.Backpack = Load_Gfx(G, "inventory_window.png");
        w.Paperdoll = Load_Gfx(G, "paperdoll.png");
        w.Warning = Load_Gfx(G, "warning_frame.png");
    }
    return w;
}

// One frame of the opening outline: it grows from the window's centre by a
// step a side. False once the outline is done and the window shows.
template <class TWindow> bool Opening(TRender_State& G, TWindow& w) {
    // Each frame moves every side out by one step, so the width grows by 2 × XStep. With XStep 20,
    // the outline is 400 pixels wider after ten frames.
    if (w.PopUpLoop >= Opening_Frames) return false;
    w.X1 -= w.XStep, w.Y1 -= w.YStep;
    w.X2 += w.XStep, w.Y2 += w.YStep;
    ++w.PopUpLoop;
    platform::Canvas& C = G.Canvas;
    // The outline draws in the reset state, not in whatever colour the previous drawing left.
    C.Reset_State();
    C.Draw_Rect(w.X1, w.Y1, w.X2 - w.X1, w.Y2 - w.Y1, false);
    return true;
}

void Outline(platform::Canvas& C, int x, int y, int w, int h, int red, int green, int blue) {
    C.Set_Color(red, green, blue);
    C.Draw_Rect(float(x), float(y), float(w), float(h), false);
    C.Set_Color(255, 255, 255);
}

// Whether the player's net skill in the item's skill falls short of what it asks.
bool Lacks_Skill(const TEntity& P, const TItem& item) {
    const int skill = item.Skill_Req;
    // A requirement of 0 or less, or one past the NET_SKILL table, counts as no requirement and is
    // never used as an index.
    if (skill <= 0 || skill >= int(P.NET_SKILL.size())) return false;
    return P.Net_Skill(skill) < item.Skill_Level_Req();
}

void Draw_Backpack_Grid(platform::Canvas& C, int x, int y) {
    C.Set_Color(65, 65, 65);
    // Only the inner vertical lines at columns 1 to 7 are drawn, and they run down to y + 499.
    for (int c = 1; c < Backpack_Columns; ++c)
        C.Draw_Line(float(x + Cell * c), float(y), float(x + Cell * c), float(y + Cell * Backpack_Rows - 1));
    // Rows 1 to 10 include the bottom edge at y + 500.
    for (int r = 1; r <= Backpack_Rows; ++r)
        C.Draw_Line(float(x), float(y + Cell * r), float(x + Cell * Backpack_Columns - 1), float(y + Cell * r));
    C.Set_Color(255, 255, 255);
}

// The condition of a worn item under its box, pulsing when nearly worn out.
void Draw_Condition(TRender_State& G, const TItem& item, int sx, int sy) {
    platform::Canvas& C = G.Canvas;
    // Example: CondCurrent 30 of 100 gives ratio 0.3, which makes a bar 15 pixels long; full
    // condition gives 50, which is capped at 49.
    const float ratio = std::clamp(float(item.CondCurrent) / float(item.CondMax), 0.0f, 1.0f);
    const float length = std::min(49.0f, float(int(50.0f * ratio)));
    C.Set_Color(0, 0, 0);
    C.Draw_Rect(float(sx - 1), float(sy + 51), 52, 4);
    C.Set_Color(255, 0, 0);
    // Below a quarter of the maximum, the bar takes the game's pulsing alpha.
    if (ratio < 0.25f) C.Set_Alpha(G.Game_System.PulseAlpha);
    if (length > 0) C.Draw_Rect(float(sx), float(sy + 52), length, 2); // two lines, y + 52 and y + 53
    C.Reset_State();
}

void Draw_Worn_Slot(TRender_State& G, int k, int sx, int sy) {
    platform::Canvas& C = G.Canvas;
    const int index = 80 + k;
    // When the held item is identified and this slot takes it, the box gets an outline: orange if
    // the player lacks its skill, green if not.
    if (G.Held_Item && Identified(G, *G.Held_Item) && Slot_Takes(index, *G.Held_Item)) {
        if (Lacks_Skill(*G.Player, *G.Held_Item))
            Outline(C, sx, sy, Cell, Cell, 255, 200, 0);
        else
            Outline(C, sx, sy, Cell, Cell, 0, 255, 0);
    }
    TItem& item = G.Player_Inventory.Item[size_t(index)];
    if (!Is_Blank(item)) {
        if (Lacks_Skill(*G.Player, item))
            if (const auto& warn = G.View.Windows.Warning) C.Draw_Image(*warn, float(sx - 7), float(sy - 7));
        DrawIcon(G, item, sx + Cell / 2, sy + Cell / 2);
        // Because CondMax must be above 0 here, Draw_Condition never divides by zero.
        if ((G.Game_System.Rules & RULE_ITEM_WEAR) != 0 && item.CondMax > 0 && item.Item_Category != IC_WAND)
            Draw_Condition(G, item, sx, sy);
    }
    // The shield box is covered in red at alpha 0.4 when the weapon slot holds a bow or the torch
    // is lit.
    if (k == Slot_Shield_Box && (Is_Bow(G.Player_Inventory.Item[SLOT_WEAPON]) || Torch_Lit(G))) {
        C.Set_Color(255, 0, 0);
        C.Set_Alpha(0.4f);
        C.Draw_Rect(float(sx), float(sy), Cell, Cell);
        C.Reset_State();
    }
}

// The window moves 0.3 of the way to its place each frame and settles on it.
void Glide_Toward(float& at, float target) {
    // Example: from 0 toward 100, the position goes 30, 51, 65.7 and so on, then snaps to 100 once
    // it is within half a pixel.
    at += (target - at) * Glide;
    if (std::abs(target - at) < 0.5f) at = target;
}

} // namespace

void Draw_Backpack_Window(TRender_State& G) {
    TBackpack_Window& w = G.Player_Inventory.Window;
    // While the outline is still opening, Opening draws it and nothing else draws.
    if (!w.gui || Opening(G, w)) return;
    platform::Canvas& C = G.Canvas;
    C.Reset_State();
    const int x = w.x, y = w.y;
    if (const auto& picture = Window_Pictures(G).Backpack) C.Draw_Image(*picture, float(x - 6), float(y - 6));
    Draw_Shadow_Frame(G, x - 6, y - 6, w.WIDE, w.HIGH);
    if (G.Fonts.Font_Small8) {
        C.Set_Font(G.Fonts.Font_Small8.get());
        C.Draw_Text(std::to_string(G.Player_Inventory.Gold), float(x + 377), float(y + 488), true, true);
    }
    Draw_Backpack_Grid(C, x, y);
    // Cell k sits at row (k − 1) / 8 and column (k − 1) % 8. For k = 10 that is row 1, column 1,
    // so the icon is centred at (x + 75, y + 75).
    for (int k = BACKPACK_FIRST; k <= GOLD_CELL; ++k) {
        TItem& item = G.Player_Inventory.Item[size_t(k)];
        if (Is_Blank(item)) continue;
        const int row = (k - 1) / Backpack_Columns, column = (k - 1) % Backpack_Columns;
        DrawIcon(G, item, x + column * Cell + Cell / 2, y + row * Cell + Cell / 2);
    }
    C.Reset_State();
}

void Draw_Equipment_Window(TRender_State& G) {
    if (!G.Open_Paperdoll) return;
    TPaperdoll& p = *G.Open_Paperdoll;
    if (Opening(G, p)) return;
    const TWindow_Target target = Paperdoll_Target(G);
    // The glide runs before drawing; the float position is truncated to whole pixels for every
    // drawn part.
    Glide_Toward(p.x, target.X);
    Glide_Toward(p.y, target.Y);
    platform::Canvas& C = G.Canvas;
    C.Reset_State();
    const int x = int(p.x), y = int(p.y);
    if (const auto& picture = Window_Pictures(G).Paperdoll) C.Draw_Image(*picture, float(x), float(y));
    Draw_Shadow_Frame(G, x, y, int(p.WIDE), int(p.HIGH));
    for (int k = 1; k <= EQUIP_SLOT_COUNT; ++k)
        Draw_Worn_Slot(G, k, x + Equip_Box[size_t(k)].X, y + Equip_Box[size_t(k)].Y);
    // The configuration buttons get a green outline under the pointer, but only outside merchant
    // mode.
    if (!Bit_Test(G.Game_System.GUI_Mode, GUI_Merchant_Bit)) {
        // The buttons that store the two configurations.
        const int zone = G.Pointer.Focus;
        if (zone == Zone_Config_1) Outline(C, x + 9, y + 445, 84, 44, 0, 255, 0);
        if (zone == Zone_Config_2) Outline(C, x + 174, y + 445, 84, 44, 0, 255, 0);
    }
    C.Reset_State();
}

void Draw_Quick_Slots(TRender_State& G) {
    for (int k = QUICK_FIRST; k <= QUICK_LAST; ++k) {
        TItem& item = G.Player_Inventory.Item[size_t(k)];
        if (Is_Blank(item)) continue;
        const TQuick_Box box = Quick_Slot_Box(k);
        DrawIcon(G, item, box.X + Cell / 2, box.Y + Cell / 2);
    }
}
