// The end of a creature: removal once its dying frames are done, safe while
// the list is walked and while others still hold it; the portcullis.

#include "combat_fixture.hpp"
#include "world/tile_stains.hpp"

#include <algorithm>

namespace {

// Compares by raw address rather than by owner, so the check still works after the test has reset
// its own shared_ptr and the list holds the only reference.
bool Listed(const TCombat_Game& t, const TEntity* e) {
    return std::any_of(t.G.Entity_List.begin(), t.G.Entity_List.end(), [&](const auto& x) { return x.get() == e; });
}

// One Death call is checked against every trace the wolf leaves: its own tile's occupancy, the
// reservation on the tile it was stepping into, its target link, its list entry and its script.
// The call also puts a DECAL_REMAINS on the tile and sets the creature to ACTION_DEATH and
// MOBILITY_NEVER.
TEST(Death, TheBodyLeavesRemainsAndTheListAndItsScriptRunsOnce) {
    TCombat_Game t;
    const int tile = Tile_Index(60, 60);
    auto wolf = t.Creature(tile);
    wolf->Script = "give_gold 5";
    wolf->Target_Entity = t.G.Player;
    // Mid-step to the east: the tile ahead is reserved.
    ASSERT_EQ(wolf->Approved_To_Walk(t.G, DIR_E), 1);
    // This is the neighbour the approved step reserved. Death must lift TILE_DESTINATION here as
    // well, or the tile stays blocked for every other walker.
    const int ahead = wolf->AreaTile[DIR_E];
    ASSERT_TRUE(t.G.Map_Tiles[size_t(ahead)].Has_Flag(TILE_DESTINATION));
    wolf->Action = ACTION_DYING;

    Death(t.G, *wolf);
    EXPECT_EQ(wolf->Action, ACTION_DEATH);
    EXPECT_EQ(wolf->Mobility, MOBILITY_NEVER);
    EXPECT_FALSE(t.G.Map_Tiles[size_t(tile)].Has_Flag(TILE_OCCUPIED));
    EXPECT_FALSE(t.G.Map_Tiles[size_t(ahead)].Has_Flag(TILE_DESTINATION));
    EXPECT_EQ(t.G.Map_Tiles[size_t(tile)].Base_Decal, DECAL_REMAINS);
    EXPECT_TRUE(wolf->Target_Entity.expired());
    // The seam records each script run as the script text, then the tile after '@' and two more
    // fields. A single entry is the proof that the script ran exactly once.
    EXPECT_EQ(t.Seam.Scripts, (std::vector<std::string>{"give_gold 5@" + std::to_string(tile) + ":0:1"}));
    EXPECT_FALSE(Listed(t, wolf.get()));

    // A second call, or the portcullis afterwards, changes nothing.
    Death(t.G, *wolf);
    // Running Crushed after Death is the second guard: it must neither rerun the script nor award
    // experience to a creature already marked ACTION_DEATH.
    Crushed(t.G, *wolf);
    EXPECT_EQ(t.Seam.Scripts.size(), 1u);
    EXPECT_EQ(t.Seam.Xp, 0);
}

// Unlike the fixture's default creature in the first test, BloodType 0 leaves Base_Decal at 0. An
// empty Script records no run at all.
TEST(Death, OnlyRedBloodLeavesRemains) {
    TCombat_Game t;
    auto ghost = t.Creature(Tile_Index(60, 60), "a ghost");
    ghost->BloodType = 0;
    ghost->Action = ACTION_DYING;
    Death(t.G, *ghost);
    EXPECT_EQ(t.G.Map_Tiles[size_t(ghost->Tile)].Base_Decal, 0);
    EXPECT_TRUE(t.Seam.Scripts.empty()) << "no script, nothing run";
}

// The loop walks a copy of Entity_List, so Death can erase from the real list without invalidating
// the loop's iterators. The copy's shared_ptrs keep the wolf and the crow alive until the block
// closes.
TEST(Death, InsideALoopOverACopyOfTheListWhileAnotherStillTargetsTheDead) {
    TCombat_Game t;
    auto wolf = t.Creature(Tile_Index(60, 60));
    auto bear = t.Creature(Tile_Index(62, 60), "a bear");
    auto crow = t.Creature(Tile_Index(64, 60), "a crow");
    bear->Target_Entity = wolf;
    wolf->Action = ACTION_DYING;
    crow->Action = ACTION_DYING;
    const std::weak_ptr<TEntity> watch = wolf;
    // After these resets, the list and later the snapshot hold the only strong references, so
    // watch can show when the last one goes.
    wolf.reset();
    crow.reset();

    int visited = 0;
    {
        const auto snapshot = t.G.Entity_List;
        for (const auto& e : snapshot) {
            ++visited;
            if (e->Action == ACTION_DYING) Death(t.G, *e);
        }
        EXPECT_EQ(visited, 3) << "every creature of the copy is visited";
        ASSERT_EQ(t.G.Entity_List.size(), 1u);
        EXPECT_EQ(t.G.Entity_List.front(), bear);
        // The copy still holds the dead: the bear's target is there, and dead.
        auto target = bear->Target_Entity.lock();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Action, ACTION_DEATH);
    }
    // Leaving the block destroys the snapshot, the last owner. The wolf is freed, and every
    // weak_ptr to it expires with it, the bear's target included.
    EXPECT_TRUE(watch.expired()) << "released with the last holder";
    EXPECT_TRUE(bear->Target_Entity.expired());
}

