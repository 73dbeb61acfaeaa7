// The keys of every state, the help screens and the menu bar, through the
// real game loop.

#include "core/seam.hpp"
#include "core/system.hpp"
#include "platform/canvas.hpp"
#include "render/test_fonts.hpp"
#include "session/commands_fixture.hpp"
#include "ui/commands.hpp"
#include "ui/help_screens.hpp"
#include "ui/keys.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace Key = platform::Key;
namespace fs = std::filesystem;

namespace {

// Reads the text as the general settings into Game_System, which is how these tests rebind keys.
// The callback always answers false.
void Bind(TGame& G, const std::string& cfg) {
    Read_General_Cfg(G.Game_System, cfg, [](const std::string&) { return false; });
}

// Events for a modal screen's own frames, counted from now.
void Later(TCommand_Game& m, int frames, platform::Scripted_Input::Event::Kind kind, int a, int b = 0) {
    // Modal screens run their own inner frames. The event is therefore due a number of input
    // frames from now, which lets it arrive while such a screen is open.
    platform::Scripted_Input::Event e;
    e.Frame = m.T.Input.Frame() + frames;
    e.What = kind;
    e.A = a;
    e.B = b;
    m.T.Input.Add(e);
}
using Kind = platform::Scripted_Input::Event::Kind;

// This assumes the test canvas is a Recording_Canvas and returns what it drew in its last
// presented frame.
const std::vector<platform::Draw_Record>& Last_Frame(TCommand_Game& m) {
    return static_cast<platform::Recording_Canvas&>(*m.T.Canvas).Last_Frame();
}

// Returns the first text record whose text matches exactly, or nullptr if there is none.
const platform::Draw_Record* Text_At(const std::vector<platform::Draw_Record>& frame, const std::string& text) {
    for (const auto& r : frame)
        if (r.What == platform::Draw_Record::Kind::Text && r.Text == text) return &r;
    return nullptr;
}

} // namespace

// The twenty warm-up frames pass before any counting starts.
TEST(CommandsKeys, PassingTurnsIsPacedAtTenTicks) {
    TCommand_Game m;
    m.Frame(20);
    // A held key repeats its character every frame; at most one turn passes every
    // ten ticks, and a presented frame is one tick: a turn every eleventh frame.
    std::vector<int> passed_at, passed_frame;
    const int start = m.T.Clock.Ticks_60();
    // A space is typed before every frame for 120 ticks.
    for (int frame = 1; m.T.Clock.Ticks_60() < start + 120; ++frame) {
        m.Type(' ');
        const int before = m.G.Game_System.TGTurns;
        m.Frame();
        // Each frame moves the clock forward by exactly one tick, so frame counts and tick counts
        // match.
        EXPECT_EQ(m.T.Clock.Ticks_60(), start + frame);
        if (m.G.Game_System.TGTurns != before) {
            passed_at.push_back(m.T.Clock.Ticks_60());
            passed_frame.push_back(frame);
        }
    }
    // 120 ticks with a turn every 11 frames allows about ten turns.
    EXPECT_GE(passed_at.size(), 10u);
    for (size_t i = 1; i < passed_at.size(); ++i) {
        // Consecutive turns are always more than ten ticks apart, which here is exactly eleven
        // frames.
        EXPECT_GT(passed_at[i] - passed_at[i - 1], 10);
        EXPECT_EQ(passed_frame[i] - passed_frame[i - 1], 11);
    }
    EXPECT_TRUE(m.Said("You decide to stand passively for a moment..."));
    EXPECT_EQ(m.G.Game_System.STAGE, 1);
}

// Binding passturn to s takes the turn away from the space key, which now passes nothing.
TEST(CommandsKeys, PassTurnFollowsItsBinding) {
    TCommand_Game m;
    Bind(m.G, "passturn=s\n");
    m.Frame(20);
    m.Tap(Key::Space);
    m.Frame(3);
    EXPECT_EQ(m.G.Game_System.TGTurns, 0);
    // Key::A plus the letter's offset assumes the letter key codes run in alphabetical order.
    m.Tap(Key::A + ('s' - 'a'));
    m.Frame(3);
    EXPECT_EQ(m.G.Game_System.TGTurns, 1);
}

