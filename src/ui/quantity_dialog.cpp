/*
 * Asks the player for a number from 0 to max with a slider and Ok and Cancel buttons.
 * Quantity_Dialog loads the pictures, sizes and centres the window and sets the track length.
 * TDialog::Run then loops a frame at a time: it moves the knob while dragged, turns its place into
 * a value through Quantity_Value and settles button presses. Each frame it draws through
 * Draw_Frame and Prompt, presents with Xflip and then checks the keys. Ok returns the value;
 * Cancel and Escape return 0.
 */
#include "ui/quantity_dialog.hpp"

#include "core/pictures.hpp"
#include "platform/canvas.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "render/log_view.hpp"
#include "sound/sound.hpp"
#include "ui/message_box.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Default_W = 399, Default_H = 199, Button_W = 128, Button_H = 30;

// Matches the width callback Pick_Up_Prompt takes; without a font every line measures 0, so the
// first wording is kept.
int Font_Width(const std::string& text, const void* font) {
    return font ? static_cast<const platform::Font*>(font)->Text_Width(text) : 0;
}

struct TDialog {
    TUi_State& G;
    const std::string& Name;
    int Max, Price, Mode;
    std::shared_ptr<platform::Image> Window, Buttons, Knob;
    int W = Default_W, H = Default_H, X0 = 0, Y0 = 0, Track = 0;
    int K = 0;       // the knob's place on the track
    int Pressed = 0; // 1 Ok, 2 Cancel: the button the left button went down on
    bool Dragging = false;

    int Value() const { return Quantity_Value(K, Track, Max); }
    // With the default window X0 = 313, so Ok starts at 369 and Cancel at 527, each 128 wide.
    int Button_Left(int b) const { return b == 1 ? X0 + (W - 1) / 2 - 143 : X0 + (W - 1) / 2 + 15; }
    int Button_At(int x, int y) const {
        // A button's left edge counts as inside it; the vertical band excludes both ends.
        if (!(Y0 + H - 50 < y && y < Y0 + H - 15)) return 0;
        for (int b = 1; b <= 2; ++b)
            if (Button_Left(b) <= x && x < Button_Left(b) + Button_W) return b;
        return 0;
    }

    void Text(const std::string& s, int x, int y, bool centred) { G.Canvas.Draw_Text(s, float(x), float(y), centred); }

    void Prompt() {
        platform::Canvas& c = G.Canvas;
        const platform::Font* font = G.Fonts.Font_Main.get();
        c.Set_Font(font);
        c.Set_Color(255, 255, 255);
        switch (Mode) {
        case 1:
            Text("I'll give you " + std::to_string(Price) + " gold for each of them. How many", X0 + 20, Y0 + 23,
                 false);
            Text("are you selling?", X0 + 20, Y0 + 45, false);
            break;
        case 2:
            Text("I'll sell them to you for " + std::to_string(Price) + " gold each. How many", X0 + 20, Y0 + 23,
                 false);
            Text("do you want?", X0 + 20, Y0 + 45, false);
            break;
        case 3:
            Text("Select how many torches you wish to dispose of.", 512, Y0 + 21, true);
            Text("Press OK when finished.", 512, Y0 + 41, true);
            c.Set_Color(255, 140, 80);
            Text("Warning! Disposed torches will be gone forever!", 512, Y0 + 61, true);
            break;
        case 4:
            Text(Pick_Up_Prompt(Name, Font_Width, font), 512, Y0 + 21, true);
            Text("Select amount, then press OK.", 512, Y0 + 43, true);
            break;
        case 5:
            Text("How much Gold do you want to bet?", 512, Y0 + 21, true);
            Text("Select amount, then press OK.", 512, Y0 + 43, true);
            break;
        default:
            break;
        }
        // The trading modes also show the total, value times price, e.g. 7 at 12 gold shows 84,
        // drawn twice with a one-pixel dark offset as a shadow.
        if (Mode == 1 || Mode == 2) {
            const std::string total = "Total Cost: " + std::to_string(Value() * Price) + " gold";
            c.Set_Color(5, 5, 5);
            Text(total, X0 + 161, Y0 + 95, true);
            c.Set_Color(255, 200, 80);
            Text(total, X0 + 160, Y0 + 94, true);
        }
        const std::string v = std::to_string(Value());
        c.Set_Color(20, 20, 20);
        Text(v, 513, Y0 + 67, true);
        c.Set_Color(255, 255, 255);
        Text(v, 512, Y0 + 66, true);
    }

    void Draw_Button(int b, const char* label) {
        platform::Canvas& c = G.Canvas;
        const TPointer& P = G.Pointer;
        const int left = Button_Left(b), top = Y0 + H - 50;
        c.Set_Color(255, 255, 255);
        // Frame 1 marks hovering here, not pressing.
        if (Buttons) c.Draw_Image(*Buttons, float(left), float(top), Button_At(P.X, P.Y) == b ? 1 : 0);
        const platform::Font* font = G.Fonts.Font_Main.get();
        if (!font) return;
        c.Set_Font(font);
        const int text_y = top + 6;
        Text(label, left + Button_W / 2, text_y, true);
        const int text_left = left + Button_W / 2 - font->Text_Width(label) / 2;
        // std::string(label, 1) takes the first byte, so the underline spans the first letter of
        // Ok and Cancel.
        const int underline = font->Text_Width(std::string(label, 1));
        const int baseline = text_y + font->Ascent();
        c.Draw_Line(float(text_left), float(baseline), float(text_left + underline - 1), float(baseline));
    }

