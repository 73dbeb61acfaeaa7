#pragma once
// The seven skill feats: special attacks of the weapon skills that become
// ready over time. Each has a ready bit in the player's FLAG, a countdown,
// and the SkillFeat code the attack carries while it is under way.

#include "creatures/entity.hpp"

#include <array>

struct TSkill_Feat {
    const char* Name;
    int Skill;     // the weapon skill; 20 (unarmed) stands for any hand without a weapon skill
    int Ready_Bit; // in the player's FLAG
    int TEntity::*Countdown;
    int Code; // SkillFeat while the feat attack runs
};

constexpr int FEAT_BLOW = -1, FEAT_FURY = -2, FEAT_RIPOSTE = -3, FEAT_FOCUS = -4, FEAT_CLEAVE = -5, FEAT_VOLLEY = -6,
              FEAT_DOUBLE = 1, FEAT_DOUBLE_SPEAR = 2;
constexpr int FEAT_BIT_BLOW = 20, FEAT_BIT_CLEAVE = 21, FEAT_BIT_FURY = 22, FEAT_BIT_FOCUS = 23, FEAT_BIT_RIPOSTE = 24,
              FEAT_BIT_VOLLEY = 25, FEAT_BIT_DOUBLE = 26;

inline constexpr std::array<TSkill_Feat, 7> Skill_Feats = {{
    {"Devastating Blow", 21, FEAT_BIT_BLOW, &TEntity::SFT_BLOW, FEAT_BLOW},
    {"Great Cleave", 23, FEAT_BIT_CLEAVE, &TEntity::SFT_CLEAVE, FEAT_CLEAVE},
    {"Fury Strike", 20, FEAT_BIT_FURY, &TEntity::SFT_FURY, FEAT_FURY},
    {"Intense Focus", 22, FEAT_BIT_FOCUS, &TEntity::SFT_FOCUS, FEAT_FOCUS},
    {"Masterful Riposte", 25, FEAT_BIT_RIPOSTE, &TEntity::SFT_RIPOSTE, FEAT_RIPOSTE},
    {"Overwhelming Volley", 26, FEAT_BIT_VOLLEY, &TEntity::SFT_VOLLEY, FEAT_VOLLEY},
    {"Double Strike", 24, FEAT_BIT_DOUBLE, &TEntity::SFT_DSTRIKE, FEAT_DOUBLE},
}};

// The feat of a weapon skill (any skill outside 21 to 26 means bare hands).
inline const TSkill_Feat& Feat_Of_Skill(int skill) {
    if (skill < 21 || skill > 26) skill = 20;
    for (const TSkill_Feat& f : Skill_Feats)
        if (f.Skill == skill) return f;
    return Skill_Feats[2];
}

// The feats of one blow are spent once it has landed or come to nothing
// (the riposte stance and the multi-blow feats end with their actions).
inline void Spend_Blow_Feat(TEntity& E) {
    if (E.SkillFeat == FEAT_BLOW || E.SkillFeat == FEAT_FURY || E.SkillFeat == FEAT_FOCUS || E.SkillFeat == FEAT_CLEAVE)
        E.SkillFeat = 0;
}

// Once a world turn (n turns at once): every countdown goes down by one a
// turn, and one that passes exactly 0 makes its feat ready (countdowns run on
// below 0 otherwise, but not without end).
inline void Count_Down_Feats(TEntity& E, int n = 1) {
    for (const TSkill_Feat& f : Skill_Feats) {
        int& c = E.*f.Countdown;
        if (c > 0 && c <= n) E.Set_Flag(f.Ready_Bit);
        c = c - n < -100000 ? -100000 : c - n;
    }
}
