// One blow: from deflection and the to-hit roll to damage and what a hit
// brings with it. Damage itself is Trauma's.

#include "combat/attack.hpp"
#include "combat/combat_rules.hpp"
#include "combat/trauma.hpp"
#include "core/messages.hpp"
#include "core/seam.hpp"
#include "creatures/feats.hpp"
#include "inventory/belongings.hpp"
#include "stats/stats.hpp"

#include <algorithm>
#include <string>

namespace {

// Codes compared with BloodType, NPC_Immunity or NPC_Resistance, and Ability in the code below.
constexpr int BLOOD_ETHEREAL = 4;
constexpr int IMMUNE_PROJECTILES = 12;
constexpr int ABILITY_CRUSHING = 12, ABILITY_EXPLODES = 13;

// The state of one blow, shared by the steps of Resolve_Attack. Resolve_Attack sets K to the
// to-hit chance in percent. To_Hit_Modifiers then scales it and clamps it. Tags collects the
// modifier labels for the miss message.
struct TBlow {
    TInventory_State& G;
    TEntity& A; // attacker
    TEntity& D; // defender
    int Type;
    bool P;     // the player strikes
    int C;      // message colour
    bool Quiet; // two creatures far from the player: only the lines that always show
    bool Ranged;
    int K = 0;
    std::string Tags;

    void Say(const std::string& text, int colour, bool always = false) {
        if (always || !Quiet) Add_Message(G, text, colour);
    }
    void Fx(const char* name, int tile, int variant = 0) { G.Seam().Create_FX(name, tile, variant); }
    void Sound(const char* name, int tile) { G.Seam().Sound_At(name, tile); }
    bool Defender_Is_Player() const { return Is_Player(G, D); }
    // Truncates after each factor, so the order matters to the last point: 50 scaled by 1.3 gives
    // 65, and 65 scaled by 0.1 gives 6.
    void Modify(double factor, const char* tag) {
        K = int(double(K) * factor);
        Tags += tag;
    }
};

// Deflections before the roll: true when the blow ends here.
bool Deflected(TBlow& b) {
    // The checks run in order and the first that deflects ends the blow. Only ranged blows can be
    // stopped by the nimbus or by a projectile immunity or resistance. The shield check needs the
    // player as defender and an attacker's Target_Range above 60.
    TEntity& D = b.D;
    auto deflect = [&](const std::string& text, int colour) {
        b.Fx("Deflected Projectile", D.Tile);
        Add_Message(b.G, text, colour);
        b.Fx("Bubble", D.Tile);
        b.Sound("sfx_deflect", D.Tile);
        return true;
    };
    // Nimbus level 2 deflects when the roll falls below 50, which is 49 rolls in 100.
    if (D.Effect[EFFECT_DENSENIM] > 0 && b.Ranged &&
        b.G.Random.Rand(1, 100) < 10 * D.Effect_Level[EFFECT_DENSENIM] + 30)
        return deflect("Projectile deflected by Dense Nimbus!", 4);
    if (D.NPC_Immunity == IMMUNE_PROJECTILES && b.Ranged)
        return deflect(D.Name + " is Immune to Projectile attacks!", 1);
    if (D.NPC_Resistance == IMMUNE_PROJECTILES && b.Ranged && b.G.Random.Rand(1, 2) == 1)
        return deflect(D.Name + " is 50% Resistant to Projectile attacks!", 1);
    if (b.Defender_Is_Player() && b.A.Target_Range > 60) {
        const TItem* shield = b.G.Player_Inventory.Filled(SLOT_SHIELD);
        const int skill = D.Net_Skill(SKILL_ARMOR_SHIELDS);
        if (shield && shield->Skill_Req == SKILL_ARMOR_SHIELDS && skill > 10 &&
            b.G.Random.Rand(1, 100) < 2 * (skill - 10)) {
            Add_Message(b.G, "You have deflected the attack with your shield!", 4);
            b.Fx("Trap Blast", D.Tile);
            b.Fx("Deflected Projectile", D.Tile);
            return true;
        }
    }
    return false;
}

// False indoors, in clear weather, or when the tile is missing; otherwise true unless the tile's
// Base lies in 16..72.
bool Under_Falling_Weather(TInventory_State& G, int tile) {
    if (G.Weather.EventType == WEATHER_NONE || !Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS)) return false;
    const TTile* t = G.Map_Tiles.At(tile);
    return t && !(t->Base >= 16 && t->Base <= 72);
}

