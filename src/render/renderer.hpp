#pragma once
// The game screen: the isometric map around the player with everything on it,
// the frame of panels around it, and what lies under the pointer.

struct TRender_State;

// Draws the whole game screen for this frame and finds the creature and the
// map object under the pointer (Hover_Entity, Bash_Tile and the Hover_Object_
// fields). Called by the game loop, by modal screens that show the game behind
// them, and after windows open.
void Render_Screen(TRender_State& G);

// What the game loop draws right after the screen: the hovered slot's item
// description, the highlights of the hovered object and creature with their
// health bars, the pointer's style, the god-mode rating, and while Tab is held
// the coordinates and the readied spells.
void Draw_Screen_Overlays(TRender_State& G);

// The map tile under a screen pixel, by the mouse map; always inside the grid.
int Screen_To_Tile(const TRender_State& G, int x, int y);

// 1 when weather reaches the tile: an outdoor map, a weather event under way
// that is not plain snow, and a floor without a roof; else 0.
int Tile_Is_Exposed(const TRender_State& G, int t);

// Hands the map view to the pointer (tile picking, the icon of the item on
// the pointer) and to modal windows (the screen behind them). Done once a
// game screen exists.
void Install_Map_View(TRender_State& G);

// The player's light from his light bits: colour and falloff.
struct TEntity;
void Adjust_Light(TEntity& e);