// Each press of Escape does one thing. The first clears the walk lock, the second asks for the
// options, and the third withdraws that request.
TEST(CommandsKeys, EscapeClosesTheWalkLockFirstThenAsksForTheOptions) {
    TCommand_Game m;
    TSystem& S = m.G.Game_System;
    S.ConstWalk = 1;
    m.P.Effect[EFFECT_PARALYZED] = 3; // standing still; Escape works in every state
    m.Tap(Key::Escape);
    m.Frame(2);
    EXPECT_EQ(S.ConstWalk, 0);
    EXPECT_FALSE(Bit_Test(S.GUI_Mode, GUI_OPTIONS));
    m.Tap(Key::Escape);
    m.Frame(2);
    EXPECT_TRUE(Bit_Test(S.GUI_Mode, GUI_OPTIONS));
    m.Tap(Key::Escape);
    m.Frame(2);
    EXPECT_FALSE(Bit_Test(S.GUI_Mode, GUI_OPTIONS)) << "the request is withdrawn";
}

// Captures 0 and 2 already exist, so the two captures must take numbers 1 and 3, skipping 2.
TEST(CommandsKeys, TheScreenshotKeyTakesTheFirstFreeNumber) {
    TCommand_Game m;
    Bind(m.G, "screencap=y\n");
    const std::string save = m.G.Game_System.SavePath;
    for (const char* old : {"vk3_screen0.png", "vk3_screen2.png"}) std::ofstream(save + old) << "old";
    for (int i = 0; i < 2; ++i) {
        m.Tap(Key::A + ('y' - 'a'));
        m.Frame(2);
    }
    EXPECT_TRUE(fs::exists(save + "vk3_screen1.png"));
    EXPECT_TRUE(fs::exists(save + "vk3_screen3.png"));
    // Capture 0 still holds the three bytes of "old".
    EXPECT_EQ(fs::file_size(save + "vk3_screen0.png"), 3u) << "an older capture is never overwritten";
    EXPECT_TRUE(m.Said("Screen captured and saved to the saved-game folder."));
    m.Tap(Key::A + ('p' - 'a')); // the default key is no longer bound
    m.Frame(2);
    EXPECT_FALSE(fs::exists(save + "vk3_screen4.png"));
}

// Shortcut_Rows shows the bindings in force: torch on y, pass-turn on Tab, open-all on o. Other
// rows, such as Enter and Right Mouse, are fixed names.
TEST(CommandsKeys, TheShortcutsScreenShowsOurBindingsAndClosesOnAKey) {
    TCommand_Game m;
    Bind(m.G, "torch=y\nopenall=o\npassturn=tab\n");
    const auto rows = Shortcut_Rows(m.G.Game_System);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].Label, "Torch On/Off");
    EXPECT_EQ(rows[0].Key, "y");
    EXPECT_EQ(rows[8].Key, "Enter");
    EXPECT_EQ(rows[11].Key, "Tab");
    EXPECT_EQ(rows[13].Label, "Close all Windows / Options Menu");
    EXPECT_EQ(rows[13].Key, "o") << "the rebound open-all key";
    EXPECT_EQ(rows[24].Key, "Right Mouse");

    // F1 is held down. At four frames its release arrives, and at six frames a typed 'a' closes
    // the screen.
    m.Key(Key::F1, true);
    Later(m, 4, Kind::Key, Key::F1, 0);
    Later(m, 6, Kind::Char, 'a');
    const int before = m.G.Frames_Presented;
    m.Frame();
    EXPECT_TRUE(m.Said("Viewing keyboard shortcuts...press any key to continue."));
    // During a single outer Frame the screen presented at least five frames of its own.
    EXPECT_GE(m.G.Frames_Presented - before, 5) << "the screen held the display until the key";
    // Every queued event was used, including the 'a' that closed the screen.
    EXPECT_TRUE(m.T.Input.Finished());
    m.Frame(3);
    // F1 remains down after the screen closes, yet three more frames leave only one "Viewing
    // keyboard" line.
    EXPECT_EQ(std::count_if(m.G.Message_List.Lines.begin(), m.G.Message_List.Lines.end(),
                            [](const TTextLine& l) { return l.TextLine.find("Viewing keyboard") == 0; }),
              1)
        << "F1 still held after the screen does not reopen it";
}

