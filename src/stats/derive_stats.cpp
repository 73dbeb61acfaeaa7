// The derivation of a fighter's numbers, step by step in the order the rules
// depend on each other.

#include "core/messages.hpp"
#include "core/seam.hpp"
#include "core/state.hpp"
#include "creatures/feats.hpp"
#include "inventory/belongings.hpp"
#include "stats/stats.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Attribute indexes into ATTRIBUTE and NET_ATT, 1 to 8.
enum : int { STR = 1, DEX = 2, END = 3, SPD = 4, INT = 5, WIS = 6, PER = 7, CON = 8 };
// Skill indexes into NET_SKILL; the gear bonus codes map onto them by fixed offsets.
enum : int {
    LIGHT_ARMOR = 4,
    HEAVY_ARMOR = 5,
    SHIELDS = 6,
    CARTOGRAPHY = 7,
    MEDICINE = 12,
    MEDITATION = 13,
    UNARMED = 20,
    BLUDGEONING = 21,
    BOW = 22,
    CLEAVING = 23,
    PIERCING = 24,
    SWORDS = 25,
    THROWN = 26,
};
// Entity FLAG bits read or set here.
enum : int {
    F_CURSED = 6,
    F_CONCUSSED = 3,
    F_BLOODBOIL = 9,
    F_BRAIN_MOLD = 10,
    F_SHAMBLES = 11,
    F_UNSKILLED = 12,
    F_LIGHT_ARMOR = 13,
    F_HEAVY_ARMOR = 14,
    F_SHIELD = 15,
    F_ENCUMBERED = 16,
    F_OVERBURDENED = 17,
};
// Conditions (Effect indexes).
enum : int {
    E_ENCHANTED_WEAPON = 10,
    E_BLESS = 13,
    E_HASTE = 14,
    E_OGRE_STRENGTH = 15,
    E_LEATHER_SKIN = 17,
    E_NIMBLENESS = 18,
    E_MAP_REVEAL = 19,
    E_STONE_SKIN = 20,
    E_KEEN_SIGHT = 21,
    E_ELEMENTAL_ARMOR = 23,
    E_GREAT_PROTECTION = 26,
};
// Bits of E.Light: one for the lantern, one for the glow.
constexpr int LIGHT_LANTERN = 4, LIGHT_GLOW = 5;
// Entries of Game_System.Message that remember a warning was shown.
constexpr int WARNED_PARRY = 1, WARNED_WORN_WEAPON = 2; // Game_System.Message entries

// Weapon_Marks counts how many of these a skill rank has reached: rank 10 reaches 1 through 9,
// seven marks; rank 0 none; rank 58 or more all 18.
constexpr int Marks[] = {1, 2, 3, 4, 5, 7, 9, 11, 14, 18, 23, 28, 33, 38, 43, 48, 53, 58};

// The item worn in slot k, or null.
TItem* At(const TWorn& worn, int k) {
    // Slots are indexed from EQUIP_FIRST; a blank item reads as null.
    TItem* item = worn[size_t(k - EQUIP_FIRST)];
    return item && !Is_Blank(*item) ? item : nullptr;
}

int Skill_Of(const TEntity& E, int s) {
    return E.Net_Skill(s);
}

int Weapon_Marks(int rank) {
    return int(std::count_if(std::begin(Marks), std::end(Marks), [rank](int m) { return m <= rank; }));
}

void Tell(const TStats_Input& in, const std::string& text, int colour) {
    if (in.Tell) Add_Message(*in.Tell, text, colour);
}

// Shows a warning once until its flag is cleared; silent without a player.
void Warn_Once(const TStats_Input& in, int entry, const std::string& text) {
    if (!in.Tell) return;
    // The flag stays set in Game_System.Message until something clears it; in this file only the
    // worn-weapon flag is reset.
    int& shown = in.Tell->Game_System.Message[size_t(entry)];
    if (shown) return;
    shown = 1;
    Add_Message(*in.Tell, text, 2);
}