    void Draw_Frame() {
        platform::Canvas& c = G.Canvas;
        Draw_Modal_Backdrop(G);
        c.Set_Color(255, 255, 255);
        if (Window) c.Draw_Image(*Window, float(X0), float(Y0));
        Draw_Shadow_Frame(G, X0, Y0, W, H);
        c.Set_Color(5, 5, 5);
        c.Draw_Rect(float(X0 + 40), float(Y0 + 125), float(Track), 10);
        c.Set_Color(255, 255, 255);
        // The knob's handle is centred at load, so it sits centred on the point K pixels along the
        // track.
        if (Knob) c.Draw_Image(*Knob, float(X0 + 40 + K), float(Y0 + 128));
        Prompt();
        Draw_Button(1, "Ok");
        Draw_Button(2, "Cancel");
        c.Reset_State();
    }

    int Answer(int result) {
        G.Game_System.KeyPress = 0;
        G.Input.Flush_Keys();
        return result;
    }

    int Run() {
        TSystem& S = G.Game_System;
        TPointer& P = G.Pointer;
        for (;;) {
            P.UpdatePointer(G);
            P.Style = P.Holding_Item() ? STYLE_HOLDING : STYLE_HAND;
            const int before = Value();
            const int knob_x = X0 + 40 + K;
            // The knob is grabbed only while M1 is 1, within 15 px of its centre horizontally and
            // inside a 30 px band around the track; it then follows the pointer until the left
            // button is up.
            if (P.M1 == 1 && std::abs(P.X - knob_x) <= 15 && P.Y > Y0 + 113 && P.Y < Y0 + 143) Dragging = true;
            if (P.M1 == 0) Dragging = false;
            // K is the pointer's offset from the track's start, clamped, so dragging past either
            // end pins the value at 0 or max.
            if (Dragging) K = std::clamp(P.X - (X0 + 40), 0, Track);
            if (Value() != before) Play_Sound(G, "click2");
            const int over = Button_At(P.X, P.Y);
            // Presses on a button are ignored while the knob is held.
            if (P.M1 == 1 && over != 0 && !Dragging) {
                Pressed = over;
                Play_Sound(G, "sfx_key_punch");
            } else if (P.M1 == 0 && Pressed != 0) {
                // Pressed is cleared before the check, so releasing off the button cancels the
                // press.
                const int b = Pressed;
                Pressed = 0;
                if (over == b) return Answer(b == 1 ? Value() : 0);
            }
            Draw_Frame();
            Xflip(G);
            const int key = S.KeyPress;
            if (key == 27) {
                P.ClearMouse(G);
                return Answer(0);
            }
            // KeyPress arrives lower-cased from Xflip; O answers the current value, which may be
            // 0, and C gives 0 like Cancel.
            if (key == 'o' || key == 'O') return Play_Sound(G, "sfx_key_punch"), Answer(Value());
            if (key == 'c' || key == 'C') return Play_Sound(G, "sfx_key_punch"), Answer(0);
        }
    }
};

} // namespace

int Quantity_Value(int k, int track, int max) {
    // Example: with a 318 px track and max 10, k = 159 gives 5 and k = 317 gives 9; only the
    // track's very end reaches max.
    if (track <= 0 || max <= 0) return 0;
    return std::clamp(int(std::trunc(double(k) / double(track) * double(max))), 0, max);
}

std::string Pick_Up_Prompt(const std::string& name, int (*width)(const std::string&, const void*), const void* font) {
    // A name ending in s is taken as plural already; e.g. arrow gives "How many arrows to pick
    // up?".
    const bool plural = !name.empty() && name.back() == 's';
    std::string line = "How many " + name + (plural ? "" : "s") + " to pick up?";
    // Falls back to a shorter line, then to the bare name, while the text is wider than 290 px.
    if (width(line, font) <= 290) return line;
    line = "Pick up " + name + "?";
    if (width(line, font) <= 290) return line;
    return name;
}

int Quantity_Dialog(TUi_State& G, const std::string& name, int max, int price, int mode) {
    G.Input.Flush_Keys();
    G.Pointer.ClearMouse(G);
    // The pictures are loaded after construction; W and H keep their defaults when the window
    // picture is missing.
    TDialog d{G, name, max, price, mode, {}, {}, {}};
    d.Window = Load_Gfx(G, "msg_window.png");
    d.Buttons = Load_Gfx(G, "buttons.png", Button_W, Button_H, 2);
    d.Knob = Load_Gfx(G, "slider_knob.png");
    if (d.Knob) d.Knob->Centre_Handle();
    if (d.Window) d.W = d.Window->Width() - 1, d.H = d.Window->Height() - 1;
    // Centres on (512, 384): the default 399 x 199 gives X0 = 313, Y0 = 285 and a 318 px track
    // starting 40 px in.
    d.X0 = 512 - (d.W - 1) / 2;
    d.Y0 = 384 - (d.H - 1) / 2;
    d.Track = d.W - 81;
    return d.Run();
}
