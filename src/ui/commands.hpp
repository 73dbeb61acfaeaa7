#pragma once
// The player's commands: what each click, held button and key means, in the
// order the game loop hands them over. Each frame turns the input into at most
// one player action; the actions themselves belong to their features
// (reached through the seam, core/seam.hpp).

struct TUi_State;

// Pointer zones the commands handle.
constexpr int ZONE_MAP = 1, ZONE_LOG_UP = 2, ZONE_LOG_DOWN = 3, ZONE_BACKPACK = 7, ZONE_TORCH = 12, ZONE_INVENTORY = 13,
              ZONE_EQUIP = 14, ZONE_STATS = 15, ZONE_JOURNAL = 16, ZONE_KEY_RING = 17, ZONE_SPELL_BOOK = 18,
              ZONE_MIXER = 19, ZONE_LAYOUT1 = 20, ZONE_LAYOUT2 = 21, ZONE_CAMP = 22, ZONE_LEVEL_UP = 23,
              ZONE_COMBAT_MODE = 24, ZONE_GAME_STATS = 25, ZONE_GAME_MENU = 26, ZONE_LOG = 27, ZONE_AUTOMAP = 29,
              ZONE_TRAVEL_FIRST = 30, ZONE_TRAVEL_LAST = 40, ZONE_STORE_LAYOUT1 = 41, ZONE_STORE_LAYOUT2 = 42,
              ZONE_STATUS_ICONS = 43;

// GUI_Mode bits set and cleared here.
constexpr int GUI_OPTIONS = 2, GUI_AUTOMAP_TARGET = 8;

// The inventory slot under the pointer this frame (Hovered_Slot); after the
// pointer is updated.
void Update_Hovered_Slot(TUi_State& G);
// The slot for a pointer zone and position, given the backpack's corner; 0 for none.
int Slot_Under_Pointer(int zone, int x, int y, int window_x, int window_y);

// The player's clicks: left click, held left button, right click and middle
// click, in that order. The game loop calls it in the player's phase while
// the player is neither paralysed nor stunned.
void Player_Input(TUi_State& G);

// The walk lock's step toward the pointer, every frame while it is on.
void Walk_Lock_Step(TUi_State& G);

// The keyboard: walking and command keys (skipped while paralysed or stunned),
// then the keys that work in every state, the function keys, the developer
// keys and the menu bar.
void Keyboard_Commands(TUi_State& G);

// The menu bar, automap, equipment-window buttons, status icons, the torch
// and journal right-clicks and the log's wheel. Nothing over the map. Returns 0.
int Menu_Click(TUi_State& G);
// A click on a zone made by a key: the zone and M1 set, Menu_Click, both back to 0.
void Simulated_Click(TUi_State& G, int zone);

// 1 while the player or any creature is in the middle of an action.
int Action_In_Progress(const TUi_State& G);

// The combat-mode cycle of the button and the key.
void Cycle_Combat_Mode(TUi_State& G);
