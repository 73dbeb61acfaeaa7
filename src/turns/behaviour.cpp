// The creatures' phase, creature by creature in list order.

#include "turns/behaviour.hpp"

#include "combat/actions.hpp"
#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "core/seam.hpp"
#include "creatures/feats.hpp"
#include "items/damage_types.hpp"
#include "turns/creature_abilities.hpp"
#include "turns/turns.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Set on the player at the end of each phase in which no creature had heard him. It lets a
// creature that lost sight of him give up the hunt.
constexpr int PFLAG_SILENT = 19;
constexpr int TILE_BASE_LAVA = 109, CODE_ELECTRIC_FLOOR = 19;
// Only a result of 1 from Line_Blocked counts as blocked. Sight and hearing use mode 0, and Hunt
// passes 1 to choose between a straight step and a path search.
bool Line_Clear(const TInventory_State& G, int from, int to, int mode = 0) {
    return TEntity::Line_Blocked(G.Map_Tiles, from, to, mode) != 1;
}

// A riposte stance outlives its attack: the first creature phase after it
// spends the feat, the second ends the stance.
void Riposte_Phase(TEntity& P) {
    // The flag marks the first phase after the attack, so SkillFeat drops to 0 only in the second.
    if (P.SkillFeat != FEAT_RIPOSTE) return;
    if (P.Has_Flag(FEAT_BIT_RIPOSTE))
        P.Clear_Flag(FEAT_BIT_RIPOSTE);
    else
        P.SkillFeat = 0;
}

// Conditions and regeneration: steps 4 to 8. False when c's turn is over.
void Run_Down_Conditions(TInventory_State& G, TEntity& c) {
    const int turn = G.Game_System.TGTurns;
    // The prefix decrement ends the charm when the counter was 1. Alignment then falls back by ID
    // (1 for 50 and up, 0 below), and both c and its target drop their targets.
    if (c.Effect[EFFECT_CHARMED] > 0 && --c.Effect[EFFECT_CHARMED] == 0) {
        c.Alignment = c.ID >= 50 ? 1 : 0;
        if (const auto t = c.Target_Entity.lock()) t->Target_Entity.reset();
        c.Target_Entity.reset();
        Add_Message(G, c.Name + " is no longer charmed.", 1);
    }
    // A held creature loses its target on every turn it is entangled and goes idle only on the
    // turn the counter reaches 0.
    if (c.Effect[EFFECT_ENTANGLED] > 0) {
        c.Target_Entity.reset();
        if (--c.Effect[EFFECT_ENTANGLED] == 0) c.Action = ACTION_IDLE;
    }
    // Poison deals 1 point on turns divisible by 5 and removes its level from the counter each
    // time. For example, a counter of 7 at level 3 goes 4, then 1, then 0.
    if (c.Effect[EFFECT_POISONED] > 0 && turn % 5 == 0) {
        Trauma(G, c, 1, DAMAGE_POISON, 0, 0);
        // Never a negative counter (that marks an item's hold), and a level
        // of 0 still wears the poison off.
        c.Effect[EFFECT_POISONED] =
            std::max(0, c.Effect[EFFECT_POISONED] - std::max(1, c.Effect_Level[EFFECT_POISONED]));
    }
    // When the stun ends, the action returns to idle and Frame to 0.
    if (c.Effect[EFFECT_STUNNED] > 0 && --c.Effect[EFFECT_STUNNED] == 0) {
        c.Action = ACTION_IDLE;
        c.Frame = 0;
    }
    if (c.Effect[EFFECT_TRIPPED] > 0) --c.Effect[EFFECT_TRIPPED];
    if (c.Effect[EFFECT_SCARED] > 0) --c.Effect[EFFECT_SCARED];
    // Paralysis and blindness wear off too (a venom spit blinds creatures).
    if (c.Effect[EFFECT_PARALYZED] > 0) --c.Effect[EFFECT_PARALYZED];
    if (c.Effect[EFFECT_BLIND] > 0) --c.Effect[EFFECT_BLIND];
    // Ability 9 heals half the missing HP, rounded down, once every 24 turns. The offset by
    // HomeTile spreads creatures over different turns. For example, 10 of 40 HP becomes 25.
    if (c.Ability == 9 && c.Current_HP < c.MAX_HP && (c.HomeTile + turn) % 24 == 1) {
        c.Current_HP += (c.MAX_HP - c.Current_HP) / 2;
        G.Seam().Create_FX("Sparkles", c.Tile, 0);
        Add_Message(G, c.Name + " has regenerated Hit Points!", 1);
    }
}

