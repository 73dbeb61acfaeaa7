#include "session/game_loop.hpp"

#include "combat/actions.hpp"
#include "core/messages.hpp"
#include "creatures/movement.hpp"
#include "platform/canvas.hpp"
#include "pointer/pointer.hpp"
#include "render/log_view.hpp"
#include "render/renderer.hpp"
#include "session/game.hpp"
#include "session/player_death.hpp"
#include "turns/behaviour.hpp"
#include "turns/turns.hpp"
#include "ui/commands.hpp"
#include "ui/keys.hpp"
#include "ui/xflip.hpp"

#include <string>

void Game_Frame(TGame& G) {
    // Message windows opened during this frame show the game behind them, and
    // the pointer picks tiles on the map view.
    Install_Map_View(G);
    // 1. The player's death ends the game; the next begins with the next frame.
    if (Player_Death_Check(G)) return;
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    // 2. The quick-spell keys choose the readied spell.
    Quick_Spell_Keys(G);
    // 3. The creatures' phase, when it is theirs; it ends in this frame.
    if (S.STAGE == 2) Creature_Phase(G);
    // 4. Timed actions: creatures' steps slide on and idle creatures breathe;
    // the view glides the player's step; attacks, flinches and deaths play on.
    Update_Creature_Movement(G);
    Player_Walk_Frame(G);
    Update_Actions(G);
    // 5. The pointer, what it is over, and the inventory slot under it.
    G.Pointer.UpdatePointer(G);
    Update_Hovered_Slot(G);
    // 8. The player's clicks, in his phase while he can move; the walk lock in any phase.
    if (S.STAGE == 1 && !P.Paralysed_Or_Stunned()) Player_Input(G);
    Walk_Lock_Step(G);
    // 9. Waiting.
    Update_Waiting(G);
    // 10. The keyboard.
    Keyboard_Commands(G);
    // 11. The on-screen controls, then the screen and the pointer's style.
    Menu_Click(G);
    Scroll_Message_Log(G);
    Render_Screen(G);
    Draw_Screen_Overlays(G);
    if (S.DevMode && S.CntlKey == 9) Draw_Developer_Tactical(G);
    // The end of the frame: pointer, sound, screenshots, presentation.
    Xflip(G);
}

void Game_Loop(TGame& G) {
    for (;;) Game_Frame(G);
}