// The script handler calls Death on every listed creature, including the one whose Death is still
// running, then clears the list. The outer call must survive losing the list's reference to its
// own entity partway through.
TEST(Death, ADeathScriptThatEmptiesTheListDoesNotPullTheBodyFromUnderIt) {
    TCombat_Game t;
    auto wolf = t.Creature(Tile_Index(60, 60));
    t.Creature(Tile_Index(62, 60), "a bear");
    wolf->Script = "npc_die 5";
    wolf->Action = ACTION_DYING;
    TEntity* raw = wolf.get();
    // raw is now the only handle. If Death did not keep its own owner for the entity across the
    // script call, clearing the list inside On_Script would free *raw while Death is still using
    // it.
    wolf.reset(); // only the list holds it now
    t.Seam.On_Script = [&](const std::string&) {
        // The script kills every creature of the kind, the dying one too.
        const auto copy = t.G.Entity_List;
        // The nested Death on the wolf, whose own Death is still running, must not start its
        // script a second time; the single recorded run below checks this.
        for (const auto& e : copy) Death(t.G, *e);
        t.G.Entity_List.clear();
    };
    Death(t.G, *raw);
    EXPECT_TRUE(t.G.Entity_List.empty());
    EXPECT_EQ(t.Seam.Scripts.size(), 1u) << "the dying one's script ran once";
}

// The player goes through both Death and Crushed unchanged even at 0 HP: the action stays
// ACTION_IDLE, no script runs and no decal is laid.
TEST(Death, ThePlayerIsNotRemovedHere) {
    TCombat_Game t;
    t.P.Current_HP = 0;
    t.P.Script = "should_not_run";
    Death(t.G, t.P);
    Crushed(t.G, t.P);
    EXPECT_EQ(t.P.Action, ACTION_IDLE);
    EXPECT_TRUE(t.Seam.Scripts.empty());
    EXPECT_TRUE(t.G.Map_Tiles[size_t(t.P.Tile)].Base_Decal == 0);
}

// A crush kills at once from full health and speaks in colour 4. It awards experience, shows a
// Floatie and Gibs, runs the script, empties the list and updates the same counters as any kill
// the player makes. Each case runs in a fresh game.
TEST(Crushed, APortcullisKillsAtOnceAndCountsAsThePlayersKill) {
    struct TCase {
        int ID;
        const char* Name;
        const char* Line;
    };
    const TCase cases[] = {
        {5, "wolf", "You've crushed a wolf under a portcullis!"},
        {50, "Gorvak the Smith", "You've crushed Gorvak the Smith under a portcullis!"},
    };
    for (const TCase& c : cases) {
        TCombat_Game t;
        // Starting the counter at 20 makes the crush the twenty-first kill. This is what adds
        // challenge 12 to the expected list; the trauma tests show 12 first appearing on the kill
        // that follows the twentieth.
        t.G.Game_System.GameStats[2] = 20;
        const int tile = Tile_Index(60, 60);
        auto v = t.Creature(tile, c.Name);
        v->ID = c.ID;
        v->Alignment = 1;
        v->Script = "quest 3 9";
        t.G.Random.Queue(42);
        Crushed(t.G, *v);
        EXPECT_EQ(t.Last_Message(), c.Line);
        EXPECT_EQ(t.G.Message_List.Lines.front().Colour, 4);
        EXPECT_EQ(t.Seam.Xp, 25);
        const std::string at = "@" + std::to_string(tile);
        EXPECT_EQ(t.Seam.Visuals, (std::vector<std::string>{"Floatie" + at + ":642", "Gibs" + at + ":0"}));
        EXPECT_FALSE(t.G.Map_Tiles[size_t(tile)].Has_Flag(TILE_OCCUPIED));
        EXPECT_EQ(t.Seam.Scripts, (std::vector<std::string>{"quest 3 9" + at + ":0:1"}));
        EXPECT_TRUE(t.G.Entity_List.empty());
        EXPECT_EQ(v->Action, ACTION_DEATH);
        EXPECT_EQ(t.G.Game_System.GameStats[2], 21);
        // GameStats[5] is the counter that DAMAGE_PORTCULIS raises in the trauma kill-count test,
        // so a crush is counted the same way as a portcullis kill.
        EXPECT_EQ(t.G.Game_System.GameStats[5], 1);
        // The conduct checks of any other kill by the player.
        EXPECT_EQ(t.Seam.Challenges, (std::vector<int>{5, 12, 4}));
    }
}

// Trauma of 30 takes the fixture wolf, which has 20 HP, into ACTION_DYING. Crushed must then leave
// the experience, the counters and the messages as they were, and leave the list entry for Death
// to remove.
TEST(Crushed, ACreatureAlreadyDyingIsNotCrushedAgain) {
    TCombat_Game t;
    auto wolf = t.Creature(Tile_Index(60, 60));
    Trauma(t.G, *wolf, 30, 2, 1, 0);
    ASSERT_EQ(wolf->Action, ACTION_DYING);
    const int xp = t.Seam.Xp, kills = t.G.Game_System.GameStats[2];
    const size_t lines = t.G.Message_List.Lines.size();
    Crushed(t.G, *wolf);
    EXPECT_EQ(t.Seam.Xp, xp);
    EXPECT_EQ(t.G.Game_System.GameStats[2], kills);
    EXPECT_EQ(t.G.Game_System.GameStats[5], 0);
    EXPECT_EQ(t.G.Message_List.Lines.size(), lines);
    EXPECT_TRUE(Listed(t, wolf.get())) << "its dying frames remove it";
}

} // namespace