// Each modifier multiplies K through Modify. The player gets the surprise bonus when the defender
// is not targeting him.
void To_Hit_Modifiers(TBlow& b) {
    TEntity &A = b.A, &D = b.D;
    if (b.P) {
        const auto hunted = D.Target_Entity.lock();
        if (!hunted || hunted.get() != b.G.Player.get()) b.Modify(1.3, " [+30%]Suprise Attack");
    }
    if (D.Effect[EFFECT_STUNNED] > 0) b.Modify(2.0, " [x2]Target stunned");
    if (D.Effect[EFFECT_TRIPPED] > 0) b.Modify(1.5, " [+50%]Target off-balance");
    if (D.Effect[EFFECT_ENTANGLED] > 0) b.Modify(1.5, " [+50%]Target entangled");
    if (D.Effect[EFFECT_INVISIBLE] > 0) b.Modify(0.1, " [-90%]Target invisible");
    if (D.Effect[EFFECT_CHAMELEON] > 0) b.Modify(0.6, " [-40%]Target chameleoned");
    if (b.Ranged && (A.Action == ACTION_BOW || A.Action == ACTION_RANGED) && Under_Falling_Weather(b.G, A.Tile))
        b.Modify(0.8, " [-20%]Inclement weather");
    if (A.Action == ACTION_BOW) {
        if (A.Range > 70 && A.Target_Range < 70) b.Modify(0.7, " [-30%]Point-blank shot with bow");
        if (A.Target_Range > 475 && A.Target_Range < 600) b.Modify(0.75, " [-25%]Long range attack");
        if (A.Target_Range > 600) b.Modify(0.5, " [-50%]Very long range attack");
    }
    if (A.Effect[EFFECT_BLIND] > 0) b.Modify(0.5, " [-50%]Partial Blindness");
    if (A.Effect[EFFECT_PREDATOR] <= 0 && A.SightAbility == 0) {
        const TTile* t = b.G.Map_Tiles.At(D.Tile);
        // A missing tile counts as full light, so it gives no darkness penalty. Cat eyes add 30
        // before the bands are chosen: LUM 25 becomes 55, so the penalty drops from -50% to -20%.
        int L = t ? t->LUM : 255;
        if (A.Effect[EFFECT_CATEYES] > 0) L += 30;
        if (L > 35 && L < 60)
            b.Modify(0.8, " [-20%]Target partially hidden by darkness");
        else if (L > 20 && L <= 35)
            b.Modify(0.5, " [-50%]Target greatly hidden by darkness");
        else if (L <= 20)
            b.Modify(0.1, " [-90%]Target concealed by darkness");
    }
    // These two only add a label and leave K unchanged.
    if (b.P && b.G.Game_System.CombatMode == COMBAT_POWER) b.Tags += " [-30%]Power strike";
    if (b.P && b.G.Game_System.CombatMode == COMBAT_FINESSE) b.Tags += " [+30%] Finesse strike";
    // The clamp keeps the to-hit chance from ever being 0 or 100 percent, however the modifiers
    // stack.
    b.K = std::clamp(b.K, 1, 99);
}

std::string Verb(TInventory_State& G, int type) {
    auto pick = [&](const char* a, const char* b) { return std::string(G.Random.Rand(1, 2) == 1 ? a : b); };
    switch (type) {
    case 1:
        return pick(" fires upon ", " shoots ");
    case 2:
        return pick(" smashes ", " pummels ");
    case 3:
        return pick(" cleaves ", " hacks ");
    case 4:
        return pick(" assails ", " attacks ");
    case 5:
        return pick(" slashes ", " chops ");
    case 6:
        return pick(" blasts ", " scorches ");
    case 7:
        return pick(" zaps ", " electrocutes ");
    case 8:
        return pick(" attacks ", " assults ");
    case 11:
        return pick(" gnashes ", " bites ");
    case 12:
        return pick(" gores ", " thrusts at ");
    default:
        return " attacks ";
    }
}

// An auto-hit skips Rolled_Miss entirely, so there is no to-hit line, no dodge and no miss. This
// includes any blow against a riposting defender, which is then decided by Riposted.
bool Auto_Hit(const TBlow& b) {
    return b.Type == DAMAGE_PLASMA || b.A.SkillFeat != 0 || b.D.SkillFeat == FEAT_RIPOSTE ||
           (b.P && b.G.Game_System.GodMode);
}