// Truncates toward zero: 7 x 0.75 gives 5 and -3 x 0.5 gives -1.
int Trunc_Times(int value, double factor) {
    return int(double(value) * factor);
}

// 1. A weapon worn to nothing falls apart where items break.
void Break_Weapon(TEntity& E, const TWorn& worn, const TStats_Input& in) {
    TItem* w = At(worn, SLOT_WEAPON);
    // Nothing breaks unless the rules allow it, the weapon needs a skill, its CondMax is nonzero
    // and its condition has dropped below 1.
    if (!in.Items_Break || !w || w->Skill_Req == 0 || w->CondCurrent >= 1 || w->CondMax == 0) return;
    Tell(in, "Your " + w->Description + " just fell apart!!", 1);
    if (in.Tell) in.Tell->Seam().Play_Sound("SFX_Break");
    // The slot is then blanked in place, so every later step of this pass already sees no weapon
    // and works out unarmed numbers.
    E.Action = ACTION_IDLE;
    *w = TItem{};
}

// 2 to 6: the base numbers, with the conditions that raise or sap them.
void Base_Numbers(TEntity& E) {
    // Flags 12 to 17 are recomputed each pass; later steps set the unskilled, armour and shield
    // flags again when they still apply.
    for (int bit = F_UNSKILLED; bit <= F_OVERBURDENED; ++bit) E.Clear_Flag(bit);
    E.FLAG_BONUS_R1 = E.FLAG_BONUS_R2 = E.FLAG_BONUS_R3 = E.FLAG_BONUS_R4 = 0;
    // Full wear by default, so an unworn weapon or armour counts as whole.
    E.Mean_Weapon_Wear = E.Mean_Armor_Wear = 1.0f;
    E.NET_ATT = E.ATTRIBUTE;
    for (int i = 1; i <= 26; ++i)
        E.NET_SKILL[size_t(i)] = E.Has_Flag(F_CONCUSSED) ? E.SKILL[size_t(i)] / 2 : E.SKILL[size_t(i)];
    E.BASE_DAMAGE = E.NET_DAMAGE = E.BONUS_DAMAGE = E.BASE_TOHIT = E.NET_TOHIT = E.BASE_AR = E.NET_AR = E.DamageRed = 0;
    auto& A = E.NET_ATT;
    // Ogre Strength and Nimbleness add four per effect level, level 2 giving +8, before any
    // halving below.
    if (E.Effect[E_OGRE_STRENGTH] > 0) A[STR] += 4 * E.Effect_Level[E_OGRE_STRENGTH];
    if (E.Effect[E_NIMBLENESS] > 0) A[DEX] += 4 * E.Effect_Level[E_NIMBLENESS];
    auto halve = [&A](std::initializer_list<int> which) {
        for (int i : which) A[size_t(i)] = Trunc_Times(A[size_t(i)], 0.5);
    };
    if (E.Has_Flag(F_BLOODBOIL)) halve({STR, END});
    if (E.Has_Flag(F_BRAIN_MOLD)) halve({INT, WIS, PER});
    if (E.Has_Flag(F_SHAMBLES)) halve({DEX, SPD, CON});
    // The curse comes after the halving: STR 20 with Bloodboil becomes 10, then 6.
    if (E.Has_Flag(F_CURSED))
        for (int i = 1; i <= 8; ++i) A[size_t(i)] = Trunc_Times(A[size_t(i)], 0.6);
}

