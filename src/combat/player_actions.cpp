// The player's timed actions: the swing, the double strike, the bow, the
// wand, the throw (with flasks and the volley) and the flinch.

#include "combat/player_actions.hpp"

#include "combat/actions.hpp"
#include "combat/attack.hpp"
#include "combat/combat_rules.hpp"
#include "core/seam.hpp"
#include "creatures/feats.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "stats/stats.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// One key frame of an animation. The entries of each table are in rising From order.
struct TKey_Frame {
    int From; // the frame shows from this elapsed tick on
    int Frame;
};

// Each entry whose From has passed overwrites the frame, so the last one passed wins: a melee
// swing at tick 22 shows frame 16.
template <size_t N> void Show_Frames(TEntity& P, int t, const std::array<TKey_Frame, N>& frames) {
    for (const TKey_Frame& f : frames)
        if (t >= f.From) P.Frame = f.Frame;
}
// Frames that show only at their exact tick.
template <size_t N> void Show_Frames_At(TEntity& P, int t, const std::array<TKey_Frame, N>& frames) {
    for (const TKey_Frame& f : frames)
        if (t == f.From) P.Frame = f.Frame;
}

// This flag means the blow, and the aim of a missile, go to a map object and not to a creature.
bool Aiming_At_Object(const TEntity& P) {
    return P.Has_Flag(PFLAG_ATTACKING_OBJECT);
}

// Bare hands strike as bludgeoning.
int Weapon_Damage_Type(const TInventory_State& G) {
    const TItem* w = Weapon(G);
    return w ? w->Get_Damage_Type() : DAMAGE_BLUDGEON;
}

// One blow at what the player aims at: the creature, or the map object.
void Strike(TInventory_State& G, int type) {
    TEntity& P = *G.Player;
    if (Aiming_At_Object(P)) {
        Bash_Object(G);
        return;
    }
    // A target that has since been released is simply not struck.
    if (const auto target = P.Target_Entity.lock()) Resolve_Attack(G, P, *target, type);
}

// Where a missile flies: the target creature's tile, or the object's.
int Aim_Tile(const TInventory_State& G) {
    const TEntity& P = *G.Player;
    // A missile flies to the creature's current tile. With no live target it falls back to
    // Target_Tile.
    if (!Aiming_At_Object(P))
        if (const auto target = P.Target_Entity.lock()) return target->Tile;
    return P.Target_Tile;
}

void Launch(TInventory_State& G, int to, const std::string& image) {
    TEntity& P = *G.Player;
    P.ActionStage = STAGE_IN_FLIGHT;
    // If the projectile cannot be launched, the stage jumps straight to arrived, so the action
    // strikes at once instead of waiting for a flight.
    if (!G.Seam().Launch_Projectile(P.Tile, to, image, P)) P.ActionStage = STAGE_ARRIVED;
}

} // namespace

// Every player action ends here. Setting idle and stage 0 stops Player_Actions from driving the
// action; the object flag is cleared and the round is handed back.
void Finish_Player_Action(TInventory_State& G) {
    TEntity& P = *G.Player;
    P.Action = ACTION_IDLE;
    P.ActionStage = 0;
    // A feat blow that never landed (a dying or ethereal target) is spent
    // all the same; the riposte stance outlives its attack.
    Spend_Blow_Feat(P);
    P.Clear_Flag(PFLAG_ATTACKING_OBJECT);
    G.Seam().End_Round();
}