// The roll, the dodge and the miss: true when the blow ends here.
bool Rolled_Miss(TBlow& b, int D_roll) {
    TEntity &A = b.A, &D = b.D;
    std::string verb = Verb(b.G, b.Type);
    if (D.ID >= 1 && D.ID <= 99) verb += "a ";
    b.Say(A.Name + verb + D.Name + ", ToHit probability [" + std::to_string(b.K) + "%]", b.C);
    // A dodge is tried before the roll is compared, so it can cancel a blow that would have hit.
    // Dodge 30 and NET_ATT[4] 20 dodge on 40 of 110. A dodged melee attacker close in (under 70)
    // is tripped.
    if (!D.Paralysed_Or_Stunned() && D.Net_Skill(SKILL_DODGE) > 0 &&
        b.G.Random.Rand(1, 110) <= D.Net_Skill(SKILL_DODGE) + D.NET_ATT[4] / 2) {
        b.Say(D.Name + " has successfully dodged the attack!", b.C, true);
        if (A.Target_Range < 70) Apply_Effect(b.G, A, EFFECT_TRIPPED, 0, 0);
        return true;
    }
    if (!b.Tags.empty()) b.Say("     [ToHit Modifiers]:  " + b.Tags.substr(1), b.C, true);
    // A roll at or under K hits. A roll from K+1 to K+4 glances (kind 2) and anything higher
    // misses (kind 1). Parry mode turns any failed roll against the player into a parry. A thrown
    // oil or flask in the player's hand always shows a plain miss.
    if (D_roll <= b.K) return false;
    int kind = D_roll < b.K + 5 ? 2 : 1;
    if (b.Defender_Is_Player() && b.G.Game_System.CombatMode == COMBAT_PARRY) kind = 3;
    if (Weapon_Named(b.G, "Demon Oil") || Weapon_Named(b.G, "Flask")) kind = 1;
    if (kind == 1) {
        b.Say("     MISS...", b.C);
        if (A.Range > 70) b.Fx("Dirt", D.Tile);
    } else if (kind == 2) {
        b.Fx("Trap Blast", D.Tile);
        if (b.P) {
            b.Say("     Your weapon has made contact, but glanced off without causing damage!", b.C);
            const int skill = Weapon_Skill(b.G);
            if (A.Range > 70)
                b.Fx("Deflected Projectile", D.Tile, skill == SKILL_WEAPON_BOW ? 7 : 6);
            else
                b.G.Seam().Play_Sound("2_weapon_glance");
        } else {
            b.Say("     The attack glances off without causing damage!", b.C);
        }
    } else {
        Add_Message(b.G, "     You have parried the attack!", b.C);
        b.Sound("2_weapon_glance", b.G.Player->Tile);
        b.Fx("Trap Blast", D.Tile);
        b.G.Player->Frame = 12;
    }
    if (A.Attack_Damage_Type == DAMAGE_SLASH)
        b.Sound(b.G.Random.Rand(1, 2) == 1 ? "combat_sword_miss1" : "combat_sword_miss2", D.Tile);
    else
        b.Sound("combat_miss", D.Tile);
    // Even a missed swing by the player at a creature with Alignment above 0 marks him aggressive
    // and turns it hostile; a creature that stays put starts walking.
    if (b.P && D.Alignment > 0) {
        b.G.Player->Set_Flag(PFLAG_AGGRESSION);
        D.Alignment = 2;
        if (D.Mobility == MOBILITY_STAYS) D.Mobility = MOBILITY_WALKS;
    }
    return true;
}

// A riposting player answers a melee blow: true when the blow ends here.
bool Riposted(TBlow& b) {
    // Only close blows (Target_Range up to 70) are answered. An ethereal attacker can be answered
    // only when the player has bonus damage.
    if (b.D.SkillFeat != FEAT_RIPOSTE || b.A.Target_Range > 70) return false;
    if (b.A.BloodType == BLOOD_ETHEREAL && b.G.Player->BONUS_DAMAGE == 0) return false;
    b.Fx("Trap Blast", b.D.Tile);
    b.G.Seam().Play_Sound("2_weapon_glance");
    Add_Message(b.G, "PARRIED!", 3);
    const TItem* weapon = Weapon(b.G);
    // The counter uses the hand weapon's base damage and damage type, or 0 bludgeoning damage
    // bare-handed, and it counts as the player's blow.
    const int damage = weapon ? weapon->Base_Damage : 0;
    const int type = weapon ? weapon->Get_Damage_Type() : DAMAGE_BLUDGEON;
    Trauma(b.G, b.A, damage, type, 1, 0);
    return true;
}

