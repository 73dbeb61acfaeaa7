// The frame around the map: the automap box, the day dial and compass over
// the map, the screen frame, the menu bar with its highlights and tooltips,
// the torch and level-up signs, the status bars and icons, the message log,
// the quick slots, the map's name, the readied spell and the open windows.

#include "core/messages.hpp"
#include "platform/font.hpp"
#include "platform/pixmap.hpp"
#include "quests/quests.hpp"
#include "render/item_windows.hpp"
#include "render/log_view.hpp"
#include "render/render_internal.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace render {

namespace {

constexpr int Automap_X = 714, Automap_Y = 12;
constexpr float Automap_Scale = 1.5f; // the 200 x 200 picture fills the 300 x 300 box
// Button n of the bar is drawn at x = 17 + 45 * n. For example, n = 3 gives 152, the Stats x in
// Draw_Active_Buttons.
constexpr int Menu_Bar_Y = 560, Menu_Button_X = 17, Menu_Button_W = 45, Menu_Buttons = 15;
// Pointer focus zones 12 to 26 are the fifteen buttons: zone minus 12 is the button index.
constexpr int First_Menu_Zone = 12;
// Bit numbers within GUI_Mode, tested with Bit_Test.
constexpr int GUI_Options_Bit = 2, GUI_Quick_Travel_Bit = 4, GUI_Journal_Bit = 5, GUI_Game_Stats_Bit = 7,
              GUI_Target_Bit = 8;
constexpr int Effect_Poisoned = 5;
// Taken from each flash once per frame, so a flash of 1.0 fades out over 250 frames.
constexpr float Button_Flash_Fade = 0.004f;

// Indexed by the button (zone minus 12), in the same order as the cells of menu_bar.png.
const char* const Menu_Tooltip[Menu_Buttons] = {
    "Torch on/off", "Inventory",  "Equip Items",         "Character Stats",    "Quest Journal",
    "Key Ring",     "Spell Book", "Alchemy Mixer",       "Swap to Config #1",  "Swap to Config #2",
    "Make Camp",    "Level Up",   "Switch Combat Modes", "Stats & Challenges", "Game Menu",
};

// Folds the pixels as 32-bit words into sum * 31 + word, and unsigned overflow wraps. Trailing
// bytes short of a word are skipped, and an empty pixmap gives 0.
uint64_t Pixmap_Sum(const platform::Pixmap& p) {
    uint64_t sum = 0;
    const uint8_t* px = p.Pixels.data();
    for (size_t i = 0; i + 4 <= p.Pixels.size(); i += 4) {
        uint32_t v = uint32_t(px[i]) | uint32_t(px[i + 1]) << 8 | uint32_t(px[i + 2]) << 16 | uint32_t(px[i + 3]) << 24;
        sum = sum * 31 + v;
    }
    return sum;
}

// The automap picture as a drawable image, remade when charting changed it or
// another map was entered (and, as a safety net, when its pixels changed).
const platform::Image* Automap_Image(TFrame& F) {
    TRender_State& G = F.G;
    TRender_Cache& cache = F.Cache;
    // No image at all while there is no pixmap or it is empty, so callers must accept null.
    if (!G.Automap_Pixmap || G.Automap_Pixmap->Empty()) return nullptr;
    bool remake = G.View.Automap_Changed || !cache.Automap_Image || cache.Automap_Map != G.Map.Map_File_Name;
    uint64_t sum = cache.Automap_Sum;
    // The checksum costs a pass over every pixel, so without a flag it runs only on every 30th
    // frame. A change made without setting Automap_Changed can therefore show up to 29 frames
    // late.
    if (remake || cache.Frames % 30 == 0) {
        sum = Pixmap_Sum(*G.Automap_Pixmap);
        remake = remake || sum != cache.Automap_Sum;
    }
    if (remake) {
        cache.Automap_Image = platform::Image::Create(*G.Automap_Pixmap);
        cache.Automap_Sum = sum;
        cache.Automap_Map = G.Map.Map_File_Name;
        // Cleared here so the next frame does not rebuild the same picture.
        G.View.Automap_Changed = false;
    }
    return cache.Automap_Image.get();
}

void Draw_Day_Dial(TFrame& F) {
    TRender_State& G = F.G;
    // Shown only while option 9 is positive and the map is flagged as outdoors.
    if (G.Game_System.GameOption[9] <= 0 || !Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS)) return;
    platform::Canvas& C = F.C;
    if (platform::Image* dial = Picture(G, "sunmoon_dial.png")) C.Draw_Image(*dial, 289, -2);
    if (platform::Image* disc = Picture(G, "sunmoon2.png")) {
        C.Set_Rotation(G.Game_System.DayPhase);
        C.Draw_Image(*disc, 353, -2);
        // Rotation is put back so the cloud and later drawings are not turned.
        C.Set_Rotation(0);
    }
    if (platform::Image* cloud = Picture(G, "cloud.png")) C.Draw_Image(*cloud, 353, -2);
}