// 7. The gear's attribute and fighting-skill bonuses, and the glow.
void Gear_Attributes(TEntity& E, const TWorn& worn) {
    // The glow is cleared first and set again by any worn item carrying bonus code 57.
    E.Light = Bit_Clear(E.Light, LIGHT_GLOW);
    for (int k = EQUIP_FIRST; k <= EQUIP_LAST; ++k) {
        const TItem* item = At(worn, k);
        if (!item) continue;
        for (size_t b = 0; b < 3; ++b) {
            const int code = item->Bonus[b], value = item->BonusVal[b];
            // Codes 1..8 raise attributes, 28..32 the skills Unarmed to Piercing (20..24), 34
            // Swords and 35 Thrown; they land before Melee_Numbers, so they feed damage and
            // to-hit.
            if (code >= 1 && code <= 8) E.NET_ATT[size_t(code)] += value;
            if (code >= 28 && code <= 32) E.NET_SKILL[size_t(code - 8)] += value;
            if (code == 34) E.NET_SKILL[SWORDS] += value;
            if (code == 35) E.NET_SKILL[THROWN] += value;
            if (code == 57) E.Light = Bit_Set(E.Light, LIGHT_GLOW);
        }
    }
}

// 8 and 9. Damage, reach and to-hit from the attributes, the weapon and its wear.
void Melee_Numbers(TEntity& E, const TWorn& worn, const TStats_Input& in) {
    const auto& A = E.NET_ATT;
    const TItem* w = At(worn, SLOT_WEAPON);
    // Touch reach of 70 unless a bow, thrown weapon or wand widens it.
    E.Range = 70;
    if (!w) {
        // STR 12, SPD 13 and Unarmed 5 give 25/5 + 5/2 = 7.
        E.BASE_DAMAGE = (A[STR] + A[SPD]) / 5 + E.NET_SKILL[UNARMED] / 2;
        E.BASE_TOHIT = (A[DEX] + A[CON]) / 5 + E.NET_SKILL[UNARMED] / 2;
    } else {
        // The weapon's skill rank becomes marks: rank 10 adds 7.
        const int s = w->Skill_Req, m = Weapon_Marks(Skill_Of(E, s));
        if (s == BOW) {
            E.BASE_DAMAGE = (A[CON] + A[DEX]) / 5 + m;
            E.Range = 600;
        } else if (s == THROWN) {
            E.BASE_DAMAGE = (A[SPD] + A[DEX]) / 5 + m;
            // Thrown reach grows by 32 per point of speed.
            E.Range = A[SPD] * 32;
        } else if (s == PIERCING) {
            E.BASE_DAMAGE = (A[DEX] + A[SPD]) / 5 + m;
        } else {
            E.BASE_DAMAGE = (A[STR] + A[SPD]) / 5 + m;
        }
        // A wand reaches 600 whatever its skill.
        if (w->Item_Category == IC_WAND) E.Range = 600;
        if (w->CondCurrent > 0 && w->CondMax > 0) {
            // Base damage scales with condition: 30/60 wear on a base of 7 gives 3.5, rounded to
            // 4.
            E.Mean_Weapon_Wear = float(w->CondCurrent) / float(w->CondMax);
            E.BASE_DAMAGE += Game_Round(double(w->Base_Damage) * double(E.Mean_Weapon_Wear));
            // Below a tenth the warning shows once; above it the flag is cleared, so a later drop
            // warns again.
            if (E.Mean_Weapon_Wear < 0.1f)
                Warn_Once(in, WARNED_WORN_WEAPON, "Your weapon is nearly worn out!");
            else if (in.Tell)
                in.Tell->Game_System.Message[WARNED_WORN_WEAPON] = 0;
        } else {
            E.BASE_DAMAGE += w->Base_Damage;
        }
        const TItem* quiver = At(worn, SLOT_QUIVER);
        // The quiver's damage counts only for a bow.
        if (s == BOW && quiver) E.BASE_DAMAGE += quiver->Base_Damage;
        E.BASE_TOHIT = (A[DEX] + A[CON]) / 5 + m;
    }
    // Maximum HP and MP restart from the gross values each pass, so gear bonuses in step 12 never
    // pile up.
    E.MAX_HP = E.GROSS_HP;
    E.MAX_MP = E.GROSS_MP;
    E.BASE_AR = (A[DEX] + A[SPD]) / 5;
}

