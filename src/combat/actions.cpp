// The timed actions of the player and the creatures, frame by frame: the
// animation frames, the sounds of the swing and the bowstring, the missiles,
// and the moment each blow is struck.

#include "combat/actions.hpp"

#include "combat/attack.hpp"
#include "combat/combat_rules.hpp"
#include "combat/player_actions.hpp"
#include "combat/trauma.hpp"
#include "core/seam.hpp"
#include "platform/clock.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int ABILITY_VENOM_SPIT = 17, ABILITY_FROST_BREATH = 23;

// The frame of a creature's missile attack (RANGED and BOW share it).
void Missile_Frames(TEntity& E, int t, int late_frame_from) {
    // Later checks win: 11 at t = 1, 12 from t = 20, 13 from late_frame_from, 1 after t = 50.
    // Between t = 2 and 19 nothing is written, so the frame stays 11. A bow at t = 46 shows 13.
    if (t == 1) E.Frame = 11;
    if (t >= 20) E.Frame = 12;
    if (t >= late_frame_from) E.Frame = 13;
    if (t > 50) E.Frame = 1;
}

void Creature_Missile_Lands(TInventory_State& G, TEntity& E, TEntity& target) {
    // Venom spit is saved against when the roll of Rand(1, 100) is at most the target's
    // NET_TOX_RESIST; a failed save blinds for Rand(2, 5).
    if (E.Action == ACTION_RANGED && E.Ability == ABILITY_VENOM_SPIT) {
        if (G.Random.Rand(1, 100) > target.NET_TOX_RESIST) {
            Add_Message(G, "[Save vs Toxins FAILED!] ", 2);
            Apply_Effect(G, target, EFFECT_BLIND, 0, G.Random.Rand(2, 5));
        } else {
            Add_Message(G, "[Save vs Toxins SUCCESS!]", 1);
        }
        G.Seam().Create_FX("Colored Smoke", target.Tile, 5);
        G.Seam().Sound_At("sfx_poison", target.Tile);
    } else if (E.Action == ACTION_RANGED && E.Ability == ABILITY_FROST_BREATH) {
        Trauma(G, target, G.Random.Rand(10, 20), DAMAGE_FREEZE, 0, 0);
        G.Seam().Create_FX("Colored Smoke", target.Tile, 4);
        G.Seam().Sound_At("sfx_freeze", target.Tile);
    } else {
        // Any other ranged creature, and every BOW shot, resolves as an ordinary attack with the
        // creature's damage type.
        Resolve_Attack(G, E, target, E.Attack_Damage_Type);
    }
}

void Creature_Missile(TInventory_State& G, TEntity& E, int t) {
    const bool bow = E.Action == ACTION_BOW;
    // The missile leaves at tick 45 for a bow, after the pull sound at 20, and at 25 otherwise.
    const int release = bow ? 45 : 25;
    Missile_Frames(E, t, release);
    if (t == 1 && G.Random.Rand(1, 2) == 1 && !E.SND_ATTACK.empty()) G.Seam().Sound_At(E.SND_ATTACK, E.Tile);
    if (bow && t == 20) G.Seam().Sound_At("sfx_bowpull", E.Tile);
    if (bow && t == 45) G.Seam().Sound_At("sfx_arrow_release", E.Tile);
    const auto target = E.Target_Entity.lock();
    // The launch happens once, because the stage moves on. If the target is gone or
    // Launch_Projectile reports failure, the stage jumps to ARRIVED so the landing below runs this
    // same update. Otherwise this function leaves it IN_FLIGHT and acts again only once the stage
    // reads ARRIVED.
    if (E.ActionStage == STAGE_STARTED && t >= release) {
        E.ActionStage = STAGE_IN_FLIGHT;
        if (target) {
            const std::string image = bow ? std::string() : std::to_string(E.NPC_ProjectileType);
            if (!G.Seam().Launch_Projectile(E.Tile, target->Tile, image, E)) E.ActionStage = STAGE_ARRIVED;
        } else {
            E.ActionStage = STAGE_ARRIVED;
        }
    }
    if (E.ActionStage == STAGE_ARRIVED) {
        // The target is looked up again at landing; if it has vanished meanwhile, nothing lands,
        // but the stage still ends.
        if (target) Creature_Missile_Lands(G, E, *target);
        E.ActionStage = STAGE_DONE;
    }
    // After tick 70 the creature goes idle whatever the stage is, so a missile still in flight no
    // longer holds it.
    if ((E.ActionStage == STAGE_DONE && t > 50) || t > 70) {
        E.Action = ACTION_IDLE;
        E.ActionStage = 0;
    }
}