// Show_Shortcuts is called directly. The 'q' due in two frames is what lets it return.
TEST(CommandsKeys, TheShortcutsScreenDrawsItsRows) {
    TCommand_Game m;
    Load_Main_Font(m.G);
    Bind(m.G, "torch=y\n");
    Later(m, 2, Kind::Char, 'q');
    Show_Shortcuts(m.G);
    const auto& frame = Last_Frame(m);
    const auto* title = Text_At(frame, "KEYBOARD SHORTCUTS");
    ASSERT_NE(title, nullptr);
    // The title is drawn at y 99 and the first row at 80 + 19 + 38 = 137.
    EXPECT_EQ(title->Y, 99);
    const auto* label = Text_At(frame, "Torch On/Off");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->X, 290);
    EXPECT_EQ(label->Y, 80 + 19 + 38);
    const auto* key = Text_At(frame, "y");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Y, label->Y);
    // The key text shares the label's row and ends no further right than x 280, which is left of
    // the label at 290.
    EXPECT_LE(key->X, 280);
    EXPECT_EQ(m.G.Game_System.KeyPress, 0) << "the key that closed the screen does nothing more";
}

// F4 opens the tips screen, with the tip count starting at 20.
TEST(CommandsKeys, TipsGoRoundAndRememberWhereThePlayerStopped) {
    TCommand_Game m;
    TSystem& S = m.G.Game_System;
    S.TipCount = 20;
    m.Key(Key::F1 + 3, true); // F4
    Later(m, 3, Kind::Char, 'n');
    Later(m, 6, Kind::Char, 'e');
    m.Frame();
    // With 'n' and then 'e', the count ends at 1.
    EXPECT_EQ(S.TipCount, 1) << "tip 21, then the first again";
    m.Key(Key::F1 + 3, false);
    S.TipCount = 20;
    m.Key(Key::F1 + 3, true);
    // Escape (27) instead leaves the count at 21.
    Later(m, 3, Kind::Char, 27);
    m.Frame();
    EXPECT_EQ(S.TipCount, 21);
    m.Key(Key::F1 + 3, false);
    m.Key(Key::F1 + 3, true);
    // Starting from 21, 'e' alone brings the count back to 1.
    Later(m, 3, Kind::Char, 'e');
    m.Frame();
    EXPECT_EQ(S.TipCount, 1);

    Bind(m.G, "walklock=v\n");
    // Every tip starts with the same prefix, and tip 7 names the key bound to the walk lock.
    for (int n = 1; n <= PLAYING_TIPS; ++n) EXPECT_EQ(Playing_Tip(S, n).rfind("*Helpful *playing *tip: |", 0), 0u) << n;
    EXPECT_NE(Playing_Tip(S, 7).find("the v key"), std::string::npos) << Playing_Tip(S, 7);
}

