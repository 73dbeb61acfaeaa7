/*
 * Turns each frame's mouse and key input into TPointer's fields, sorts a screen position into a
 * numbered zone, and draws the pointer picture for its Style. Create loads the pictures indexed by
 * style. UpdatePointer steps the 0/1/2 button states, refreshes the backpack and equipment boxes
 * through Sync_Window_Boxes, and then asks Zone_At, Pointer_Angle and the installed
 * Screen_To_Tile. Draw runs after the style has been chosen elsewhere.
 */
#include "pointer/pointer.hpp"

#include "core/pictures.hpp"
#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "pointer/pointer_state.hpp"
#include "world/tiles.hpp"

#include <algorithm>
#include <cmath>

namespace {

struct TPointer_Picture {
    const char* File;
    bool Centred;
    float Handle_X, Handle_Y;
};

// Pictures by style; entries 1 to 8 are the walking arrows, drawn by their centre.
const TPointer_Picture Pictures[18] = {
    {nullptr, false, 0, 0},     {"arr0.png", true, 0, 0},        {"arr1.png", true, 0, 0},
    {"arr2.png", true, 0, 0},   {"arr3.png", true, 0, 0},        {"arr4.png", true, 0, 0},
    {"arr5.png", true, 0, 0},   {"arr6.png", true, 0, 0},        {"arr7.png", true, 0, 0},
    {"arr9.png", false, 10, 5}, {"arr10.png", false, 0, 19},     {"arr11.png", false, 6, 5},
    {"arr12.png", false, 0, 0}, {"arr13.png", false, 0, 0},      {"pointer_reticle.png", false, 0, 0},
    {"arr14.png", false, 9, 8}, {"sf_arrow12.png", false, 3, 3}, {"sf_arrow13.png", false, 3, 3},
};

// Button states: 0 up, 1 pressed this frame, 2 held since an earlier frame.
int Step(int state, bool down) {
    // A button held over four frames reads 1, 2, 2, 2, and any release gives 0 at once, so 1 lasts
    // exactly one frame for each press.
    return down ? (state == 0 ? 1 : 2) : 0;
}

// Both ends are excluded, so Between(5, 5, 10) is false and the edges of a box never match.
bool Between(int v, int low, int high) {
    return low < v && v < high;
}

bool Inside(const TWindow_Box& b, int x, int y) {
    return b.Open && Between(x, b.X, b.X + b.WIDE) && Between(y, b.Y, b.Y + b.HIGH);
}

} // namespace

void TPointer::Create(TPointer_State& G) {
    // Resetting the whole pointer also empties the Screen_To_Tile and Held_Item_Icon callbacks, so
    // the map view has to install them after Create.
    G.Pointer = TPointer();
    for (int style = 1; style < 18; ++style) {
        const TPointer_Picture& p = Pictures[style];
        auto image = Load_Gfx(G, p.File);
        if (image && p.Centred) image->Centre_Handle();
        if (image && !p.Centred) image->Set_Handle(p.Handle_X, p.Handle_Y);
        G.Pointer.GFX[size_t(style)] = std::move(image);
    }
}

void TPointer::ClearMouse(TPointer_State& G) {
    M1 = M2 = M3 = 0;
    G.Input.Flush_Mouse();
}