struct TDamage {
    int N = 0;
    bool Critical = false;
};

TDamage Damage(TBlow& b) {
    TEntity &A = b.A, &D = b.D;
    TInventory_State& G = b.G;
    // The base lies between half and all of NET_DAMAGE, and is at least 1.
    const int B = std::max(1, G.Random.Rand(int(double(A.NET_DAMAGE) * 0.5), A.NET_DAMAGE));
    float M = 1.0f;
    std::string tags;
    TDamage out;
    const int mode = G.Game_System.CombatMode;
    if (b.P && mode == COMBAT_POWER) M *= 1.3f, tags += " +30% Power Strike,";
    if (b.P && mode == COMBAT_FINESSE) M *= 0.7f, tags += " -30% Finesse Strike,";
    if (A.Effect[EFFECT_ENCHANT] > 0 && Weapon(G)) {
        tags += " Enchanted Weapon,";
        b.Fx("Enchanted", D.Tile);
    }
    if (b.P && A.SkillFeat != 0) b.Fx("Feat", D.Tile);
    // The multipliers stack in M. NET_DAMAGE 10 might roll 8; a power strike times a critical
    // gives M = 2.6, so N = 20, before any BONUS_DAMAGE is added.
    if (G.Random.Rand(1, 30) == 1) {
        out.Critical = true;
        M *= 2.0f, tags += " x2 Critical Hit,";
        b.Fx("Power", D.Tile);
        G.Seam().Play_Sound("sfx_power");
    }
    // Each feat clears its flag here, so its multiplier applies to this blow only. Cleave only
    // clears its flag and adds no multiplier.
    switch (A.SkillFeat) {
    case FEAT_BLOW:
        M *= 2.0f, tags += " x2 Damage Devastating Blow,";
        A.Clear_Flag(FEAT_BIT_BLOW);
        // The defender's armour is halved after this blow's roll, so it matters only to the blows
        // that follow.
        D.NET_AR = int(double(D.NET_AR) * 0.5);
        Add_Message(G, D.Name + " armor halved because of your Devastating Blow!", 4);
        break;
    case FEAT_FURY:
        M *= 4.0f, tags += " x4 Damage Fury Strike,";
        A.Clear_Flag(FEAT_BIT_FURY);
        break;
    case FEAT_FOCUS:
        M *= 3.0f, tags += " x3 Damage Intense Focus,";
        A.Clear_Flag(FEAT_BIT_FOCUS);
        break;
    case FEAT_CLEAVE:
        A.Clear_Flag(FEAT_BIT_CLEAVE);
        break;
    default:
        break;
    }
    if (D.Effect[EFFECT_STUNNED] > 0) M *= 2.0f, tags += " x2 Stunned Target,";
    if (A.Axiom == 4 && G.Random.Rand(1, 20) == 1) {
        M *= 1.5f, tags += " +50% Nefarious Attack,";
        b.Fx("Power", D.Tile);
        G.Seam().Play_Sound("sfx_power");
    }
    // Damage reduction works as a chance: DamageRed 40 halves the blow when the roll falls below
    // 40.
    if (D.DamageRed > 0 && G.Random.Rand(1, 100) < D.DamageRed) M *= 0.5f, tags += " Halved by Damage Reduction,";
    // BONUS_DAMAGE is added after the multipliers and is never multiplied.
    out.N = std::max(1, int(float(B) * M));
    if (A.BONUS_DAMAGE != 0) {
        out.N += A.BONUS_DAMAGE;
        tags += "+" + std::to_string(A.BONUS_DAMAGE) + " Damage Bonus";
    }
    // The wound is dealt before the modifier line is shown. The defender may already be dying when
    // After_Hit runs; Trauma ignores a dying victim, so later wounds in After_Hit then do nothing.
    Trauma(G, D, out.N, b.Type, b.P ? 1 : 0, 0);
    if (!tags.empty()) Add_Message(G, "[Damage Modifiers]: " + tags, 5);
    return out;
}

