// Keywords against a headless game: what each does to the world.

#include "inventory/belongings.hpp"
#include "script_fixture.hpp"

#include <functional>

namespace {

// cond_touch fails from this tile, so the guard tests run at Home + 1 instead.
constexpr int Here = TScript_Game::Home + 2; // a tile beside the player, where the script belongs
using TStep = std::function<void(TScript_Game&)>;

// A script, an optional Setup run on a fresh game before it, and a Check run after it. Check is
// always called, so it must be set.
struct TCase {
    const char* Script;
    TStep Setup;
    TStep Check;
};

// Each case gets its own TScript_Game, so no state passes from one case to the next. SCOPED_TRACE
// tags any failure with the script text.
void Run_Cases(const std::vector<TCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Script);
        TScript_Game g;
        if (c.Setup) c.Setup(g);
        g.Run(c.Script, Here);
        c.Check(g);
    }
}

} // namespace

TEST(Keywords, ThePlayer) {
    Run_Cases({
        {"eat 300 200", [](auto& g) { g.P.Hunger = 800, g.P.Thirst = -5; },
         [](auto& g) {
             // Hunger 800 + 300 is held at 1000.
             EXPECT_EQ(g.P.Hunger, 1000);
             // Thirst ends at 200, not 195, so the negative start does not count against the gain.
             EXPECT_EQ(g.P.Thirst, 200);
         }},
        {"heal 10 1", [](auto& g) { g.P.Current_HP -= 15; },
         [](auto& g) { EXPECT_EQ(g.P.Current_HP, g.P.MAX_HP - 5); }},
        {"trauma 5", {}, [](auto& g) { EXPECT_LT(g.P.Current_HP, g.P.MAX_HP); }},
        {"player_face 3 ; player_face 9", {}, [](auto& g) { EXPECT_EQ(g.P.Facing, 3); }},
        {"commit_crime", {}, [](auto& g) { EXPECT_TRUE(g.P.Has_Flag(30)); }},
        {"commit_crime", [](auto& g) { g.P.Set_Flag(18), g.P.Set_Flag(19); },
         [](auto& g) { EXPECT_FALSE(g.P.Has_Flag(30)); }},
        {"no_crime ; alert_npcs",
         {},
         [](auto& g) {
             // no_crime sets flag 31 and alert_npcs sets the noise range. Both take effect, so
             // no_crime does not end the script.
             EXPECT_TRUE(g.P.Has_Flag(31));
             EXPECT_EQ(g.P.NoiseRange, 1000);
         }},
        {"bonus_att (Strength) 2",
         {},
         [](auto& g) {
             // Strength is attribute 1. The fresh player has 14, so a bonus of 2 gives 16.
             EXPECT_EQ(g.P.ATTRIBUTE[1], 16);
             EXPECT_TRUE(g.Said("You have permanently gained 2 levels of Strength!"));
             EXPECT_EQ(g.P.NET_ATT[1], 16); // the numbers were derived again
         }},
        {"bonus_att strength 2 ; msg (went on)",
         {},
         [](auto& g) {
             // An unbracketed, lower-case name is not recognised. Attribute 1 stays at 14, and the
             // script ends with the complaint instead of reaching msg.
             EXPECT_EQ(g.P.ATTRIBUTE[1], 14);
             EXPECT_EQ(g.Last_Message(),
                       "This was supposed to be an Attribute Bonus, but we don't know what 'strength means.");
         }},
        {"player_bonus 1 1 ; player_bonus 2 3",
         {},
         [](auto& g) {
             // Kind 1 adds attribute points and kind 2 adds skill points.
             EXPECT_EQ(g.P.Available_Attribute_Points, 1);
             EXPECT_EQ(g.P.Available_Skill_Points, 3);
         }},
        {"learn_skill 25 ; learn_skill 25 ; msg (not reached)", [](auto& g) { g.P.SKILL[25] = 3; },
         [](auto& g) {
             // The skill goes from 3 to 5, and quest 224 marks the reading. The second reading
             // finds the mark, says so and ends the script.
             EXPECT_EQ(g.P.SKILL[25], 5);
             EXPECT_EQ(g.Quest(224), 1);
             EXPECT_EQ(g.Last_Message(), "You've already read this and can gain no further knowledge from it.");
         }},
        {"cure_ailment", [](auto& g) { g.P.Set_Flag(7), g.P.Set_Flag(3); },
         [](auto& g) {
             // Only one of the two ailments is cured: flag 7 goes and flag 3 stays.
             EXPECT_FALSE(g.P.Has_Flag(7));
             EXPECT_TRUE(g.P.Has_Flag(3));
             EXPECT_EQ(g.Last_Message(),
                       "The power of this elixir cured one ailment that plagued your body, though others exist.");
         }},
        {"player_effect EFFECT_POISONED 2 10", [](auto& g) { g.G.Random.Queue(100); },
         [](auto& g) { EXPECT_EQ(g.P.Effect[EFFECT_POISONED], 10); }},
        {"gain_xp 40", {}, [](auto& g) { EXPECT_EQ(g.P.Current_XP, 40); }},
    });
}