void TPointer::UpdatePointer(TPointer_State& G) {
    using namespace platform;
    TSystem& S = G.Game_System;
    Input& in = G.Input;

    // 1. Control keys; the last one held wins.
    S.CntlKey = 0;
    S.ForceAttack = 0;
    // Each key's code is its CntlKey value: Tab 9, left Control 162, F1 to F4 112 to 115.
    for (int key : {Key::Tab, Key::Left_Control, Key::F1, Key::F1 + 1, Key::F1 + 2, Key::F1 + 3})
        if (in.Key_Down(key)) S.CntlKey = key;
    if (in.Key_Down(Key::Left_Shift)) S.ForceAttack = 1;

    // 2. Position and wheel.
    X = in.Mouse_X();
    Y = in.Mouse_Y();
    Z = in.Mouse_Z();
    Wheel = Z < LastWheel ? -1 : (Z > LastWheel ? 1 : 0);
    LastWheel = Z;

    // 3. Buttons. A click pressed and released between two frames still
    // reads as pressed for one frame.
    bool down[4];
    for (int b = 1; b <= 3; ++b) {
        bool hit = in.Mouse_Hit(b) > 0;
        down[b] = in.Mouse_Down(b) || hit;
    }
    // M1 is forced to 0 here rather than stepped, so if the left button is still held when Control
    // is released, M1 reads 1 again on the next frame.
    if (in.Key_Down(Key::Left_Control)) {
        // A one-button mouse casts with Control and click.
        M1 = 0;
        M2 = Step(M2, down[1]);
    } else {
        M1 = Step(M1, down[1]);
        M2 = Step(M2, down[2]);
    }
    M3 = Step(M3, down[3]);

    Holding = G.Held_Item.has_value();

    // 4. While sparks are shown every click counts on the map.
    Status_Icon = -1;
    if (G.Sparkle_Active) {
        Focus = 1;
        return;
    }
    // Over the map, unless the map pointer is disabled.
    Focus = 0;
    // With that GUI_Mode bit set, Focus stays 0, and Tile, Angle and the window boxes keep their
    // earlier values.
    if (Bit_Test(S.GUI_Mode, GUI_NO_MAP_POINTER)) return;
    // 6-7.
    Sync_Window_Boxes(G);
    Focus = Zone_At(X, Y, S.GUI_Mode, &Status_Icon);
    // Only the map view, x below 704 and y below 560, updates Angle and Tile. Screen_To_Tile stays
    // empty until the map view installs it.
    if (X < 704 && Y < 560) {
        Angle = Pointer_Angle(X, Y);
        if (Screen_To_Tile) Tile = Screen_To_Tile(X, Y);
    }
}

int TPointer::Zone_At(int x, int y, int gui_mode, int* status_icon) const {
    // Zones are tested in order; a later match overrides an earlier one.
    int zone = 0, icon = -1;
    auto set = [&](int z) {
        zone = z;
        icon = -1;
    };
    if (x < 704 && y < 560) set(1);
    if (y > 620 && x < 704) set(27);
    if (Between(x, 689, 710) && Between(y, 608, 639)) set(2);
    if (Between(x, 689, 710) && Between(y, 735, 765)) set(3);
    // The menu bar's buttons start at x 17 and end before the log's arrows.
    if (x >= 17 && x < 692 && Between(y, 560, 605)) set((x - 17) / 45 + 12);
    // Without quick travel the whole automap is zone 29. With it, 24-pixel rows from y 39 give
    // zones 30 to 40, for example y 100 gives 30 + 61 / 24 = 32, and the strip above y 39 gets no
    // zone.
    if (Between(x, 714, 1014) && Between(y, 12, 312)) {
        if (!Bit_Test(gui_mode, GUI_QUICK_TRAVEL))
            set(29);
        else if (y > 38)
            set(std::min(40, 30 + (y - 39) / 24));
    }
    static const int quick_columns[5][2] = {{716, 766}, {777, 827}, {838, 888}, {899, 949}, {960, 1010}};
    for (int c = 0; c < 5; ++c) {
        if (!Between(x, quick_columns[c][0], quick_columns[c][1])) continue;
        if (Between(y, 636, 686)) set(94 + c);
        if (Between(y, 698, 748)) set(99 + c);
    }
    if (Between(x, 736, 992) && Between(y, 337, 402)) {
        // Status icons sit eight to a row in 32-pixel cells. (800, 380) gives n = 63 / 32 + (43 /
        // 32) * 8 = 9, which is zone 52.
        int n = (x - 737) / 32 + ((y - 337) / 32) * 8;
        set(43 + n);
        icon = n;
    }
    const TWindow_Box& pack = Windows.Backpack;
    if (pack.Open && Between(x, pack.X + 5, pack.X + pack.WIDE - 14) && Between(y, pack.Y + 5, pack.Y + pack.HIGH - 5))
        set(7);
    const TWindow_Box& doll = Windows.Paperdoll;
    if (doll.Open) {
        if (Inside(doll, x, y)) set(8);
        // Equipment slots 1 to 13 are 50-pixel squares placed at Equip_Box offsets from the window
        // corner. They give zones 81 to 93 and override the window's own zone 8.
        for (int k = 1; k <= 13; ++k) {
            const TEquip_Box& s = Equip_Box[size_t(k)];
            if (Between(x, doll.X + s.X, doll.X + s.X + 50) && Between(y, doll.Y + s.Y, doll.Y + s.Y + 50)) set(80 + k);
        }
        if (Between(y, doll.Y + 445, doll.Y + 488)) {
            if (Between(x, doll.X + 9, doll.X + 92)) set(41);
            if (Between(x, doll.X + 174, doll.X + 257)) set(42);
        }
    }
    const TWindow_Box& stats = Windows.Stats;
    if (stats.Open) {
        if (Inside(stats, x, y)) set(11);
        if (Between(x, stats.X + 198, stats.X + 212)) {
            if (Between(y, stats.Y + 346, stats.Y + 358)) set(9);
            if (Between(y, stats.Y + 485, stats.Y + 498)) set(10);
        }
        if (Between(x, stats.X + 25, stats.X + 196) && Between(y, stats.Y + 346, stats.Y + 498)) set(60);
    }
    if (Inside(Windows.Container, x, y)) set(5);
    if (Inside(Windows.SpellBook, x, y)) set(4);
    if (Inside(Windows.Mixer, x, y)) set(6);
    // Each set() after the icon grid clears icon to -1, so a window lying over the status icons
    // hides the icon number.
    if (status_icon) *status_icon = icon;
    return zone;
}

