// Creature steps: area tiles, facing, and the choices of a step (greedy path
// step, toward, away, at random, away from fire). A step is only decided
// here; walking.cpp carries it out over the following frames.

#include "creatures/movement.hpp"

#include "creatures/creatures_state.hpp"
#include "creatures/entity.hpp"

#include <cmath>

namespace {

// A tile that At cannot find reads as Barrier 0, so it never closes a corner.
int Barrier_At(const TMap_Tiles& tiles, int t) {
    const TTile* tile = tiles.At(t);
    return tile ? tile->Barrier : 0;
}

// Tile 0 and tiles outside the grid are never walkable.
int Clear_At(const TMap_Tiles& tiles, int t, int terrain) {
    const TTile* tile = tiles.At(t);
    // Every chooser here refuses 3 (they differ only on 2), so tile 0 and missing tiles never take
    // a step.
    return tile && t != 0 ? tile->ClearToMove(terrain) : 3;
}

// Shared by every creature step: dying, entangled, frame-less or unwilling
// creatures do not move. follower lets Mobility 3 through as well.
bool Common_Gate(TEntity& e, bool follower = false) {
    if (e.Action == ACTION_DYING) return false;
    if (e.Effect[EFFECT_ENTANGLED] > 0) {
        // Entanglement also sets ACTION_HELD, so this gate changes the creature's state even while
        // it refuses.
        e.Action = ACTION_HELD;
        return false;
    }
    if (e.FrameCount < 15) return false;
    // A walker always passes; MOBILITY_FOLLOWS passes only with follower set, and only MoveTowards
    // passes that on from its caller.
    if (e.Mobility == MOBILITY_WALKS) return true;
    return follower && e.Mobility == MOBILITY_FOLLOWS;
}

// The splash of a tile's floor under a foot: lava, swamp, water.
void Floor_Splash(TCreatures_State& G, int tile) {
    const TTile* t = G.Map_Tiles.At(tile);
    if (!t) return;
    // Bases below 109 leave no splash; 109 gives variant 2, 110 variant 1, and every base above
    // 110 variant 0.
    if (t->Base == 109)
        G.Seam().Create_FX("Footsplash", tile, 2);
    else if (t->Base == 110)
        G.Seam().Create_FX("Footsplash", tile, 1);
    else if (t->Base > 110)
        G.Seam().Create_FX("Footsplash", tile, 0);
}

} // namespace

int Direct_Direction(int from, int to) {
    float dx = float(Tile_Pixel_X(from) - Tile_Pixel_X(to));
    float dy = float(Tile_Pixel_Y(from) - Tile_Pixel_Y(to));
    // dx and dy run from target to start, so adding 180 to atan2 gives the bearing from start to
    // target in 0..360, 90 being south. A target 64 pixels east and 16 south gives atan2(-16, -64)
    // = -165.96, so 14, DIR_SE; the same tile gives atan2(0, 0) = 0, so 180, DIR_W.
    int angle = int(std::atan2(dy, dx) * 57.2957795f + 180.0f);
    if (angle < 12) return DIR_E;
    if (angle <= 49) return DIR_SE;
    if (angle <= 128) return DIR_S;
    if (angle <= 166) return DIR_SW;
    if (angle <= 190) return DIR_W;
    if (angle <= 229) return DIR_NW;
    if (angle <= 309) return DIR_N;
    if (angle <= 347) return DIR_NE;
    return DIR_E;
}

bool Corner_Allows(const TMap_Tiles& tiles, const std::array<int, 9>& area, int dir) {
    if (dir == DIR_N) return Barrier_At(tiles, area[DIR_NE]) != 2 && Barrier_At(tiles, area[DIR_NW]) != 2;
    if (dir == DIR_S) return Barrier_At(tiles, area[DIR_SE]) != 2 && Barrier_At(tiles, area[DIR_SW]) != 2;
    return true;
}

void Splash_On_Tile(TCreatures_State& G, const TEntity& e, int tile) {
    if (!e.Has_Flag(EFLAG_IGNORES_TERRAIN)) Floor_Splash(G, tile);
}

void Splash_Under_Player(TCreatures_State& G, int tile) {
    Floor_Splash(G, tile);
}

void TEntity::UpdateZones() {
    AreaTile[0] = Tile;
    for (int d = 1; d <= 8; ++d) AreaTile[size_t(d)] = Neighbour(Tile, d);
    auto close = [this](std::initializer_list<int> dirs) {
        for (int d : dirs) AreaTile[size_t(d)] = 0;
    };
    // 0 closes a neighbour, and every chooser refuses an AreaTile of 0, so a mover on a border
    // column or row cannot choose a step off the grid.
    if (X <= 0) close({DIR_SW, DIR_W, DIR_NW});
    if (X > 98) close({DIR_NE, DIR_E, DIR_SE});
    if (Y < 2) close({DIR_NW, DIR_N, DIR_NE});
    if (Y > 197) close({DIR_SE, DIR_S, DIR_SW});
}

