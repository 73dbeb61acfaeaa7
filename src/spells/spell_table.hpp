#pragma once
// The spell table, read once at start-up from spells.csv, and the numbers of a
// spell at a casting level: the skill it needs and its mana cost. Entry 0 is
// a blank record; entries 1..48 are the lines of the file in order. Every
// cast works on a copy of its entry.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr int MAX_SPELLS = 48;                    // entries 1..48
constexpr int SPELL_TABLE_SLOTS = MAX_SPELLS + 1; // entry 0 is blank
constexpr int SPELL_TABLE_FIELDS = 8;             // fields after the 8th are ignored
constexpr int MAX_SPELL_LEVEL = 6;

constexpr int REALM_ELEMENTAL = 1;
constexpr int REALM_DIVINATION = 2;

// Targeting rules (Condition).
constexpr int TARGET_CASTER = 0;
constexpr int TARGET_ITEM = 1;
constexpr int TARGET_OBJECT = 2;
constexpr int TARGET_CREATURE = 3;
constexpr int TARGET_CREATURE_OR_OBJECT = 4;

// Range 1: the target must be within touching distance.
constexpr int SPELL_RANGE_TOUCH = 1;
constexpr int SPELL_TOUCH_PIXELS = 70;

struct TSpell {
    int Realm = 0;
    int Difficulty = 0; // 1, 3 or 5: the skill row and the mana formula
    int Condition = 0;  // the targeting rule, TARGET_...
    int Range = 0;      // 1 touch, otherwise no limit
    std::string Name;
    int Duration = 0;           // turns per level for timed effects
    int MinVal = 0, MaxVal = 0; // one damage or healing die
    int Level = 0;              // the level of this cast (portals: the anchor slot)
    int Failure = 0;            // 1: the cast will be interrupted
    int Target_Item = 0;        // inventory slot of an item target
    int Target_Tile = 0;        // tile of the creature or object target
    int ItemX = 0, ItemY = 0;   // screen position of the item target

    // The realm skill a caster needs for this spell at a level (1..6; other
    // levels are taken as the nearest of them).
    int Skill_Req(int level) const;
    // The mana a cast at a level costs; halved while Mana Fortified lasts.
    int Mana_Cost(int level, bool fortified = false) const;
};

struct TSpell_Table {
    std::array<TSpell, SPELL_TABLE_SLOTS> Spells{};
    int Count = 0;
    // What was wrong with the file, each naming its line ("spells.csv line 7: ...").
    std::vector<std::string> Problems;

    // Replaces the table by the lines of the file (the first is a header).
    // Lines after the 48th spell are skipped; every line keeps its place even
    // when a field is missing or not a number. Returns Count.
    int Read(std::string_view text);

    // The index of the first entry of this name, 0 when there is none.
    int Index(std::string_view name) const;
    // The entry at an index, or null outside 1..Count.
    const TSpell* At(int index) const;

    // A new record copied from the entry of this name, at this level, not
    // failing; "Portal Set" and "Portal Recall" are copies of "Portal" that
    // keep their own names. Null for a name the table does not hold or a
    // level outside 1..6.
    std::shared_ptr<TSpell> Fetch_Spell(std::string_view name, int level) const;
};