int Resistance(int a, int b, int skill) {
    // 100 minus e to the power (160 - average of a and b) x 0.029, truncated, plus the skill: a =
    // b = 60 gives 100 - 18.17 = 81; a + b = 0 gives -3.
    return int(100.0 - std::exp(double(160 - (a + b) / 2) * 0.029)) + skill;
}

// 10 and 11.
void Resistances(TEntity& E) {
    const auto& A = E.NET_ATT;
    E.NET_ELM_RESIST = Resistance(A[CON], A[INT], E.NET_SKILL[MEDITATION]);
    E.NET_TOX_RESIST = Resistance(A[END], A[STR], E.NET_SKILL[MEDICINE]);
    E.NET_MAG_RESIST = Resistance(A[CON], A[PER], E.NET_SKILL[MEDITATION]);
    E.NET_DIS_RESIST = Resistance(A[END], A[WIS], E.NET_SKILL[MEDICINE]);
    // Net damage and to-hit start from the base values; step 12 and later add to them.
    E.NET_DAMAGE = E.BASE_DAMAGE;
    E.NET_TOHIT = E.BASE_TOHIT;
}

void Resist_Bonus(TEntity& E, int which, int value) {
    // which is 0..3 in the order ELM, TOX, MAG, DIS; the matching FLAG_BONUS marks that resistance
    // as raised.
    int* resist[] = {&E.NET_ELM_RESIST, &E.NET_TOX_RESIST, &E.NET_MAG_RESIST, &E.NET_DIS_RESIST};
    int* flag[] = {&E.FLAG_BONUS_R1, &E.FLAG_BONUS_R2, &E.FLAG_BONUS_R3, &E.FLAG_BONUS_R4};
    *resist[which] += value;
    *flag[which] = 1;
}

// 12. The gear's skill, fighting and resistance bonuses; returns the armour total.
int Gear_Bonuses(TEntity& E, const TWorn& worn) {
    int armour = 0;
    // Armour and bonuses are summed from SLOT_HELM to EQUIP_LAST.
    for (int k = SLOT_HELM; k <= EQUIP_LAST; ++k) {
        const TItem* item = At(worn, k);
        if (!item) continue;
        armour += item->Base_AR;
        for (size_t b = 0; b < 3; ++b) {
            const int code = item->Bonus[b], value = item->BonusVal[b];
            // Codes 9..19 raise skills 1..11, 20..26 skills 13..19, and 27 Medicine (12).
            if (code >= 9 && code <= 19) E.NET_SKILL[size_t(code - 8)] += value;
            if (code >= 20 && code <= 26) E.NET_SKILL[size_t(code - 7)] += value;
            if (code == 27) E.NET_SKILL[MEDICINE] += value;
            if (code == 36) E.NET_TOHIT += value;
            if (code == 37) E.BONUS_DAMAGE += value;
            if (code == 38) armour += value;
            // 40..43 raise one resistance, 44 all four; 38 adds armour, 45 and 46 maximum HP and
            // MP.
            if (code >= 40 && code <= 43) Resist_Bonus(E, code - 40, value);
            if (code == 44)
                for (int r = 0; r < 4; ++r) Resist_Bonus(E, r, value);
            if (code == 45) E.MAX_HP += value;
            if (code == 46) E.MAX_MP += value;
        }
    }
    return armour;
}

