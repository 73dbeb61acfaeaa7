#pragma once
// TSystem: the world-state singleton Game_System: clock, loop state, key
// bindings, paths and rule bits.

#include <array>
#include <functional>
#include <string>
#include <string_view>

// Combat modes (TSystem.CombatMode).
constexpr int COMBAT_NORMAL = 0, COMBAT_POWER = 1, COMBAT_FINESSE = 2, COMBAT_PARRY = 3;

struct TSystem {
    // --- paths and language
    std::string SavePath; // ends with "/"
    std::string Language;

    // --- map view bounds (renderer)
    int RendXmin = -1, RendXmax = 16, RendYmin = -4, RendYmax = 44;
    int RendXOffset = 0;  // extra horizontal shift of the map, decaying by a fifth a frame
    float FogFade = 0.0f; // alpha of the fog over the map view
    int Level_Notify = 0; // the level-up button pulses

    // --- game options 1 to 11 (index 0 unused): volumes, graphics, grid,
    // compass, day dial, brightness, challenge messages
    int NumberOfOptions = 11;
    std::array<int, 12> GameOption{0, 80, 30, 70, 30, 1, 0, 0, 0, 1, 0, 0};

    // --- game loop and turns
    int GameMode = 0;
    int KillSound = 0;
    int STAGE = 1;      // 1 the player's phase, 2 the creatures' phase
    int RoundCount = 0; // rounds ended in the current player phase
    int Skip_Turns = 0; // turns still to wait
    int TurnDelay = 0;  // 60 Hz tick count at the last paced action
    int EntityNearPlayer = 0;
    int ConstWalk = 0; // the walk lock
    int KeyWalk = 0;
    int KeyPress = 0; // character typed this frame, letters in lower case
    int CntlKey = 0;
    int ForceAttack = 0;
    int SelectQuickSpell = 0, Old_SelectedQuickSpell = 0;
    int GUI_Mode = 0;
    float PulseAlpha = 0;
    int DevMode = 0, GodMode = 0;

    // --- player interface
    int CombatMode = 0;                // 0 NORMAL, 1 POWER, 2 FINESSE, 3 PARRY
    int TipCount = 0;                  // the last playing tip shown, 0 to 21
    int Challenges = 0;                // bit n: challenge n still intact (1 to 13)
    std::array<int, 10> GameStats{};   // game statistics 1 to 9
    std::array<int, 11> Message{};     // once-only warnings; 1: the parry warnings, 2: the worn weapon
    int TotalSecs = 0, ClickStart = 0; // play seconds up to the last save; 60 Hz tick count then

    // --- world clock
    int TGTurns = 0;
    int Cycle = 0;
    int TGDays = 0;
    float DayPhase = 0;
    int Map_Coloration = 0xFFFFFF;
    int Rules = 0;
    int Seed = 0;
    std::array<int, 301> Quest{};
    std::string User_Input; // the last line typed into the text entry

    // --- the world's record kept with a saved game (narratives, conversations,
    // quick travel, the spells and recipes the player knows; the weather is
    // the world's own, TWeather)
    std::array<int, 256> Narrative_Exp{}; // narratives 0..255 already experienced
    std::array<int, 100> NPCHistory{};    // conversation flags 0..99
    int QuickTravel = 0;                  // bits 1..11: quick-travel points activated
    std::array<int, 49> Spell{};          // known spells 0..48
    std::array<int, 40> Recipe{};         // known recipes 1..39 (index 0 unused)

    // --- key bindings: command keys are character codes, walking keys key codes
    int Key_Inventory = 'i', Key_Stats = 's', Key_Equip = 'e', Key_SpellBook = 'm', Key_QuestJournal = 'q',
        Key_Camp = 'c', Key_Torch = 't', Key_WalkLock = 'w', Key_OpenAll = 'x', Key_ScreenCap = 'p', Key_Alchemy = 'a',
        Key_CombatMode = 13, Key_GetAll = 'g', Key_PassTurn = 32, Key_Layout1 = 'k', Key_Layout2 = 'l',
        Key_Gamestats = 'z';
    int Key_WalkN = 104, Key_WalkE = 102, Key_WalkS = 98, Key_WalkW = 100, Key_WalkNE = 105, Key_WalkSE = 99,
        Key_WalkSW = 97, Key_WalkNW = 103;
};

// The key bindings by their general.cfg names, for the configuration reader
// and the state dump.
struct TKey_Binding {
    const char* Config_Key; // "inventory=" ...
    const char* Field;      // "Key_Inventory" ...
    int TSystem::*Member;
    bool Walking; // a key-name value (walking keys) rather than a character
};
const std::array<TKey_Binding, 25>& Key_Bindings();

// A walking-key name ("arrowup", "keypad8", "f1", "a") to its key code; 0 when unknown.
int Walking_Key_Code(std::string_view name);

// Applies the text of general.cfg to the system's bindings, language and
// saved-games folder. folder_exists answers whether a path names a folder.
void Read_General_Cfg(TSystem& system, std::string_view text,
                      const std::function<bool(const std::string&)>& folder_exists);