// Turn 0 reads as 8:00am and 60 turns make an hour. So 300 turns is 1:00pm, and 960 turns is
// midnight, shown as 0:00am.
TEST(Keywords, QuestsAndSecrets) {
    Run_Cases({
        {"quest 5 4 ; quest 6 12 ; quest_step 6",
         {},
         [](auto& g) {
             // quest sets a stage outright and quest_step adds one, so 12 becomes 13.
             EXPECT_EQ(g.Quest(5), 4);
             EXPECT_EQ(g.Quest(6), 13);
         }},
        {"quest 5 0", [](auto& g) { g.Quest(5) = 3; }, [](auto& g) { EXPECT_EQ(g.Quest(5), 0); }},
        {"find_secret 2 ; find_secret 2", [](auto& g) { g.Quest(250) = g.Quest(254) = 1; },
         [](auto& g) {
             // Secret n is kept in quest 249 + n, so secret 2 is quest 251. The second find_secret
             // 2 adds nothing: 150 experience and one visual in all.
             EXPECT_EQ(g.Quest(251), 1);
             EXPECT_EQ(g.P.Current_XP, 150);
             EXPECT_EQ(g.Seam.Visuals, std::vector<std::string>{"Secret Shower@" + std::to_string(Here) + ":1"});
         }},
        {"reset", [](auto& g) { g.Quest(300) = 2, g.G.Game_System.NPCHistory[99] = 1; },
         [](auto& g) {
             // reset clears quest stages and NPC history alike.
             EXPECT_EQ(g.Quest(300), 0);
             EXPECT_EQ(g.G.Game_System.NPCHistory[99], 0);
         }},
        {"quest_info", [](auto& g) { g.Quest(12) = 3; }, [](auto& g) { EXPECT_EQ(g.Last_Message(), "Quest #12 = 3"); }},
        {"time", [](auto& g) { g.G.Game_System.TGTurns = 300; },
         [](auto& g) { EXPECT_EQ(g.Last_Message(), "The current time is 1:00pm"); }},
        {"time", [](auto& g) { g.G.Game_System.TGTurns = 960; },
         [](auto& g) { EXPECT_EQ(g.Last_Message(), "The current time is 0:00am"); }},
        {"time", {}, [](auto& g) { EXPECT_EQ(g.Last_Message(), "The current time is 8:00am"); }},
    });
}