// Enter steps CombatMode 0, 1, 2, 3 and back to 0, writing one line at each step.
TEST(CommandsKeys, CombatModesCycleAndWaitForEveryoneToStandStill) {
    TCommand_Game m;
    TSystem& S = m.G.Game_System;
    S.Message[1] = 1;
    const char* said[] = {
        "You are now in POWER combat mode. (-30% ToHit Ability, +30% Max Damage)",
        "You are now in FINESSE combat mode. (+30% ToHit Ability, -30% Max Damage)",
        "You are now in PARRY mode. NO defense benefit as you are not holding a weapon.",
        "You are now in NORMAL combat mode.",
    };
    for (int i = 0; i < 4; ++i) {
        m.Tap(Key::Enter);
        m.Frame(2);
        EXPECT_EQ(S.CombatMode, (i + 1) % 4);
        EXPECT_EQ(m.G.Message_List.Lines.front().TextLine, said[i]);
        if (i == 0) {
            // On the first switch Message[1] is cleared back to 0.
            EXPECT_EQ(S.Message[1], 0) << "the parry warnings may come again";
        }
    }
    // A creature that is still in melee keeps Enter from changing the mode.
    auto busy = m.Creature(m.P.AreaTile[DIR_E] + 5);
    busy->Action = ACTION_MELEE;
    m.Tap(Key::Enter);
    m.Frame(2);
    EXPECT_EQ(S.CombatMode, 0) << "a creature still attacking";
    busy->Action = ACTION_IDLE;
    // Menu-bar buttons sit 45 pixels apart from x 17 along y 580. Button 12 is the combat mode, so
    // the click lands at x 562.
    m.Mouse(17 + 45 * 12 + 5, 580); // the combat-mode button
    m.Button(1, true);
    m.Frame();
    m.Button(1, false);
    m.Frame();
    EXPECT_EQ(S.CombatMode, 1);
}

// A button whose feature is not built yet changes nothing and says so in one
// line, so that the player can tell nothing happened.
TEST(CommandsKeys, MenuBarButtonsWithoutTheirFeatureSaySo) {
    TCommand_Game m;
    TSystem& S = m.G.Game_System;
    // Lines each built button writes: the key ring looks at its (empty) ring,
    // the torch button finds no torches.
    auto lines_of = [](int zone) -> size_t {
        switch (zone) {
        case ZONE_TORCH:
            return 1;
        case ZONE_GAME_MENU:
        case ZONE_INVENTORY:
        case ZONE_EQUIP:
            return 0;
        case ZONE_KEY_RING:
            return 2;
        default:
            return 1; // "... is not available yet."
        }
    };
    // Each button from the torch to the game menu is clicked in turn within one game, so the
    // windows that open stay open.
    for (int zone = ZONE_TORCH; zone <= ZONE_GAME_MENU; ++zone) {
        // The layout buttons ask first (their own test), the others have their own tests too.
        if (zone == ZONE_COMBAT_MODE || zone == ZONE_GAME_STATS || zone == ZONE_LEVEL_UP || zone == ZONE_LAYOUT1 ||
            zone == ZONE_LAYOUT2 || zone == ZONE_JOURNAL)
            continue;
        const size_t lines = m.G.Message_List.Lines.size();
        m.Mouse(17 + 45 * (zone - ZONE_TORCH) + 5, 580);
        m.Button(1, true);
        m.Frame();
        m.Button(1, false);
        m.Frame();
        EXPECT_EQ(m.G.Message_List.Lines.size(), lines + lines_of(zone)) << "zone " << zone;
        if (lines_of(zone) == 1 && zone != ZONE_TORCH) {
            EXPECT_NE(m.G.Message_List.Lines.front().TextLine.find("is not available yet."), std::string::npos) << zone;
        }
        // GUI_Mode stays 0 after every button except the game menu, which leaves it at 4.
        EXPECT_EQ(S.GUI_Mode, zone == ZONE_GAME_MENU ? 4 : 0) << zone;
    }
    EXPECT_TRUE(m.G.Player_Inventory.Window.gui) << "the backpack button opened the backpack";
    EXPECT_TRUE(m.G.Open_Paperdoll) << "the equipment button opened the equipment window";
    // The player is paralysed, and the inventory button, the second one, then refuses and says
    // why.
    m.P.Effect[EFFECT_PARALYZED] = 2;
    m.Mouse(17 + 45 + 5, 580);
    m.Button(1, true);
    m.Frame();
    EXPECT_TRUE(m.Said("You are paralyzed and cannot get into your inventory."));
}