// A failed save paralyses for base_turns plus 1..extra_turns turns. The defender fails when the
// roll from 1..save_range exceeds NET_TOX_RESIST.
void Toxin(TBlow& b, int save_range, int base_turns, int extra_turns, const char* save_name) {
    TEntity& D = b.D;
    TInventory_State& G = b.G;
    if (G.Random.Rand(1, save_range) > D.NET_TOX_RESIST) {
        D.Effect[EFFECT_PARALYZED] = G.Random.Rand(1, extra_turns) + base_turns;
        Add_Message(G,
                    std::string("[Save vs ") + save_name + ": FAILED!] " + D.Name +
                        " has been injected with paralyzing toxins!",
                    2);
        if (b.Defender_Is_Player()) Add_Message(G, "You are paralyzed and cannot perform any actions!!", 5);
        b.Fx("Blood", D.Tile, 1);
    } else {
        Add_Message(G,
                    std::string("[Save vs ") + save_name + ": SUCCESS!]  " + D.Name +
                        " was injected with paralyzing toxins, but resisted the effects!",
                    4);
    }
}

void On_Hit_Abilities(TBlow& b) {
    TInventory_State& G = b.G;
    TEntity& D = b.D;
    const int ability = b.A.Ability;
    // Each check is a one-in-n chance. Abilities 6 to 10 pass disease ability+1 to Catch_Disease.
    auto chance = [&](int n) { return G.Random.Rand(1, n) == 1; };
    if (ability == 1 && chance(15)) Apply_Effect(G, D, EFFECT_POISONED, 0, G.Random.Rand(1, 10) + 10);
    if (ability == 2 && chance(10)) Apply_Effect(G, D, EFFECT_POISONED, 0, G.Random.Rand(1, 20) + 30);
    if (ability == 3 && chance(5)) Apply_Effect(G, D, EFFECT_POISONED, 0, G.Random.Rand(1, 30) + 60);
    if (ability == 4 && chance(15)) Toxin(b, 100, 2, 2, "Toxins");
    if (ability == 5 && chance(15)) Toxin(b, 75, 4, 5, "Heavy Toxins");
    if (ability >= 6 && ability <= 10 && chance(15)) Catch_Disease(G, D, ability + 1);
    if (ability == 11 && chance(10)) Curse(G, D);
}

void After_Hit(TBlow& b, const TDamage& hit) {
    TInventory_State& G = b.G;
    TEntity &A = b.A, &D = b.D;
    TEntity& P = *G.Player;
    // The concussion needs a creature's critical that lands exactly twice NET_DAMAGE on the
    // player. That means a full base roll of NET_DAMAGE doubled, with no other multiplier and no
    // bonus.
    if (!b.P && A.Ability == ABILITY_CRUSHING && hit.Critical && hit.N == 2 * A.NET_DAMAGE && b.Defender_Is_Player()) {
        P.Set_Flag(PFLAG_CONCUSSION);
        Add_Message(G, "The massive damage has given you a concussion! (All Skills reduced by 50%)", 2);
        b.Fx("Shower", P.Tile, 1);
        G.Seam().Play_Sound("boink");
        G.Seam().Play_Sound("Cursed");
    }
    if (A.Effect[EFFECT_ENKINDLE] > 0 && Weapon(G)) {
        b.Fx("Sparks", D.Tile, 2);
        b.Sound("enk", D.Tile);
        Trauma(G, D, 2 * A.Effect_Level[EFFECT_ENKINDLE], DAMAGE_FIRE, b.P ? 1 : 0, 0);
    }
    if (b.P) {
        // When the player strikes, every bonus on every filled equipment slot is checked. The
        // codes handled add a separate Trauma of the type shown, or poisoning with the bonus
        // value.
        for (int k = SLOT_HELM; k <= EQUIP_LAST; ++k) {
            const TItem* item = G.Player_Inventory.Filled(k);
            if (!item) continue;
            for (size_t j = 0; j < item->Bonus.size(); ++j) {
                const int value = item->BonusVal[j];
                switch (item->Bonus[j]) {
                case 49:
                    Trauma(G, D, value, DAMAGE_FIRE, 1, 0);
                    break;
                case 50:
                    Trauma(G, D, value, DAMAGE_FREEZE, 1, 0);
                    break;
                case 51:
                    Trauma(G, D, value, DAMAGE_MAGICK, 1, 0);
                    break;
                case 53:
                    Trauma(G, D, value, DAMAGE_ELECTRIC, 1, 0);
                    break;
                case 52:
                    Apply_Effect(G, D, EFFECT_POISONED, 1, value);
                    break;
                default:
                    break;
                }
            }
        }
    }
    On_Hit_Abilities(b);
    const auto fought = D.Target_Entity.lock();
    // The defender turns on the attacker if it has no live target, or if the attacker is closer
    // than its present target.
    if (!fought || A.Target_Range < D.Target_Range) D.Target_Entity = A.weak_from_this();
    if (b.P && (G.Game_System.Rules & RULE_ITEM_WEAR)) {
        // Item wear is used only under RULE_ITEM_WEAR and only for a real weapon. A feat blow
        // (negative SkillFeat) wears it by 4, any other blow by 1.
        if (TItem* weapon = G.Player_Inventory.Slot(SLOT_WEAPON); weapon && !Is_Blank(*weapon))
            weapon->Wear_Weapon(A.SkillFeat < 0 ? 4 : 1, Weapon_Rank(G), G.Random,
                                [&G](std::string_view text, int colour) { Add_Message(G, std::string(text), colour); });
    }
    // A hit on the player wears one armour slot picked at random from SLOT_HELM to SLOT_LEGS, by
    // the damage taken.
    if (b.Defender_Is_Player()) Wear_Armor(G, G.Random.Rand(SLOT_HELM, SLOT_LEGS), b.Type, hit.N);
}

} // namespace

