/*
 * Draws a loading bar that grows over seven steps and then wraps, ending the frame each call.
 */
#include "ui/load_bar.hpp"

#include "platform/canvas.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

// The bar at (11, 11): up to 250 pixels long, 9 high.
void Advance_Load_Bar(TUi_State& G) {
    constexpr int Steps = 7, Length = 250;
    int& step = G.Map_Display.Load_Bar_Step;
    // Step 7 wraps to 7 % 7 + 1 = 1. Step 3 fills 250 * 3 / 7 = 107 pixels.
    step = step % Steps + 1;
    platform::Canvas& c = G.Canvas;
    c.Set_Color(0, 0, 0);
    c.Draw_Rect(11, 11, Length, 9);
    c.Set_Color(255, 255, 255);
    c.Draw_Rect(11, 11, float(Length * step / Steps), 9);
    Xflip(G);
}
