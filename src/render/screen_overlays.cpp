// What the game loop draws over the finished screen: the item description of
// the hovered slot, the highlight of the hovered object and creature, object
// health with Shift, the pointer's style, the god-mode rating, and while Tab
// is held the pointer's coordinates and the readied spells.

#include "items/item.hpp"
#include "platform/canvas.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"
#include "pointer/pointer.hpp"
#include "render/render_internal.hpp"
#include "render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {


// Text with a one-pixel black shadow below and to the right.
void Shadowed_Text(platform::Canvas& c, const std::string& text, int x, int y) {
    c.Set_Color(0, 0, 0);
    c.Draw_Text(text, float(x + 1), float(y + 1));
    c.Set_Color(255, 255, 255);
    c.Draw_Text(text, float(x), float(y));
}

void Draw_Object_Highlight(TRender_State& G) {
    platform::Canvas& c = G.Canvas;
    const TRender_View& V = G.View;
    if (G.Bash_Tile == 0 || !V.Hover_Object_Image) return;
    c.Set_Blend(platform::Blend_Mode::Additive);
    c.Set_Color(255, 255, 255);
    c.Draw_Image(*V.Hover_Object_Image, V.Hover_Object_Draw_X, V.Hover_Object_Draw_Y, V.Hover_Object_Cell);
    c.Set_Blend(platform::Blend_Mode::Alpha);
    if (!G.Game_System.ForceAttack) return;
    auto object = TTInfo::Get(G.Object_List, G.Bash_Tile);
    // An object without a maximum has no bar, and the bar never overruns its box.
    if (!object || object->MAX_HP <= 0) return;
    const float fraction = std::clamp(float(object->HP) / float(object->MAX_HP), 0.0f, 1.0f);
    c.Set_Color(20, 20, 20);
    c.Draw_Rect(float(G.Hover_Object_X), float(G.Hover_Object_Y + 23), 22, 4);
    c.Set_Color(255, 0, 0);
    c.Draw_Rect(float(G.Hover_Object_X + 1), float(G.Hover_Object_Y + 24), 20.0f * fraction, 2);
    c.Set_Color(255, 255, 255);
}

void Draw_Creature_Highlight(TRender_State& G, const TEntity& e) {
    if (e.ID < 0 || size_t(e.ID) >= G.Creature_Images.size() || !G.Creature_Images[size_t(e.ID)]) return;
    platform::Canvas& c = G.Canvas;
    c.Set_Blend(platform::Blend_Mode::Additive);
    c.Set_Color(255, 255, 255);
    c.Set_Alpha(0.5f);
    c.Draw_Image(*G.Creature_Images[size_t(e.ID)], float(e.Pixel_X), float(e.Pixel_Y), G.View.Hover_Entity_Cell);
    c.Set_Alpha(1.0f);
    c.Set_Blend(platform::Blend_Mode::Alpha);
}

const char* Challenge_Label(float d) {
    const char* label = "";
    if (d < -20) label = "Very Easy (";
    if (d >= -21 && d <= -10) label = "Easy (";
    if (d >= -11 && d <= -2) label = "Good Challenge (";
    if (d >= -3 && d <= 4) label = "Difficult (";
    if (d >= 3 && d <= 15) label = "Very Difficult (";
    if (d >= 14 && d <= 40) label = "Epic Challenge (";
    if (d > 39) label = "Impossibile (";
    return label;
}

// How hard the hovered creature is for the player: shown only when both
// sides can hurt each other (a zero divisor shows nothing).
void Draw_God_Rating(TRender_State& G, const TEntity& e) {
    const TEntity& P = *G.Player;
    const TSystem& S = G.Game_System;
    float a_divisor = float(P.NET_DAMAGE) * float(3 * P.NET_TOHIT - 2 * e.NET_AR + 50) * 0.007f;
    const int slot = S.SelectQuickSpell;
    if (slot >= 1 && slot <= 10 && !P.Readied_Spell[size_t(slot)].empty()) {
        const float max_val = G.Seam().Spell_MaxVal(P.Readied_Spell[size_t(slot)]);
        a_divisor = max_val * float(P.Readied_Spell_Level[size_t(slot)]);
    }
    const float b_divisor = float(e.NET_DAMAGE) * float(3 * e.NET_TOHIT - 2 * P.NET_AR + 50) * 0.01f;
    if (a_divisor == 0.0f || b_divisor == 0.0f) return;
    const float d = float(e.MAX_HP) / a_divisor - float(P.MAX_HP) / b_divisor;
    if (!std::isfinite(d)) return;
    const std::string text = std::string(Challenge_Label(d)) + std::to_string(int(d)) + ")";
    platform::Canvas& c = G.Canvas;
    c.Set_Font(G.Fonts.Font_Main.get());
    Shadowed_Text(c, text, G.Pointer.X + 18, G.Pointer.Y - 18);
}

void Draw_Tab_Information(TRender_State& G) {
    platform::Canvas& c = G.Canvas;
    const TEntity& P = *G.Player;
    const int t = G.Pointer.Tile;
    const float inches = Pixel_Distance(P.Tile, t) * 1.3258252f;
    const int feet = int(inches / 12.0f);
    const int rest = int(inches - float(feet) * 12.0f);
    c.Set_Font(G.Fonts.Font_Main.get());
    const std::string where = "Area Coordinates: X=" + std::to_string(Tile_Column(t)) +
                              "  Y=" + std::to_string(Tile_Row(t)) + "   Distance: " + std::to_string(feet) + "ft  " +
                              std::to_string(rest) + "in";
    c.Set_Color(0, 0, 0);
    c.Draw_Text(where, 10, 521);
    c.Set_Color(255, 255, 255);
    c.Draw_Text(where, 9, 520);
    for (int n = 1; n <= 10; ++n) {
        const int y = 35 + 19 * (n - 1);
        const std::string& spell = P.Readied_Spell[size_t(n)];
        Shadowed_Text(c, std::to_string(n), 11, y);
        Shadowed_Text(c, spell.empty() ? "Not set" : spell + ", L-" + std::to_string(P.Readied_Spell_Level[size_t(n)]),
                      32, y);
    }
}

} // namespace

void Draw_Screen_Overlays(TRender_State& G) {
    platform::Canvas& c = G.Canvas;
    const TSystem& S = G.Game_System;
    c.Reset_State();
    // 1. The hovered slot's item.
    G.Seam().Draw_Item_Description();
    // 3-4. The hovered object and creature, lit up.
    Draw_Object_Highlight(G);
    auto creature = G.Hover_Entity.lock();
    if (creature) Draw_Creature_Highlight(G, *creature);
    // 2-4. The pointer's style, with the creature's health and the ammunition beside it.
    TPointer_Hover hover;
    hover.Creature = creature.get();
    hover.Bash_Tile = G.Bash_Tile;
    if (const TItem* weapon = G.Player_Inventory.Filled(SLOT_WEAPON)) {
        hover.Weapon_Skill_Req = weapon->Skill_Req;
        hover.Weapon_Quantity = weapon->Quantity;
    }
    if (const TItem* quiver = G.Player_Inventory.Filled(SLOT_QUIVER)) hover.Quiver_Quantity = quiver->Quantity;
    Update_Pointer_Style(G, hover);
    c.Reset_State();
    // The challenge rating of the hovered creature in god mode, then the Tab display.
    if (S.GodMode && creature) Draw_God_Rating(G, *creature);
    if (S.CntlKey == 9) Draw_Tab_Information(G);
    c.Reset_State();
}
