// The world's turn upkeep and the day's colours on a headless game: the
// clock, fires, regeneration, torch and lantern, hunger and thirst, the
// scripted timers, and a weather event from its announcement to its end.

#include "creatures/text_map.hpp"
#include "inventory/inventory_state.hpp"
#include "turns/world_turn.hpp"
#include "world/map_colour.hpp"

#include <gtest/gtest.h>

namespace {

// Records every seam call as a string, so the tests can check which side effects a turn triggered
// and in what order. Only these four overrides are recorded.
struct TTurn_Seam : TSeam {
    std::vector<std::string> Calls;
    void TorchOff() override { Calls.push_back("torch off"); }
    void Damage_Object(TTInfo& o, int amount, int type) override {
        // Only the tile and the amount go into the record; the damage type is not checked.
        Calls.push_back("burn " + std::to_string(o.Tile) + ":" + std::to_string(amount));
    }
    void Map_Event(int n) override { Calls.push_back("event " + std::to_string(n)); }
    void Object_Action(int tile, int action) override {
        Calls.push_back("action " + std::to_string(tile) + ":" + std::to_string(action));
    }
};

// A text-map inventory game set up for turn upkeep. The player stands at tile (50, 100) with 50 of
// 50 HP and attributes 1..8 at 10. The recording seam is installed.
struct TWorld_Game : TText_Map_Of<TInventory_State> {
    TEntity& P = *G.Player;
    TSystem& S = G.Game_System;
    // Seam refers to the object G owns after Install_Seam. The reference is taken before ownership
    // moves.
    TTurn_Seam& Seam;
    // Install runs in the initialiser list. G is already built because it belongs to the base
    // class, which is constructed before the members.
    TWorld_Game() : Seam(Install()) {
        G.Player_Inventory.Init();
        P.Set_Tile(Tile_Index(50, 100));
        P.UpdateZones();
        P.MAX_HP = P.Current_HP = 50;
        P.NET_ATT = {0, 10, 10, 10, 10, 10, 10, 10, 10};
        // Rules bit 1 turns hunger and thirst on. The HungerAndThirst cases clear it to show that
        // nothing changes without it.
        S.Rules = 1 << 1;
        G.Weather.NextEvent = 1 << 30; // no weather unless a test wants it
    }
    TTurn_Seam& Install() {
        auto seam = std::make_unique<TTurn_Seam>();
        TTurn_Seam& s = *seam;
        G.Install_Seam(std::move(seam));
        return s;
    }
    // Matches by substring, so a test can look for a sentence inside a longer line.
    bool Logged(const std::string& text) const {
        for (const auto& l : G.Message_List.Lines)
            if (l.TextLine.find(text) != std::string::npos) return true;
        return false;
    }
};

} // namespace

TEST(WorldTurn, TheClock) {
    struct TCase {
        int Turns, N, Cycle, Days;
    } cases[] = {
        {1439, 1, 0, 1},     // the day rolls over
        {100, 1440, 100, 0}, // a day's wait lands on the same minute: no roll-over seen
        {1000, 5, 1005, 0},
    };
    // Cycle is the minute of a 1440-turn day. 1439 + 1 wraps to 0 and counts a day. 100 + 1440
    // lands on 100 again without raising TGDays. DayPhase is Cycle / 4 with integer division, so
    // 1005 / 4 = 251.
    for (const TCase& c : cases) {
        TWorld_Game g;
        g.S.TGTurns = c.Turns;
        World_Turn(g.G, c.N);
        EXPECT_EQ(g.S.TGTurns, c.Turns + c.N);
        EXPECT_EQ(g.S.Cycle, c.Cycle) << c.Turns << "+" << c.N;
        EXPECT_EQ(g.S.TGDays, c.Days) << c.Turns << "+" << c.N;
        EXPECT_EQ(g.S.DayPhase, float(c.Cycle / 4));
    }
}