void Creature_Melee(TInventory_State& G, TEntity& E, int t) {
    if (t == 1) E.Frame = 11;
    if (t == 12) E.Frame = 12;
    if (t == 18) E.Frame = 13;
    // The steps are tied to stages, not to exact ticks, so each one happens once even if ticks are
    // skipped. The sound is tried on the first update, half the time, and the blow lands on the
    // first update at or after tick 12.
    if (E.ActionStage == STAGE_STARTED) {
        if (G.Random.Rand(1, 2) == 1 && !E.SND_ATTACK.empty()) G.Seam().Sound_At(E.SND_ATTACK, E.Tile);
        E.ActionStage = STAGE_SOUND;
    }
    if (E.ActionStage == STAGE_SOUND && t >= 12) {
        E.ActionStage = STAGE_STRUCK;
        if (const auto target = E.Target_Entity.lock()) Resolve_Attack(G, E, *target, E.Attack_Damage_Type);
    }
    if (E.ActionStage == STAGE_STRUCK && t > 30) {
        E.Action = ACTION_IDLE;
        E.Frame = 1;
        E.ActionStage = 0;
    }
}

void Creature_Action(TInventory_State& G, TEntity& E, int now, int& stagger) {
    const bool attacking =
        E.Action == ACTION_MELEE || E.Action == ACTION_RANGED || E.Action == ACTION_BOW || E.Action == ACTION_CAST;
    // This runs only on the first tick after SetAction. The first attacker starting this frame is
    // not delayed, and the third has its Event_Point pushed 12 ticks later, so its t becomes -11
    // and its steps wait.
    if (attacking && now - E.Event_Point == 1) {
        // Creatures that start together strike six ticks apart, in list order.
        E.Event_Point += 6 * stagger;
        ++stagger;
    }
    const int t = now - E.Event_Point;
    switch (E.Action) {
    case ACTION_DYING:
        // Only 17-frame creatures play frames 14 to 16, but every dying creature reaches Death
        // after tick 23.
        if (E.FrameCount == 17) {
            if (t >= 1) E.Frame = 14;
            if (t >= 8) E.Frame = 15;
            if (t >= 16) E.Frame = 16;
        }
        if (t > 23) Death(G, E);
        break;
    case ACTION_RANGED:
    case ACTION_BOW:
        Creature_Missile(G, E, t);
        break;
    case ACTION_MELEE:
        Creature_Melee(G, E, t);
        break;
    case ACTION_CAST:
        G.Seam().Casting_Step(E, t);
        break;
    case ACTION_HIT:
        // Creatures with one direction skip the flinch and go idle at once.
        if (E.Directions == 1) {
            E.Action = ACTION_IDLE;
            E.Frame = 0;
            break;
        }
        if (t >= 1 && E.FrameCount >= 15) E.Frame = 14;
        if (t >= 10) {
            E.Action = ACTION_IDLE;
            E.Frame = 0;
        }
        break;
    case ACTION_HELD:
        // Driven by the global clock, not Event_Point: one step every fourth tick, wrapping from 9
        // back to 2.
        if (G.Clock.Ticks_60() % 4 == 3) E.Frame = E.Frame >= 9 ? 2 : E.Frame + 1;
        break;
    case ACTION_STUNNED:
        if (E.FrameCount == 15) {
            if (t == 1) E.Frame = 12;
            if (t == 6) E.Frame = 13;
            if (t > 12) E.Frame = 14;
        }
        break;
    default:
        break;
    }
}

} // namespace

void SetAction(TCore_State& G, TEntity& E, int action) {
    E.Action = action;
    E.ActionStage = STAGE_STARTED;
    // With Event_Point at the current tick, Creature_Action sees t = 1 on the next tick, which is
    // when the stagger is applied.
    E.Event_Point = G.Clock.Ticks_60();
}

void Update_Actions(TInventory_State& G) {
    const int now = G.Clock.Ticks_60();
    // [0] is a tile and [1] the tick it was marked, as Archery sets it; the marker is cleared once
    // more than 2 ticks have passed.
    if (G.Hit_Marker[0] != 0 && now - G.Hit_Marker[1] > 2) G.Hit_Marker[0] = 0;
    Player_Actions(G, now);
    // A death removes a creature from the list (and its script may add or
    // remove others): walk a snapshot, skipping those that have left.
    const std::vector<std::shared_ptr<TEntity>> snapshot = G.Entity_List;
    int stagger = 0;
    for (const auto& e : snapshot) {
        // IDLE, WALK and DEATH have no timed steps here; DYING does.
        if (!e || e->Action == ACTION_IDLE || e->Action == ACTION_WALK || e->Action == ACTION_DEATH) continue;
        // Pointer identity against the live list: a creature removed earlier this frame is
        // skipped.
        if (std::find(G.Entity_List.begin(), G.Entity_List.end(), e) == G.Entity_List.end()) continue;
        Creature_Action(G, *e, now, stagger);
    }
}