namespace {

// The direction (1 to 8) whose neighbour of the player is the tile, or 0.
int Direction_Of(const TEntity& P, int tile) {
    for (int d = 1; d <= 8; ++d)
        if (P.AreaTile[size_t(d)] == tile) return d;
    return 0;
}

// Great Cleave: every creature on the target's tile and the two beside it
// around the player; the feat holds for the whole sweep.
void Cleave(TInventory_State& G, int type) {
    TEntity& P = *G.Player;
    const auto target = P.Target_Entity.lock();
    if (!target) return;
    const int d = Direction_Of(P, target->Tile);
    // A target that is not next to the player gets one plain blow, and the feat is spent.
    if (d == 0) {
        Resolve_Attack(G, P, *target, type);
        P.SkillFeat = 0;
        return;
    }
    // Directions wrap around the eight neighbours, so aiming at 1 also sweeps 8 and 2.
    const int left = d == 1 ? 8 : d - 1, right = d == 8 ? 1 : d + 1;
    const int tiles[3] = {P.AreaTile[size_t(d)], P.AreaTile[size_t(left)], P.AreaTile[size_t(right)]};
    // A blow can kill a creature and remove it from the list, so the sweep walks a copy.
    const std::vector<std::shared_ptr<TEntity>> snapshot = G.Entity_List;
    for (const auto& e : snapshot) {
        if (!e || std::find(std::begin(tiles), std::end(tiles), e->Tile) == std::end(tiles)) continue;
        P.SkillFeat = FEAT_CLEAVE;
        Resolve_Attack(G, P, *e, type);
    }
    P.SkillFeat = 0;
}

void Melee(TInventory_State& G, TEntity& P, int t) {
    static constexpr std::array<TKey_Frame, 6> frames = {{{1, 13}, {8, 14}, {15, 15}, {21, 16}, {25, 17}, {40, 12}}};
    Show_Frames(P, t, frames);
    // Each stage advances once: the swing sound at tick 15, the blow at tick 21, and the action
    // ends at tick 40 after the last frame.
    if (P.ActionStage == STAGE_STARTED && t >= 15) {
        G.Seam().Play_Sound("combat_miss");
        P.ActionStage = STAGE_SOUND;
    }
    if (P.ActionStage == STAGE_SOUND && t >= 21) {
        P.ActionStage = STAGE_STRUCK;
        if (P.SkillFeat == FEAT_CLEAVE && !Aiming_At_Object(P)) {
            Cleave(G, Weapon_Damage_Type(G));
        } else {
            // The feat is read before the blow, so the fury bit is cleared only for a swing that
            // began as Fury.
            const bool fury = P.SkillFeat == FEAT_FURY;
            Strike(G, Weapon_Damage_Type(G));
            if (fury) P.Clear_Flag(FEAT_BIT_FURY);
        }
    }
    if (t >= 40) Finish_Player_Action(G);
}

void Double_Strike(TInventory_State& G, TEntity& P, int t) {
    static constexpr std::array<TKey_Frame, 9> one = {
        {{1, 13}, {8, 14}, {15, 15}, {21, 16}, {25, 17}, {40, 16}, {50, 15}, {57, 14}, {70, 12}}};
    static constexpr std::array<TKey_Frame, 9> spear = {
        {{1, 13}, {8, 14}, {15, 15}, {21, 16}, {35, 14}, {45, 15}, {52, 16}, {56, 17}, {70, 12}}};
    const bool with_spear = P.SkillFeat == FEAT_DOUBLE_SPEAR;
    Show_Frames(P, t, with_spear ? spear : one);
    if (P.ActionStage == STAGE_STARTED && t >= 15) {
        G.Seam().Play_Sound("combat_miss");
        P.ActionStage = STAGE_SOUND;
    }
    if (P.ActionStage == STAGE_SOUND && t >= 21) {
        Strike(G, Weapon_Damage_Type(G));
        P.ActionStage = STAGE_STRUCK;
    }
    // The second blow lands at tick 45, or at 52 with the spear timing. It is marked with an
    // attack message over the player unless an object is the target.
    if (P.ActionStage == STAGE_STRUCK && t >= (with_spear ? 52 : 45)) {
        if (!Aiming_At_Object(P)) G.Seam().Create_FX("Attack Message", P.Tile, 26);
        Strike(G, Weapon_Damage_Type(G));
        P.ActionStage = STAGE_DONE;
    }
    // At tick 70 the feat and its bit are spent and the stats are refreshed.
    if (t >= 70) {
        P.SkillFeat = 0;
        P.Clear_Flag(FEAT_BIT_DOUBLE);
        Finish_Player_Action(G);
        Update_Stats(G);
    }
}

void Bow(TInventory_State& G, TEntity& P, int t, int now) {
    static constexpr std::array<TKey_Frame, 3> frames = {{{1, 24}, {9, 25}, {34, 26}}};
    Show_Frames(P, t, frames);
    // The draw sound plays on the first call. The arrow leaves after tick 34, and the blow waits
    // until the missile arrives.
    if (P.ActionStage == STAGE_STARTED) {
        G.Seam().Play_Sound("SFX_Pullbow");
        P.ActionStage = STAGE_SOUND;
    }
    if (P.ActionStage == STAGE_SOUND && t > 34) {
        G.Seam().Play_Sound("sfx_arrow_release");
        Launch(G, Aim_Tile(G), "Arrow");
    }
    if (P.ActionStage == STAGE_ARRIVED) {
        Strike(G, Weapon_Damage_Type(G));
        P.ActionStage = STAGE_DONE;
        // The end is timed from the arrow's arrival, so the action closes 12 ticks after the hit
        // whatever the flight took; each shot uses one piece of ammunition from the quiver.
        P.ActionTime = now;
        Use_Ammo(G, SLOT_QUIVER);
    }
    if (P.ActionStage == STAGE_DONE && now > P.ActionTime + 12) Finish_Player_Action(G);
}

void Wand(TInventory_State& G, TEntity& P, int t, int now) {
    static constexpr std::array<TKey_Frame, 5> frames = {{{1, 13}, {10, 14}, {17, 15}, {25, 16}, {30, 17}}};
    // Wand frames change only at their exact tick, so a skipped tick leaves the previous frame
    // showing.
    Show_Frames_At(P, t, frames);
    const TItem* wand = Weapon(G);
    const bool plasma = wand && wand->Description == "Plasma Wand";
    if (P.ActionStage == STAGE_STARTED && t > 16) {
        P.ActionStage = STAGE_SOUND;
        G.Seam().Play_Sound("plasma_wand");
    }
    if (P.ActionStage == STAGE_SOUND && t > 25) {
        // Only the plasma wand sends a bolt; any other strikes at once.
        if (plasma)
            Launch(G, P.Target_Tile, "Plasma");
        else
            P.ActionStage = STAGE_ARRIVED;
    }
    if (P.ActionStage == STAGE_ARRIVED) {
        // Only the plasma wand deals plasma damage; any other wand strikes with type 0.
        Strike(G, plasma ? DAMAGE_PLASMA : 0);
        // Each use takes one charge from a wand in the weapon slot.
        if (TItem* w = G.Player_Inventory.Slot(SLOT_WEAPON); w && w->Item_Category == IC_WAND) w->CondCurrent -= 1;
        if (plasma) {
            G.Seam().Sound_At("energy", P.Target_Tile);
            G.Seam().Create_FX("MagSparks", P.Target_Tile, 0);
        }
        P.ActionStage = STAGE_DONE;
        P.ActionTime = now;
    }
    if (P.ActionStage == STAGE_DONE && now > P.ActionTime + 12) {
        P.SkillFeat = 0;
        Finish_Player_Action(G);
    }
}

void Flinch(TEntity& P, int t) {
    if (t == 1) P.Frame = 18;
    if (t == 8) P.Frame = 19;
    // After 20 ticks the flinch ends: back to walking if a travel direction is set, otherwise
    // idle.
    if (t > 20) {
        P.Action = P.Travel_Dir != 0 ? ACTION_WALK : ACTION_IDLE;
        P.ActionStage = 0;
    }
}

} // namespace

