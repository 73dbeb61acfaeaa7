#include "session/player_death.hpp"

#include "core/messages.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "saves/save_game.hpp"
#include "session/game.hpp"
#include "session/new_game.hpp"
#include "session/startup.hpp"
#include "sound/sound.hpp"
#include "ui/message_box.hpp"
#include "ui/windows.hpp"

#include <utility>

namespace {

// A new game's record: the session's settings (folders, language, options,
// key bindings, developer switches, the next playing tip) stay; the rest is
// as at start-up.
void Fresh_Record(TGame& G) {
    TSystem& S = G.Game_System;
    TSystem fresh;
    fresh.SavePath = S.SavePath;
    fresh.Language = S.Language;
    fresh.RendXmin = S.RendXmin, fresh.RendXmax = S.RendXmax;
    fresh.RendYmin = S.RendYmin, fresh.RendYmax = S.RendYmax;
    fresh.NumberOfOptions = S.NumberOfOptions;
    fresh.GameOption = S.GameOption;
    fresh.GameMode = S.GameMode;
    fresh.KillSound = S.KillSound;
    fresh.DevMode = S.DevMode;
    fresh.GodMode = S.GodMode;
    fresh.TipCount = S.TipCount;
    for (const TKey_Binding& b : Key_Bindings()) fresh.*(b.Member) = S.*(b.Member);
    fresh.ClickStart = G.Clock.Ticks_60();
    S = std::move(fresh);
}

} // namespace

void Reset_Game_State(TGame& G) {
    for (TWindow w : All_Windows) Close_Window(G, w);
    G.Held_Item.reset();
    G.Open_Paperdoll.reset();
    G.Player_Inventory = TInventory{};
    G.Player_Inventory.Init();
    // The same player object, so that nothing holding it dangles: a fresh record.
    *G.Player = TEntity();
    G.Entity_List.clear();
    G.Object_List.clear();
    G.Fire_List.clear();
    G.Weather = TWeather{};
    G.Hover_Entity.reset();
    G.Bash_Tile = 0;
    G.Hovered_Slot = 0;
    G.View.Player_Petrified = false;
    G.Seam().Heartbeat(0.0f, 1.0f);
    Fresh_Record(G);
    // Maps visited in the old game are forgotten; a folder that was never set up is not ours to empty.
    if (!G.Game_System.SavePath.empty()) Init_Map_Cache(G);
    G.Message_List.Lines.clear();
    G.Input.Flush_Keys();
    G.Pointer.ClearMouse(G);
    G.Game_In_Progress = 0;
    // Every mode of the game ends with it; the title screen underneath stays.
    G.Game_System.GUI_Mode &= 1 << GUI_TITLE_SCREEN;
}

int Player_Death_Check(TGame& G) {
    TEntity& P = *G.Player;
    if (P.Current_HP > 0) return 0;
    const std::string hero = Quickstart_Hero_Of_Class(P.Class);
    Play_Sound(G, P.Sex == 1 ? "sfx_hurt3" : "sfx_hurt6");
    G.Seam().Heartbeat(0.0f, 1.0f);
    // The epitaph picture of the death screen is not there yet: say it in words.
    Add_Message(G, P.Name + " has died.", 2);
    Add_Message(G, DEATH_NOTICE, 2);
    Message_Box(G, "You have died. " + std::string(DEATH_NOTICE), "OK", "XXX");
    Reset_Game_State(G);
    Quick_Start(G, hero);
    return 1;
}