TEST(CommandsKeys, TheAutomapButtonSwitchesTheQuickTravelListAndClearsATarget) {
    TCommand_Game m;
    TSystem& S = m.G.Game_System;
    // Each click lands at (860, 150), the automap button, and is followed by a frame for the press
    // and one for the release.
    auto click = [&] {
        m.Mouse(860, 150);
        m.Button(1, true);
        m.Frame();
        m.Button(1, false);
        m.Frame();
    };
    click();
    EXPECT_TRUE(Bit_Test(S.GUI_Mode, GUI_QUICK_TRAVEL));
    // With the list open, the same point now falls on the list, which stays open.
    click(); // now over the list: a destination, which waits for quick travel
    EXPECT_TRUE(Bit_Test(S.GUI_Mode, GUI_QUICK_TRAVEL));
    // With only the target marker bit set, a click clears GUI_Mode entirely.
    S.GUI_Mode = Bit_Set(0, GUI_AUTOMAP_TARGET);
    click();
    EXPECT_EQ(S.GUI_Mode, 0) << "the target marker goes, the list stays closed";
}

// Minus empties the slot picked by SelectQuickSpell, both its name and its level.
TEST(CommandsKeys, TheMinusKeyClearsTheReadiedSpell) {
    TCommand_Game m;
    m.G.Game_System.SelectQuickSpell = 3;
    m.P.Readied_Spell[3] = "Flame Bolt";
    m.P.Readied_Spell_Level[3] = 2;
    m.Key(Key::Minus, true);
    m.Frame();
    EXPECT_TRUE(m.P.Readied_Spell[3].empty());
    EXPECT_EQ(m.P.Readied_Spell_Level[3], 0);
    EXPECT_TRUE(m.Said("Cleared the current readied spell."));
}

// Quests 251 and 260 are set, and they count as two secrets found in GameStats[9].
TEST(CommandsKeys, TheGameStatisticsScreen) {
    TCommand_Game m;
    TSystem& S = m.G.Game_System;
    S.Quest[251] = 1;
    S.Quest[260] = 1;
    m.Tap(Key::A + ('z' - 'a'));
    // 'o' closes the explanation, and an Escape key event with B of 1 follows at eight frames.
    Later(m, 3, Kind::Char, 'o'); // the once-only explanation
    Later(m, 8, Kind::Key, Key::Escape, 1);
    m.Frame(2);
    // The visit sets Quest[103] to 1.
    EXPECT_EQ(S.Quest[103], 1);
    EXPECT_EQ(S.GameStats[9], 2) << "secrets found";
    EXPECT_TRUE(m.Said("Viewing statistics and challenges for Tester. Press ESC or click the Game Stats icon again "
                       "to exit."));
    EXPECT_FALSE(Bit_Test(S.GUI_Mode, GUI_NO_MAP_POINTER)) << "the map pointer is back";
    EXPECT_EQ(S.GUI_Mode & 4, 0) << "Escape left the screen without asking for the options";
}

// Sections are split by "---" lines. A section's first line is its title in colour 5, and each
// later line gets a "- " prefix and colour 3. The "\r" is stripped and the blank line stays as an
// empty line. Section 1 has two lines and section 7 does not exist.
TEST(CommandsKeys, ChallengeSectionsAreSplitByDashes) {
    const std::string text = "The Pacifist\r\nKill nothing.\n\n---\nThe Miser\nSpend no gold.\n---\n";
    auto first = Challenge_Lines(text, 0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].Text, "The Pacifist");
    EXPECT_EQ(first[0].Colour, 5);
    EXPECT_EQ(first[1].Text, "- Kill nothing.");
    EXPECT_EQ(first[1].Colour, 3);
    EXPECT_EQ(first[2].Text, "");
    EXPECT_EQ(Challenge_Lines(text, 1).size(), 2u);
    EXPECT_TRUE(Challenge_Lines(text, 7).empty());
}