void Player_Actions(TInventory_State& G, int now) {
    TEntity& P = *G.Player;
    // Every timing above is counted in ticks since Event_Point, where the current action began.
    const int t = now - P.Event_Point;
    // Melee, bow and cast are remembered as the last action; wand, throw and flinch leave the
    // record unchanged.
    if (P.Action == ACTION_MELEE || P.Action == ACTION_BOW || P.Action == ACTION_CAST) P.ActionLastTurn = P.Action;
    switch (P.Action) {
    case ACTION_IDLE:
        // While no mouse button is held, the idle frame alternates between 12 and 11, each shown
        // for half of every ten Ticks_10 counts.
        if (!G.Input.Mouse_Down(1) && !G.Input.Mouse_Down(2) && !G.Input.Mouse_Down(3))
            P.Frame = G.Clock.Ticks_10() % 10 < 5 ? 12 : 11;
        break;
    case ACTION_MELEE:
        if (P.SkillFeat > 0)
            Double_Strike(G, P, t);
        else
            Melee(G, P, t);
        break;
    case ACTION_BOW:
        Bow(G, P, t, now);
        break;
    case ACTION_WAND:
        Wand(G, P, t, now);
        break;
    case ACTION_RANGED:
        Throw(G, P, t, now);
        break;
    case ACTION_HIT:
        Flinch(P, t);
        break;
    case ACTION_CAST:
        G.Seam().Casting_Step(P, t);
        break;
    default:
        break;
    }
}
