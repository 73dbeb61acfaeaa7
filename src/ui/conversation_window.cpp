/*
 * Shows a modal conversation with one person. Converse starts the talk with Begin_Conversation and
 * loads the window's pictures; any that are missing stay null and are skipped, and the background
 * falls back to a filled rectangle. It then repeats Layout and Round until Layout finds a blank
 * statement or Round sees END, and closes with End_Conversation. Layout stores each text block's
 * wrapped lines and top y in a TBlock, and the drawing and the reply hit test both read those same
 * blocks, so the replies drawn are the ones that can be clicked.
 */
#include "ui/conversation_window.hpp"

#include "core/pictures.hpp"
#include "creatures/entity.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/media.hpp"
#include "platform/pixmap.hpp"
#include "quests/conversation.hpp"
#include "render/log_view.hpp"
#include "sound/sound.hpp"
#include "ui/message_box.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

#include <vector>

namespace {

// In pixels: the window's left edge before the slide, its top, the text column's offset from the
// window's left edge, the line height and the END button's size.
constexpr int WIN_X = 235, WIN_Y = 80, TEXT_X = 110, LINE_H = 16, END_W = 128, END_H = 30;

// Existence is checked first, so a missing file gives null without calling Load_Gfx; every caller
// tests the pointer before drawing.
std::shared_ptr<platform::Image> Picture(TUi_State& G, const std::string& file, int cell_w = 0, int cell_h = 0) {
    return G.Files.Exists(G.Gfx_Path + file) ? Load_Gfx(G, file, cell_w, cell_h) : nullptr;
}

struct TBlock {
    std::vector<std::string> Lines;
    int Top = 0; // y of the first line
};

struct TTalk_Window {
    TTalk_Window(TUi_State& g, TConversation& c) : G(g), C(c) {}
    TUi_State& G;
    TConversation& C;
    std::shared_ptr<platform::Image> Back, Frame, Port_Frame, Plate, Portraits, Player, Buttons;
    // Horizontal offset that shrinks by 8% each frame in Round: 70, then 64.4, then 59.2 and so
    // on. X() truncates it, so the window reaches WIN_X after about 51 frames.
    float Slide = 70.0f;
    TBlock Statement;
    std::vector<TBlock> Replies;

    int X() const { return WIN_X + int(Slide); }
    // Without a background picture, sizes fall back to 554 x 500; the END button's position and
    // the shadow frame depend on them.
    int Width() const { return Back ? Back->Width() : 554; }
    int Height() const { return Back ? Back->Height() : 500; }

    // Lays the round out; false when the person has nothing to say.
    bool Layout() {
        const platform::Font* font = G.Fonts.Font_Main.get();
        Statement = {Layout_Tagged_Text(C.Statement, font, CONVERSATION_WRAP), WIN_Y + 40};
        bool text = false;
        // A statement made only of spaces counts as blank and ends the conversation.
        for (const std::string& l : Statement.Lines) text = text || l.find_first_not_of(' ') != std::string::npos;
        if (!text) return false;
        // Replies start one blank line below the statement, but never above WIN_Y + 144. For
        // example, a three-line statement gives 120 + 64 = 184, so the replies start at 224.
        int y = Statement.Top + LINE_H * int(Statement.Lines.size() + 1);
        y = std::max(y, WIN_Y + 40 + 64 + 40); // below the person's portrait and name
        Replies.clear();
        for (const TReply& r : C.Replies) {
            Replies.push_back({Layout_Tagged_Text(r.Response, font, CONVERSATION_WRAP), y});
            // Each reply takes its lines plus one blank line, which stays outside the reply's
            // clickable area.
            y += LINE_H * int(Replies.back().Lines.size() + 1);
        }
        return true;
    }

    int Reply_At(int px, int py) const {
        const int x = X() + TEXT_X;
        // Only the first CLICKABLE_REPLIES replies can be hit. The area follows X(), so it moves
        // with the text while the window slides in.
        for (size_t i = 0; i < Replies.size() && i < size_t(CLICKABLE_REPLIES); ++i) {
            const TBlock& b = Replies[i];
            if (px >= x && px < x + CONVERSATION_WRAP && py >= b.Top && py < b.Top + LINE_H * int(b.Lines.size()))
                return int(i);
        }
        return -1;
    }

    bool Over_End(int px, int py) const {
        const int x = X() + Width() / 2 - END_W / 2, y = WIN_Y + Height() - 60;
        // The END button exists only when there are no replies. It is centred and sits 60 px above
        // the window's bottom.
        return C.Replies.empty() && px >= x && px < x + END_W && py >= y && py < y + END_H;
    }

    void Draw_Portraits() {
        platform::Canvas& c = G.Canvas;
        const int x = X() + 22, y = WIN_Y + 36;
        c.Set_Color(255, 255, 255);
        // With no person, cell -1 is passed to Valid_Cell, and the portrait is drawn only if that
        // accepts it.
        const int cell = C.Person ? C.Person->Portrait : -1;
        if (Portraits && Portraits->Valid_Cell(cell)) c.Draw_Image(*Portraits, float(x), float(y), cell);
        if (Port_Frame) c.Draw_Image(*Port_Frame, float(x - 4), float(y - 4));
        if (Plate) c.Draw_Image(*Plate, float(x + 32 - Plate->Width() / 2), float(y + 68));
        c.Set_Color(60, 30, 5);
        if (C.Person) c.Draw_Text(C.Person->Name, float(x + 32), float(y + 70), true);
        if (!Replies.empty() || C.Replies.empty()) {
            // The player's portrait sits beside the first reply; with no replies it sits 140 px
            // above the window's bottom.
            const int py = Replies.empty() ? WIN_Y + Height() - 140 : Replies.front().Top;
            c.Set_Color(255, 255, 255);
            if (Player) c.Draw_Image(*Player, float(x), float(py));
            if (Port_Frame) c.Draw_Image(*Port_Frame, float(x - 4), float(py - 4));
        }
    }

