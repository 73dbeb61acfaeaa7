// Whom a creature fights, whether the player hides in the shadows, and
// charming a creature.

#include "core/messages.hpp"
#include "core/seam.hpp"
#include "turns/behaviour.hpp"

namespace {

bool Carries_Light(const TEntity& P) {
    for (int bit : {1, 2, 4, 5, 6})
        if (Bit_Test(P.Light, bit)) return true;
    return false;
}

// Whether the player stands in front of c by its facing.
bool In_Front(const TEntity& c, const TEntity& p) {
    // Facings 1, 3, 5 and 7 test a single axis, while each even facing accepts either of two
    // half-planes, so a diagonal facing covers three quarters of the plane. Equal coordinates
    // count as in front, and a facing outside 1 to 8 sees nothing.
    switch (c.Facing) {
    case 1:
        return p.Y <= c.Y;
    case 2:
        return p.Y <= c.Y || c.X <= p.X;
    case 3:
        return c.X <= p.X;
    case 4:
        return c.Y <= p.Y || c.X <= p.X;
    case 5:
        return c.Y <= p.Y;
    case 6:
        return c.Y <= p.Y || p.X <= c.X;
    case 7:
        return p.X <= c.X;
    case 8:
        return p.Y <= c.Y || p.X <= c.X;
    default:
        return false;
    }
}

void Take_Target(TEntity& c, const std::shared_ptr<TEntity>& t, int range) {
    c.Target_Entity = t;
    c.Target_Range = range;
    c.Target_Tile = t->Tile;
}

} // namespace

// When entangled, held, or before frame 15, the creature keeps whatever target it had. best starts
// at 500 and only a strictly smaller distance replaces it, so a later candidate must be nearer
// than the one already taken.
void Find_Target(TInventory_State& G, TEntity& c) {
    if (c.Effect[EFFECT_ENTANGLED] > 0 || c.Action == ACTION_HELD || c.FrameCount < 15) return;
    int best = 500;
    const auto& P = G.Player;
    if (c.Alignment == 0 || c.Alignment == 2) {
        const bool heard = c.Has_Flag(EFLAG_HEARD_PLAYER);
        // The player is seen through carried light or sight ability 2. Otherwise, unless he is
        // invisible, he is seen through sight ability 1, through being heard, or when he is not
        // hiding. A heard player also skips the In_Front test.
        const bool seen =
            Carries_Light(*P) || c.SightAbility == 2 ||
            (P->Effect[EFFECT_INVISIBLE] == 0 && (c.SightAbility == 1 || heard || !P->Has_Flag(PFLAG_HIDDEN)));
        if (c.Dist_To_Player <= 700 && TEntity::Line_Blocked(G.Map_Tiles, c.Tile, P->Tile, 0) != 1 && seen &&
            (heard || In_Front(c, *P))) {
            Take_Target(c, P, c.Dist_To_Player);
            best = c.Dist_To_Player;
        }
    }
    for (const auto& e : G.Entity_List) {
        if (!e || e.get() == &c || e->Action == ACTION_DYING || e->Action == ACTION_DEATH) continue;
        if (e->Mobility == MOBILITY_NEVER) continue;
        if (c.Alignment == 2 && e->Alignment == 1) continue;
        if (c.Alignment == 1 && e->Alignment == 1) continue;
        if (e->Species == c.Species && c.Effect[EFFECT_CHARMED] <= 0) continue;
        const int d = int(Pixel_Distance(c.Tile, e->Tile));
        if (d < 600 && TEntity::Line_Blocked(G.Map_Tiles, c.Tile, e->Tile, 0) == 1) continue;
        if (d < best) {
            Take_Target(c, e, d);
            best = d;
        }
    }
}

// Each of the eight neighbouring tiles whose Obj is 250 or more adds 9 to cover, and each rank of
// skill 10 adds 5: three such tiles and rank 4 give 27 + 20 = 47. The hidden flag is cleared
// first, so every early return leaves the player unhidden. He hides only when his tile's LUM is
// below the score and no entity targets him. The score is returned in every case.
int Check_HideInShadow(TInventory_State& G) {
    TEntity& P = *G.Player;
    int cover = 0;
    for (int d = 1; d <= 8; ++d)
        if (const TTile* t = G.Map_Tiles.At(P.AreaTile[size_t(d)]); t && t->Obj >= 250) cover += 9;
    P.Clear_Flag(PFLAG_HIDDEN);
    const int rank = P.Net_Skill(10);
    const int score = cover + 5 * rank;
    if (rank == 0) return score;
    for (int bit : {1, 2, 4, 6})
        if (Bit_Test(P.Light, bit)) return score;
    bool hunted = false;
    for (const auto& e : G.Entity_List)
        if (e && e->Target_Entity.lock() == G.Player) hunted = true;
    const TTile* here = G.Map_Tiles.At(P.Tile);
    if (here && here->LUM < score && !hunted) P.Set_Flag(PFLAG_HIDDEN);
    return score;
}