// 13 to 17.
void Mode_And_Limits(TEntity& E, const TWorn& worn, const TStats_Input& in) {
    // The cap of 99 comes before Conditions adds Great Protection and Elemental Armor, so those
    // can carry a resistance past 99.
    for (int* r : {&E.NET_ELM_RESIST, &E.NET_TOX_RESIST, &E.NET_MAG_RESIST, &E.NET_DIS_RESIST}) *r = std::min(*r, 99);
    // Mode 1 trades to-hit for damage, turning 10 and 10 into 13 and 7; mode 2 does the reverse.
    if (in.Combat_Mode == 1) {
        E.NET_DAMAGE = Game_Round(E.NET_DAMAGE * 1.3);
        E.NET_TOHIT = Game_Round(E.NET_TOHIT * 0.7);
    } else if (in.Combat_Mode == 2) {
        E.NET_DAMAGE = Game_Round(E.NET_DAMAGE * 0.7);
        E.NET_TOHIT = Game_Round(E.NET_TOHIT * 1.3);
    }
    const TItem* w = At(worn, SLOT_WEAPON);
    // Wands never set F_UNSKILLED.
    if (w && w->Item_Category != IC_WAND && Skill_Of(E, w->Skill_Req) < w->Skill_Level_Req()) E.Set_Flag(F_UNSKILLED);
    // Current HP and MP are cut to the new maxima, never raised.
    E.Current_HP = std::min(E.Current_HP, E.MAX_HP);
    E.Current_MP = std::min(E.Current_MP, E.MAX_MP);
    const TItem* quiver = At(worn, SLOT_QUIVER);
    // A quiver's to-hit and damage bonuses count only with a bow.
    if (w && w->Skill_Req == BOW && quiver)
        for (size_t b = 0; b < 3; ++b) {
            if (quiver->Bonus[b] == 36) E.NET_TOHIT += quiver->BonusVal[b];
            if (quiver->Bonus[b] == 37) E.BONUS_DAMAGE += quiver->BonusVal[b];
        }
}

// 18. The conditions' contributions.
void Conditions(TEntity& E, bool armed) {
    const auto& Ef = E.Effect;
    const auto& L = E.Effect_Level;
    // Twice the effect level when a weapon is worn and the count is nonzero; the flat +2 below
    // needs a positive count but no weapon.
    if (Ef[E_ENCHANTED_WEAPON] != 0 && armed) E.NET_DAMAGE += 2 * L[E_ENCHANTED_WEAPON];
    if (Ef[E_GREAT_PROTECTION] != 0)
        for (int r = 0; r < 4; ++r) Resist_Bonus(E, r, 20);
    if (Ef[E_ENCHANTED_WEAPON] > 0) E.BONUS_DAMAGE += 2;
    if (Ef[E_BLESS] > 0) {
        E.NET_DAMAGE += L[E_BLESS];
        E.NET_TOHIT += L[E_BLESS];
    }
    // Elemental Armor adds ten per level to the first resistance, level 2 giving +20.
    if (Ef[E_ELEMENTAL_ARMOR] > 0) Resist_Bonus(E, 0, 10 * L[E_ELEMENTAL_ARMOR]);
    // Haste, Leather Skin and Stone Skin raise BASE_AR after Melee_Numbers set it, so the armour
    // penalties of the next step still scale them.
    if (Ef[E_HASTE] > 0) E.BASE_AR += 5;
    if (Ef[E_KEEN_SIGHT] > 0) E.NET_TOHIT += 8;
    if (Ef[E_MAP_REVEAL] > 0) E.NET_SKILL[CARTOGRAPHY] += 3 * L[E_MAP_REVEAL];
    if (Ef[E_LEATHER_SKIN] > 0) {
        E.BASE_AR += 5;
        E.DamageRed += 5;
    }
    if (Ef[E_STONE_SKIN] > 0) {
        E.BASE_AR += 10;
        E.DamageRed += 15;
    }
}

