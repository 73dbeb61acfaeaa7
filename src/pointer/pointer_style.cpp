#include "platform/canvas.hpp"
#include "platform/input.hpp"
#include "pointer/pointer.hpp"
#include "pointer/pointer_state.hpp"

#include <algorithm>
#include <string>

namespace {

constexpr int SKILL_BARE_HANDS = 20, SKILL_BLUDGEON = 21, SKILL_BOW = 22, SKILL_CLEAVE = 23, SKILL_PIERCE = 24,
              SKILL_SWORD = 25, SKILL_THROWN = 26;

// The hovered creature's health and, for bows and thrown weapons, the
// ammunition left, beside the pointer.
void Draw_Target_Info(TPointer_State& G, const TEntity& e, const TPointer_Hover& h) {
    platform::Canvas& c = G.Canvas;
    const TPointer& P = G.Pointer;
    c.Set_Color(20, 20, 20);
    c.Draw_Rect(float(P.X), float(P.Y + 23), 22, 4);
    // A creature without a maximum has no bar, and the bar never overruns its box.
    if (e.Current_HP > 0 && e.MAX_HP > 0) {
        float fraction = std::clamp(float(e.Current_HP) / float(e.MAX_HP), 0.0f, 1.0f);
        c.Set_Color(255, 0, 0);
        c.Draw_Rect(float(P.X + 1), float(P.Y + 24), 20.0f * fraction, 2);
    }
    int ammunition = -1;
    if (h.Weapon_Skill_Req == SKILL_BOW) ammunition = h.Quiver_Quantity;
    if (h.Weapon_Skill_Req == SKILL_THROWN) ammunition = h.Weapon_Quantity;
    if (ammunition >= 0) {
        const platform::Font* before = c.State().Font_Face;
        c.Set_Font(G.Fonts.Font_Small8.get());
        std::string count = std::to_string(ammunition);
        c.Set_Color(20, 20, 20);
        c.Draw_Rect(float(P.X), float(P.Y + 14), float(c.Text_Width(count) + 2), 9);
        c.Set_Color(255, 255, 255);
        c.Draw_Text(count, float(P.X + 1), float(P.Y + 12));
        c.Set_Font(before);
    }
    c.Set_Color(255, 255, 255);
}

// The skill feat style for the weapon in hand, or 0 when its feat is not ready.
int Feat_Style(const TEntity& player, int skill) {
    struct TFeat {
        int Bit, Skill, Style;
    };
    static const TFeat feats[] = {
        {20, SKILL_BLUDGEON, STYLE_FEAT}, {21, SKILL_CLEAVE, STYLE_FEAT},     {24, SKILL_SWORD, STYLE_FEAT},
        {26, SKILL_PIERCE, STYLE_FEAT},   {22, SKILL_BARE_HANDS, STYLE_FEAT}, {22, 0, STYLE_FEAT},
        {25, SKILL_THROWN, STYLE_FEAT},   {23, SKILL_BOW, STYLE_BOW_FEAT},
    };
    int style = 0;
    for (const TFeat& f : feats)
        if (skill == f.Skill && player.Has_Flag(f.Bit)) style = f.Style;
    return style;
}

} // namespace

void Update_Pointer_Style(TPointer_State& G, const TPointer_Hover& h) {
    TPointer& P = G.Pointer;
    TSystem& S = G.Game_System;
    const int attack = h.Weapon_Skill_Req == SKILL_BOW ? STYLE_SHOOT : STYLE_ATTACK;

    // 1. A walking arrow over the map, the hand elsewhere.
    P.Style = P.Angle;
    if (P.Focus != 1 || P.Windows.Backpack.Open) P.Style = STYLE_HAND;
    // 2. A map object.
    if (h.Bash_Tile != 0) P.Style = S.ForceAttack ? attack : STYLE_HAND;
    // 3-4. A creature: talk to the peaceful, attack the hostile.
    if (const TEntity* e = h.Creature) {
        P.Style = STYLE_TALK;
        if (e->Effect[2] > 0) P.Style = STYLE_HAND; // charmed
        if (e->Alignment == 0 || e->Alignment == 2 || S.ForceAttack) P.Style = attack;
        if (P.Style >= STYLE_ATTACK) Draw_Target_Info(G, *e, h);
    }
    // 5. A ready skill feat for the weapon in hand.
    if ((P.Style == STYLE_ATTACK || P.Style == STYLE_SHOOT) && S.ForceAttack)
        if (int feat = Feat_Style(*G.Player, h.Weapon_Skill_Req)) P.Style = feat;
    // Alt stops the walk lock; Tab over nothing shows the hand.
    if (G.Input.Alt_Down()) S.ConstWalk = 0;
    if (G.Input.Key_Down(platform::Key::Tab) && !h.Creature && h.Bash_Tile == 0) P.Style = STYLE_HAND;
}