void Draw_Compass(TFrame& F) {
    if (F.G.Game_System.GameOption[8] <= 0) return;
    platform::Image* tiles = Picture(F.G, "compasstiles.png");
    if (!tiles) return;
    // Cell n of compasstiles.png goes at at[n]: clockwise from the top middle (n = 0) round the
    // corners and edge middles to the top left (n = 7).
    static const int at[8][2] = {{338, -6},  {670, -6}, {673, 260}, {670, 529},
                                 {338, 529}, {-1, 529}, {-1, 260},  {-1, -6}};
    for (int n = 0; n < 8; ++n) F.C.Draw_Image(*tiles, float(at[n][0]), float(at[n][1]), n);
}

// Which menu-bar buttons show a window that is open (x of the button).
void Draw_Active_Buttons(TFrame& F, const platform::Image& active) {
    const TRender_State& G = F.G;
    const auto& w = G.Pointer.Windows;
    const int mode = G.Game_System.GUI_Mode;
    // The journal, the game-stats and the options buttons follow GUI_Mode bits instead of window
    // Open flags.
    const struct {
        bool Open;
        int X;
    } buttons[] = {
        {w.Backpack.Open, 62},
        {w.Paperdoll.Open, 107},
        {w.Stats.Open, 152},
        {Bit_Test(mode, GUI_Journal_Bit), 197},
        {w.SpellBook.Open, 287},
        {w.Mixer.Open, 332},
        {Bit_Test(mode, GUI_Game_Stats_Bit), 602},
        {Bit_Test(mode, GUI_Options_Bit), 647},
    };
    for (const auto& b : buttons)
        if (b.Open) F.C.Draw_Image(active, float(b.X), float(Menu_Bar_Y));
}

void Draw_Menu_Bar(TFrame& F) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    if (platform::Image* bar = Picture(G, "menu_bar.png"))
        for (int n = 0; n < Menu_Buttons; ++n)
            C.Draw_Image(*bar, float(Menu_Button_X + Menu_Button_W * n), float(Menu_Bar_Y), n);
    if (platform::Image* active = Picture(G, "menu_active.png")) Draw_Active_Buttons(F, *active);
    // 557 is button 12 (17 + 45 * 12), and the cell shown is the current CombatMode.
    if (platform::Image* mode = Picture(G, "menu_combatmode.png"))
        C.Draw_Image(*mode, 557, float(Menu_Bar_Y), G.Game_System.CombatMode);
    platform::Image* glow = Picture(G, "menu_bar_hl.png");
    const int zone = G.Pointer.Focus;
    if (glow && zone >= First_Menu_Zone && zone < First_Menu_Zone + Menu_Buttons)
        C.Draw_Image(*glow, float(Menu_Button_X + Menu_Button_W * (zone - First_Menu_Zone)), float(Menu_Bar_Y));
    // Buttons flash when something went into what they open, fading away.
    for (size_t k = 0; k < G.Button_Flash.size(); ++k) {
        float& flash = G.Button_Flash[k];
        if (flash <= 0.0f) continue;
        if (glow && int(k) < Menu_Buttons) {
            C.Set_Blend(platform::Blend_Mode::Additive);
            // Flashes above 1.0 stay at full strength until they have faded below 1.
            C.Set_Alpha(std::min(flash, 1.0f));
            C.Draw_Image(*glow, float(Menu_Button_X + Menu_Button_W * int(k)), float(Menu_Bar_Y));
            // Reset after each flash so additive blending does not leak into the next drawing.
            C.Reset_State();
        }
        flash = std::max(0.0f, flash - Button_Flash_Fade);
    }
    // The journal has news the player has not looked at: its button pulses.
    if (glow && G.Game_System.Quest[QUEST_JOURNAL_NEWS] == 1) {
        C.Set_Blend(platform::Blend_Mode::Additive);
        C.Set_Alpha(G.Game_System.PulseAlpha);
        C.Draw_Image(*glow, float(Menu_Button_X + Menu_Button_W * JOURNAL_BUTTON), float(Menu_Bar_Y));
        C.Reset_State();
    }
}

