// 10,000 blows of a hero at a very tough creature: the roll, the modifiers,
// damage and everything a hit brings (wear, the defender turning, the
// hero's numbers derived again). Reported as attacks per second.

#include "combat/attack.hpp"
#include "session/game.hpp"
#include "stats/stats.hpp"
#include "support/headless_platform.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// THeadless_Platform is a base, so it is built before G, and Platform() is ready when G's
// initialiser runs.
struct TBench_Fight : THeadless_Platform {
    TGame G{Platform()};
    std::shared_ptr<TEntity> Troll = std::make_shared<TEntity>();

    TBench_Fight() {
        for (TTile& t : G.Map_Tiles) t.Base = 1, t.LUM = 200;
        G.Player_Inventory.Init();
        TEntity& P = *G.Player;
        P.Name = "Brannoc";
        P.ATTRIBUTE = {0, 14, 12, 14, 10, 10, 10, 10, 10};
        // Skill 25 is the one the sword names in Skill_Req, so the hero is trained for the weapon
        // he holds.
        P.SKILL[25] = 8;
        TItem sword;
        sword.Item_Category = IC_WEAPON;
        sword.Description = "Long Sword";
        sword.Skill_Req = 25;
        sword.Base_Damage = 8;
        sword.Quantity = 1;
        // The condition is set huge because RULE_ITEM_WEAR is on and every benchmark iteration
        // lands 10,000 hits with this sword.
        sword.CondMax = sword.CondCurrent = 1000000;
        G.Player_Inventory.Item[SLOT_WEAPON] = sword;
        G.Game_System.Rules = RULE_ITEM_WEAR;
        P.Set_Tile(Tile_Index(50, 50));
        P.UpdateZones();
        // This runs only after the sword is equipped and the hero placed, so the derived numbers
        // see both.
        Update_Stats(G);
        P.Target_Range = 64;
        Troll->ID = 24;
        Troll->Name = "Frost Troll";
        Troll->NET_AR = 6;
        Troll->NET_SKILL[8] = 5; // dodges now and then
        Troll->BloodType = 1;
        // The troll stands on the next tile index after the hero's, inside the 64 set as
        // Target_Range.
        Troll->Set_Tile(P.Tile + 1);
        G.Entity_List.push_back(Troll);
    }
};

void BM_Resolve_10000_Attacks(benchmark::State& state) {
    TBench_Fight b;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // HP is reset before every blow, so damage never piles up across the 10,000 calls.
            b.Troll->MAX_HP = b.Troll->Current_HP = 1000000;
            Resolve_Attack(b.G, *b.G.Player, *b.Troll, 5);
        }
        // Messages from the hits are cleared outside the timing, so the list does not grow from
        // one iteration to the next.
        state.PauseTiming();
        b.G.Message_List.Lines.clear();
        state.ResumeTiming();
    }
    // kIsRate divides by elapsed time; for example, 3 iterations in 0.5 s report 60,000 attacks
    // per second.
    state.counters["attacks_per_second"] =
        benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Resolve_10000_Attacks)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