void TEntity::Face(int tile) {
    Facing = Direct_Direction(Tile, tile);
}

int TEntity::Room_For_Large_Creature(const TMap_Tiles& tiles, int t) {
    // Odd rows shift the four diagonal indices by one; all four must exist, lie in the grid and
    // have Barrier 0.
    int odd = Tile_Row(t) % 2;
    for (int diagonal : {t + odd - 100, t + odd + 100, t + odd + 99, t + odd - 101}) {
        // A diagonal outside the grid counts as a barrier: the creature does not fit.
        const TTile* tile = tiles.At(diagonal);
        if (!tile || !Tile_In_Grid(diagonal) || tile->Barrier > 0) return 0;
    }
    return 1;
}

// Commits a step without testing the floor, so callers pick a walkable direction first; it fails
// only for a direction outside 1..8 or a target outside the tile list.
int TEntity::Approved_To_Walk(TCreatures_State& G, int dir) {
    if (dir < 1 || dir > 8) return 0;
    int to = AreaTile[size_t(dir)];
    if (to <= 0 || size_t(to) >= G.Map_Tiles.size()) return 0;
    Travel_Dir = Facing = dir;
    RevDir = Reverse_Direction(dir);
    ToX = Tile_Column(to);
    ToY = Tile_Row(to);
    G.Map_Tiles[size_t(to)].Set_Flag(TILE_DESTINATION);
    Action = ACTION_WALK;
    const TTile* here = G.Map_Tiles.At(Tile);
    bool splashed = false;
    if (!Has_Flag(EFLAG_IGNORES_TERRAIN) && here) {
        // Bases 109 and 110 both give variant 1 here and higher bases variant 0; a splash replaces
        // the walking sound, which plays only if SND_WALK is not empty.
        if (here->Base == 109 || here->Base == 110) {
            G.Seam().Create_FX("Footsplash", Tile, 1);
            splashed = true;
        } else if (here->Base > 110) {
            G.Seam().Create_FX("Footsplash", Tile, 0);
            splashed = true;
        }
    }
    if (!splashed && !SND_WALK.empty()) G.Seam().Sound_At(SND_WALK, Tile);
    return 1;
}

bool Creature_Step_Open(const TCreatures_State& G, const TEntity& e, int dir) {
    int t = e.AreaTile[size_t(dir)];
    // dir indexes AreaTile unchecked, so it must be 0..8; a clearness of 1 still passes, 2 and 3
    // refuse.
    if (t <= 0 || Clear_At(G.Map_Tiles, t, e.Terrain_Flag()) >= 2) return false;
    if (e.Is_Large() && !TEntity::Room_For_Large_Creature(G.Map_Tiles, t)) return false;
    return Corner_Allows(G.Map_Tiles, e.AreaTile, dir);
}

int TEntity::FindPath(TCreatures_State& G, int target) {
    if (!Common_Gate(*this)) return 0;
    // The guarded area tiles serve both the choice and the step, so no
    // creature ever steps across the map border.
    UpdateZones();
    const TMap_Tiles& tiles = G.Map_Tiles;
    const int terrain = Terrain_Flag();
    // back is the tile the last step came from, found through RevDir; with no valid RevDir, or a
    // tile outside the grid, it is the creature's own tile.
    int back = RevDir >= 1 && RevDir <= 8 ? Neighbour(Tile, RevDir) : Tile;
    if (!Tile_In_Grid(back)) back = Tile;
    int best_dir = 0, best_score = 500000;
    for (int d = 1; d <= 8; ++d) {
        int c = AreaTile[size_t(d)];
        bool blocked = c > 19998 || c < 1;
        if (!blocked) {
            int clear = Clear_At(tiles, c, terrain);
            blocked = clear == 2 || clear == 3;
            if (!blocked && Is_Large() && !Room_For_Large_Creature(tiles, c)) blocked = true;
            if (!blocked && (d == DIR_N || d == DIR_S) && !Corner_Allows(tiles, AreaTile, d)) blocked = true;
            // A closed door: a creature that opens doors opens an unlocked one,
            // and passes next turn.
            const TTile* door_tile = tiles.At(c);
            // A door is opened only when its tile blocked the step, and this turn's step still
            // skips that tile.
            if (blocked && door_tile && door_tile->Tile_Code == 5 && Has_Flag(EFLAG_OPENS_DOORS)) {
                auto door = TTInfo::Get(G.Object_List, c);
                if (door && door->Lock == 0) G.Seam().Open_Door(c);
            }
        }
        if (blocked) continue;
        // Distance from back is a bonus of 1.44 times its pixels, so going on beats turning back:
        // a neighbour 100 from the target and 64 from back scores 100 - int(92.16) = 8. Only a
        // smaller score replaces the best, so ties keep the lower direction.
        float penalty = 1.44f * Pixel_Distance(c, back);
        int score = int(Pixel_Distance(c, target) - float(int(penalty)));
        if (score < best_score) {
            best_score = score;
            best_dir = d;
        }
    }
    if (best_dir == 0) return 0;
    // The step is committed here with the same fields as Approved_To_Walk, but the splash comes
    // from Splash_On_Tile and no walking sound plays.
    int to = AreaTile[size_t(best_dir)];
    Travel_Dir = Facing = best_dir;
    RevDir = Reverse_Direction(best_dir);
    ToX = Tile_Column(to);
    ToY = Tile_Row(to);
    G.Map_Tiles[size_t(to)].Set_Flag(TILE_DESTINATION);
    Action = ACTION_WALK;
    Splash_On_Tile(G, *this, Tile);
    const TTile* here = tiles.At(Tile);
    if (!Has_Flag(EFLAG_IGNORES_TERRAIN) && here && here->Base_Decal == 166) G.Seam().Sound_At("SFX_Disarm_Fail", Tile);
    return 1;
}

