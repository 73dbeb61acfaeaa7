// The player at his fixed place on the screen: the body sheet, the worn
// equipment over it, the torch's flame and the guiding light's orb.

#include "core/pictures.hpp"
#include "platform/files.hpp"
#include "platform/pixmap.hpp"
#include "render/render_internal.hpp"

#include <cmath>

namespace render {

namespace {

// Indices into Effect, the Action value for camping, and bits of Light, as this file uses them.
constexpr int Effect_Chameleon = 1, Effect_Invisible = 16;
constexpr int Camping = 13;
// The body sheet holds 8 facings × 27 = 216 cells.
constexpr int Frames_Per_Direction = 27, Off_Hand_Frames = 20;
constexpr int Light_Torch = 1, Light_Guiding_Orb = 6;

// The body sheet of the player's sex, loaded once per sex.
const platform::Image* Body_Sheet(TRender_State& G) {
    TPlayer_Look& look = G.View.Player_Look;
    // Any sex other than 2 uses the male sheet. Body_Sex starts at 0, so the first call always
    // loads.
    const int sex = G.Player->Sex == 2 ? 2 : 1;
    if (look.Body_Sex == sex) return look.Body.get();
    look.Body_Sex = sex;
    // The old sheet is released before the other one loads.
    look.Body.reset();
    look.Body = Load_Gfx(G, sex == 2 ? "player_female.png" : "player_male.png", 64, 64, 216);
    if (look.Body) look.Body->Set_Handle(0, 32);
    return look.Body.get();
}

// Where the flame of the torch in hand burns: the top of the torch as the
// off-hand sheet draws it, or beside the body without that sheet.
void Flame_Position(const platform::Image* torch, int cell, int facing, float x, float y, float& fx, float& fy) {
    // Fallback offset per facing. An out-of-range facing uses entry 0.
    static const float side[9] = {0, -10, -12, -14, -12, 10, 12, 14, 12};
    fx = x + 32.0f + side[facing >= 1 && facing <= 8 ? facing : 0];
    fy = y - 22.0f;
    if (!torch || !torch->Valid_Cell(cell)) return;
    // Scans rows from the top, so the first opaque pixel found is the torch's tip. The flame sits
    // 2 px below it.
    for (int ly = 0; ly < torch->Height(); ++ly)
        for (int lx = 0; lx < torch->Width(); ++lx)
            if (torch->Opaque_At(cell, lx, ly)) {
                fx = x - torch->Handle_X + float(lx);
                fy = y - torch->Handle_Y + float(ly) + 2.0f;
                return;
            }
}

} // namespace

void Draw_Player(TFrame& F, const TTile& tile) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    const TEntity& P = *G.Player;
    // X_Offset shifts the player along with the rest of the view.
    const float x = float(Player_Screen_X + F.X_Offset), y = float(Player_Screen_Y);
    Set_Shade(C, tile.Shader);
    float alpha = 1.0f;
    if (P.Effect[Effect_Chameleon] > 0) alpha = 0.6f;
    // Checked second, so invisibility wins over chameleon. The same alpha later dims the torch
    // flame.
    if (P.Effect[Effect_Invisible] > 0) alpha = 0.3f;
    C.Set_Alpha(alpha);
    // The statue replaces the body and every overlay.
    if (G.View.Player_Petrified) {
        if (platform::Image* stone = Picture(G, "player_stoned.png")) C.Draw_Image(*stone, x, y - 32.0f);
        C.Reset_State();
        return;
    }
    // Nothing of the player is drawn while camping.
    if (P.Action == Camping) {
        C.Reset_State();
        return;
    }
    const int facing = P.Facing >= 1 && P.Facing <= 8 ? P.Facing : 1;
    // Frame 3 facing 4 gives cell 3 + 3 * 27 = 84.
    const int cell = P.Frame + (facing - 1) * Frames_Per_Direction;
    if (const platform::Image* body = Body_Sheet(G)) C.Draw_Image(*body, x, y, cell);
    const TPlayer_Look& look = G.View.Player_Look;
    int off_hand_cell = -1;
    for (int k = 0; k < OVERLAY_COUNT; ++k) {
        const platform::Image* sheet = look.Overlay[size_t(k)].get();
        if (!sheet) continue;
        int per_direction = Frames_Per_Direction;
        // Weapon sheets vary in frames per facing, so they use the count stored with the look.
        if (k == OVERLAY_WEAPON) per_direction = look.Weapon_Frames_Per_Direction;
        if (k == OVERLAY_OFF_HAND) per_direction = Off_Hand_Frames;
        const int c = P.Frame + (facing - 1) * per_direction;
        // Stays -1 without an off-hand sheet, and then Flame_Position receives a null sheet and
        // uses its fallback.
        if (k == OVERLAY_OFF_HAND) off_hand_cell = c;
        C.Draw_Image(*sheet, x, y, c);
    }
    if (Bit_Test(P.Light, Light_Torch))
        if (platform::Image* flame = Picture(G, "torch_flame3.png")) {
            float fx = 0, fy = 0;
            Flame_Position(look.Overlay[OVERLAY_OFF_HAND].get(), off_hand_cell, facing, x, y, fx, fy);
            C.Set_Blend(platform::Blend_Mode::Additive);
            C.Set_Color(255, 255, 255);
            C.Set_Alpha(Flicker_Alpha(0, F.Ticks_10) * alpha);
            C.Draw_Image(*flame, fx, fy, F.Ticks_10 % 10);
        }
    if (Bit_Test(P.Light, Light_Guiding_Orb))
        if (platform::Image* orb = Picture(G, "swirl.png")) {
            C.Set_Blend(platform::Blend_Mode::Additive);
            C.Set_Color(50, 90, 230);
            C.Set_Alpha(1.0f);
            C.Set_Scale(0.5f, 0.5f);
            // Turns 4 degrees per Ticks_60, wrapping at 360.
            C.Set_Rotation(float(F.Ticks_60 * 4 % 360));
            C.Draw_Image(*orb, x + 32.0f, y - 44.0f);
        }
    C.Reset_State();
}

} // namespace render
