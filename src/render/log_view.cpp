/*
 * Draws the message log with smooth scrolling, turns pointer input into a requested scroll
 * position, and draws the shadow frame around panels. Scroll input changes only Log_Scroll; each
 * draw then steps Log_Offset 4 pixels toward it.
 */
#include "render/log_view.hpp"

#include "platform/canvas.hpp"
#include "render/render_state.hpp"

#include <algorithm>

void Draw_Message_Log(TRender_State& G) {
    TMessage_Log& log = G.Message_List;
    platform::Canvas& c = G.Canvas;
    c.Set_Font(G.Fonts.Font_Main.get());
    if (log.Log_Offset < log.Log_Scroll) log.Log_Offset = std::min(log.Log_Offset + 4, log.Log_Scroll);
    if (log.Log_Offset > log.Log_Scroll) log.Log_Offset = std::max(log.Log_Offset - 4, log.Log_Scroll);
    const int k = log.Log_Offset / 16;
    auto draw = [&](const TTextLine& line, int y) {
        c.Set_Color(line.mR, line.mG, line.mB);
        c.Draw_Text(line.TextLine, 15, float(y));
    };
    // The newest line is drawn only when the offset is exactly 0; the loop always starts from line
    // k + 1.
    if (log.Log_Offset == 0 && !log.Lines.empty()) draw(log.Lines[0], 732);
    for (int n = k + 1; n < k + 8 && n < int(log.Lines.size()); ++n)
        draw(log.Lines[size_t(n)], 732 - 16 * n + log.Log_Offset);
    c.Set_Color(255, 255, 255);
}

void Scroll_Message_Log(TRender_State& G) {
    TMessage_Log& log = G.Message_List;
    const TPointer& P = G.Pointer;
    if (P.Focus == 27 && P.Wheel != 0)
        log.Log_Scroll = std::clamp(log.Log_Scroll + 16 * P.Wheel, 0, TMessage_Log::Max_Scroll);
    if (P.M1 > 0 && P.Focus == 2) log.Log_Scroll = std::min(log.Log_Scroll + 4, TMessage_Log::Max_Scroll);
    if (P.M1 > 0 && P.Focus == 3) log.Log_Scroll = std::max(log.Log_Scroll - 4, 0);
}

void Draw_Shadow_Frame(TRender_State& G, int x, int y, int w, int h) {
    platform::Canvas& c = G.Canvas;
    c.Set_Color(0, 0, 0);
    for (int d = 1; d <= 6; ++d) {
        // Alpha runs 0.8, 0.67, 0.53, 0.4, 0.27 and 0.13 from the innermost outline outward.
        c.Set_Alpha(0.8f - 0.8f / 6.0f * float(d - 1));
        c.Draw_Rect(float(x - d), float(y - d), float(w + 2 * d + 1), float(h + 2 * d + 1), false);
    }
    c.Set_Alpha(1.0f);
    c.Set_Color(255, 255, 255);
}