// 19 to 21. Gear worn without the skill; the grave flame; the lantern.
void Penalties_And_Lights(TEntity& E, const TWorn& worn) {
    // Unskilled use costs a quarter of to-hit and damage, truncated: 9 becomes 6.
    if (E.Has_Flag(F_UNSKILLED)) {
        E.NET_TOHIT = Trunc_Times(E.NET_TOHIT, 0.75);
        E.NET_DAMAGE = Trunc_Times(E.NET_DAMAGE, 0.75);
    }
    // Both armour penalties can apply, scaling BASE_AR by 0.7 and then 0.4: 20 becomes 14, then 5.
    if (Light_Armor_Penalty(E, worn)) {
        E.Set_Flag(F_LIGHT_ARMOR);
        E.BASE_AR = Trunc_Times(E.BASE_AR, 0.7);
    }
    if (Heavy_Armor_Penalty(E, worn)) {
        E.Set_Flag(F_HEAVY_ARMOR);
        E.BASE_AR = Trunc_Times(E.BASE_AR, 0.4);
    }
    if (Shield_Penalty(E, worn)) {
        E.Set_Flag(F_SHIELD);
        E.NET_TOHIT = Trunc_Times(E.NET_TOHIT, 0.7);
    }
    // The lantern is read from the shield slot by its exact description and lights only while its
    // condition is at least 1.
    const TItem* lamp = At(worn, SLOT_SHIELD);
    const bool lit = lamp && lamp->Description == "Lantern" && lamp->CondCurrent >= 1;
    E.Light = lit ? Bit_Set(E.Light, LIGHT_LANTERN) : Bit_Clear(E.Light, LIGHT_LANTERN);
}

// 24 and 25.
void Damage_Reduction(TEntity& E, const TWorn& worn) {
    struct TPiece {
        int Slot;
        double Light, Heavy;
    };
    // Helm and torso count 0.3 of the light or 0.5 of the heavy armour skill, legs 0.2 or 0.3.
    for (const TPiece& p : {TPiece{SLOT_HELM, 0.3, 0.5}, TPiece{SLOT_TORSO, 0.3, 0.5}, TPiece{SLOT_LEGS, 0.2, 0.3}}) {
        const TItem* item = At(worn, p.Slot);
        if (!item) continue;
        // Truncated after each piece: Light Armor 7 on helm, torso and legs gives 2, 4, then 5.
        if (item->Skill_Req == LIGHT_ARMOR) E.DamageRed = int(E.DamageRed + E.NET_SKILL[LIGHT_ARMOR] * p.Light);
        if (item->Skill_Req == HEAVY_ARMOR) E.DamageRed = int(E.DamageRed + E.NET_SKILL[HEAVY_ARMOR] * p.Heavy);
    }
    const TItem* w = At(worn, SLOT_WEAPON);
    const int s = w ? w->Skill_Req : 0;
    // Swords give type 5, cleaving 3, piercing 4, bows 1, and anything else, no weapon included,
    // 2.
    E.Attack_Damage_Type = s == SWORDS ? 5 : s == CLEAVING ? 3 : s == PIERCING ? 4 : s == BOW ? 1 : 2;
}

// 26 and 27. Armour after its wear and the parry; the load's penalties.
void Armour_And_Load(TEntity& E, const TWorn& worn, int armour, const TStats_Input& in) {
    // Wear is total condition over total maximum, so bigger pieces weigh more: a helm at 5/10 and
    // a torso at 40/40 give 0.9.
    int current = 0, most = 0;
    for (int k : {SLOT_HELM, SLOT_CLOAK, SLOT_TORSO, SLOT_GAUNTLETS, SLOT_BELT, SLOT_LEGS, SLOT_BOOTS}) {
        const TItem* item = At(worn, k);
        // Pieces without a maximum condition are left out of the average.
        if (!item || item->CondMax <= 0) continue;
        current += item->CondCurrent;
        most += item->CondMax;
    }
    // With no condition left on any piece, Mean_Armor_Wear keeps the 1.0 set in Base_Numbers.
    if (current > 0 && most > 0) E.Mean_Armor_Wear = float(current) / float(most);
    // Armour is scaled by wear and rounded: 10 at 0.9 wear adds 9.
    E.NET_AR = E.BASE_AR + Game_Round(double(armour) * double(E.Mean_Armor_Wear));
    const TItem* w = At(worn, SLOT_WEAPON);
    // Parry mode (3) adds the weapon's skill to armour, except for items named Demon Oil or Flask
    // and for a skill of 0, which warn once instead.
    if (in.Combat_Mode == 3 && w) {
        const std::string& name = w->Description;
        if (Name_Has(name, "Demon Oil") || Name_Has(name, "Flask"))
            Warn_Once(in, WARNED_PARRY,
                      "You are in Parry Mode, but you cannot parry with this weapon. You will receive no defense "
                      "bonus from it.");
        else if (Skill_Of(E, w->Skill_Req) == 0)
            Warn_Once(in, WARNED_PARRY,
                      "You are in Parry Mode, but you are not skilled with this weapon. You will receive no defense "
                      "bonus from it.");
        else
            E.NET_AR += Skill_Of(E, w->Skill_Req);
    }
    // Overburdened outweighs Encumbered; both flags are read as Set_Load left them just before
    // this step.
    const double load = E.Has_Flag(F_OVERBURDENED) ? 0.6 : E.Has_Flag(F_ENCUMBERED) ? 0.8 : 1.0;
    if (load < 1.0) {
        E.NET_TOHIT = Trunc_Times(E.NET_TOHIT, load);
        E.NET_DAMAGE = Trunc_Times(E.NET_DAMAGE, load);
    }
}

