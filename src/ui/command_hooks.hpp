#pragma once
// The features the player's commands reach. Each function here is the one
// door from a command to its feature. A feature that does not exist yet
// answers 0 (not done), an empty inventory or a closed window, so that the
// command does nothing and reports nothing. When a feature lands, its
// functions in command_hooks.cpp are pointed at it and its row of
// Command_Table() is marked connected.

#include <array>
#include <string>
#include <vector>

struct TGame;
struct TEntity;
struct TItem;

// --- the windows over the map
enum class TWindow { Backpack, Paperdoll, Stats, SpellBook, Mixer, Container };
bool Window_Open(const TGame& G, TWindow w);
// Opens a closed window or closes an open one; 1 when done.
int Toggle_Window(TGame& G, TWindow w);
// Closes the window when it is open; 1 when it was open.
int Close_Window(TGame& G, TWindow w);

// --- items: the player's inventory and the item riding on the pointer
bool Inventory_Connected();
TItem* Held_Item(TGame& G);                                // null: the pointer is empty
void Set_Held_Item(TGame& G, const TItem* item);           // null empties the pointer
TItem* Slot_Item(TGame& G, int slot);                      // null: the slot holds a blank item
void Set_Slot_Item(TGame& G, int slot, const TItem* item); // null: a blank item
// Picks up from or puts down into a slot by the inventory's rules.
int Slot_Click(TGame& G, int slot);
int Use_Item(TGame& G, int slot);
int Swap_Equipment_Set(TGame& G, int n);
// The stored equipment configuration n (1 or 2): 13 names, or null.
std::array<std::string, 13>* Equipment_Layout(TGame& G, int n);
int Torches(const TGame& G);
void Remove_Torch(TGame& G);
std::string Key_Ring_Place(const TGame& G, int place); // 1 to 20; empty when free
void Set_Gold(TGame& G, int gold);
void Update_Player_Overlays(TGame& G);
// How many of a stack to take (name, stack size, minimum, mode); 0 for none.
int Quantity_Dialog(TGame& G, const std::string& name, int count, int minimum, int mode);

// --- the player's numbers, light and health
void Update_Stats(TGame& G);
int Virtual_Level(const TGame& G);
void Gain_Experience(TGame& G, int xp);
void AdjHeartBeat(TGame& G);
void Trauma_Player(TGame& G, int damage);
void TorchOn(TGame& G);
void TorchOff(TGame& G);
// Every spell, every recipe, one more point in every skill, more hit points
// and mana, with its message (a developer key).
void Learn_Everything(TGame& G);

// --- actions on the map
int Attack_INIT(TGame& G, TEntity& target);
int Bash_INIT(TGame& G);
int Use_Object(TGame& G, int tile);
int Place_Object(TGame& G, int kind, int tile);
int Start_Conversation(TGame& G, TEntity& who);
int Cast_Spell(TGame& G, const std::string& spell, int level, int slot);
int Run_Script(TGame& G, const std::string& script, int tile, int slot, int interactive);

// --- screens and travel
int Open_Quest_Journal(TGame& G, int page); // page 1 the active quests, 2 the others
int Start_Camping(TGame& G);
int Quick_Travel(TGame& G, int destination);
int Level_Up_Editor(TGame& G);
int Save_Game(TGame& G, int slot);
int Load_Game(TGame& G);

// --- effects, weather and sound
void Screen_FX(TGame& G, int kind, int x, int y);
int Weather_Event(const TGame& G); // type of the weather event under way, 0 none
void Weather_Next_Event(TGame& G, int turn);
void Deny_Sound(TGame& G);

// --- texts of other features
std::string Effect_Text(int effect);
std::string Condition_Text(int bit);
std::string Lock_Text(int level);
std::string Trap_Name(int kind);
std::string Quick_Travel_Name(int destination);

// Which command reaches which feature, and whether it is connected yet.
struct TCommand_Row {
    const char* Command;
    const char* Feature;
    bool Connected;
};
const std::vector<TCommand_Row>& Command_Table();
