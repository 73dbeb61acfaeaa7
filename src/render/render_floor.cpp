// The floor pass: every floor tile in view with its animated water, swamp and
// lava, its decal and the grid, tinted by its light (or by its state in
// developer mode); the placed sound sources in view; the player's ground marker.

#include "items/item.hpp"
#include "render/render_hover.hpp"
#include "render/render_internal.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

// An Action value: while the player's Action equals it, Draw_Player_Marker draws no ground marker.
constexpr int Camping = 13;

struct TRGB3 {
    int R, G, B;
};

// Splits a packed 0xRRGGBB shade into channels, e.g. 0x80FF20 gives {128, 255, 32}.
TRGB3 Unpack(int shade) {
    return {(shade >> 16) & 0xFF, (shade >> 8) & 0xFF, shade & 0xFF};
}

// The tile states shown in developer mode: the barrier, then the flag bits.
TRGB3 Developer_Colour(const TTile& t, TRGB3 c, float pulse) {
    // The pulse is scaled to 0–255. Each later test overwrites the colour, so the last matching
    // state in this list wins; a tile with flags 9 and 10 shows magenta.
    const int p = int(255.0f * pulse);
    if (t.Barrier == 1) c = {255, 60, 60};
    if (t.Barrier == 2) c = {60, 255, 60};
    if (t.Barrier == 5) c = {60, 60, 255};
    if (t.Has_Flag(1)) c = {p, p, p};
    if (t.Has_Flag(4)) c = {p, 100, 100};
    if (t.Has_Flag(7)) c = {100, 255, 100};
    if (t.Has_Flag(8)) c = {100, 100, 255};
    if (t.Has_Flag(2)) c = {100, p, 100};
    if (t.Has_Flag(9)) c = {255, 255, 0};
    if (t.Has_Flag(10)) c = {255, 0, 255};
    return c;
}

// The tiles a sweeping weapon would strike around the pointer's tile, shown
// while left Shift is held: up to 13, none when the weapon does not sweep.
int Sweep_Tiles(TRender_State& G, std::array<int, 13>& out) {
    // The weapon's Bonus[0] code sets the pattern. Below 54 nothing is marked. 54 marks the centre
    // and four diagonal neighbours (5 tiles). 55 or more adds four more (9). Exactly 56 adds
    // another four (13), which is why the array holds 13.
    if (!G.Game_System.ForceAttack) return 0;
    const TItem* weapon = G.Player_Inventory.Filled(SLOT_WEAPON);
    if (!weapon) return 0;
    const int code = weapon->Bonus[0];
    if (code < 54) return 0;
    const int t = G.Pointer.Tile;
    int n = 0;
    out[size_t(n++)] = t;
    // The diagonal offsets differ between odd and even rows because the rows are staggered.
    const bool odd = (Tile_Row(t) & 1) != 0;
    for (int d : odd ? std::array<int, 4>{-100, -99, 100, 101} : std::array<int, 4>{-101, -100, 99, 100})
        out[size_t(n++)] = t + d;
    if (code >= 55)
        for (int d : {-1, 1, -200, 200}) out[size_t(n++)] = t + d;
    if (code == 56)
        for (int d : {-201, -199, 199, 201}) out[size_t(n++)] = t + d;
    return n;
}

struct TAmbient {
    float Volume = -1.0f, Pan = 0.0f;
};

} // namespace