void Resolve_Attack(TInventory_State& G, TEntity& attacker, TEntity& defender, int type) {
    // A dying, dead or zero-HP defender takes no blow and no effects at all.
    if (defender.Action == ACTION_DYING || defender.Action == ACTION_DEATH || defender.Current_HP < 1) return;
    const bool P = Is_Player(G, attacker);
    // The player's lines use colour 5 and a creature's use colour 1. The blow counts as ranged
    // when Target_Range exceeds 70.
    TBlow b{G, attacker, defender, type, P, P ? 5 : 1, false, attacker.Target_Range > 70, 0, {}};
    // Creature-on-creature blows further than 600 from the player keep only the lines marked
    // always.
    b.Quiet = !P && !b.Defender_Is_Player() && defender.Dist_To_Player > 600;
    if (P) G.Seam().Trigger_Combat_Music();
    if (b.Defender_Is_Player()) G.Seam().Trigger_Combat_Music();
    // An ethereal defender shrugs off anything but fire, electric, magick or freezing damage,
    // unless the attacker has bonus damage.
    if (defender.BloodType == BLOOD_ETHEREAL && type != DAMAGE_FIRE && type != DAMAGE_ELECTRIC &&
        type != DAMAGE_MAGICK && type != DAMAGE_FREEZE && attacker.BONUS_DAMAGE == 0) {
        if (P)
            Add_Message(G,
                        "Your attack has no effect on this ethereal being. You must use a weapon or magickal "
                        "enhancement capable of inflicting bonus damage.",
                        2);
        b.Sound("combat_miss", defender.Tile);
        return;
    }
    // An exploding attacker does not strike the defender. It burns itself for 10 fire damage
    // instead.
    if (attacker.Ability == ABILITY_EXPLODES) {
        b.Sound("bombthug_attack", attacker.Tile);
        if (!attacker.SND_ATTACK.empty()) G.Seam().Sound_At(attacker.SND_ATTACK, attacker.Tile);
        Trauma(G, attacker, 10, DAMAGE_FIRE, 0, 0);
        return;
    }
    // The base chance: NET_TOHIT 10 against NET_AR 15 gives 30-30+50 = 50 percent.
    b.K = 3 * attacker.NET_TOHIT - 2 * defender.NET_AR + 50;
    // The roll is drawn before the deflection checks, so a deflected blow still uses one random
    // number.
    const int roll = G.Random.Rand(1, 100);
    if (Deflected(b)) return;
    To_Hit_Modifiers(b);
    if (!Auto_Hit(b) && Rolled_Miss(b, roll)) return;
    if (Riposted(b)) return;
    TEntity& Pl = *G.Player;
    // A hidden player is revealed with chance 1 in his hide skill; at skill 20 that is 5 percent
    // per hit.
    if (P && attacker.Has_Flag(PFLAG_HIDDEN) && G.Random.Rand(1, Pl.Net_Skill(SKILL_HIDE_SHADOWS)) == 1) {
        attacker.Clear_Flag(PFLAG_HIDDEN);
        Add_Message(G, "You have been seen hiding in the shadow!", 2);
    }
    if (P) G.Seam().Challenge_Event(2);
    if (P)
        Add_Message(G, "     >>> HIT! <<<", 5);
    else
        b.Say("     <<< HIT! >>>", 2);
    const TDamage hit = Damage(b);
    After_Hit(b, hit);
    // Last come the feat spend and the stats refresh, after every wound and effect of the blow.
    Spend_Blow_Feat(attacker);
    Update_Stats(G);
}
