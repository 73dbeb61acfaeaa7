// The texts of the status panel: each condition by number, each effect
// by number (followed there by the turns left).

#include "combat/condition_texts.hpp"

#include <array>

namespace {

// Index 0 is blank so an effect number indexes the table directly. Each text ends with "Remaining
// turns: " so the caller can append the count, for example "Poisoned, Remaining turns: 12".
const std::array<const char*, 29> Effect_Texts = {{
    "",
    "Chameleoned, Remaining turns: ",
    "Protection From Curses, Remaining turns: ",
    "Entangled, Remaining turns: ",
    "Paralyzed, Remaining turns: ",
    "Poisoned, Remaining turns: ",
    "Scared, Remaining turns: ",
    "Stunned, Remaining turns: ",
    "Off-Balance, Remaining turns: ",
    "Dense Nimbus, Remaining turns: ",
    "Enchanted Weapon, Remaining turns: ",
    "Cat's Eyes, Remaining turns: ",
    "Gravedigger's Flame, Remaining turns: ",
    "Blessed, Remaining turns: ",
    "Haste, Remaining turns: ",
    "Ogre Strength, Remaining turns: ",
    "Invisible, Remaining turns: ",
    "Leatherskin, Remaining turns: ",
    "Nimbleness, Remaining turns: ",
    "Reveal Map, Remaining turns: ",
    "Stoneskin, Remaining turns: ",
    "Keensight, Remaining turns: ",
    "Enkindled Weapon, Remaining turns: ",
    "Elemental Armor, Remaining turns: ",
    "Predator Sight, Remaining turns: ",
    "Mana Fortified, Remaining turns: ",
    "Greater Protection, Remaining turns: ",
    "Guiding Light, Remaining turns: ",
    "Blind, Remaining turns: ",
}};

// Indexed by condition flag bit, again with 0 left blank. Bit 6 is the curse, and bits 7 to 11 are
// the five diseases in the same order as Disease_Name in effects.cpp, so the flags that file sets
// match these texts.
const std::array<const char*, 27> Condition_Texts = {{
    "",
    "Broken Left Arm (Cannot use left arm)",
    "Broken Right Arm (Cannot use right arm)",
    "Concussion (All Skills reduced by 50%)",
    "Starving (Increased Hit Point loss every 20 rounds)",
    "Dehydrated (Increased Hit Point loss every 20 rounds)",
    "Cursed (40% reduction of all Attributes)",
    "Diseased: Tapeworms (Food consumed 3x more quickly)",
    "Diseased: Deadman's Thirst (Water consumed 3x more quickly)",
    "Diseased: Bloodboil (Severe fever) - Strength and Endurance 50% reduced.",
    "Diseased: Brain Mold (Confusion) - Intelligence, Wisdom, and Perception 50% reduced.",
    "Diseased: The Shambles (Muscle convultions) - Dexterity, Speed, and Concentration 50% reduced.",
    "Unskilled Weapon Penalty (-25% ToHit, -25% Damage)",
    "Insufficiantly skilled in Light Armor that you are wearing (Natural Armor Rating reduced by 30%)",
    "Insufficiantly skilled in Heavy Armor that you are wearing (Natural Armor Rating reduced by 60%)",
    "Unskilled Shield Penalty (Base ToHit reduced by 30%)",
    "Encumbered  (-20% ToHit, -20% Damage)",
    "Overburdened  (Cannot move, -40% ToHit, -40% Damage)",
    "Hidden in Shadow  (You are hidden from all people and creatures)",
    "Silent  (No person or creature can currently hear you)",
    "Skill Feat 'Devastating Blow' is ready to use. You must have a Bludgeoning weapon equipped, then hold Left-Shift "
    "while attacking.",
    "Skill Feat 'Great Cleave' is ready to use. You must have a Cleaving weapon equipped, then hold Left-Shift while "
    "attacking.",
    "Skill Feat 'Fury Strike' is ready to use. You must be unarmed, then hold Left-Shift while attacking.",
    "Skill Feat 'Intense Focus' is ready to use. You must have a Bow equipped, then hold Left-Shift while attacking.",
    "Skill Feat 'Masterful Riposte' is ready to use. You must have a Sword equipped, then hold Left-Shift while "
    "attacking.",
    "Skill Feat 'Overwhelming Volley' is ready to use. You must have a Throwing weapon equipped, then hold Left-Shift "
    "while attacking.",
    "Skill Feat 'Double Strike' is ready to use. You must have a Piercing weapon equipped, then hold Left-Shift while "
    "attacking.",
}};

} // namespace

// Valid effect numbers run from 1 to 28, one less than the table size. Zero, negative numbers and
// numbers of 29 or more return an empty string instead of reading past the table.
std::string Effect_Text(int effect) {
    return effect >= 1 && effect < int(Effect_Texts.size()) ? Effect_Texts[size_t(effect)] : "";
}

// Conditions use the same guard: bits 1 to 26 have text and any other number gives an empty
// string. The text is built into a new std::string on return.
std::string Condition_Text(int bit) {
    return bit >= 1 && bit < int(Condition_Texts.size()) ? Condition_Texts[size_t(bit)] : "";
}