void Draw_Floor(TFrame& F) {
    TRender_State& G = F.G;
    platform::Canvas& C = F.C;
    const TSystem& S = G.Game_System;
    const TEntity& P = *G.Player;
    const TMap_Tiles& tiles = G.Map_Tiles;
    // A tile vector shorter than the full map would be indexed out of range below, so nothing is
    // drawn.
    if (tiles.size() < size_t(MAP_TILE_COUNT)) return;
    platform::Image* base_sheet = Picture(G, "iso_base.png");
    platform::Image* water = Picture(G, "water_phase.png");
    platform::Image* swamp = Picture(G, "swamp_phase.png");
    platform::Image* grid = Picture(G, "grid.png");
    auto decals = Picture_Shared(G, "iso_basedecals.png");
    const bool show_grid = S.GameOption[7] > 0 || S.CntlKey == 9;
    const bool developer = S.DevMode == 1;
    std::array<int, 13> sweep{};
    const int sweeping = Sweep_Tiles(G, sweep);

    // Ambient sound is only fed while the game asks for it, no menu shows and the player is alive.
    const bool sound =
        G.Seam().Ambient_Sound_Wanted() && !G.Menu_Showing && P.Current_HP > 0 && P.Action != ACTION_DEATH;
    // A Volume of -1 marks a slot that no tile fed this frame. Such slots get no Ambient_Sound
    // call at the end.
    std::array<TAmbient, AMBIENT_SOUND_SLOTS> ambient{};
    // Option 3 is a percentage, e.g. 80 gives 0.8.
    const float atmosphere = float(S.GameOption[3]) / 100.0f;

    const int t10 = F.Ticks_10, t60 = F.Ticks_60;
    for (int r = F.Top; r < F.Bottom; ++r) {
        const int y = F.Tile_Y(r);
        for (int c = F.Left; c <= F.Right; ++c) {
            // Tile_At clamps into the grid, so without this check cells past the map edge would
            // draw the clamped edge tile.
            if (!F.In_Grid(c, r)) continue;
            const int index = F.Tile_At(c, r);
            const TTile& t = tiles[size_t(index)];
            if (t.Base == 0) continue;
            const int x = F.Tile_X(c, r);

            if (sound) {
                if (int slot = Ambient_Sound_Slot(t.Tile_Code)) {
                    const float dx = float(Tile_Column(index) - P.X), dy = float(Tile_Row(index) - P.Y);
                    // Rows count half, as they are half a tile apart. For example, dx 3 and dy 8
                    // give d 5, volume 0.8 × (1 − 5/11) ≈ 0.44 and pan 0.42. Volume reaches 0 at
                    // distance 11.
                    const float d = std::sqrt(dx * dx + (dy / 2.0f) * (dy / 2.0f));
                    const float volume = std::max(0.0f, atmosphere * (1.0f - d / 11.0f));
                    TAmbient& a = ambient[size_t(slot)];
                    // Per slot only the loudest tile counts, and its pan goes with it.
                    if (volume > a.Volume) a.Volume = volume, a.Pan = std::clamp(0.14f * dx, -1.0f, 1.0f);
                }
            }

            // A found trap keeps only the red channel of its shade, so it shows in red tones.
            TRGB3 colour = Unpack(t.Has_Flag(TILE_TRAP_FOUND) ? (t.Shader & 0xFF0000) : t.Shader);
            if (developer) colour = Developer_Colour(t, colour, S.PulseAlpha);
            // Sweep tiles override both the light and the developer colour.
            for (int k = 0; k < sweeping; ++k)
                if (sweep[size_t(k)] == index) colour = {255, 100, 100};
            if (t.Base == 109) {
                // Lava glows by itself in a slowly cycling blue-white.
                const float phase = float(t60) * 0.02f + ((r & 1) ? 1.6f : 0.0f);
                // Red and green swing between 155 and 255. Odd rows run 1.6 radians ahead.
                colour = {205 + int(50.0f * std::sin(phase)), 205 + int(50.0f * std::cos(phase)), 255};
            }
            C.Set_Color(colour.R, colour.G, colour.B);
            // Base is 1-based, and 0 was skipped above.
            if (base_sheet) C.Draw_Image(*base_sheet, float(x), float(y), t.Base - 1);
            if (t.Base == 110 && swamp) {
                // The swamp steps backwards through 10 cells, one every two 10 Hz ticks. Odd and
                // even tiles run 5 cells apart. At t10 = 6, odd tiles show cell 6 and even ones
                // cell 1.
                const int cell = (index & 1) ? 9 - (t10 / 2) % 10 : 9 - ((t10 / 2 + 5) % 10);
                C.Draw_Image(*swamp, float(x), float(y), cell);
            } else if (t.Base > 110 && water) {
                // Water steps backwards through 20 cells, one per tick, with odd and even tiles 10
                // cells apart.
                const int cell = (index & 1) ? 19 - t10 % 20 : 19 - (t10 + 10) % 20;
                C.Draw_Image(*water, float(x), float(y), cell);
            }
            if (t.Base_Decal > 0 && decals) {
                C.Draw_Image(*decals, float(x), float(y), t.Base_Decal - 1);
                // Decals of tiles with code 3 answer to the pointer on layer 2.
                if (t.Tile_Code == 3) Hover_Object_Test(F, index, t.Tile_Code, 2, decals, t.Base_Decal - 1, x, y, x, y);
            }
            if (show_grid && grid) C.Draw_Image(*grid, float(x), float(y));
        }
    }
    // Restores the neutral colour for the passes that follow.
    C.Set_Color(255, 255, 255);
    // Sent once per slot after every tile is seen, so each sound plays at its loudest source. Slot
    // 0 is skipped.
    if (sound)
        for (int slot = 1; slot < AMBIENT_SOUND_SLOTS; ++slot)
            if (ambient[size_t(slot)].Volume >= 0.0f)
                G.Seam().Ambient_Sound(slot, ambient[size_t(slot)].Volume, ambient[size_t(slot)].Pan);
}

void Draw_Player_Marker(TFrame& F) {
    // Cell 22 is the same ground decal Draw_Creature puts under a creature whose XoFF is 0.
    if (F.G.Player->Action == Camping) return;
    if (platform::Image* decals = Picture(F.G, "iso_basedecals.png"))
        F.C.Draw_Image(*decals, float(Player_Screen_X + F.X_Offset), float(Player_Screen_Y), 22);
}

} // namespace render
