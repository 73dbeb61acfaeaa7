#pragma once
// Marks that wounds and deaths leave on the floor: a blood stain that darkens
// with each wound (floor decals 116 to 119) and the remains of the dead
// (decal 120). Neither is left on a void tile or on a wall.

#include "world/tiles.hpp"

// Floor decals of the stains.
constexpr int DECAL_BLOOD_FIRST = 116;
constexpr int DECAL_BLOOD_LAST = 119;
constexpr int DECAL_REMAINS = 120;

// A blood stain on tile t: no decal becomes 116, 116 to 118 grow by one;
// any other decal stays. A tile outside the grid is left alone.
void Blood_Stain(TMap_Tiles& tiles, int t);

// Remains on tile t: no decal or broken ceramics (61 to 63) become 120.
void Leave_Remains(TMap_Tiles& tiles, int t);
