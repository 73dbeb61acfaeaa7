/*
 * Sets up a quick-started game. Quick_Start picks a built-in hero by key, rebuilds the player from
 * the hero's attributes and skills, and resets rules, quests and clock. It then loads the map,
 * gives the starting kit and spells, and writes the opening messages. The kit depends on the class
 * title computed from Axiom and Class, and Stow places each piece in an equipment slot or the
 * backpack. A map that fails to load throws TGame_Exit, so none of the later setup runs.
 * Set_World_Clock and Weather_Under_Way adjust the clock and weather of a game already running.
 */
#include "session/new_game.hpp"

#include "spells/spell_table.hpp"

#include "core/messages.hpp"
#include "core/skill_names.hpp"
#include "creatures/experience.hpp"
#include "inventory/belongings.hpp"
#include "items/forge.hpp"
#include "maps/map_load.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "session/game.hpp"
#include "spells/spell_table.hpp"
#include "turns/world_turn.hpp"
#include "world/map_colour.hpp"

#include <cstring>

namespace {

// Attributes index 0 is unused; Skills holds exactly four [skill, level] pairs.
struct THero {
    const char* Key;
    const char* Name;
    int Sex, Axiom, Class;
    std::array<int, 9> Attributes;            // 1..8
    std::array<std::array<int, 2>, 4> Skills; // skill and level
};

// Sensible starting characters, one per way of playing.
const THero Heroes[] = {
    {"fighter",
     "Brannoc",
     1,
     1,
     1,
     {0, 14, 12, 14, 10, 8, 8, 10, 10},
     {{{SKILL_WEAPON_SWORD, 3}, {SKILL_ARMOR_LIGHT, 2}, {SKILL_ARMOR_SHIELDS, 1}, {SKILL_DODGE, 1}}}},
    {"rogue",
     "Ysolde",
     2,
     2,
     2,
     {0, 10, 15, 10, 13, 10, 9, 12, 9},
     {{{SKILL_WEAPON_THROWN, 3}, {SKILL_PICK_LOCKS, 3}, {SKILL_HIDE_SHADOWS, 2}, {SKILL_SKULLDUGGERY, 2}}}},
    {"mage",
     "Aldwin",
     1,
     3,
     3,
     {0, 8, 10, 9, 10, 15, 12, 11, 13},
     {{{SKILL_ARCANE_ELEMENTAL, 3}, {SKILL_LORE, 3}, {SKILL_MEDITATION, 2}, {SKILL_ALCHEMY, 1}}}},
    {"priest",
     "Maerin",
     2,
     4,
     4,
     {0, 10, 9, 12, 9, 11, 15, 10, 12},
     {{{SKILL_ARCANE_DIVINATION, 3}, {SKILL_MEDICINE, 2}, {SKILL_LORE, 2}, {SKILL_WEAPON_BLUDGEONING, 1}}}},
    {"ranger",
     "Tovas",
     1,
     5,
     5,
     {0, 11, 14, 11, 12, 9, 10, 13, 8},
     {{{SKILL_WEAPON_BOW, 3}, {SKILL_FORAGING, 2}, {SKILL_SPOT_HIDDEN, 2}, {SKILL_MOVE_SILENT, 1}}}},
};

// The list ends with nullptr so callers of Quickstart_Heroes can walk it without a count. It is
// kept separately from Heroes.
const char* const Hero_Keys[] = {"fighter", "rogue", "mage", "priest", "ranger", nullptr};

// The equipment of each class title (5 x (Axiom - 1) + Class); a bow comes with arrows.
const std::array<std::array<const char*, 2>, 26> Title_Kit = {{{},
                                                               {"Short Sword"},
                                                               {"Lock Pick"},
                                                               {"Spark"},
                                                               {"Fleshboil"},
                                                               {"Short Bow", "Arrow"},
                                                               {"Buckler"},
                                                               {"Dart"},
                                                               {"Spark"},
                                                               {"Dagger"},
                                                               {"Short Bow", "Arrow"},
                                                               {"Short Sword"},
                                                               {"Short Bow", "Arrow"},
                                                               {"Divine Heal"},
                                                               {"Divine Heal"},
                                                               {"Fleshboil"},
                                                               {"Machete"},
                                                               {"Dagger"},
                                                               {"Spark"},
                                                               {"Fleshboil"},
                                                               {"Hand Axe"},
                                                               {"Cudgel"},
                                                               {"Dagger"},
                                                               {"Spark"},
                                                               {"Fleshboil"},
                                                               {"Short Bow", "Arrow"}}};

// An item of the kit goes where it is worn when the hero can wear it, else
// into the first free backpack cell.
void Stow(TGame& G, const TItem& item) {
    TInventory& inv = G.Player_Inventory;
    // Equipment slots are tried first, in slot order. A slot is used only if it takes the item, is
    // empty, and the item is identified. A shield slot is also refused while a bow is in the
    // weapon slot.
    for (int k = EQUIP_FIRST; k <= EQUIP_LAST; ++k)
        if (Slot_Takes(k, item) && Is_Blank(inv.Item[size_t(k)]) && Identified(G, item) &&
            !(k == SLOT_SHIELD && Is_Bow(inv.Item[SLOT_WEAPON]))) {
            inv.Item[size_t(k)] = item;
            return;
        }
    // Otherwise the first empty backpack cell gets the item; with no free cell it is stored
    // nowhere.
    for (int k = BACKPACK_FIRST; k <= BACKPACK_LAST; ++k)
        if (Is_Blank(inv.Item[size_t(k)])) {
            inv.Item[size_t(k)] = item;
            return;
        }
}

// What a quick-started hero carries: the Crux in the first backpack cell and
// the equipment of his class title, worn where it can be.
void Give_Starting_Kit(TGame& G) {
    TEntity& P = *G.Player;
    TInventory& inv = G.Player_Inventory;
    // The inventory is replaced and re-initialised, and the held item and open paperdoll are
    // cleared, so nothing from a previous game remains.
    inv = TInventory{};
    inv.Init();
    G.Held_Item.reset();
    G.Open_Paperdoll.reset();
    // The Crux is forged with rules 0, while the rest of the kit uses the game's rules.
    inv.Item[BACKPACK_FIRST] = Forge_Specific(*G.Master_Items, G.Random, "Crux of Fire", 0, 0);
    // For example, Axiom 2 and Class 3 give 5 × 1 + 3 = 8, which is Spark. The fighter, Axiom 1
    // and Class 1, gives 1, the Short Sword. Titles outside 1 to 25 get no kit.
    const int title = 5 * (P.Axiom - 1) + P.Class;
    if (title >= 1 && title <= 25)
        for (const char* name : Title_Kit[size_t(title)])
            if (name) Stow(G, Forge_Specific(*G.Master_Items, G.Random, name, G.Game_System.Rules, 0));
    // A traveller's pack, so that a quick start can dress, eat, drink and light the way.
    for (const char* name : {"Jerkin", "Bread", "Bread", "Bread", "Water Skin"}) {
        TItem item = Forge_Specific(*G.Master_Items, G.Random, name, G.Game_System.Rules, 0);
        TInventory& pack = G.Player_Inventory;
        int k = BACKPACK_FIRST;
        while (k <= BACKPACK_LAST && !Is_Blank(pack.Item[size_t(k)]) && !CanCombine(pack.Item[size_t(k)], item)) ++k;
        // When no cell fits, the remaining pack items are skipped too.
        if (k > BACKPACK_LAST) break;
        if (Is_Blank(pack.Item[size_t(k)]))
            pack.Item[size_t(k)] = item;
        else
            pack.Item[size_t(k)].Quantity = Merged_Pieces(pack.Item[size_t(k)], item);
    }
    // Torches are kept as a count, not as items in a cell.
    inv.Torches = 2;
}

// What a quick-started hero knows of magic: a devout hero knows Bless; the
// mage and the priest know the spells of the scrolls their kind starts with,
// the first readied on quick key 1 at level 1.
void Give_Starting_Spells(TGame& G, const std::string& hero_key) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    // Every spell is forgotten and the quick spell cleared before any are granted.
    S.Spell.fill(0);
    S.SelectQuickSpell = S.Old_SelectedQuickSpell = 0;
    if (P.Axiom == 3) S.Spell[25] = 1;
    std::vector<std::string> spells;
    if (hero_key == "mage") spells = {"Spark"};
    if (hero_key == "priest") spells = {"Fleshboil", "Divine Heal"};
    for (const std::string& name : spells) {
        // A missing table, or a name the table does not know, gives index 0 and is skipped.
        const int index = G.Spell_Table ? G.Spell_Table->Index(name) : 0;
        if (index == 0) continue;
        S.Spell[size_t(index)] = 1;
        // Only the first spell granted is readied on key 1. For the priest, Fleshboil is readied
        // if the table knows it, otherwise Divine Heal.
        if (S.SelectQuickSpell == 0) {
            P.Readied_Spell[1] = name;
            P.Readied_Spell_Level[1] = 1;
            S.SelectQuickSpell = 1;
        }
    }
}

} // namespace

