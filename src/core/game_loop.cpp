#include "core/game_loop.hpp"

#include "core/game.hpp"
#include "core/turns.hpp"
#include "core/xflip.hpp"
#include "creatures/behaviour.hpp"
#include "platform/canvas.hpp"
#include "platform/font.hpp"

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
    std::string where = P.Name + " stands on " + G.Current_Map + ", tile " + std::to_string(P.Tile) + ". Turn " +
                        std::to_string(S.TGTurns) + ", day " + std::to_string(S.TGDays + 1) + ".";
    c.Draw_Text(where, 512, 130, true, true);
    static const int colours[8][3] = {{255, 255, 255}, {255, 255, 255}, {255, 80, 80},  {120, 255, 120},
                                      {255, 215, 90},  {130, 190, 255}, {255, 160, 60}, {200, 200, 200}};
    int y = 740;
    const auto& lines = G.Message_List.Lines;
    for (auto it = lines.rbegin(); it != lines.rend() && y > 500; ++it, y -= 18) {
        const int* rgb = colours[it->Colour >= 1 && it->Colour <= 7 ? it->Colour : 1];
        c.Set_Color(rgb[0], rgb[1], rgb[2]);
        c.Draw_Text(it->Text, 20, float(y));
    }
    c.Reset_State();
}

} // namespace

void Game_Frame(TGame& G) {
    TSystem& S = G.Game_System;
    TEntity& P = *G.Player;
    // 3. The creatures' phase, when it is theirs; it ends in this frame.
    if (S.STAGE == 2) Creature_Phase(G);
    // 9. Waiting.
    Update_Waiting(G);
    // 10. Keys that work in every state: passing a turn (also while paralysed or stunned).
    if (S.KeyPress != 0 && S.KeyPress == S.Key_PassTurn) Pass_Turn(G);
    (void)P;
    // 11. Draw.
    Draw_Screen(G);
    // 12.
    Xflip(G);
}

void Game_Loop(TGame& G) {
    for (;;) Game_Frame(G);
}
