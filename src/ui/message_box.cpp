/*
 * Runs a modal message box that holds the caller until the player picks a button or presses
 * Escape. Message_Box loads the pictures and takes the box size from the window picture, or the
 * defaults. It builds a TBox from Message_Box_Layout and Message_Box_Hotkeys, then lays the text
 * out to the layout's wrap width. TBox::Run loops one frame at a time: it settles a press and
 * release on the same button, draws over Draw_Modal_Backdrop, presents through Xflip and only then
 * checks the typed key.
 */
#include "ui/message_box.hpp"

#include "core/messages.hpp"
#include "core/pictures.hpp"
#include "platform/canvas.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "render/log_view.hpp"
#include "render/markup.hpp"
#include "sound/sound.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

namespace {

// The size of the box when msg_window.png is missing: the box still answers.
constexpr int Default_W = 399, Default_H = 199;
constexpr int Button_W = 128;

int Upper(int ch) {
    return ch >= 'a' && ch <= 'z' ? ch - 32 : ch;
}

int First_Character(const std::string& label) {
    if (label.empty()) return 0;
    size_t pos = 0;
    // Decodes the first UTF-8 character, so the hotkey is a whole code point rather than its first
    // byte; an empty label gives 0, meaning no hotkey.
    return int(platform::Utf8_Next(label, pos));
}

struct TBox {
    TUi_State& G;
    const std::string& First;
    const std::string& Second;
    TMessage_Box_Layout L;
    TMessage_Box_Hotkeys Keys;
    TMarkup_Layout Text;
    std::shared_ptr<platform::Image> Window, Buttons;

    const std::string& Label(int b) const { return b == 1 ? First : Second; }
    int Hotkey(int b) const { return b == 1 ? Keys.First : Keys.Second; }

    void Draw_Button(int b, bool pressed) {
        platform::Canvas& c = G.Canvas;
        const int left = L.Button_Left[b];
        c.Set_Color(255, 255, 255);
        if (Buttons) c.Draw_Image(*Buttons, float(left), float(L.Y + L.H - 49), pressed ? 1 : 0);
        const platform::Font* font = G.Fonts.Font_Main.get();
        if (!font) return;
        c.Set_Font(font);
        const std::string& label = Label(b);
        const int text_y = L.Y + L.H - 43;
        c.Draw_Text(label, float(left + Button_W / 2), float(text_y), true);
        if (Hotkey(b) == 0) return;
        // The hotkey is underlined along the baseline.
        size_t end = 0;
        // Only a label with a hotkey is underlined; Utf8_Next moves end past the first character,
        // and that prefix's drawn width is the underline's length.
        platform::Utf8_Next(label, end);
        const int text_left = left + Button_W / 2 - font->Text_Width(label) / 2;
        const int underline = font->Text_Width(std::string_view(label).substr(0, end));
        const int baseline = text_y + font->Ascent();
        if (underline > 0)
            c.Draw_Line(float(text_left), float(baseline), float(text_left + underline - 1), float(baseline));
    }

    void Draw_Frame() {
        platform::Canvas& c = G.Canvas;
        const TPointer& P = G.Pointer;
        Draw_Modal_Backdrop(G);
        if (Window) {
            c.Draw_Image(*Window, float(L.X), float(L.Y));
            Draw_Shadow_Frame(G, L.X, L.Y, L.W, L.H);
        }
        Draw_Markup(c, G.Fonts.Font_Main.get(), Text, L.X + 20, L.Y + 23, 18);
        const int over = L.Button_At(P.X, P.Y);
        for (int b = 1; b <= L.Buttons; ++b) Draw_Button(b, P.M1 > 0 && over == b);
        c.Reset_State();
    }

    // The answer stops here: neither the key nor the click acts again behind the box.
    int Answer(int result) {
        G.Game_System.KeyPress = 0;
        return result;
    }