// Steps 10 to 16: hearing, scrambling, dangerous floors, fear and crimes.
// False when c's turn ends here.
bool Senses_And_Floor(TInventory_State& G, TEntity& c) {
    TEntity& P = *G.Player;
    c.Clear_Flag(EFLAG_HEARD_PLAYER);
    // Without a clear line the noise range shrinks to three quarters, truncated, so a range of 100
    // is heard only within 75 pixels. The heard flag is rebuilt each turn.
    const int noise = Line_Clear(G, c.Tile, P.Tile) ? P.NoiseRange : int(double(P.NoiseRange) * 0.75);
    if (c.Dist_To_Player < noise) c.Set_Flag(EFLAG_HEARD_PLAYER);
    // A scramble is used once: cleared, one random step, and the turn ends.
    if (c.FLAG_SCRAMBLE == 1) {
        c.FLAG_SCRAMBLE = 0;
        c.MoveRandom(G);
        return false;
    }
    const TTile* floor = G.Map_Tiles.At(c.Tile);
    // A burning floor deals 5 to 10 fire damage and turns a friendly creature (1) hostile (2). The
    // creature leaves the fire, which ends its turn.
    if (floor && Bit_Test(floor->Flag, TILE_BURNING)) {
        Trauma(G, c, G.Random.Rand(5, 10), DAMAGE_FIRE, 0, 0);
        if (c.Alignment == 1) {
            c.Alignment = 2;
            Add_Message(G, c.Name + " is quite upset by your actions!", 1);
        }
        c.Move_From_Fire(G);
        return false;
    }
    // Lava does not end the turn. The two named creatures take no damage, but every creature gets
    // the sound and steam.
    if (floor && floor->Base == TILE_BASE_LAVA && !c.Has_Flag(EFLAG_IGNORES_TERRAIN)) {
        G.Seam().Sound_At("lava_step", c.Tile);
        G.Seam().Create_FX("Floor Steam", c.Tile, 0);
        if (c.Name != "Brimstone Spider" && c.Name != "Lava Slag")
            Trauma(G, c, G.Random.Rand(15, 20), DAMAGE_FIRE, 0, 0);
    }
    // An electric floor deals 11 to 30 damage and moves c away from its own tile, ending the turn.
    if (floor && floor->Tile_Code == CODE_ELECTRIC_FLOOR) {
        Trauma(G, c, G.Random.Rand(11, 30), DAMAGE_ELECTRIC, 0, 0);
        c.MoveAway(G, c.Tile);
        return false;
    }
    if (c.Effect[EFFECT_SCARED] > 0) {
        c.MoveAway(G, P.Tile);
        return false;
    }
    // Only friendly creatures react to a crime. Seeing it needs the player visible, not hidden and
    // in a clear line, and it makes c hostile and a stationary c a walker. Merely hearing it gives
    // a message and changes nothing.
    if (c.Alignment == 1 && P.Has_Flag(PFLAG_AGGRESSION)) {
        if (P.Effect[EFFECT_INVISIBLE] == 0 && !P.Has_Flag(PFLAG_HIDDEN) && Line_Clear(G, c.Tile, P.Tile)) {
            Add_Message(G, c.Name + " has witnessed you commit a crime!", 2);
            G.Seam().Challenge_Event(1);
            c.Alignment = 2;
            if (c.Mobility == MOBILITY_STAYS) c.Mobility = MOBILITY_WALKS;
        } else if (c.Has_Flag(EFLAG_HEARD_PLAYER)) {
            Add_Message(G, c.Name + " has heard a crime being committed!", 2);
        }
    }
    // The turn goes on only while c is still idle after the checks above.
    return c.Action == ACTION_IDLE;
}

// Whether c still perceives its target.
bool Perceives(const TInventory_State& G, const TEntity& c, const TEntity& t) {
    const bool player = &t == G.Player.get();
    // Hiding fails against SightAbility 1 or against a creature that heard the player.
    // Invisibility fails only against SightAbility 2.
    if (player && t.Has_Flag(PFLAG_HIDDEN) && c.SightAbility != 1 && !c.Has_Flag(EFLAG_HEARD_PLAYER)) return false;
    if (t.Effect[EFFECT_INVISIBLE] != 0 && c.SightAbility != 2) return false;
    return Line_Clear(G, c.Tile, t.Tile);
}

void Hunt(TInventory_State& G, TEntity& c, TEntity& t, bool sees) {
    c.Clear_Flag(EFLAG_GOING_HOME);
    // The patience counter rises only for a silent player and resets whenever c sees its target.
    // On the seventh unseen turn c gives up and wanders, and before that it paths to the target's
    // current tile.
    if (!sees) {
        // Only the player can be silent.
        const bool silent = &t == G.Player.get() && t.Has_Flag(PFLAG_SILENT);
        if (silent && ++c.LoseInterest > 6) {
            c.Target_Entity.reset();
            c.MoveRandom(G);
        } else {
            c.FindPath(G, t.Tile);
        }
        return;
    }
    // Above 15, a special ability is tried one turn in five. If it declines by returning false,
    // normal behaviour follows.
    if (c.Ability > 15 && G.Random.Rand(1, 5) == 1 && Use_Special_Ability(G, c, t)) return;
    if (c.Range > c.Target_Range) {
        // Inside range, a target closer than half the range makes c back away one turn in six. For
        // example, Range 300 with the target at 140 pixels.
        if (c.Target_Range < c.Range / 2 && G.Random.Rand(1, 6) == 1) {
            c.MoveAway(G, t.Tile);
            return;
        }
        c.Face(t.Tile);
        // Casting creatures cast once the spell table is read (their spell
        // is chosen as the cast starts); the rest strike.
        const bool strikes = c.AttackMethod >= ACTION_MELEE && c.AttackMethod <= ACTION_BOW;
        const bool casts = c.AttackMethod == ACTION_CAST && G.Spell_Table;
        // Unless Directions is 8, c only faces the target and starts no attack.
        if (c.Directions == 8 && (strikes || casts)) SetAction(G, c, c.AttackMethod);
        return;
    }
    // Out of range, c steps straight when the mode-1 line is clear and searches a path otherwise.
    if (!Line_Clear(G, c.Tile, t.Tile, 1))
        c.FindPath(G, t.Tile);
    else
        c.MoveTowards(G, t.Tile);
}