// Right Control, Right Alt and Delete restore mana only in developer mode.
TEST(CommandsKeys, DeveloperModeNeedsTheBuildSetting) {
    TCommand_Game m;
    TSystem& S = m.G.Game_System;
    m.P.MAX_MP = 20;
    m.P.Current_MP = 3;
    // The cheats belong to developer mode.
    m.Key(Key::Right_Control, true), m.Key(Key::Right_Alt, true), m.Key(Key::Delete, true);
    m.Frame();
    EXPECT_EQ(m.P.Current_MP, 3);
    m.Key(Key::Right_Control, false), m.Key(Key::Right_Alt, false), m.Key(Key::Delete, false);
    // Scroll Lock with End turns on developer mode only when Developer_Mode_Built says so.
    m.Key(Key::Scroll_Lock, true), m.Key(Key::End, true);
    m.Frame();
    EXPECT_EQ(S.DevMode, Developer_Mode_Built() ? 1 : 0);
    m.Key(Key::Scroll_Lock, false), m.Key(Key::End, false);
    // DevMode is forced on so the mana keys can be checked in every build.
    S.DevMode = 1;
    m.Key(Key::Right_Control, true), m.Key(Key::Right_Alt, true), m.Key(Key::Delete, true);
    m.Frame();
    EXPECT_EQ(m.P.Current_MP, 20);
    EXPECT_TRUE(m.Said("Mana Restored."));
}

// In developer mode, Left and Down held for one frame move the view one column left and two rows
// down.
TEST(CommandsKeys, DeveloperKeysScrollTheViewAndSwitchGodMode) {
    TCommand_Game m;
    TSystem& S = m.G.Game_System;
    S.DevMode = 1;
    const int col = m.G.Map_Display.View_Col, row = m.G.Map_Display.View_Row;
    m.Key(Key::Left, true), m.Key(Key::Down, true);
    m.Frame();
    m.Key(Key::Left, false), m.Key(Key::Down, false);
    EXPECT_EQ(m.G.Map_Display.View_Col, col - 1);
    EXPECT_EQ(m.G.Map_Display.View_Row, row + 2);
    EXPECT_FALSE(m.At(m.P.Tile).Has_Flag(TILE_OCCUPIED));
    // g is held for three frames, yet GodMode ends at 1.
    m.Key(Key::A + ('g' - 'a'), true);
    m.Frame(3);
    EXPECT_EQ(S.GodMode, 1) << "a flush keeps the held key from switching it back";
    m.P.MAX_HP = 40, m.P.Current_HP = 1;
    // F11 (F1 + 10) brings hit points back to MAX_HP.
    m.Key(Key::F1 + 10, true);
    m.Frame();
    EXPECT_EQ(m.P.Current_HP, 40);
}

// The grave key opens the console. The typed "exiz" loses its z to Backspace (8), gains a t and is
// entered with 13, giving "exit".
TEST(CommandsKeys, TheDeveloperConsoleEditsRemembersAndLeaves) {
    TCommand_Game m;
    m.G.Game_System.DevMode = 1;
    m.Key(Key::Grave, true);
    const char* typed = "exiz";
    for (int i = 0; typed[i]; ++i) Later(m, 2 + i, Kind::Char, typed[i]);
    Later(m, 6, Kind::Char, 8); // Backspace
    Later(m, 7, Kind::Char, 't');
    Later(m, 8, Kind::Char, 13);
    m.Frame();
    EXPECT_TRUE(m.Said(">> exit"));
    EXPECT_EQ(m.G.Console_Last, "exit");
    EXPECT_TRUE(m.T.Input.Finished());

    // Up recalls the last line; an empty Enter stays; Escape leaves without keeping anything.
    m.Key(Key::Grave, false);
    m.Key(Key::Grave, true);
    // An empty Enter first writes ">> ", then Up recalls "exit" and Enter logs it a second time.
    Later(m, 2, Kind::Char, 13);
    Later(m, 3, Kind::Key, Key::Up, 1);
    Later(m, 4, Kind::Char, 13);
    m.Frame();
    EXPECT_TRUE(m.Said(">> "));
    EXPECT_EQ(std::count_if(m.G.Message_List.Lines.begin(), m.G.Message_List.Lines.end(),
                            [](const TTextLine& l) { return l.TextLine == ">> exit"; }),
              2);
}

