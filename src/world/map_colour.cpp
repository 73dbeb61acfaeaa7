/*
 * Computes the tint of the whole map from its ambient colour and the minute of the day, and
 * applies it on each update. Map_Color_At fades each colour channel linearly over 100 minutes at
 * dusk (700 to 799) and again at dawn (1340 to 1439). Update_Map_Color stores the result in
 * Game_System.Map_Coloration. At fixed minutes it also asks the seam to choose the ambience sound
 * again and to act on night fixtures.
 */
#include "world/map_colour.hpp"

#include "core/seam.hpp"
#include "world/world_state.hpp"

namespace {

constexpr int DUSK = 700, NIGHT = 800, DAWN = 1340, NIGHT_LIGHTS = 760;
constexpr int NIGHT_LIGHT_CODE = 12;

int Channel(int colour, int shift) {
    return (colour >> shift) & 0xFF;
}

// Each channel of `from` moved toward `to` by `part` (0 to 1), the fraction cut off.
int Blend(int from, int to, double part) {
    int out = 0;
    for (int shift : {16, 8, 0}) {
        const int a = Channel(from, shift), b = Channel(to, shift);
        // & 0xFF keeps each channel in its own byte. With a = 200, b = 10 and part 0.5 the result
        // is 200 - 190 * 0.5 = 105.
        out |= (int(double(a) - double(a - b) * part) & 0xFF) << shift;
    }
    return out;
}

} // namespace

int Map_Color_At(int ambient, bool outdoors, int cycle) {
    if (!outdoors || cycle < DUSK) return ambient;
    // part runs from 0 at minute 700 to 0.99 at minute 799, so the full night colour is only
    // reached at NIGHT.
    if (cycle < NIGHT) return Blend(ambient, NIGHT_COLOUR, 0.01 * (cycle - DUSK));
    if (cycle < DAWN) return NIGHT_COLOUR;
    // Dawn: from night back toward the day's colour.
    int out = 0;
    for (int shift : {16, 8, 0}) {
        const int b = Channel(ambient, shift), n = Channel(NIGHT_COLOUR, shift);
        // At 1340 the factor is 0, giving the night channel. At 1439, with night 65 and day 255:
        // 65 + 190 * 0.99 = 253.1, truncated to 253.
        out |= (int(double(b - n) * 0.01 * (cycle - DAWN) + double(n)) & 0xFF) << shift;
    }
    return out;
}

void Update_Map_Color(TWorld_State& G) {
    TSystem& S = G.Game_System;
    const bool outdoors = Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS);
    S.Map_Coloration = Map_Color_At(G.Map.Ambient_Colour, outdoors, S.Cycle);
    if (S.Cycle == 751 || S.Cycle == 1391) G.Seam().Update_Atmosphere_Sound();
    if (S.Cycle == NIGHT_LIGHTS) {
        // A copy: lighting a fixture may change the list.
        const auto objects = G.Object_List;
        for (const auto& o : objects) {
            const TTile* t = G.Map_Tiles.At(o->Tile);
            // Only fixtures whose object Value is 1 get Object_Action 2, looked up by the object's
            // own tile.
            if (t && t->Tile_Code == NIGHT_LIGHT_CODE && o->Value == 1) G.Seam().Object_Action(o->Tile, 2);
        }
    }
}
