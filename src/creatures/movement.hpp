#pragma once
// Movement shared by the player and the creatures: the direction toward a
// tile, the corner-wall rule, and the frames that carry a step out.

#include "world/tiles.hpp"

#include <array>

struct TCreatures_State;
struct TEntity;

// The direction 1..8 from one tile toward another by their layout positions
// (the same wherever the view is).
int Direct_Direction(int from, int to);

// A wall of Barrier 2 also closes the corner: no step north past one on the
// north-east or north-west, none south past one on the south-east or south-west.
bool Corner_Allows(const TMap_Tiles& tiles, const std::array<int, 9>& area, int dir);

// Whether a creature may step in a direction: the tile is free or merely
// unpleasant, a large creature fits, and the corner rule allows it.
bool Creature_Step_Open(const TCreatures_State& G, const TEntity& e, int dir);

// The splash a mover leaves on a tile it steps from or onto (none for movers
// that ignore terrain): lava, swamp, water.
void Splash_On_Tile(TCreatures_State& G, const TEntity& e, int tile);

// The player's arrival always splashes: on the player the flag that spares a
// creature the terrain means that a feat is ready.
void Splash_Under_Player(TCreatures_State& G, int tile);

// Moves a mover's slide offsets one frame in its step's direction (speed
// vertically, twice that horizontally); true when the step is done, with the
// offsets and Travel_Dir back at 0. A mover without speed arrives at once.
bool Slide_Step(TEntity& e, float speed);

// One frame of a creature's step (Action WALK): walking frames, the slide and,
// at its end, the arrival on the new tile.
void Creature_Walk_Frame(TCreatures_State& G, TEntity& e);

// The creature arrives on ToX, ToY: tile bits move, it is idle again, and a
// pressure plate there is examined.
void Creature_Arrival(TCreatures_State& G, TEntity& e);

// Once a frame: walking creatures slide on, idle ones breathe (frames 0 and 1).
void Update_Creature_Movement(TCreatures_State& G);

// One frame of the player's step: walking frames and footsteps; the view
// glides the step and the player arrives when it is done (Glide_View).
void Player_Walk_Frame(TCreatures_State& G);

// One frame of the player's step: the view glides one tile toward the step's
// direction while the player stays at his place on the screen; when the glide
// is complete the view is moved on by the tile and the player arrives.
void Glide_View(TCreatures_State& G);

// The player's step is complete on new_tile: tile bits move, the surroundings
// are checked, the area is charted, foraging is tried, and the round ends.
void Player_Arrival(TCreatures_State& G, int new_tile);

// What foraging finds for a roll r of 1..F (not the water case): the item name.
const char* Forage_Item_Name(int r, int third);