TEST(WorldTurn, HungerAndThirst) {
    struct TCase {
        const char* What;
        bool Rule;
        int Turn, Hunger, Thirst, Flags;
        int Hunger_After, Thirst_After, Hp_After;
        const char* Said;
    } cases[] = {
        {"the rule off: nothing changes", false, 12, 10, 10, 0, 10, 10, 50, nullptr},
        {"hungry at 75", true, 4, 76, 500, 0, 75, 500, 50, "You are hungry!"},
        {"thirsty at 75", true, 3, 500, 76, 0, 500, 75, 50, "You are thirsty!"},
        {"tapeworms pass 75 in silence", true, 4, 78, 500, 1 << 7, 74, 500, 50, nullptr},
        {"starving at 0", true, 8, 1, 500, 0, 0, 500, 50, "You are starving!"},
        {"starvation bites on the 20th turn", true, 20, -44, 500, 0, -45, 500, 47, nullptr},
        {"dehydration bites too", true, 40, 500, -20, 1 << 5, 499, -20, 48, nullptr},
    };
    for (const TCase& c : cases) {
        TWorld_Game g;
        g.S.Rules = c.Rule ? 1 << 1 : 0;
        // TGTurns is one short, so the single World_Turn lands on the case's turn. The turn number
        // decides what drops: turn 4 lowers hunger, turn 3 lowers thirst.
        g.S.TGTurns = c.Turn - 1;
        g.P.Hunger = c.Hunger, g.P.Thirst = c.Thirst, g.P.FLAG = c.Flags;
        g.P.Set_Flag(6); // cursed: no regeneration
        World_Turn(g.G, 1);
        EXPECT_EQ(g.P.Hunger, c.Hunger_After) << c.What;
        EXPECT_EQ(g.P.Thirst, c.Thirst_After) << c.What;
        EXPECT_EQ(g.P.Current_HP, c.Hp_After) << c.What;
        if (c.Said) {
            EXPECT_TRUE(g.Logged(c.Said)) << c.What;
        } else {
            // Cases that lose HP are excused from the empty-log check.
            EXPECT_TRUE(g.G.Message_List.Lines.empty() || c.Hp_After != 50) << c.What;
        }
    }
}

TEST(WorldTurn, RegenerationIntervals) {
    struct TCase {
        int Endurance, Medicine, Turn, Axiom;
        bool Heals;
    } cases[] = {
        {10, 0, 40, 0, true},                       // H = 40
        {10, 0, 41, 0, false}, {60, 0, 7, 0, true}, // H = -10: every turn
        {10, 0, 60, 2, true},                       // H = 40 x 1.5 = 60 indoors for Axiom 2
        {10, 0, 40, 2, false},
    };
    for (const TCase& c : cases) {
        TWorld_Game g;
        g.P.Current_HP = 10;
        g.P.NET_ATT[3] = c.Endurance, g.P.NET_SKILL[12] = c.Medicine, g.P.Axiom = c.Axiom;
        // The turn lands on c.Turn, and the player heals 1 HP only on the right turn. With H 40,
        // turn 40 heals but 41 does not. With H 60, turn 60 heals but 40 does not. With H -10,
        // turn 7 heals.
        g.S.TGTurns = c.Turn - 1;
        World_Turn(g.G, 1);
        EXPECT_EQ(g.P.Current_HP, c.Heals ? 11 : 10) << c.Endurance << " at " << c.Turn;
    }
    // Endurance 60 would heal every turn, so the unchanged 10 HP comes from the curse flag alone.
    TWorld_Game cursed;
    cursed.P.Current_HP = 10;
    cursed.P.NET_ATT[3] = 60;
    cursed.P.Set_Flag(6);
    World_Turn(cursed.G, 1);
    EXPECT_EQ(cursed.P.Current_HP, 10) << "a curse stops regeneration";
}