// Tab shows the tactical display, but the action lines appear only once DevMode is on.
TEST(CommandsKeys, TheTacticalDisplayListsActionsInDeveloperMode) {
    TCommand_Game m;
    Load_Main_Font(m.G);
    auto wolf = m.Creature(Tile_Index(55, 100));
    wolf->Name = "Grey Wolf";
    wolf->Action = ACTION_HELD;
    m.Key(Key::Tab, true);
    m.Frame();
    EXPECT_EQ(Text_At(Last_Frame(m), "Player Action = IDLE"), nullptr);
    m.G.Game_System.DevMode = 1;
    m.Frame();
    EXPECT_NE(Text_At(Last_Frame(m), "Player Action = IDLE"), nullptr);
    EXPECT_NE(Text_At(Last_Frame(m), "Grey Wolf Action = HELD"), nullptr);
}

// The journal button: a left click opens the quests under way, a right click
// the completed and inactive ones; Escape closes each, and looking clears the news.
TEST(CommandsKeys, TheJournalButtonOpensBothJournals) {
    // Each button gets a fresh game. The frame hook taps Escape on the fifth inner frame, which
    // closes the journal.
    for (int button : {1, 2}) {
        TCommand_Game m;
        TSystem& S = m.G.Game_System;
        S.Quest[104] = 1;
        int frames = 0;
        m.G.Harness.On_Frame = [&] {
            if (++frames == 5) m.Tap(platform::Key::Escape);
        };
        m.Mouse(17 + 45 * (ZONE_JOURNAL - ZONE_TORCH) + 5, 580);
        m.Button(button, true);
        m.Frame();
        m.Button(button, false);
        m.Frame();
        m.G.Harness.On_Frame = nullptr;
        EXPECT_GE(frames, 5) << button;
        EXPECT_TRUE(m.Said(button == 1 ? "Viewing Quest Journal. Right-click the Journal Icon to see completed or "
                                         "inactive quests."
                                       : "Viewing completed and inactive quests. Left-click Journal Icon to see all "
                                         "currently active quests."))
            << button;
        // Quest[104] is cleared by the left-click journal only.
        EXPECT_EQ(S.Quest[104], button == 1 ? 0 : 1);
        EXPECT_EQ(S.GUI_Mode, 0) << button;
    }
}

// Keys 1-9 and 0 choose the readied spell of their slot; an empty slot is no
// choice, and a choice is told once.
TEST(CommandsKeys, QuickSpellKeysChooseTheReadiedSpell) {
    TCommand_Game m;
    TEntity& P = *m.G.Player;
    TSystem& S = m.G.Game_System;
    P.Readied_Spell[2] = "Spark";
    P.Readied_Spell_Level[2] = 3;
    P.Readied_Spell[10] = "Fleshboil";
    P.Readied_Spell_Level[10] = 1;
    m.Frame(2);
    // The key for digit 2 is held for three frames, yet the Spark line is expected among the
    // messages.
    m.Key(Key::Digit_0 + 2, true);
    m.Frame(3);
    m.Key(Key::Digit_0 + 2, false);
    EXPECT_EQ(S.SelectQuickSpell, 2);
    EXPECT_TRUE(m.Said("\"Spark\" Level 3 has been readied. Right-click to cast."));
    const size_t lines = m.G.Message_List.Lines.size();
    // Slot 5 holds no spell, so the choice stays 2 and no line is added.
    m.Key(Key::Digit_0 + 5, true); // an empty slot
    m.Frame(2);
    m.Key(Key::Digit_0 + 5, false);
    EXPECT_EQ(S.SelectQuickSpell, 2);
    EXPECT_EQ(m.G.Message_List.Lines.size(), lines);
    // The 0 key chooses slot 10.
    m.Key(Key::Digit_0, true); // 0 is slot 10
    m.Frame();
    m.Key(Key::Digit_0, false);
    EXPECT_EQ(S.SelectQuickSpell, 10);
    EXPECT_TRUE(m.Said("\"Fleshboil\" Level 1 has been readied. Right-click to cast."));
}
