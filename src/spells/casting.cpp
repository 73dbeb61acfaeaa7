/*
 * Runs a cast as a timed action, one call to Casting_Step per tick with t ticks elapsed.
 * Casting_Step ends a player's cast at once when there is no spell record, and otherwise hands the
 * player to Player_Cast and every other caster to Creature_Cast. Each timeline sets animation
 * frames from t and walks ActionStage from STAGE_STARTED through STAGE_SOUND and possibly
 * STAGE_IN_FLIGHT. From there it applies Spell_Effect and enters STAGE_DONE, and after 12 more
 * clock ticks End_Cast returns the caster to idle. While a projectile is in flight, neither
 * timeline acts until the stage reads STAGE_ARRIVED.
 */
#include "spells/casting.hpp"

#include "combat/actions.hpp"
#include "combat/combat_rules.hpp"
#include "core/messages.hpp"
#include "platform/clock.hpp"
#include "spells/spell_effect.hpp"
#include "world/map_object.hpp"

#include <string_view>

namespace {

// A stage only the creature timeline uses: whatever sets it, the same call applies the effect
// further down.
constexpr int STAGE_EFFECT = 7; // a creature's cast about to take effect

// The projectile a bolt spell launches, or none.
std::string_view Bolt_Image(std::string_view spell, bool player) {
    if (spell == "Spark") return "Electric";
    if (spell == "Fireball") return "Fireball";
    // Spark and Fireball fly for any caster; the other bolts fly only for the player. An empty
    // result means no projectile, so the effect lands without flight.
    if (!player) return {};
    if (spell == "Deep Freeze") return "Frost";
    if (spell == "Toxic Element") return "Poison";
    if (spell == "Ice Lance") return "Ice Lance";
    if (spell == "Mystic Hammer") return "Fist";
    return {};
}

// Stage 0 lets the next CAST start fresh. Only the player's casts pass end_round as true.
void End_Cast(TInventory_State& G, TEntity& E, int frame, bool end_round) {
    E.Action = ACTION_IDLE;
    E.Frame = frame;
    E.ActionStage = 0;
    if (end_round) G.Seam().End_Round();
}

void Player_Cast(TInventory_State& G, TEntity& P, int t) {
    P.ActionLastTurn = ACTION_CAST;
    // Frames follow elapsed ticks: at t = 25 the first two tests pass and frame 21 shows; below t
    // = 1 the frame is left as it was.
    if (t >= 1) P.Frame = 20;
    if (t >= 20) P.Frame = 21;
    if (t >= 30) P.Frame = 22;
    if (t >= 40) P.Frame = 23;
    const int now = G.Clock.Ticks_60();
    // Moving the stage on keeps the casting sound to a single play per cast.
    if (P.ActionStage == STAGE_STARTED) {
        G.Seam().Play_Sound(P.Casting_Spell->Realm == REALM_DIVINATION ? "CAST_DIV" : "SFX_CAST_ELEM");
        P.ActionStage = STAGE_SOUND;
    }
    if (P.ActionStage == STAGE_SOUND && t >= 30) {
        // A failure of 1 aborts at the release point: the spell record is dropped and the round
        // ends, so no effect is applied.
        if (P.Casting_Spell->Failure == 1) {
            Add_Message(G, "[Point-blank casting FAILED!] You have been interrupted while casting this spell. ", 5);
            G.Seam().Play_Sound("SFX_spellfail");
            P.Casting_Spell.reset();
            End_Cast(G, P, 12, true);
            return;
        }
        P.ActionStage = STAGE_IN_FLIGHT;
        const std::string_view image = Bolt_Image(P.Casting_Spell->Name, true);
        const auto object = P.Target_Object.lock();
        const auto target = P.Target_Entity.lock();
        // A targeted map object wins over a creature; with neither still alive, the tile is 0.
        const int to = object ? object->Tile : target ? target->Tile : 0;
        // With no bolt image, no tile or a refused launch, the stage jumps to STAGE_ARRIVED, so
        // the test just below applies the effect in this same tick.
        if (image.empty() || to == 0 || !G.Seam().Launch_Projectile(P.Tile, to, std::string(image), P))
            P.ActionStage = STAGE_ARRIVED;
    }
    if (P.ActionStage == STAGE_ARRIVED) {
        P.ActionStage = STAGE_DONE;
        P.ActionTime = now;
        Spell_Effect(G, P);
    } else if (P.ActionStage == STAGE_DONE && now > P.ActionTime + 12) {
        End_Cast(G, P, 12, true);
    }
}

void Creature_Cast(TInventory_State& G, TEntity& c, int t) {
    if (t >= 1) c.Frame = 9;
    if (t >= 20) c.Frame = 10;
    if (t >= 30) c.Frame = 11;
    const int now = G.Clock.Ticks_60();
    if (c.ActionStage == STAGE_STARTED) {
        // The creature picks its spell on the first step. It may pick none, which the next test
        // catches.
        NPC_Choose_Spell(G, c);
        c.ActionStage = STAGE_SOUND;
    }
    // Also runs after the choice above, so a creature with no spell for its ability stands at
    // frame 1 without ending the round.
    if (c.ActionStage != STAGE_DONE && !c.Casting_Spell) {
        End_Cast(G, c, 1, false); // nothing to cast: the creature stands
        return;
    }
    // The creature releases only once t exceeds 30, one tick later than the player's t >= 30.
    if (c.ActionStage == STAGE_SOUND && t > 30) {
        c.ActionStage = STAGE_EFFECT;
        const std::string_view image = Bolt_Image(c.Casting_Spell->Name, false);
        const auto target = c.Target_Entity.lock();
        if (!image.empty() && target) {
            c.ActionStage = STAGE_IN_FLIGHT;
            if (!G.Seam().Launch_Projectile(c.Tile, target->Tile, std::string(image), c)) c.ActionStage = STAGE_EFFECT;
        }
    }
    // An arrived projectile and a bolt-less cast both meet the effect branch below.
    if (c.ActionStage == STAGE_ARRIVED) c.ActionStage = STAGE_EFFECT;
    if (c.ActionStage == STAGE_EFFECT) {
        c.ActionStage = STAGE_DONE;
        c.ActionTime = now;
        Spell_Effect(G, c);
    } else if (c.ActionStage == STAGE_DONE && now > c.ActionTime + 12) {
        End_Cast(G, c, 1, false);
    }
}

} // namespace

