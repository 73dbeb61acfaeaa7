// Carrying out a creature's step: the walking frames, the slide toward the
// next tile and the arrival. The mover owns its old tile (bit 7) and the
// destination stays reserved (bit 8) until the slide ends.

#include "creatures/creatures_state.hpp"
#include "creatures/entity.hpp"
#include "creatures/movement.hpp"
#include "platform/clock.hpp"

#include <algorithm>
#include <vector>

namespace {

void Advance_Walk_Frame(TEntity& e, int tick) {
    bool advance;
    if (e.MoveSpeed <= 1.0f)
        advance = tick % 4 == 1;
    else if (e.AnimRate <= 1) // 0 (text in the table) would divide by zero
        advance = true;
    else
        advance = tick % e.AnimRate == 1;
    if (!advance) return;
    e.Frame += 1;
    if (e.Frame < 2 || e.Frame > 10) e.Frame = 2;
}

} // namespace

// Moves the slide offsets one frame in the step's direction; true when the
// step is done (offsets and Travel_Dir back to 0).
bool Slide_Step(TEntity& e, float speed) {
    const float h = 2.0f * speed, v = speed;
    float& x = e.Ent_Slide_X;
    float& y = e.Ent_Slide_Y;
    bool done = false;
    switch (e.Travel_Dir) {
    case DIR_N:
        y -= v, done = y <= -32.0f;
        break;
    case DIR_NE:
        x += h, y -= v, done = y < -16.0f;
        break;
    case DIR_E:
        x += h, done = x >= 64.0f;
        break;
    case DIR_SE:
        x += h, y += v, done = y > 16.0f;
        break;
    case DIR_S:
        y += v, done = y >= 32.0f;
        break;
    case DIR_SW:
        x -= h, y += v, done = y > 16.0f;
        break;
    case DIR_W:
        x -= h, done = x <= -64.0f;
        break;
    case DIR_NW:
        x -= h, y -= v, done = y < -16.0f;
        break;
    default:
        done = true;
        break;
    }
    // A mover without speed would slide for ever and hold two tiles: it arrives at once.
    if (speed <= 0.0f) done = true;
    if (done) {
        x = y = 0.0f;
        e.Travel_Dir = 0;
    }
    return done;
}

void Creature_Walk_Frame(TCreatures_State& G, TEntity& e) {
    if (e.Action != ACTION_WALK) return;
    Advance_Walk_Frame(e, G.Clock.Ticks_60());
    if (e.Travel_Dir != 0) Slide_Step(e, e.MoveSpeed);
    if (e.Travel_Dir == 0) Creature_Arrival(G, e);
}

void Creature_Arrival(TCreatures_State& G, TEntity& e) {
    if (TTile* old = G.Map_Tiles.At(e.Tile)) old->Clear_Flag(TILE_OCCUPIED);
    e.Set_Tile(Tile_Index(e.ToX, e.ToY));
    e.ToX = e.ToY = 0;
    TTile* now = G.Map_Tiles.At(e.Tile);
    if (now) {
        now->Set_Flag(TILE_OCCUPIED);
        now->Clear_Flag(TILE_DESTINATION);
    }
    e.Action = ACTION_IDLE;
    e.UpdateZones();
    Splash_On_Tile(G, e, e.Tile);
    if (!now || now->Tile_Code != 14) return;
    // A pressure plate: its trap, then its script.
    auto plate = TTInfo::Get(G.Object_List, e.Tile);
    if (!plate) return;
    if (plate->Trap != 0 && !e.Has_Flag(EFLAG_IGNORES_TERRAIN)) G.Seam().Spring_Trap(plate, e);
    if (!plate->Script.empty() && plate->XT_FLAG != 0) G.Seam().Run_Script(plate->Script, plate->Tile, 0, 0);
}

void Update_Creature_Movement(TCreatures_State& G) {
    // Arrivals may spring traps and run scripts that change the list: walk a
    // snapshot and skip creatures that left it.
    std::vector<std::shared_ptr<TEntity>> snapshot = G.Entity_List;
    const int ticks_10 = G.Clock.Ticks_10();
    bool list_changed = false;
    for (const auto& e : snapshot) {
        if (!e) continue;
        if (list_changed && std::find(G.Entity_List.begin(), G.Entity_List.end(), e) == G.Entity_List.end()) continue;
        if (e->Action == ACTION_WALK) {
            size_t before = G.Entity_List.size();
            int tile_code = 0;
            Creature_Walk_Frame(G, *e);
            if (e->Action != ACTION_WALK) {
                if (const TTile* t = G.Map_Tiles.At(e->Tile)) tile_code = t->Tile_Code;
                if (tile_code == 14 || G.Entity_List.size() != before) list_changed = true;
            }
        } else if (e->Action == ACTION_IDLE) {
            // A one-frame sheet has no second idle frame to show.
            e->Frame = e->FrameCount >= 2 && (ticks_10 + e->Tile) % 10 < 5 ? 1 : 0;
        }
    }
}