    int Run() {
        TSystem& S = G.Game_System;
        TPointer& P = G.Pointer;
        int pressed = 0; // the button the left button went down on
        for (;;) {
            P.UpdatePointer(G);
            P.Style = P.Holding_Item() ? STYLE_HOLDING : STYLE_HAND;
            const int over = L.Button_At(P.X, P.Y);
            // A press is recorded only when M1 is 1 over a button; a release answers only if the
            // pointer is still over that same button, otherwise the press is dropped.
            if (P.M1 == 1 && over != 0) {
                pressed = over;
                Play_Sound(G, "sfx_key_punch");
            } else if (P.M1 == 0 && pressed != 0) {
                if (over == pressed) return Answer(pressed);
                pressed = 0;
            }
            Draw_Frame();
            Xflip(G);
            // The key is read after Xflip, which stores it with letters folded to lower case;
            // Upper folds them back to match the hotkeys.
            const int key = S.KeyPress;
            if (key == 27) {
                G.Input.Flush_Keys();
                P.ClearMouse(G);
                return Answer(0);
            }
            // Enter answers only a one-button box, so a two-choice question needs a click or a
            // hotkey.
            if (key == 13 && L.Buttons == 1) return Answer(1);
            for (int b = 1; b <= L.Buttons && key != 0; ++b) {
                if (Hotkey(b) != 0 && Upper(key) == Hotkey(b)) {
                    Play_Sound(G, "sfx_key_punch");
                    return Answer(b);
                }
            }
        }
    }
};

} // namespace

void Draw_Modal_Backdrop(TUi_State& G) {
    platform::Canvas& c = G.Canvas;
    if (G.Draw_Background) {
        G.Draw_Background();
    } else {
        c.Set_Clear_Color(0, 0, 0);
        c.Cls();
    }
    c.Reset_State();
}

int TMessage_Box_Layout::Button_At(int x, int y) const {
    // Band and buttons are open intervals: in the default two-button layout x = 369 misses button
    // 1 and x = 370 hits it.
    if (!(Band_Top < y && y < Band_Bottom)) return 0;
    for (int b = 1; b <= Buttons; ++b)
        if (Button_Left[b] < x && x < Button_Left[b] + Button_W) return b;
    return 0;
}

TMessage_Box_Layout Message_Box_Layout(int w, int h, bool two_buttons) {
    TMessage_Box_Layout L;
    L.W = w, L.H = h;
    // Centres the box on (512, 384): the default 399 x 199 gives X = 313, Y = 285, a wrap of 359
    // and a button band between 434 and 469.
    L.X = 512 - w / 2;
    L.Y = 384 - h / 2;
    L.Wrap = w - 40;
    L.Band_Top = L.Y + h - 50;
    L.Band_Bottom = L.Y + h - 15;
    L.Buttons = two_buttons ? 2 : 1;
    if (two_buttons) {
        // Two buttons sit 15 px either side of the centre, starting at 369 and 527 by default; a
        // single button starts at 448.
        L.Button_Left[1] = L.X + w / 2 - Button_W - 15;
        L.Button_Left[2] = L.X + w / 2 + 15;
    } else {
        L.Button_Left[1] = L.X + w / 2 - Button_W / 2;
    }
    return L;
}

TMessage_Box_Hotkeys Message_Box_Hotkeys(const std::string& first, const std::string& second) {
    TMessage_Box_Hotkeys k;
    k.First = Upper(First_Character(first));
    // A hidden button answers no key ("x" is also the close-all key).
    k.Second = second == "XXX" ? 0 : Upper(First_Character(second));
    // Shared first letters disable both hotkeys, e.g. "Save" and "Stay" both give S, so only
    // clicks answer.
    if (k.First == k.Second) k.First = k.Second = 0;
    return k;
}

int Message_Box(TUi_State& G, const std::string& text, const std::string& first, const std::string& second) {
    // Emptying the key queue and mouse state first keeps the key or click that opened the box from
    // answering it.
    G.Input.Flush_Keys();
    G.Pointer.ClearMouse(G);
    auto window = Load_Gfx(G, "msg_window.png");
    auto buttons = Load_Gfx(G, "buttons.png", Button_W, 30, 2);
    const int w = window ? window->Width() - 1 : Default_W;
    const int h = window ? window->Height() - 1 : Default_H;
    TBox box{G,
             first,
             second,
             Message_Box_Layout(w, h, second != "XXX"),
             Message_Box_Hotkeys(first, second),
             {},
             std::move(window),
             std::move(buttons)};
    box.Text = Layout_Window_Markup(G.Fonts.Font_Main.get(), text, box.L.Wrap);
    return box.Run();
}