// "quest q v": starting, completing and the negative stages with their news
// and rewards; any other value is stored as it is.
TEST(Keywords, QuestStages) {
    // Each row gives a quest, its stage before and after, and its own message and sound. It also
    // gives the experience gained, the completed count in GameStats[8], and whether news is raised
    // in quest 104.
    const struct {
        int Quest, Before, Value, After;
        const char* Said; // the quest's own message, "" for none
        const char* Sound;
        int Xp, Completed, News;
    } cases[] = {
        {5, 0, 1, 1, "The quest \"Lost Ring\" has been added To your journal.", "2_new_quest", 0, 0, 1},
        {5, 1, 1, 1, "", "", 0, 0, 0},   // a known quest is not started again
        {120, 0, 1, 1, "", "", 0, 0, 0}, // a flag above the journal's quests: silent
        {7, 0, 9, 10, "Your actions have gained you experience!", "", 150, 0, 0},
        {7, 10, 9, 10, "", "", 0, 0, 0}, // completed while unknown: nothing again
        {5, 3, 9, 9, "[Quest Complete] : '\"Lost Ring\"'", "2_fin_quest", 301, 1, 0},
        {5, 9, 9, 9, "", "", 0, 0, 0},
        {7, 0, -1, -1, "", "", 0, 0, 0}, // unknown: set silently
        {7, 9, -1, 9, "", "", 0, 0, 0},  // completed: stays completed
        {5, 2, -1, -1, "A quest can no longer be completed. Right-click on your Quest Journal for more information.",
         "sfx_negative", 0, 0, 0},
        {5, 2, -2, -2, "A quest has been abandoned. Right-click on your Quest Journal for more information.",
         "sfx_negative", 0, 0, 0},
        {5, 10, -3, -3, "A quest has been updated.", "", 0, 0, 0},
        {5, 2, -7, -7, "", "", 0, 0, 0},
        {5, 3, 4, 4, "", "", 0, 0, 0},
        {5, 3, 0, 0, "", "", 0, 0, 0},
        {5, 3, 12, 12, "", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        TScript_Game g;
        // Quests 5, 7 and 120 all get a name and 301 experience. Quest 7, completed while unknown,
        // still gives 150, so that path does not use Quest_Exp.
        for (int q : {5, 7, 120}) {
            g.G.Quests.Quest_Name[size_t(q)] = "\"Lost Ring\"";
            g.G.Quests.Quest_Exp[size_t(q)] = 301;
        }
        g.Quest(c.Quest) = c.Before;
        // The log length before the run lets a row with no message check that nothing was added.
        const size_t lines = g.Log().size();
        g.Run("quest " + std::to_string(c.Quest) + " " + std::to_string(c.Value));
        const std::string what =
            std::to_string(c.Quest) + ": " + std::to_string(c.Before) + " " + std::to_string(c.Value);
        EXPECT_EQ(g.Quest(c.Quest), c.After) << what;
        if (*c.Said)
            EXPECT_TRUE(g.Said(c.Said)) << what;
        else
            EXPECT_EQ(g.Log().size(), lines) << what;
        // A row expects at most one sound, and none when Sound is empty.
        EXPECT_EQ(g.Seam.Sounds, *c.Sound ? std::vector<std::string>{c.Sound} : std::vector<std::string>{}) << what;
        EXPECT_EQ(g.P.Current_XP, c.Xp) << what;
        EXPECT_EQ(g.G.Game_System.GameStats[8], c.Completed) << what;
        // Quest 104 turns to 1 only when a quest is started with its news.
        EXPECT_EQ(g.Quest(104), c.News) << what;
        // The journal button flashes for news or a completion and stays dark otherwise.
        EXPECT_EQ(g.G.Button_Flash[4], c.News || c.Completed ? 1.0f : 0.0f) << what;
        // The quest keyword is handled in the game itself and never handed to the feature seam.
        EXPECT_TRUE(g.Seam.Features.empty()) << what;
    }
}

TEST(Keywords, TheMapAndThePlayersPlace) {
    Run_Cases({
        {"convert_tile 0 14 ; convert_obj 300 7",
         {},
         [](auto& g) {
             // Tile 0 stands for the script's own tile, here Here.
             EXPECT_EQ(g.G.Map_Tiles[Here].Tile_Code, 14);
             EXPECT_EQ(g.G.Map_Tiles[300].Obj, 7);
         }},
        {"alter_light 300 26", [](auto& g) { g.G.Map_Tiles[300].Light = 1; },
         [](auto& g) {
             EXPECT_EQ(g.G.Map_Tiles[300].Tile_Code, 26);
             // alter_light sets the tile code and moves Light from 1 to 8.
             EXPECT_EQ(g.G.Map_Tiles[300].Light, 8);
         }},
        {"destroy_obj 300",
         [](auto& g) {
             TTile& t = g.G.Map_Tiles[300];
             // All four fields start nonzero, so the check can see destroy_obj clear each of them.
             t.Obj = t.Barrier = t.Obj_Decal = t.Tile_Code = 3;
         },
         [](auto& g) {
             const TTile& t = g.G.Map_Tiles[300];
             EXPECT_EQ(t.Obj + t.Barrier + t.Obj_Decal + t.Tile_Code, 0);
         }},
        {"toggle_obj 300",
         {},
         [](auto& g) {
             // One toggle on a fresh tile leaves Barrier at 0 and sets tile flag 2. A second
             // toggle brings Barrier to 1.
             EXPECT_EQ(g.G.Map_Tiles[300].Barrier, 0);
             EXPECT_TRUE(g.G.Map_Tiles[300].Has_Flag(2));
         }},
        {"toggle_obj 300 ; toggle_obj 300", {}, [](auto& g) { EXPECT_EQ(g.G.Map_Tiles[300].Barrier, 1); }},
        {"destroy_script ; no_disease", [](auto& g) { g.Object(Here, "msg (once)"); },
         [](auto& g) {
             // destroy_script empties the script of the object at Here. The script still runs on
             // to no_disease, which sets tile flag 11.
             EXPECT_EQ(g.G.Object_List[0]->Script, "");
             EXPECT_TRUE(g.G.Map_Tiles[Here].Has_Flag(11));
         }},
        {"toggle_basedecal 300", [](auto& g) { g.Object(Here)->State = 5; },
         [](auto& g) { EXPECT_EQ(g.G.Map_Tiles[300].Base_Decal, 1); }},
        {"move_player(1234)",
         {},
         [](auto& g) {
             // 1234 is row 12, column 34, so a row holds 100 tiles. The player gives up Home's
             // occupied flag and takes 1234's. The view's corner lands 8 columns left and 18 rows
             // above, even above row 0.
             EXPECT_EQ(g.P.Tile, 1234);
             EXPECT_EQ(g.P.X, 34);
             EXPECT_EQ(g.P.Y, 12);
             EXPECT_TRUE(g.G.Map_Tiles[1234].Has_Flag(TILE_OCCUPIED));
             EXPECT_FALSE(g.G.Map_Tiles[TScript_Game::Home].Has_Flag(TILE_OCCUPIED));
             EXPECT_EQ(g.G.Map_Display.View_Col, 26);
             EXPECT_EQ(g.G.Map_Display.View_Row, -6);
         }},
        {"port_to 1234",
         {},
         [](auto& g) {
             // port_to places the player the same way, then runs one round and plays the portal
             // sound.
             EXPECT_EQ(g.P.Tile, 1234);
             EXPECT_EQ(g.Seam.Rounds, 1);
             EXPECT_EQ(g.Seam.Sounds, std::vector<std::string>{"SFX_Portal"});
         }},
        {"blast 0 5 ; gfx (Flare) 0 3 ; asfx (2_gate) 300",
         {},
         [](auto& g) {
             // Tile 0 again means Here. The seam records each call with its name, tile and number.
             EXPECT_EQ(g.Seam.Blasts, std::vector<std::string>{std::to_string(Here) + ":5"});
             EXPECT_EQ(g.Seam.Visuals, std::vector<std::string>{"Flare@" + std::to_string(Here) + ":3"});
             EXPECT_EQ(g.Seam.Sounds, std::vector<std::string>{"2_gate@300"});
         }},
        {"activate_qt 3 ; activate_qt 3 ; msg (not reached)", [](auto& g) { g.P.Current_Level = 2; },
         [](auto& g) {
             // Point 3 sets bit 3 of QuickTravel, giving 8, and sets GUI_Mode bit 4. The second
             // call ends the script before msg.
             EXPECT_EQ(g.G.Game_System.QuickTravel, 8);
             EXPECT_EQ(g.P.DNA, std::string("CB@@"));
             EXPECT_EQ(g.Last_Message(), "Point 2 has been added to the Quick-Travel menu.");
             EXPECT_TRUE(Bit_Test(g.G.Game_System.GUI_Mode, 4));
         }},
        {"activate_qt 99 ; msg (not reached)",
         {},
         [](auto& g) {
             // 99 sets QuickTravel to 0xFFF, the low twelve bits, and it too ends the script.
             EXPECT_EQ(g.G.Game_System.QuickTravel, 0xFFF);
             EXPECT_EQ(g.Last_Message(), "All QT points are now active.");
         }},
        {"delay 3", {}, [](auto& g) { EXPECT_EQ(g.G.Game_System.TGTurns, 3); }},
    });
}

TEST(Keywords, Belongings) {
    Run_Cases({
        {"add_gold 50 ; remove_gold 20", {}, [](auto& g) { EXPECT_EQ(g.Inv.Gold, 30); }},
        {"give_item (Rope)", {}, [](auto& g) { EXPECT_NE(g.Inv.Locate_Item("Widget (Rope)"), 0); }},
        {"remove_item (Rope) ; msg (went on)", [](auto& g) { g.Inv.Item[7] = Make_Item(IC_MISC, "Rope"); },
         [](auto& g) {
             // A removal found in the bag clears the slot, reports it and lets the script go on.
             // An item that is not found ends the script, as the next case shows.
             EXPECT_TRUE(Is_Blank(g.Inv.Item[7]));
             EXPECT_TRUE(g.Said("Rope has been removed from your inventory."));
             EXPECT_EQ(g.Last_Message(), "went on");
         }},
        {"remove_item (Rope) ; msg (not reached)", {}, [](auto& g) { EXPECT_FALSE(g.Said("not reached")); }},
        // A name only on the key ring: the key goes, slot 1 is untouched.
        {"remove_item (Cellar Key)",
         [](auto& g) { g.Inv.Keys[0] = "Cellar Key", g.Inv.Item[1] = Make_Item(IC_MISC, "Crux of Fire"); },
         [](auto& g) {
             EXPECT_EQ(g.Inv.Keys[0], "");
             EXPECT_EQ(g.Inv.Item[1].Description, "Crux of Fire");
         }},
        {"rename_item (Cellar Key) (Rusty Key) ; rename_item (Rope) (Old Rope)",
         [](auto& g) { g.Inv.Keys[0] = "Cellar Key", g.Inv.Item[9] = Make_Item(IC_MISC, "Rope"); },
         [](auto& g) {
             // rename_item reaches both the key ring and the bag.
             EXPECT_EQ(g.Inv.Keys[0], "Rusty Key");
             EXPECT_EQ(g.Inv.Item[9].Description, "Old Rope");
         }},
        {"strip_items",
         [](auto& g) { g.Inv.Item[3] = Make_Item(IC_MISC, "Rope"), g.Inv.Item[SLOT_HELM] = Make_Item(IC_HELM, "Cap"); },
         [](auto& g) {
             // strip_items clears bag slots and worn slots alike.
             EXPECT_TRUE(Is_Blank(g.Inv.Item[3]));
             EXPECT_TRUE(Is_Blank(g.Inv.Item[SLOT_HELM]));
         }},
        {"visit_well",
         [](auto& g) {
             // Skins in slot 2 and slot 95 both fill, each to its CondMax of 4, so the total is 8.
             for (int k : {2, 95}) {
                 g.Inv.Item[size_t(k)] = Make_Item(IC_WATERSKIN, "Water Skin");
                 g.Inv.Item[size_t(k)].CondMax = 4;
             }
             g.P.Thirst = 10;
         },
         [](auto& g) {
             EXPECT_EQ(g.Inv.Item[2].CondCurrent + g.Inv.Item[95].CondCurrent, 8);
             EXPECT_EQ(g.P.Thirst, 1000);
             EXPECT_TRUE(g.Said("You have filled all of your Water Skins."));
         }},
        {"drop_gold 150",
         {},
         [](auto& g) {
             ASSERT_EQ(g.G.Object_List.size(), 1u);
             // The gold becomes a bag object on Here holding one item named for the amount. The
             // map tile gets object 25 and tile code 1.
             const TTInfo& bag = *g.G.Object_List[0];
             EXPECT_EQ(bag.Tile, Here);
             EXPECT_EQ(bag.Item[0].Description, "150 Gold Pieces");
             EXPECT_EQ(bag.Item[0].Icon, 45);
             EXPECT_EQ(g.G.Map_Tiles[Here].Obj, 25);
             EXPECT_EQ(g.G.Map_Tiles[Here].Tile_Code, 1);
             EXPECT_EQ(g.Last_Message(), "Something has been dropped!");
         }},
        // A name that ends the script always drops; otherwise the next token is the chance.
        {"drop_item (Iron Ring)",
         {},
         [](auto& g) {
             ASSERT_EQ(g.G.Object_List.size(), 1u);
             EXPECT_EQ(g.G.Object_List[0]->Item[0].Description, "Iron Ring");
         }},
        {"drop_item (Iron Ring) msg (x)",
         {},
         [](auto& g) {
             // msg is taken as the chance, so nothing drops, and (x) is then read as a keyword the
             // script does not know.
             EXPECT_TRUE(g.G.Object_List.empty());
             EXPECT_EQ(g.Last_Message(), "Did Not Find Script Keyword: x");
         }},
    });
}

TEST(Keywords, UsedItemsDrinkEatAndLeaveTheirFlask) {
    TScript_Game g;
    g.P.Hunger = 100;
    g.Inv.Item[3] = Make_Item(IC_FOOD, "Bread", 2);
    g.Inv.Item[3].Script = "eat 250 0;remove";
    // Use_Item returns 1 and runs the item's script. Hunger goes from 100 to 350, and remove takes
    // one of the two loaves.
    EXPECT_EQ(Use_Item(g.G, 3), 1);
    EXPECT_EQ(g.P.Hunger, 350);
    EXPECT_EQ(g.Inv.Item[3].Quantity, 1);

    g.P.Thirst = 900;
    g.Inv.Item[4] = Make_Item(IC_WATERSKIN, "Water Skin");
    g.Inv.Item[4].Script = "drink";
    // The skin has one charge. The first drink raises thirst from 900 to the cap of 1000, and the
    // second use finds the skin empty.
    g.Inv.Item[4].CondCurrent = 1;
    Use_Item(g.G, 4);
    EXPECT_EQ(g.P.Thirst, 1000);
    EXPECT_EQ(g.Last_Message(), "You drink some water...");
    Use_Item(g.G, 4);
    EXPECT_EQ(g.Last_Message(), "This Water Skin is empty.");

    g.Inv.Item[5] = Make_Item(IC_POTION, "Healing Draught");
    g.Inv.Item[5].Script = "heal 5 0 ; to_flask";
    // to_flask turns the used potion into an empty flask in the same slot.
    Use_Item(g.G, 5);
    EXPECT_EQ(g.Inv.Item[5].Description, "Widget (Empty Flask)");
}

TEST(Keywords, Creatures) {
    TScript_Game g;
    // Creature takes a tile, an id and a name. npc_alignment and remove_npc pick a creature by id,
    // and npc_interact picks one by name.
    auto guard = g.Creature(3000, 7, "Gate Guard");
    guard->Mobility = MOBILITY_STAYS;
    auto wolf = g.Creature(3002, 5, "wolf");
    g.Run("npc_alignment 7 0 ; npc_interact (Gate Guard) ; remove_npc 5");
    EXPECT_EQ(guard->Alignment, 0);
    EXPECT_EQ(guard->Mobility, MOBILITY_WALKS);
    EXPECT_EQ(g.Seam.Talks, std::vector<std::string>{"Gate Guard"});
    // Removing the wolf drops it from the list and frees its tile.
    ASSERT_EQ(g.G.Entity_List.size(), 1u);
    EXPECT_FALSE(g.G.Map_Tiles[3002].Has_Flag(TILE_OCCUPIED));
}

// Conditions placed first guard the rest of the script.
TEST(Keywords, Guards) {
    // Each guard is followed by msg (passed), and Goes_On says whether the script reaches it.
    // cond_gold passes at exactly 10, and cond_item also looks on the key ring and fails on an
    // empty name. A condition answered 2 stops the script.
    const struct {
        const char* Guard;
        TStep Setup;
        bool Goes_On;
    } cases[] = {
        {"cond_quest 5 2", [](auto& g) { g.Quest(5) = 2; }, true},
        {"cond_quest 5 2", {}, false},
        {"cond_not_quest 5 2", [](auto& g) { g.Quest(5) = 2; }, false},
        {"cond_not_quest 5 2", {}, true},
        {"cond_gold 10", [](auto& g) { g.Inv.Gold = 10; }, true},
        {"cond_gold 10", [](auto& g) { g.Inv.Gold = 9; }, false},
        {"cond_item (Rope)", [](auto& g) { g.Inv.Item[95] = Make_Item(IC_MISC, "Rope"); }, true},
        {"cond_item (Cellar Key)", [](auto& g) { g.Inv.Keys[3] = "Cellar Key"; }, true},
        {"cond_item (Rope)", {}, false},
        {"cond_item ()", {}, false},
        {"cond_not_item (Rope)", [](auto& g) { g.Inv.Item[95] = Make_Item(IC_MISC, "Rope"); }, false},
        {"cond_not_item (Cellar Key)", [](auto& g) { g.Inv.Keys[3] = "Cellar Key"; }, true},
        {"cond_health", {}, false},
        {"cond_health", [](auto& g) { g.P.Current_HP -= 1; }, true},
        {"cond_mana", [](auto& g) { g.P.Current_MP = g.P.MAX_MP; }, false},
        {"cond_touch", {}, true},
        {"cond_state 300 4", [](auto& g) { g.Object(300)->State = 4; }, true},
        {"cond_state 300 4", [](auto& g) { g.Object(300)->State = 3; }, false},
        {"condition (Pull the lever?) (Yes) (No)", {}, true},
        {"condition (Pull the lever?) (Yes) (No)", [](auto& g) { g.Seam.Answer = 2; }, false},
        {"cond_special 7", {}, true},
        {"cond_special 7", [](auto& g) { g.P.Current_HP = 0; }, false},
        {"cond_special 99", {}, false},
        {"cond_detected", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Guard);
        TScript_Game g;
        if (c.Setup) c.Setup(g);
        // Home + 1 is a touching tile, so cond_touch passes here.
        g.Run(std::string(c.Guard) + " ; msg (passed)", TScript_Game::Home + 1);
        EXPECT_EQ(g.Said("passed"), c.Goes_On);
    }
}

TEST(Keywords, TouchReachesTheEightNeighboursOnly) {
    TScript_Game g;
    for (int dir = 1; dir <= 8; ++dir) {
        // The log is cleared each time because Said searches all of it.
        g.G.Message_List.Lines.clear();
        g.Run("cond_touch ; msg (passed)", g.P.AreaTile[size_t(dir)]);
        EXPECT_TRUE(g.Said("passed")) << dir;
    }
    g.G.Message_List.Lines.clear();
    // A tile two steps away is out of reach.
    g.Run("cond_touch ; msg (passed)", TScript_Game::Home + 2);
    EXPECT_FALSE(g.Said("passed"));
}

TEST(Keywords, TheTypedAnswerOfARiddle) {
    const struct {
        const char* Typed;
        const char* Penalty;
        bool Goes_On;
        bool Hurt;
    } cases[] = {
        {"the Moon's shadow", "zap", true, false}, {"a candle", "zap", false, true}, {"a candle", "fire", false, true},
        {"a candle", "none", false, false},        {"", "zap", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        TScript_Game g;
        g.G.Game_System.User_Input = c.Typed;
        // The typed answer passes whatever its case and apostrophe. A wrong answer hurts under zap
        // or fire but not under none, and empty input fails without harm.
        g.Run(std::string("cond_input (THE MOONS SHADOW) ") + c.Penalty + " ; msg (passed)");
        EXPECT_EQ(g.Said("passed"), c.Goes_On);
        EXPECT_EQ(g.P.Current_HP < g.P.MAX_HP, c.Hurt);
    }
}

// Keywords of features not built yet are read and handed on through the seam.
TEST(Keywords, FeaturesAreHandedOnWithTheirArguments) {
    TScript_Game g;
    // The extra arguments run the script as tile 300. Both features are recorded with their
    // arguments and that tile, and msg runs after them.
    g.Run("narrative 12 ; init_trade (Old Merchant) ; msg (after)", 300, 0, 0);
    EXPECT_EQ(g.Seam.Features, (std::vector<std::string>{"narrative 12@300", "init_trade Old Merchant@300"}));
    EXPECT_EQ(g.Last_Message(), "after");
    // A feature that refuses ends the script.
    g.Seam.Feature_Answer = 0;
    g.Run("teach_skill (Harald) 8 ; msg (not reached)");
    EXPECT_EQ(g.Last_Message(), "after");
}

TEST(Keywords, OutOfRangeNumbersDoNothingAndTheScriptGoesOn) {
    const char* scripts[] = {
        "quest 301 5",         "quest -1 5",          "quest_step 99999",
        "cond_quest 400 1",    "cond_not_quest -5 0", "convert_tile 20000 5",
        "alter_light -1 26",   "destroy_obj 99999",   "toggle_obj 20000",
        "convert_obj -3 1",    "learn_skill 27",      "learn_skill 0",
        "find_secret 31",      "find_secret 0",       "player_effect 99 1 1",
        "player_effect 0 1 1", "gfx (Flare) 20000 1", "move_player 20000",
        "move_player 0",       "port_to 0",           "port_to -1",
        "activate_qt 12",      "activate_qt 0",       "drop_ent 250 0",
        "drop_ent 0 0",        "blast 20000 3",       "toggle_basedecal 20000",
        "asfx (x) -4",         "player_face 0",       "delay -5",
    };
    for (const char* s : scripts) {
        SCOPED_TRACE(s);
        TScript_Game g;
        // State 5 matches the working toggle_basedecal case, so only the range of the number can
        // stop that keyword.
        g.Object(Here)->State = 5;
        // Copies of the quests and the player's tile show afterwards that nothing changed.
        const auto before = g.G.Game_System.Quest;
        const int tile = g.P.Tile;
        g.Run(std::string(s) + " ; msg (went on)", Here);
        EXPECT_EQ(g.Last_Message(), "went on");
        EXPECT_EQ(g.G.Game_System.Quest, before);
        EXPECT_EQ(g.P.Tile, tile);
        EXPECT_TRUE(g.Seam.Visuals.empty());
        EXPECT_TRUE(g.Seam.Blasts.empty());
    }
}

// Names that reach the file system are plain names: a script never chooses a path.
TEST(Keywords, NamesWithPathsAreRefused) {
    // Parent folders, subfolders, a backslash, a colon prefix and an absolute path each end the
    // script before anything is handed on.
    const char* scripts[] = {
        "map_port (../../etc/passwd) 0", "map_port (maps/5050) 0", "dev_map (..)",         "dev_map (a\\b)",
        "display (../save/char)",        "display (zip::x.png)",   "display (/tmp/x.png)",
    };
    for (const char* s : scripts) {
        SCOPED_TRACE(s);
        TScript_Game g;
        g.Run(std::string(s) + " ; msg (not reached)");
        EXPECT_FALSE(g.Said("not reached"));
        EXPECT_TRUE(g.Seam.Features.empty());
    }
    TScript_Game g;
    // This refusal names the file under gfx/ in its message.
    g.Run("display (../x.png)");
    EXPECT_EQ(g.Last_Message(), "Asked to display, graphic not found: gfx/../x.png");
    // A plain name is handed on, with tile 0 when no tile is given.
    g.Run("display (title.png)");
    EXPECT_EQ(g.Seam.Features, std::vector<std::string>{"display title.png@0"});
}

TEST(Keywords, TheWeatherForecast) {
    struct TCase {
        int Turns, Next_Event, Active;
        const char* Says;
    } cases[] = {
        {0, 38 * 60, 0, "It looks to be clear for the next couple of days."},
        {0, 37 * 60, 0, "There is something brewing in the sky"},
        {0, 24 * 60, 0, "There is some precipitation moving in."},
        {0, 12 * 60, 0, "We've got rain clouds moving in this afternoon or evening."}, // 8 in the morning
        {600, 600 + 12 * 60, 0, "We've got rain clouds moving in later this evening or early tomorrow."},
        {0, 6 * 60, 0, "Looks like we've got some rain coming in real soon"},
        {0, 2 * 60, 0, "We have a rain coming! It will be here any time now."},
        {0, 38 * 60, 1, "It raining right now."},
    };
    // Turn 0 is 8am and an hour is 60 turns, so the wait is NextEvent minus TGTurns. A wait of 38
    // hours reads clear and 37 reads brewing. Twelve hours reads afternoon from 8am but early
    // tomorrow from turn 600, 6pm.
    for (const TCase& c : cases) {
        TScript_Game g;
        g.G.Game_System.TGTurns = c.Turns;
        g.G.Weather.NextEvent = c.Next_Event;
        // When the weather is already active, that overrides the forecast.
        g.G.Weather.IsElementsActive = c.Active;
        g.Run("weather_report");
        ASSERT_EQ(g.Seam.Boxes.size(), 1u) << c.Says;
        // rfind at 0 tests that the box starts with the expected words, and more may follow.
        EXPECT_EQ(g.Seam.Boxes[0].rfind(c.Says, 0), 0u) << g.Seam.Boxes[0];
    }
}
