/*
 * Draws an item's icon in layers: a backdrop, the tinted cell of its category's sheet, a frame for
 * equipment, the stack count, a flame and an additive magic glow. Icon_Sheet, Icon_Tint and
 * Glow_Level derive the look from the item alone. Sparkle is the only step that changes the item,
 * advancing GFXEffect on each draw. The canvas state is reset before and after drawing.
 */
#include "render/item_icon.hpp"

#include "items/item.hpp"
#include "platform/clock.hpp"
#include "render/render_internal.hpp"

#include <cmath>
#include <string>

namespace {

constexpr int Sparkle_Effect = 19; // the screen effect a sparkle starts with
// From 1 the effect goes 10, 19, … up to 181, where it resets to 0, which takes 20 draws.
constexpr int Sparkle_Step = 9, Sparkle_End = 181;

// Relies on the categories from IC_WEAPON to IC_BOOTS being contiguous by value.
bool Framed(int category) {
    return category >= IC_WEAPON && category <= IC_BOOTS;
}

// The sparkle's scale for this draw; moves the sparkle on.
float Sparkle(TRender_State& G, TItem& item, int x, int y) {
    if (item.GFXEffect <= 0) return 1.0f;
    // |sin| of GFXEffect as degrees: the scale is about 0.51 at 1, reaches 1 near 91 and falls
    // back.
    const float scale = 0.5f + 0.5f * std::fabs(std::sin(float(item.GFXEffect) * 3.14159265f / 180.0f));
    // The screen effect fires only on the first step.
    if (item.GFXEffect == 1) G.Seam().Screen_FX(Sparkle_Effect, x, y);
    item.GFXEffect += Sparkle_Step;
    if (item.GFXEffect >= Sparkle_End) item.GFXEffect = 0;
    return scale;
}

void Draw_Count(TRender_State& G, const TItem& item, int x, int y) {
    platform::Canvas& C = G.Canvas;
    if (platform::Image* corner = render::Picture(G, "combcorn.png"))
        C.Draw_Image(*corner, float(x + 19), float(y - 25));
    // The corner is drawn even for a single item; the number needs a quantity above 1 and a font.
    if (item.Quantity <= 1 || !G.Fonts.Font_Small8) return;
    C.Set_Font(G.Fonts.Font_Small8.get());
    C.Draw_Text(std::to_string(item.Quantity), float(x - 20), float(y + 10));
}

} // namespace

TIcon_Sheet Icon_Sheet(int category) {
    if (category == IC_WEAPON || category == IC_QUIVER) return {"weapons_sheet.png", "weapon_icon_blank.png"};
    if (category >= IC_HELM && category <= IC_BOOTS) return {"armor_sheet.png", "armor_icon_blank.png"};
    if ((category >= IC_AMULET && category <= IC_POTION) || category == IC_REAGENT) return {"magic_sheet.png", nullptr};
    // The range includes ITEM_CATEGORY_COUNT itself.
    if (category == IC_RECIPE || (category >= IC_BOOK && category <= ITEM_CATEGORY_COUNT))
        return {"misc_sheet.png", nullptr};
    // Without a sheet only the frame, count, flame and glow layers can appear.
    return {nullptr, nullptr};
}

TIcon_Tint Icon_Tint(const TItem& item) {
    static const struct {
        const char* Word;
        TIcon_Tint Tint;
    } materials[] = {{"Copper", {255, 200, 160}},
                     {"Bronze", {255, 160, 110}},
                     {"Mithril", {220, 230, 255}},
                     {"Dragon Skin", {190, 255, 210}}};
    TIcon_Tint tint{255, 255, 255};
    for (const auto& m : materials)
        if (Name_Has(item.Description, m.Word)) tint = m.Tint;
    return tint;
}

int Glow_Level(const TItem& item) {
    int level = 0;
    // The highest bonus slot that is set decides the level.
    if (item.Bonus[0] >= 1 && item.Bonus[0] <= BONUS_CODE_COUNT) level = 1;
    if (item.Bonus[1] > 0) level = 2;
    if (item.Bonus[2] > 0) level = 3;
    return level;
}

void DrawIcon(TRender_State& G, TItem& item, int x, int y) {
    using render::Picture;
    if (item.Description.empty()) return;
    platform::Canvas& C = G.Canvas;
    const float fx = float(x), fy = float(y);
    const int glow = Glow_Level(item);
    C.Reset_State();
    const float scale = Sparkle(G, item, x, y);
    // Set before any layer is drawn, so the sparkle scales every layer.
    C.Set_Scale(scale, scale);
    const TIcon_Sheet sheet = Icon_Sheet(item.Item_Category);
    if (sheet.Backdrop)
        if (platform::Image* backdrop = Picture(G, sheet.Backdrop)) C.Draw_Image(*backdrop, fx, fy);
    if (sheet.Sheet)
        if (platform::Image* icons = Picture(G, sheet.Sheet)) {
            const TIcon_Tint tint = Icon_Tint(item);
            C.Set_Color(tint.Red, tint.Green, tint.Blue);
            C.Draw_Image(*icons, fx, fy, item.Icon); // a cell outside the sheet draws nothing
            // Restores white so later layers are untinted.
            C.Set_Color(255, 255, 255);
        }
    if (Framed(item.Item_Category))
        if (platform::Image* frame = Picture(G, "icon_frame.png")) C.Draw_Image(*frame, fx, fy);
    if (item.Combinable != 0) Draw_Count(G, item, x, y);
    if (Name_Has(item.Description, "Fireproof") || Name_Has(item.Description, "Dragon"))
        if (platform::Image* flame = Picture(G, "fireproof_flame.png")) C.Draw_Image(*flame, fx + 15, fy + 6);
    static const char* const glows[4] = {nullptr, "magglow.png", "magglow2.png", "magglow3.png"};
    if (glow > 0)
        if (platform::Image* aura = Picture(G, glows[glow])) {
            C.Set_Blend(platform::Blend_Mode::Additive);
            // Steps through four frames of the aura as Ticks_10 advances.
            C.Draw_Image(*aura, fx, fy, G.Clock.Ticks_10() % 4);
        }
    // Keeps the scale and additive blend from carrying over to the next drawing.
    C.Reset_State();
}