void Draw_Torch_And_Level(TFrame& F) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    if (Bit_Test(G.Player->Light, LIGHT_TORCH))
        if (platform::Image* flame = Picture(G, "torch_flame3.png")) {
            C.Set_Blend(platform::Blend_Mode::Additive);
            C.Set_Scale(1.75f, 1.5f);
            // The flame cycles through five cells, one step per Ticks_10.
            C.Draw_Image(*flame, 51, 576, F.Ticks_10 % 5);
            C.Reset_State();
        }
    if (G.Game_System.Level_Notify)
        if (platform::Image* level = Picture(G, "levelup.png")) {
            C.Set_Alpha(G.Game_System.PulseAlpha);
            C.Draw_Image(*level, 522, 570);
            C.Reset_State();
        }
}

void Draw_Tooltip(TFrame& F) {
    TRender_State& G = F.G;
    const int zone = G.Pointer.Focus;
    // Only while a menu button is hovered, and only if the main font is loaded.
    if (zone < First_Menu_Zone || zone >= First_Menu_Zone + Menu_Buttons || !G.Fonts.Font_Main) return;
    platform::Canvas& C = F.C;
    C.Set_Font(G.Fonts.Font_Main.get());
    const char* text = Menu_Tooltip[zone - First_Menu_Zone];
    // Twelve pixels of padding around the text.
    const int w = C.Text_Width(text) + 12;
    const int centre = Menu_Button_X + Menu_Button_W * (zone - First_Menu_Zone) + Menu_Button_W / 2;
    // Keeps the box 2 px inside the view. For zone 12 the centre is 39, and a 100 px box would
    // start at -11, so it is clamped to 2.
    const int left = std::clamp(centre - w / 2, 2, View_Width - w - 2);
    C.Set_Color(0, 0, 0);
    C.Set_Alpha(0.8f);
    C.Draw_Rect(float(left), 543, float(w), 17);
    C.Set_Alpha(1.0f);
    C.Set_Color(230, 210, 160);
    C.Draw_Text(text, float(left + w / 2), 551, true, true);
    C.Reset_State();
}

// One status bar: its fraction of the full bar, or nothing when it has no maximum.
void Draw_Bar(TFrame& F, platform::Image& bars, int x, int y, int cell, float value, float maximum, bool label,
              float alpha = 1.0f) {
    // The negated test also rejects NaN, as well as zero and negative maxima.
    if (!(maximum > 0.0f)) return;
    platform::Canvas& C = F.C;
    // The bar is drawn scaled to its fraction of full width: 45 of 60 draws 0.75 of the bar.
    const float fraction = std::clamp(value / maximum, 0.0f, 1.0f);
    C.Set_Alpha(alpha);
    C.Set_Scale(fraction, 1.0f);
    C.Draw_Image(bars, float(x), float(y), cell);
    C.Reset_State();
    if (!label || !F.G.Fonts.Font_Small8) return;
    C.Set_Font(F.G.Fonts.Font_Small8.get());
    // Values are cut to whole numbers. The text is drawn in black offset by one pixel, then in
    // white on top, as a shadow.
    const std::string text = std::to_string(int(value)) + " / " + std::to_string(int(maximum));
    C.Set_Color(0, 0, 0);
    C.Draw_Text(text, float(x + 51), float(y + 8), true, true);
    C.Set_Color(255, 255, 255);
    C.Draw_Text(text, float(x + 50), float(y + 7), true, true);
    C.Reset_State();
}

