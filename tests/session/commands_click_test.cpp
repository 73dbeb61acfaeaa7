// Clicks on the map and on inventory slots.

#include "session/commands_fixture.hpp"
#include "ui/commands.hpp"

#include <gtest/gtest.h>
#include <string>

// Slot_Under_Pointer takes the zone, the pointer and the backpack's top-left corner, here (100,
// 200). In zone 7, slot 1 is at the corner and slot 9 lies straight below it, so slots run in rows
// of eight. In zones 81, 93, 94 and 103 the zone number itself is returned whatever the pointer.
// Zones 1 and 8, and points past the backpack, give 0.
TEST(CommandsClick, TheSlotUnderThePointer) {
    struct TCase {
        int Zone, X, Y, Slot;
    };
    const TCase cases[] = {
        {7, 105, 205, 1},                                                        // backpack corner at (100, 200)
        {7, 160, 205, 2}, {7, 105, 255, 9}, {7, 499, 649, 72}, {7, 499, 699, 0}, // past slot 79
        {81, 0, 0, 81},   {93, 0, 0, 93},   {94, 0, 0, 94},                      // quick slots can be reached too
        {103, 0, 0, 103}, {1, 105, 205, 0}, {8, 105, 205, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Slot_Under_Pointer(c.Zone, c.X, c.Y, 100, 200), c.Slot) << c.Zone << " " << c.X << "," << c.Y;
}

// Each case starts a fresh game with a friendly creature two tiles east at (52, 100). A distance
// of 200 is still in reach and 201 is not. A wall at (51, 100) stops the talk even when the
// creature is close.
TEST(CommandsClick, TalkingNeedsToBeCloseAndInSight) {
    struct TCase {
        const char* What;
        int Distance;
        bool Wall;
        const char* Said; // what the player is told
    };
    const TCase cases[] = {
        {"201 away", 201, false, "You are too far away to speak."},
        // In reach: a person without a dialogue file ignores the player.
        {"200 away", 200, false, "This person just ignores you. Perhaps they are too busy to chat."},
        {"behind a wall", 100, true, "You cannot speak from this position. Move closer."},
    };
    for (const TCase& c : cases) {
        TCommand_Game m;
        if (c.Wall) m.Draw(51, 100, {"#"});
        auto friendly = m.Creature(Tile_Index(52, 100));
        friendly->Alignment = 1;
        friendly->Dist_To_Player = c.Distance;
        // The pointer is 128 pixels right of the player's screen point, the same two tiles east
        // where the creature stands.
        m.Mouse(352 + 128, 304);
        m.Frame(); // the map view finds the creature under the pointer
        EXPECT_EQ(m.G.Hover_Entity.lock(), friendly) << c.What;
        // One click is a press and a release, each followed by its own frame.
        m.Button(1, true);
        m.Frame();
        m.Button(1, false);
        m.Frame();
        EXPECT_TRUE(m.Said(c.Said)) << c.What;
        // In no case does the click start an action, neither a walk nor a talk.
        EXPECT_EQ(m.P.Action, ACTION_IDLE) << c.What;
    }
}

// The wolf is two tiles east and hostile, so hovering over it shows the attack pointer.
TEST(CommandsClick, AClickOnAHostileCreatureDoesNotWalkOrTalk) {
    TCommand_Game m;
    auto wolf = m.Creature(Tile_Index(52, 100));
    wolf->Alignment = 0;
    wolf->Name = "wolf";
    wolf->Dist_To_Player = 500;
    m.P.Range = 70; // bare hands
    m.Mouse(352 + 128, 304);
    m.Frame();
    EXPECT_EQ(m.G.Pointer.Style, STYLE_ATTACK);
    m.Button(1, true);
    m.Frame();
    // The wolf lies beyond bare-hand reach, so the first press only describes it.
    EXPECT_TRUE(m.Said("You see a wolf that isn't aware of your presence. It is currently out of your attack range."))
        << "two tiles away is beyond a bare hand's reach";
    EXPECT_EQ(m.P.Action, ACTION_IDLE);
    // A second frame with the button still down turns the press into a walk.
    m.Frame();
    EXPECT_EQ(m.P.Action, ACTION_WALK) << "held, the button walks toward the pointer";
}

// The wolf is right beside the player at (51, 100), 64 pixels right of the player's screen point.
TEST(CommandsClick, AClickOnAHostileCreatureBesideTheHeroStrikesIt) {
    TCommand_Game m;
    auto wolf = m.Creature(Tile_Index(51, 100));
    wolf->Alignment = 0;
    wolf->MAX_HP = wolf->Current_HP = 100;
    m.P.Range = 70;
    m.Mouse(352 + 64, 304);
    m.Frame();
    m.Button(1, true);
    m.Frame();
    // A single press starts a melee swing aimed at that wolf.
    EXPECT_EQ(m.P.Action, ACTION_MELEE);
    EXPECT_EQ(m.P.Target_Entity.lock(), wolf);
    m.Button(1, false);
    // Forty-five frames are allowed for the swing to finish and the player to return to idle.
    for (int i = 0; i < 45; ++i) m.Frame();
    EXPECT_EQ(m.P.Action, ACTION_IDLE) << "the swing is over and the round ended";
    // The test accepts any of the three outcome lines, so it does not depend on whether the swing
    // hit.
    EXPECT_TRUE(m.Said("     >>> HIT! <<<") || m.Said("     MISS...") ||
                m.Said("     Your weapon has made contact, but glanced off without causing damage!"));
}