std::shared_ptr<TSpell> Fetch_Spell(const TInventory_State& G, const std::string& name, int level) {
    // No spell table gives null, which NPC_Choose_Spell and Script_Cast both treat as nothing to
    // cast.
    return G.Spell_Table ? G.Spell_Table->Fetch_Spell(name, level) : nullptr;
}

void NPC_Choose_Spell(TInventory_State& G, TEntity& c) {
    struct TChoice {
        int Ability;
        const char* Spell;
        int Level;
        const char* Sound;
    };
    static constexpr TChoice choices[] = {
        {6, "Fleshboil", 3, "cast_div"},
        {7, "Spark", 3, "sfx_cast_elem"},
        {8, "Fireball", 3, "sfx_cast_elem"},
        {29, "Sunder Flesh", 1, "cast_div"},
    };
    // Cleared first, so an ability with no row, or a row whose fetch fails, leaves the creature
    // with no spell.
    c.Casting_Spell.reset();
    for (const TChoice& k : choices) {
        if (k.Ability != c.Ability) continue;
        c.Casting_Spell = Fetch_Spell(G, k.Spell, k.Level);
        if (!c.Casting_Spell) return;
        G.Seam().Play_Sound(k.Sound);
        Add_Message(G, c.Name + " has cast '" + k.Spell + "'.", 1);
        // The record is aimed at the creature's chosen tile, not at its target entity.
        c.Casting_Spell->Target_Tile = c.Target_Tile;
        return;
    }
}

void Casting_Step(TInventory_State& G, TEntity& E, int t) {
    // The player needs a spell record up front. A creature gets one inside its own timeline, so
    // its check comes after the choice.
    if (Is_Player(G, E)) {
        if (!E.Casting_Spell) {
            End_Cast(G, E, 12, true);
            return;
        }
        Player_Cast(G, E, t);
    } else {
        Creature_Cast(G, E, t);
    }
}