void Without_Target(TInventory_State& G, TEntity& c) {
    TEntity& P = *G.Player;
    // One step a turn at most: each rule is tried only while c stands.
    if (c.Mobility == MOBILITY_FOLLOWS) {
        c.MoveTowards(G, P.Tile, true);
        return;
    }
    // Beyond 320 pixels from home the going-home flag is set. It holds until c stands on its home
    // tile, and meanwhile nothing else is tried.
    if (int(Pixel_Distance(c.Tile, c.HomeTile)) > 320) c.Set_Flag(EFLAG_GOING_HOME);
    if (c.Has_Flag(EFLAG_GOING_HOME)) {
        if (c.Tile == c.HomeTile)
            c.Clear_Flag(EFLAG_GOING_HOME);
        else
            c.FindPath(G, c.HomeTile);
        return;
    }
    // A creature that is not friendly and heard the player paths toward him. If it is still idle
    // afterwards, a walker may also wander one turn in three.
    if (c.Alignment != 1 && c.Has_Flag(EFLAG_HEARD_PLAYER)) c.FindPath(G, P.Tile);
    if (c.Action == ACTION_IDLE && c.Mobility == MOBILITY_WALKS && G.Random.Rand(1, 3) == 1) c.MoveRandom(G);
}

void Update_Creature(TInventory_State& G, TEntity& c, bool& heard, bool& targeted) {
    TEntity& P = *G.Player;
    // This reads the flag left from c's previous update, before Senses_And_Floor rebuilds it.
    if (c.Has_Flag(EFLAG_HEARD_PLAYER)) heard = true;
    c.Dist_To_Player = int(Pixel_Distance(c.Tile, P.Tile));
    if (auto t = c.Target_Entity.lock()) {
        if (t.get() == &P) targeted = true;
        // A target that never moves or is dying is dropped, after it has already counted toward
        // targeted.
        if (t->Mobility == MOBILITY_NEVER || t->Action == ACTION_DYING) c.Target_Entity.reset();
    }
    // Dying and dead creatures skip everything, their conditions included.
    if (c.Action == ACTION_DYING || c.Action == ACTION_DEATH) return;
    Run_Down_Conditions(G, c);
    // A busy or fallen creature only has its conditions run down.
    if (c.Action != ACTION_IDLE || c.Current_HP < 1) return;
    if (!Senses_And_Floor(G, c)) return;
    auto t = c.Target_Entity.lock();
    bool sees = false;
    // A kept target has its range refreshed and its visibility checked. A target newly found by
    // Find_Target counts as seen.
    if (t) {
        c.Target_Range = int(Pixel_Distance(c.Tile, t->Tile));
        sees = Perceives(G, c, *t);
        if (sees) c.LoseInterest = 0;
    } else {
        Find_Target(G, c);
        t = c.Target_Entity.lock();
        sees = t != nullptr;
    }
    if (c.Mobility != MOBILITY_NEVER && !c.SND_IDLE.empty() && G.Random.Rand(1, 8) == 1)
        G.Seam().Sound_At(c.SND_IDLE, c.Tile);
    if (t)
        Hunt(G, c, *t, sees);
    else
        Without_Target(G, c);
}

} // namespace

void Creature_Phase(TInventory_State& G) {
    TEntity& P = *G.Player;
    bool heard = false, targeted = false;
    // Deaths and scripts change the list: walk a snapshot.
    const std::vector<std::shared_ptr<TEntity>> snapshot = G.Entity_List;
    for (const auto& e : snapshot)
        if (e && std::find(G.Entity_List.begin(), G.Entity_List.end(), e) != G.Entity_List.end())
            Update_Creature(G, *e, heard, targeted);
    // The player is silent for the next phase exactly when no creature had heard him.
    if (heard)
        P.Clear_Flag(PFLAG_SILENT);
    else
        P.Set_Flag(PFLAG_SILENT);
    // Set to 1 when any creature's target was the player at the start of its update.
    P.IsTargeted = targeted ? 1 : 0;
    Riposte_Phase(P);
    End_Round(G);
}