    void Draw_Text_Block(const TBlock& b, int r, int g, int bl) {
        platform::Canvas& c = G.Canvas;
        c.Set_Color(r, g, bl);
        for (size_t i = 0; i < b.Lines.size(); ++i)
            c.Draw_Text(b.Lines[i], float(X() + TEXT_X), float(b.Top + LINE_H * int(i)));
    }

    void Draw() {
        platform::Canvas& c = G.Canvas;
        const TPointer& P = G.Pointer;
        Draw_Modal_Backdrop(G);
        c.Reset_State();
        c.Set_Color(255, 255, 255);
        if (Back)
            c.Draw_Image(*Back, float(X()), WIN_Y);
        else {
            c.Set_Color(222, 205, 160);
            c.Draw_Rect(float(X()), WIN_Y, float(Width()), float(Height()));
        }
        c.Set_Color(255, 255, 255);
        if (Frame) c.Draw_Image(*Frame, float(X()), WIN_Y);
        Draw_Shadow_Frame(G, X(), WIN_Y, Width() - 1, Height() - 1);
        c.Set_Font(G.Fonts.Font_Main.get());
        Draw_Portraits();
        Draw_Text_Block(Statement, 20, 15, 10);
        const int over = Reply_At(P.X, P.Y);
        for (size_t i = 0; i < Replies.size(); ++i) Draw_Text_Block(Replies[i], 100, 33, 0);
        if (over >= 0) {
            const TBlock& b = Replies[size_t(over)];
            c.Set_Color(100, 33, 0);
            c.Draw_Rect(float(X() + TEXT_X - 4), float(b.Top - 2), float(CONVERSATION_WRAP + 8),
                        float(LINE_H * int(b.Lines.size()) + 4), false);
        }
        if (C.Replies.empty()) {
            const int bx = X() + Width() / 2 - END_W / 2, by = WIN_Y + Height() - 60;
            c.Set_Color(255, 255, 255);
            // Cell 1 of the button sheet shows the pressed button while the left button is held
            // over END.
            if (Buttons) c.Draw_Image(*Buttons, float(bx), float(by), Over_End(P.X, P.Y) && P.M1 > 0 ? 1 : 0);
            c.Draw_Text("END", float(bx + END_W / 2), float(by + 6), true);
        }
        c.Reset_State();
        G.Pointer.Style = STYLE_HAND;
    }

    // One round: frames until a reply or "END" is clicked. False at "END".
    bool Round() {
        TPointer& P = G.Pointer;
        for (;;) {
            P.UpdatePointer(G);
            Draw();
            Xflip(G);
            Slide *= 0.92f;
            if (C.Person && !C.Person->SND_IDLE.empty() && G.Random.Rand(1, 600) == 1)
                G.Seam().Sound_At(C.Person->SND_IDLE, C.Person->Tile);
            // Only M1 == 1 counts as a click, so a held button does not pick a reply again on
            // later frames.
            if (P.M1 != 1) continue;
            if (Over_End(P.X, P.Y)) {
                Play_Sound(G, "SFX_Key_Punch");
                return false;
            }
            const int i = Reply_At(P.X, P.Y);
            if (i < 0) continue;
            // The mouse is cleared before the reply is chosen, so the next round starts without
            // the press that chose it.
            P.ClearMouse(G);
            Choose_Reply(G, C, i);
            return true;
        }
    }
};

} // namespace

std::shared_ptr<platform::Image> Player_Portrait(TUi_State& G) {
    const TEntity& p = *G.Player;
    // Portrait -1 means the player's own picture. It is used only when it is a regular file that
    // reads as exactly 64 x 64; otherwise the stock picture for the hero's sex is used (Sex 2
    // gives port7, any other value port1).
    if (p.Portrait == -1) {
        platform::Pixmap own;
        const std::string file = G.Game_System.SavePath + "mypic.png";
        if (platform::Files::Kind(file) == platform::File_Kind::File && platform::Read_Picture(G.Files, file, own) &&
            own.Width == 64 && own.Height == 64)
            return platform::Image::Create(std::move(own));
        return Picture(G, p.Sex == 2 ? "port7.png" : "port1.png");
    }
    // A number without its picture shows the stock portrait of the hero's sex.
    if (auto own = Picture(G, "port" + std::to_string(p.Portrait) + ".png")) return own;
    return Picture(G, p.Sex == 2 ? "port7.png" : "port1.png");
}

int Converse(TUi_State& G, TEntity& person) {
    TConversation c;
    if (!Begin_Conversation(G, person, c)) return 0;
    TTalk_Window w(G, c);
    w.Back = Picture(G, "text_window_back.png");
    w.Frame = Picture(G, "text_window_frame.png");
    w.Port_Frame = Picture(G, "port_frame.png");
    w.Plate = Picture(G, "text_nameplate.png");
    w.Portraits = Picture(G, "npc_portraits.png", 64, 64);
    w.Buttons = Picture(G, "buttons.png", END_W, END_H);
    w.Player = Player_Portrait(G);
    // Cleared before the first round so the click that opened the talk is not read as a reply.
    G.Pointer.ClearMouse(G);
    // A statement without text ends the conversation as "END" does.
    while (w.Layout() && w.Round()) {
    }
    G.Pointer.ClearMouse(G);
    End_Conversation(G, c);
    return 0;
}
