#pragma once
// The keyboard's parts of the commands; Keyboard_Commands (commands.hpp)
// runs them in order.

struct TUi_State;

// Whether this build lets Scroll Lock + End switch developer mode on (a build
// setting, off by default in release builds).
bool Developer_Mode_Built();

// The quick-spell keys 1..9 and 0 (while the spell book is closed): a held
// key whose slot holds a spell readies that slot, and a new choice is told.
void Quick_Spell_Keys(TUi_State& G);
// The walking keys: each held key steps the player in its direction.
void Walking_Keys(TUi_State& G);
// The command keys, by the character typed this frame.
void Command_Keys(TUi_State& G);
// The keys active in every state: readied-spell clear, pass turn, Escape,
// developer toggle and cheats, F1 to F4, developer keys.
void Always_Keys(TUi_State& G);
// Escape: closes what is open, or asks for the options menu.
void Escape_Key(TUi_State& G);
// The developer keys (developer mode only).
void Developer_Keys(TUi_State& G);
// The developer console: a line editor whose line runs as a script command.
void Developer_Console(TUi_State& G);
// Developer mode's lines of the tactical display (Tab): positions, turns,
// the map, the rules in play and every creature's action.
void Draw_Developer_Tactical(TUi_State& G);
