// A creature phase of 200 wandering creatures on one map: every creature
// chooses its step and starts it (a random wander for most, a greedy path
// step home or toward the player for the rest). Between phases the steps are
// finished outside the timing, so each phase starts from idle creatures.

#include "creatures/entity.hpp"
#include "creatures/movement.hpp"
#include "session/game.hpp"
#include "support/headless_platform.hpp"
#include "turns/behaviour.hpp"
#include "turns/world_turn.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct TBench_Game : THeadless_Platform {
    TGame G{Platform()};

    TBench_Game() {
        // An outdoor map: grass with scattered trees, rocks, a pond and walls.
        for (int i = 0; i < MAP_TILE_COUNT; ++i) {
            TTile& t = G.Map_Tiles[size_t(i)];
            t = TTile{};
            t.Base = 1 + (i * 7) % 20;
            if (i % 23 == 0) t.Obj = 251, t.Barrier = 1;
            if (i % 97 == 0) t.Barrier = 2;
            if (i % 131 == 0) t.Tile_Code = 5;
            int x = Tile_Column(i), y = Tile_Row(i);
            if (x >= 40 && x < 48 && y >= 90 && y < 110) t.Base = 112;
        }
        G.Map_Tiles[0].Barrier = 1;
        G.Player->Set_Tile(Tile_Index(50, 100));
        G.Player->UpdateZones();
        G.Map_Tiles[size_t(G.Player->Tile)].Set_Flag(TILE_OCCUPIED);
        for (int n = 0; n < 200; ++n) {
            int tile = Find_Free_Tile(G.Map_Tiles, Tile_Index(5 + (n * 37) % 90, 4 + (n * 53) % 192));
            auto e = std::make_shared<TEntity>();
            e->ID = 1 + n % 40;
            e->Directions = 8;
            e->FrameCount = 15;
            e->Mobility = MOBILITY_WALKS;
            e->MoveSpeed = 2.0f;
            e->AnimRate = 2;
            e->XoFF = n % 10 == 0 ? 64 : 0; // a few large ones
            e->SND_WALK = "step";
            e->Set_Tile(tile);
            e->HomeTile = tile;
            e->UpdateZones();
            G.Map_Tiles[size_t(tile)].Set_Flag(TILE_OCCUPIED);
            G.Entity_List.push_back(e);
        }
    }

    void Phase() {
        const int player = G.Player->Tile;
        for (const auto& e : G.Entity_List) {
            if (e->Action != ACTION_IDLE) continue;
            int roll = G.Random.Rand(1, 6);
            if (roll <= 4)
                e->MoveRandom(G);
            else if (roll == 5)
                e->FindPath(G, e->HomeTile);
            else
                e->FindPath(G, player);
        }
    }

    void Finish_Steps() {
        for (const auto& e : G.Entity_List)
            if (e->Action == ACTION_WALK) {
                e->Travel_Dir = 0;
                e->Ent_Slide_X = e->Ent_Slide_Y = 0.0f;
                Creature_Arrival(G, *e);
            }
    }
};

void BM_Creature_Phase_200(benchmark::State& state) {
    TBench_Game b;
    int64_t started = 0;
    for (auto _ : state) {
        b.Phase();
        state.PauseTiming();
        for (const auto& e : b.G.Entity_List) started += e->Action == ACTION_WALK;
        b.Finish_Steps();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    // How many of the 200 set off per phase: the phase does real work.
    state.counters["steps_per_phase"] = benchmark::Counter(double(started), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Creature_Phase_200)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The game's own creatures' phase with the same 200 creatures hostile and
// able to fight: each hears and looks for the hero, picks a target among
// the hero and the others, and hunts, strikes or wanders.
void BM_Creature_Phase_200_Hunting(benchmark::State& state) {
    TBench_Game b;
    int i = 0;
    for (const auto& e : b.G.Entity_List) {
        e->Alignment = i++ % 5 == 0 ? 1 : 0; // a few friends to fight the others
        e->Species = e->ID;
        e->FrameCount = 17;
        e->AttackMethod = ACTION_MELEE;
        e->Range = 70;
        e->MAX_HP = e->Current_HP = 1000000;
        e->Facing = 1 + i % 8;
    }
    b.G.Player->MAX_HP = b.G.Player->Current_HP = 1000000;
    b.G.Player->NoiseRange = 400;
    int64_t hunting = 0;
    for (auto _ : state) {
        b.G.Game_System.STAGE = 2;
        Creature_Phase(b.G);
        state.PauseTiming();
        for (const auto& e : b.G.Entity_List) {
            hunting += e->Target_Entity.lock() != nullptr;
            // Attacks would play out over frames: the next phase starts from ready creatures.
            if (e->Action != ACTION_IDLE && e->Action != ACTION_WALK) e->Action = ACTION_IDLE;
        }
        b.Finish_Steps();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    state.counters["hunting_per_phase"] = benchmark::Counter(double(hunting), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Creature_Phase_200_Hunting)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A day of the world with 100 creatures, an outdoor map, a lit torch and the
// hunger rule: the wait of a whole day when nobody is near (one upkeep of
// 1440 turns, the creatures stand still), and a day played turn by turn (1440
// creature phases, each followed by a turn's upkeep).
struct TDay_Game : TBench_Game {
    TDay_Game() {
        G.Entity_List.resize(100);
        G.Map.Map_Flags = (1 << MAP_OUTDOORS) | (1 << MAP_RAIN);
        G.Map.Ambient_Colour = 0x6e8ca5;
        G.Game_System.Rules = 1 << 1;
        G.Player->Light = 1 << LIGHT_TORCH;
        G.Player_Inventory.Torches = 1000;
        G.Player->MAX_HP = G.Player->Current_HP = 1000000;
        for (int n = 0; n < 40; ++n) G.Fire_List.push_back({Tile_Index(10 + n, 20), 1000000});
    }
};

void BM_Wait_A_Day_100_Creatures(benchmark::State& state) {
    TDay_Game b;
    for (auto _ : state) World_Turn(b.G, 1440);
}
BENCHMARK(BM_Wait_A_Day_100_Creatures)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_A_Day_Turn_By_Turn_100_Creatures(benchmark::State& state) {
    TDay_Game b;
    for (auto _ : state) {
        for (int turn = 0; turn < 1440; ++turn) {
            b.G.Game_System.STAGE = 2;
            Creature_Phase(b.G);
            b.Finish_Steps();
            World_Turn(b.G, 1);
        }
    }
    state.counters["cycle"] = double(b.G.Game_System.Cycle);
}
BENCHMARK(BM_A_Day_Turn_By_Turn_100_Creatures)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