const char* const* Quickstart_Heroes() {
    return Hero_Keys;
}

bool Is_Quickstart_Hero(const std::string& name) {
    for (const THero& h : Heroes)
        if (name == h.Key) return true;
    return false;
}

const char* Quickstart_Hero_Of_Class(int class_number) {
    for (const THero& h : Heroes)
        if (h.Class == class_number) return h.Key;
    // An unknown class number falls back to the first hero, the fighter.
    return Heroes[0].Key;
}

int Quick_Start(TGame& G, const std::string& hero_key) {
    // The default start passes tile 0 of that map.
    return Quick_Start(G, hero_key, "weeping_mountain", 0);
}

int Quick_Start(TGame& G, const std::string& hero_key, const std::string& map, int tile) {
    const THero* hero = &Heroes[0];
    for (const THero& h : Heroes)
        if (hero_key == h.Key) hero = &h;
    TEntity& P = *G.Player;
    // The player is reset to a default TEntity before the hero's values are copied in.
    P = TEntity();
    P.Name = hero->Name;
    P.Sex = hero->Sex;
    P.Axiom = hero->Axiom;
    P.Class = hero->Class;
    P.ATTRIBUTE = hero->Attributes;
    P.NET_ATT = hero->Attributes;
    for (const auto& [skill, level] : hero->Skills) P.SKILL[size_t(skill)] = level;
    P.NET_SKILL = P.SKILL;
    // The fighter, with attribute 3 at 14, gets 20 + 28 = 48 HP. With attribute 6 at 8, he gets 10
    // + 16 = 26 MP.
    P.GROSS_HP = P.MAX_HP = P.Current_HP = 20 + 2 * P.ATTRIBUTE[3];
    P.GROSS_MP = P.MAX_MP = P.Current_MP = 10 + 2 * P.ATTRIBUTE[6];
    Set_XP_Tiers(P);
    P.Facing = 4;
    P.Frame = 11;
    P.Action = ACTION_IDLE;
    P.Mobility = MOBILITY_WALKS;

    TSystem& S = G.Game_System;
    S.Rules = (1 << 1) | (1 << 2); // the default rules: food required, equipment degrades
    S.Quest.fill(0);
    S.Level_Notify = 0;
    S.TGTurns = S.TGDays = S.Cycle = 0;
    G.Map.Map_File_Name = map;
    G.Last_Problem.clear();
    const int loaded = Load_Map(G, map, tile, 0);
    // A game cannot start in a void: the reason the map gave is the message.
    if (!loaded) {
        const std::string why = G.Last_Problem.empty() ? std::string("no such map, or it is damaged.") : G.Last_Problem;
        throw TGame_Exit{1, "Cannot start a new game on the map \"" + map + "\": " + why, true};
    }
    // Read after Load_Map, so home is the tile the player stands on once the map is loaded.
    P.HomeTile = P.Tile;
    // Rule bit 1 decides the starting hunger and thirst. The default rules above set it, so a
    // quick start begins at 620 and 375.
    const bool hungry = Bit_Test(S.Rules, 1);
    P.Hunger = hungry ? 620 : 1000;
    P.Thirst = hungry ? 375 : 1000;
    G.Weather = TWeather{};
    // With Rand giving 1, the next event is at turn 1540; with 30, at turn 4440.
    G.Weather.NextEvent = 100 * G.Random.Rand(1, 30) + 1440;
    // Kit and spells are given before the overlay and stats updates, so those updates see them.
    Give_Starting_Kit(G);
    Give_Starting_Spells(G, hero->Key);
    G.Seam().Update_Player_Overlays();
    G.Seam().Update_Stats();
    // The log is cleared so the welcome lines come first.
    G.Message_List.Lines.clear();
    S.STAGE = 1;
    S.RoundCount = 0;
    for (int i = 0; i < 3; ++i) Add_Message(G, " ", 4);
    Add_Message(G, "Welcome to Kael III: the Weave of Days.", 4);
    Add_Message(G, "", 4);
    Add_Message(G, "Press F1 for keyboard shortcuts reference. Press F4 for helpful playing tips.", 4);
    Add_Message(G, "", 4);
    Add_Message(G, "A violent blast has brought you here. You do not recognise this place.", 5);
    // What was refused on the way here stays in view for the modder.
    for (const std::string& refused : G.Files.Refusals()) Add_Message(G, "Refused: " + refused, 2);
    for (const std::string& problem : G.Problems_Reported) Add_Message(G, problem, 2);
    // The opening narrative starts the first quest; starting it here as well keeps it started while the
    // narratives are not read yet (a quest already started stays as it is).
    G.Seam().Run_Script("narrative 2 ; quest 1 1", 0, 0, 1);
    // One world turn runs before the game is marked as in progress.
    World_Turn(G, 1);
    G.Game_In_Progress = 1;
    return loaded;
}