int Pointer_Angle(int x, int y) {
    // The angle is measured from (351, 303) with y growing downward and is shifted into 0 to 360.
    // Directly above the player, (351, 200) gives atan2(-103, 0) = -90, so a is 90; the last
    // sector start not above 90 is 50, which gives direction 1.
    const float degrees = std::atan2(float(y - 303), float(x - 351)) * (180.0f / 3.14159265f);
    const int a = int(180.0f + degrees);
    static const int sectors[9][2] = {{0, 7},   {12, 8},  {50, 1},  {129, 2}, {167, 3},
                                      {191, 4}, {230, 5}, {310, 6}, {348, 7}};
    int direction = 7;
    for (const auto& s : sectors)
        if (a >= s[0]) direction = s[1];
    return direction;
}

void TPointer::Draw(TPointer_State& G) const {
    platform::Canvas& c = G.Canvas;
    if (G.Held_Item) {
        // While an item is held, the holding style shows the hand picture instead of the item.
        // Otherwise the item's icon is drawn over a shadow of three overlapping squares at 0.35
        // alpha.
        if (Style == STYLE_HOLDING) {
            if (GFX[STYLE_HAND]) c.Draw_Image(*GFX[STYLE_HAND], float(X), float(Y));
            return;
        }
        // A soft shadow under the item's icon.
        c.Set_Color(5, 5, 5);
        c.Set_Alpha(0.35f);
        for (int offset : {26, 24, 23}) c.Draw_Rect(float(X - offset), float(Y - offset), 50, 50);
        c.Set_Color(255, 255, 255);
        c.Set_Alpha(1.0f);
        if (Held_Item_Icon) Held_Item_Icon(G, X, Y);
        return;
    }
    if (Style > 0 && Style < 18 && GFX[size_t(Style)]) c.Draw_Image(*GFX[size_t(Style)], float(X), float(Y));
}

void Sync_Window_Boxes(TPointer_State& G) {
    const TBackpack_Window& b = G.Player_Inventory.Window;
    // Only these two boxes are copied here; the other four are not touched. The backpack counts as
    // open while its gui field is nonzero.
    G.Pointer.Windows.Backpack = {b.gui != 0, b.x, b.y, b.WIDE, b.HIGH};
    if (const auto& p = G.Open_Paperdoll)
        G.Pointer.Windows.Paperdoll = {true, int(p->x), int(p->y), int(p->WIDE), int(p->HIGH)};
    else
        G.Pointer.Windows.Paperdoll = {};
}

// The container case is left to fall out of the switch, so a value outside the enum also reports
// the container's state.
bool TPointer::Window_Open(TWindow w) const {
    switch (w) {
    case TWindow::Backpack:
        return Windows.Backpack.Open;
    case TWindow::Paperdoll:
        return Windows.Paperdoll.Open;
    case TWindow::Stats:
        return Windows.Stats.Open;
    case TWindow::SpellBook:
        return Windows.SpellBook.Open;
    case TWindow::Mixer:
        return Windows.Mixer.Open;
    case TWindow::Container:
        break;
    }
    return Windows.Container.Open;
}