void Draw_Status_Bars(TFrame& F) {
    TRender_State& G = F.G;
    const TEntity& P = *G.Player;
    platform::Image* bars = Picture(G, "color_bars.png");
    if (!bars) return;
    // From 30 maximum HP up, low means under 16. Below that, low means half or less. A max of 40
    // with 15 HP pulses, and a max of 20 with 10 HP pulses too.
    const bool low = P.MAX_HP >= 30 ? P.Current_HP < 16 : P.Current_HP * 2 <= P.MAX_HP;
    // Cell 6 replaces the usual HP colour while poisoned.
    Draw_Bar(F, *bars, 740, 449, P.Effect[Effect_Poisoned] > 0 ? 6 : 0, float(P.Current_HP), float(P.MAX_HP), true,
             low ? G.Game_System.PulseAlpha : 1.0f);
    Draw_Bar(F, *bars, 890, 449, 1, float(P.Current_MP), float(P.MAX_MP), true);
    // Checked here as well as in Draw_Bar because the load is divided before Draw_Bar runs. A load
    // of 0.95 uses cell 3, and a load of 1.0 uses cell 0.
    if (P.Maximum_Weight > 0.0f) {
        const float load = P.Current_Weight / P.Maximum_Weight;
        const int cell = load > 0.99f ? 0 : (load >= 0.89f ? 3 : 2);
        Draw_Bar(F, *bars, 740, 520, cell, P.Current_Weight, P.Maximum_Weight, false);
    }
    // Progress within the current tier. With the tier at 1000, the next at 2000 and 1500 XP, the
    // bar is half full.
    Draw_Bar(F, *bars, 890, 520, 3, float(P.Current_XP - P.Current_XP_Tier), float(P.Next_XP_Tier - P.Current_XP_Tier),
             false);
    Draw_Bar(F, *bars, 740, 589, 4, float(P.Hunger), 1000.0f, false);
    Draw_Bar(F, *bars, 890, 589, 5, float(P.Thirst), 1000.0f, false);
}

void Draw_Status_Icons(TFrame& F) {
    TRender_State& G = F.G;
    const TEntity& P = *G.Player;
    platform::Image* icons = Picture(G, "status_icons.png");
    if (!icons) return;
    int n = 0;
    auto icon = [&](int cell) {
        // Icons pack without gaps, eight to a row, 32 px apart. The 10th icon (n = 9) lands at
        // 770, 371. Cell 63 is the hover outline.
        const float x = float(738 + 32 * (n % 8)), y = float(339 + 32 * (n / 8));
        F.C.Draw_Image(*icons, x, y, cell);
        if (G.Pointer.Status_Icon == n) F.C.Draw_Image(*icons, x, y, 63);
        ++n;
    };
    // Effects 1 to 30 use cells 0 to 29, and flags 1 to 26 use cells 30 to 55.
    for (int i = 1; i <= 30; ++i)
        if (P.Effect[size_t(i)] > 0) icon(i - 1);
    for (int b = 1; b <= 26; ++b)
        if (P.Has_Flag(b)) icon(29 + b);
}