void Set_World_Clock(TGame& G, int turn) {
    TSystem& S = G.Game_System;
    // NextEvent moves by the same amount as the clock, which keeps the time left until the weather
    // changes. A negative turn is treated as 0: from turn 100 with NextEvent 1600, turn 2000 moves
    // NextEvent to 3500.
    G.Weather.NextEvent += std::max(turn, 0) - S.TGTurns;
    S.TGTurns = std::max(turn, 0);
    // Turn 3000 gives day 2, cycle 120 and DayPhase 30. The division by 4 is integer, so DayPhase
    // is always whole.
    S.Cycle = S.TGTurns % 1440;
    S.TGDays = S.TGTurns / 1440;
    S.DayPhase = float(S.Cycle / 4);
    Update_Map_Color(G);
}

void Weather_Under_Way(TGame& G, int kind) {
    static const int Elements[] = {0, 60, 150, 150, 300};
    // Kinds outside WEATHER_RAIN to WEATHER_WINTER_STORM leave the weather untouched. Within that
    // range, the kind picks its element count from Elements.
    if (kind < WEATHER_RAIN || kind > WEATHER_WINTER_STORM) return;
    TWeather& W = G.Weather;
    constexpr int Turns_In = 100;
    W.EventType = kind;
    // EventStart plus EventDuration equals the current turn.
    W.EventStart = G.Game_System.TGTurns - Turns_In;
    W.EventDuration = Turns_In;
    W.IsElementsActive = 1;
    W.Cloud_darkener = -70;
    W.CloudAlpha = 1;
    W.num_of_elem = Elements[kind];
}
