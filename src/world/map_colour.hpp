#pragma once
// The tint of the whole map for the minute of the day: the map's own ambient
// colour indoors and by day outdoors, fading to the night's blue at dusk and
// back at dawn.

struct TWorld_State;

// Night's colour, 0xRRGGBB.
constexpr int NIGHT_COLOUR = 0x0A2841;

// The tint of a map with this ambient colour at minute `cycle` (0 to 1439).
int Map_Color_At(int ambient, bool outdoors, int cycle);

// Sets Map_Coloration for the current map and minute; at minute 751 and 1391
// the day or night ambience is chosen again, and at minute 760 the night
// lights of the map (fixtures that light up at dusk) come on.
void Update_Map_Color(TWorld_State& G);