int TEntity::MoveTowards(TCreatures_State& G, int tile, bool follower) {
    if (!Common_Gate(*this, follower)) return 0;
    UpdateZones();
    int direct = Direct_Direction(Tile, tile);
    if (Creature_Step_Open(G, *this, direct)) return Approved_To_Walk(G, direct);
    // The fallback skips the way back (RevDir) and only takes a neighbour whose Pixel_Distance to
    // the target is under 600, so a far target behind a blocked direct step leaves the creature
    // standing.
    int best_dir = 0, best = 600;
    for (int d = 1; d <= 8; ++d) {
        if (d == RevDir || !Creature_Step_Open(G, *this, d)) continue;
        int dist = int(Pixel_Distance(AreaTile[size_t(d)], tile));
        if (dist < best) {
            best = dist;
            best_dir = d;
        }
    }
    return best_dir ? Approved_To_Walk(G, best_dir) : 0;
}

int TEntity::MoveAway(TCreatures_State& G, int tile) {
    if (!Common_Gate(*this)) return 0;
    UpdateZones();
    int direct = Reverse_Direction(Direct_Direction(Tile, tile));
    if (Creature_Step_Open(G, *this, direct)) return Approved_To_Walk(G, direct);
    // Any open neighbour qualifies, the way back included; the farthest from the tile wins.
    int best_dir = 0, best = -1;
    for (int d = 1; d <= 8; ++d) {
        if (!Creature_Step_Open(G, *this, d)) continue;
        int dist = int(Pixel_Distance(AreaTile[size_t(d)], tile));
        if (dist > best) {
            best = dist;
            best_dir = d;
        }
    }
    return best_dir ? Approved_To_Walk(G, best_dir) : 0;
}

int TEntity::MoveRandom(TCreatures_State& G) {
    if (!Common_Gate(*this)) return 0;
    UpdateZones();
    const int terrain = Terrain_Flag();
    int choice = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        int d = G.Random.Rand(1, 8);
        int t = AreaTile[size_t(d)];
        // Only a fully clear floor (0) counts here, and the corner rule is not applied.
        if (t <= 0 || Clear_At(G.Map_Tiles, t, terrain) != 0) continue;
        if (!Is_Large()) return Approved_To_Walk(G, d);
        // For a large creature each clear try overwrites choice, so the last clear try among the
        // ten decides the step.
        choice = Room_For_Large_Creature(G.Map_Tiles, t) ? d : 0;
    }
    return choice ? Approved_To_Walk(G, choice) : 0;
}

int TEntity::Move_From_Fire(TCreatures_State& G) {
    // Its own gate instead of Common_Gate: no FrameCount or entanglement test, no change of
    // Action, and five actions refuse.
    if (Action == ACTION_DYING || Action == ACTION_DEATH || Action == ACTION_HELD || Action == ACTION_FROZEN ||
        Action == ACTION_STUNNED || Mobility != MOBILITY_WALKS)
        return 0;
    UpdateZones();
    const TMap_Tiles& tiles = G.Map_Tiles;
    const int terrain = Terrain_Flag();
    int d = G.Random.Rand(1, 8);
    int t = AreaTile[size_t(d)];
    // Fleeing accepts clearness 2, which the other creature choosers refuse; only 3 stops it.
    if (t > 0 && Clear_At(tiles, t, terrain) < 3 && (!Is_Large() || Room_For_Large_Creature(tiles, t)) &&
        Corner_Allows(tiles, AreaTile, d))
        return Approved_To_Walk(G, d);
    // Fallback: the open neighbour farthest from the player, or from the creature's own tile
    // without a player; room for a large creature is not tested here.
    int player = G.Player ? G.Player->Tile : Tile;
    int best_dir = 0, best = -1;
    for (int k = 1; k <= 8; ++k) {
        int c = AreaTile[size_t(k)];
        if (c <= 0 || Clear_At(tiles, c, terrain) >= 3 || !Corner_Allows(tiles, AreaTile, k)) continue;
        int dist = int(Pixel_Distance(c, player));
        if (dist > best) {
            best = dist;
            best_dir = k;
        }
    }
    return best_dir ? Approved_To_Walk(G, best_dir) : 0;
}