void Draw_Names(TFrame& F) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    const TSystem& S = G.Game_System;
    if (G.Fonts.Font_Main) {
        C.Set_Font(G.Fonts.Font_Main.get());
        const bool travel = Bit_Test(S.GUI_Mode, GUI_Quick_Travel_Bit);
        const std::string name = travel ? std::string("Quick-Travel Locations") : G.Map.Map_Display_Name;
        C.Set_Color(230, 210, 160);
        // Centred on x = 866, above the automap box.
        C.Draw_Text(name, float(866 - C.Text_Width(name) / 2), 0);
    }
    const TEntity& P = *G.Player;
    const int slot = S.SelectQuickSpell;
    // Only for quick slots 1 to 10 that hold a spell name.
    if (slot >= 1 && slot <= 10 && !P.Readied_Spell[size_t(slot)].empty()) {
        if (platform::Image* icon = Picture(G, "minispell_icon.png")) {
            C.Set_Color(255, 255, 255);
            C.Draw_Image(*icon, 6, 6);
        }
        if (G.Fonts.Font_Main) {
            const std::string text =
                P.Readied_Spell[size_t(slot)] + ", L" + std::to_string(P.Readied_Spell_Level[size_t(slot)]);
            C.Set_Color(0, 0, 0);
            C.Draw_Text(text, 28, 7);
            C.Set_Color(200, 220, 255);
            C.Draw_Text(text, 27, 6);
        }
    }
    C.Reset_State();
}

} // namespace

void Draw_Automap_Panel(TFrame& F) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    C.Set_Color(255, 255, 255);
    // Quick-travel mode shows its list instead of the automap and returns before the marker.
    if (Bit_Test(G.Game_System.GUI_Mode, GUI_Quick_Travel_Bit)) {
        if (platform::Image* menu = Picture(G, "quicktravel_menu.png")) C.Draw_Image(*menu, Automap_X, Automap_Y);
        G.Seam().Draw_Quick_Travel_List();
        C.Reset_State();
        return;
    }
    if (platform::Image* window = Picture(G, "automap_window.png")) C.Draw_Image(*window, Automap_X, Automap_Y);
    if (const platform::Image* picture = Automap_Image(F)) {
        C.Set_Scale(Automap_Scale, Automap_Scale);
        C.Draw_Image(*picture, Automap_X, Automap_Y);
        // The scale is put back so the marker is drawn at its own size.
        C.Set_Scale(1, 1);
    }
    const TEntity& P = *G.Player;
    // Rows are staggered: x is 714 + 1.5 * (2X + (Y & 1) + 1). For X = 10, Y = 5 that gives 747,
    // and y gives 19.5.
    if (platform::Image* marker = Picture(G, "player_marker.png"))
        C.Draw_Image(*marker, float(Automap_X) + Automap_Scale * float(2 * P.X + (P.Y & 1) + 1),
                     float(Automap_Y) + Automap_Scale * float(P.Y));
    C.Reset_State();
}

void Draw_Panels(TFrame& F) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    C.Reset_State();
    // Dial and compass come before gui.png so the frame is drawn over them.
    Draw_Day_Dial(F);
    Draw_Compass(F);
    if (platform::Image* frame = Picture(G, "gui.png")) C.Draw_Image(*frame, 0, 0);
    if (Bit_Test(G.Game_System.GUI_Mode, GUI_Target_Bit)) {
        if (platform::Image* target = Picture(G, "target.png")) C.Draw_Image(*target, 864, 162);
        if (platform::Image* mark = Picture(G, "target_mark.png"))
            C.Draw_Image(*mark, float(G.View.Target_Mark_X), float(G.View.Target_Mark_Y));
    }
    Draw_Menu_Bar(F);
    Draw_Torch_And_Level(F);
    Draw_Tooltip(F);
    Draw_Status_Bars(F);
    Draw_Status_Icons(F);
    Draw_Quick_Slots(G);
    // These passes take G rather than the frame, so canvas state is reset around them.
    C.Reset_State();
    Draw_Message_Log(G);
    C.Reset_State();
    Draw_Names(F);
    Draw_Backpack_Window(G);
    Draw_Equipment_Window(G);
    // Open windows come last and lie over every panel.
    G.Seam().Draw_Windows();
    C.Reset_State();
}

} // namespace render