TEST(WorldTurn, TorchLanternFireAndTimers) {
    TWorld_Game g;
    g.P.Set_Flag(6);
    g.P.Light = 1 << LIGHT_TORCH;
    g.G.Player_Inventory.Torches = 3;
    // Torch_Time 299 is one turn short of using up a torch. The turn takes Torches from 3 to 2 and
    // resets Torch_Time to 0.
    g.G.Player_Inventory.Torch_Time = 299;
    TItem lamp;
    lamp.Description = "Lantern";
    lamp.CondCurrent = 1;
    g.G.Player_Inventory.Item[SLOT_SHIELD] = lamp;
    // The lantern sits in the shield slot with CondCurrent 1 and light bit 4 on. One turn empties
    // it and clears that bit.
    g.P.Light |= 1 << 4;
    // A barrel burning for one more turn.
    const int barrel = Tile_Index(52, 100);
    auto o = std::make_shared<TTInfo>();
    o->Tile = barrel;
    g.G.Object_List.push_back(o);
    g.G.Map_Tiles[size_t(barrel)].Tile_Code = 11;
    g.G.Map_Tiles[size_t(barrel)].Set_Flag(TILE_BURNING);
    g.G.Map_Tiles[size_t(barrel)].Light = 1 << 1;
    // The entry's 1 is the turns the fire has left. When it ends, the tile loses TILE_BURNING and
    // its light, and the entry leaves Fire_List.
    g.G.Fire_List.push_back({barrel, 1});
    // Quest[281] at 1 makes the turn fire map event 281, while Quest[282] only counts down from 5
    // to 4.
    g.S.Quest[281] = 1;
    g.S.Quest[282] = 5;
    // The queued 8 is the random draw that becomes the burn amount passed to Damage_Object.
    g.G.Random.Queue(8);
    World_Turn(g.G, 1);
    EXPECT_EQ(g.G.Player_Inventory.Torches, 2);
    EXPECT_EQ(g.G.Player_Inventory.Torch_Time, 0);
    EXPECT_TRUE(g.Logged("You have used up a torch."));
    EXPECT_TRUE(g.Logged("Your lantern has run out of oil."));
    EXPECT_FALSE(Bit_Test(g.P.Light, 4));
    EXPECT_TRUE(g.G.Fire_List.empty());
    EXPECT_FALSE(g.G.Map_Tiles[size_t(barrel)].Has_Flag(TILE_BURNING));
    EXPECT_EQ(g.G.Map_Tiles[size_t(barrel)].Light, 0);
    // The order is fixed: the barrel burns first, then the torch goes out, and the map event comes
    // last.
    EXPECT_EQ(g.Seam.Calls,
              (std::vector<std::string>{"burn " + std::to_string(barrel) + ":8", "torch off", "event 281"}));
    EXPECT_EQ(g.S.Quest[282], 4);
}

TEST(MapColour, DuskNightAndDawn) {
    // Colours are packed as red << 16 | green << 8 | blue.
    const int day = (110 << 16) | (140 << 8) | 165;
    struct TCase {
        bool Outdoors;
        int Cycle, Colour;
    } cases[] = {
        {false, 900, day},         {true, 699, day},           {true, 750, (60 << 16) | (90 << 8) | 115},
        {true, 800, NIGHT_COLOUR}, {true, 1339, NIGHT_COLOUR}, {true, 1390, (60 << 16) | (90 << 8) | 115},
    };
    // Indoors keeps the day colour at any cycle. Outdoors, the colour holds until 699. At 750 and
    // 1390 each channel is 50 below day, so 110, 140, 165 become 60, 90, 115. From 800 through
    // 1339 it is NIGHT_COLOUR.
    for (const TCase& c : cases) EXPECT_EQ(Map_Color_At(day, c.Outdoors, c.Cycle), c.Colour) << c.Cycle;
}

TEST(Weather, AnEventFromItsAnnouncementToItsEnd) {
    TWorld_Game g;
    g.G.Map.Map_Flags = (1 << MAP_OUTDOORS) | (1 << MAP_RAIN);
    g.P.Set_Flag(6);
    g.S.TGTurns = 1000;
    // NextEvent equal to TGTurns makes the next turn start an event.
    g.G.Weather.NextEvent = 1000;
    g.G.Random.Queue(5); // the next event's draw
    g.G.Random.Queue(1); // rain
    World_Turn(g.G, 1);
    TWeather& W = g.G.Weather;
    EXPECT_EQ(W.EventType, WEATHER_RAIN);
    EXPECT_EQ(W.EventStart, 1001);
    // The following event is scheduled 1900 turns after this one starts.
    EXPECT_EQ(W.NextEvent, 1001 + 500 + 1400);
    EXPECT_EQ(W.num_of_elem, 60);
    EXPECT_TRUE(g.Logged("Clouds are approaching. It looks like rain is imminent."));
    EXPECT_EQ(W.Cloud_darkener, -1);
    int darkest = 0;
    // Elements are active only from turn 80 through 519 after the announcement. ASSERT stops the
    // loop at the first wrong turn instead of reporting hundreds.
    for (int t = 1; t <= 600; ++t) {
        World_Turn(g.G, 1);
        darkest = std::min(darkest, W.Cloud_darkener);
        const bool active = t >= 80 && t < 520;
        ASSERT_EQ(W.IsElementsActive, active ? 1 : 0) << t;
    }
    // Cloud_darkener went from -1 at the announcement down to -70 at its darkest.
    EXPECT_EQ(darkest, -70);
    EXPECT_TRUE(g.Logged("The clouds are beginning to clear."));
    EXPECT_EQ(W.EventType, WEATHER_RAIN) << "ends only after turn 600";
    // Turn 601 after the announcement ends the event.
    World_Turn(g.G, 1);
    EXPECT_EQ(W.EventType, WEATHER_NONE);
    EXPECT_EQ(W.Cloud_darkener, 0) << "cleared by then";
}
