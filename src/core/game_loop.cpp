#include "core/game_loop.hpp"

#include "core/game.hpp"
#include "core/turns.hpp"
#include "core/xflip.hpp"
#include "creatures/behaviour.hpp"
#include "creatures/movement.hpp"
#include "platform/canvas.hpp"
#include "platform/font.hpp"
#include "render/messages.hpp"
#include "ui/pointer.hpp"

#include <string>

namespace {

// What the screen shows until the map view exists: where the hero stands and
// the newest messages.
void Draw_Screen(TGame& G) {
    platform::Canvas& c = G.Canvas;
    c.Reset_State();
    c.Set_Clear_Color(0, 0, 0);
    c.Cls();
    const TSystem& S = G.Game_System;
    const TEntity& P = *G.Player;
    c.Set_Font(G.Fonts.Font_Celtic18.get());
    c.Set_Color(220, 190, 120);
    c.Draw_Text("Kael III", 512, 60, true, true);
    c.Set_Font(G.Fonts.Font_Main.get());
    c.Set_Color(200, 200, 200);
    c.Draw_Text("Version " + G.Version_Text, 512, 88, true, true);
    std::string where = P.Name + " stands on " + G.Map.Map_File_Name + ", tile " + std::to_string(P.Tile) + ". Turn " +
                        std::to_string(S.TGTurns) + ", day " + std::to_string(S.TGDays + 1) + ".";
    c.Draw_Text(where, 512, 130, true, true);
    Draw_Message_Log(G);
    c.Reset_State();
}

} // namespace

void Game_Frame(TGame& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    // Message windows opened during this frame show the game behind them.
    G.Draw_Background = [&G] { Draw_Screen(G); };
    // 3. The creatures' phase, when it is theirs; it ends in this frame.
    if (S.STAGE == 2) Creature_Phase(G);
    // 4. Timed actions: creatures' steps slide on and idle creatures breathe;
    // the player's step slides here until the map view glides it.
    Update_Creature_Movement(G);
    Player_Walk_Frame(G);
    // 5. The pointer.
    G.Pointer.UpdatePointer(G);
    // 9. Waiting.
    Update_Waiting(G);
    // 10. Keys that work in every state: passing a turn (also while paralysed or stunned).
    if (S.KeyPress != 0 && S.KeyPress == S.Key_PassTurn) Pass_Turn(G);
    (void)P;
    // 11. The on-screen controls, then the screen and the pointer's style.
    Scroll_Message_Log(G);
    Draw_Screen(G);
    Update_Pointer_Style(G, TPointer_Hover{});
    // 12.
    Xflip(G);
}

void Game_Loop(TGame& G) {
    for (;;) Game_Frame(G);
}