// True as soon as one worn armour piece of this skill asks for more than the current net skill.
bool Armour_Beyond_Skill(const TEntity& E, const TWorn& worn, int skill) {
    for (int k : {SLOT_HELM, SLOT_CLOAK, SLOT_TORSO, SLOT_GAUNTLETS, SLOT_BELT, SLOT_LEGS, SLOT_BOOTS}) {
        const TItem* item = At(worn, k);
        if (item && item->Skill_Req == skill && item->Skill_Level_Req() > E.NET_SKILL[size_t(skill)]) return true;
    }
    return false;
}

} // namespace

int Game_Round(double r) {
    const long long t = (long long)(r * 10.0);
    const long long d = t % 10;
    return int(d > 4 ? (t + 10 - d) / 10 : (t - d) / 10);
}

int Light_Armor_Penalty(const TEntity& E, const TWorn& worn) {
    return Armour_Beyond_Skill(E, worn, LIGHT_ARMOR) ? 1 : 0;
}

int Heavy_Armor_Penalty(const TEntity& E, const TWorn& worn) {
    return Armour_Beyond_Skill(E, worn, HEAVY_ARMOR) ? 1 : 0;
}

int Shield_Penalty(const TEntity& E, const TWorn& worn) {
    const TItem* shield = At(worn, SLOT_SHIELD);
    // The penalty needs shield skill exactly 0; any rank lifts it.
    return shield && shield->Skill_Req == SHIELDS && E.NET_SKILL[SHIELDS] == 0 ? 1 : 0;
}

// Countdown is a pointer to a TEntity member, so each feat restarts its own counter.
void ResetSkillFeat(TEntity& E) {
    for (const TSkill_Feat& f : Skill_Feats) {
        const int rank = E.NET_SKILL[size_t(f.Skill)];
        int& counter = E.*f.Countdown;
        // Restarts only a spent counter of a feat not yet ready, once the rank passes 9: rank 20
        // gives 45, rank 40 or more the floor of 5.
        if (rank > 9 && !E.Has_Flag(f.Ready_Bit) && counter <= 0) counter = std::max(85 - 2 * rank, 5);
    }
}

// The order matters: a broken weapon is gone before anything reads it, gear attributes precede
// damage, F_UNSKILLED is set before its penalty, Set_Load precedes the load step, and the armour
// total from step 12 waits for the wear in step 26.
void Derive_Stats(TEntity& E, const TWorn& worn, const TStats_Input& in) {
    Break_Weapon(E, worn, in);
    Base_Numbers(E);
    Gear_Attributes(E, worn);
    Melee_Numbers(E, worn, in);
    Resistances(E);
    const int armour = Gear_Bonuses(E, worn);
    Mode_And_Limits(E, worn, in);
    Conditions(E, At(worn, SLOT_WEAPON) != nullptr);
    Penalties_And_Lights(E, worn);
    Set_Load(E, in.Carried_Weight);
    Damage_Reduction(E, worn);
    Armour_And_Load(E, worn, armour, in);
    ResetSkillFeat(E);
}
