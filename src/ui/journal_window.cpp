/*
 * Runs a modal quest journal window in two variants: the quests under way, or the completed and
 * inactive ones. Run_Journal loads the optional images, builds the journal lines and sets the
 * scroll count, then repeats TJournal::Draw and TJournal::Input until Input returns false. While
 * the window is open the GUI_JOURNAL bit of GUI_Mode is set. Keys and mouse state are flushed both
 * on entry and on exit, so neither the opening nor the closing press reaches the game.
 */
#include "ui/journal_window.hpp"

#include "core/messages.hpp"
#include "core/pictures.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "quests/journal.hpp"
#include "quests/quests.hpp"
#include "render/log_view.hpp"
#include "sound/sound.hpp"
#include "ui/message_box.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

namespace {

namespace Key = platform::Key;

// TOP is the window's top edge. Text lines start at FIRST_LINE_Y and are 15 pixels apart, and the
// footer is centred at FOOTER_Y.
constexpr int TOP = 90, FIRST_LINE_Y = 150, LINE_H = 15, FOOTER_Y = 555;

// Returns null when the file is missing, so any image member may be null and each draw step checks
// for it.
std::shared_ptr<platform::Image> Picture(TUi_State& G, const std::string& file, int cell_w = 0, int cell_h = 0) {
    return G.Files.Exists(G.Gfx_Path + file) ? Load_Gfx(G, file, cell_w, cell_h) : nullptr;
}

struct TJournal {
    TJournal(TUi_State& g, bool active) : G(g), Active(active) {}
    TUi_State& G;
    bool Active;
    std::shared_ptr<platform::Image> Back, Frame, Header, Marker, Main_Marker, Close;
    std::vector<std::string> Lines;
    TJournal_Scroll Scroll;

    // When the background image is missing, these 554 x 500 defaults keep the layout and the plain
    // drawn rectangle working.
    int Back_W() const { return Back ? Back->Width() : 554; }
    int Back_H() const { return Back ? Back->Height() : 500; }
    // Centres the window on x 512. For example, a width of 554 gives x = 512 - 277 = 235.
    int X() const { return 512 - Back_W() / 2; }

    void Draw_Window() {
        platform::Canvas& c = G.Canvas;
        const int x = X();
        // The inactive journal is drawn with a slightly warmer tint than the active one.
        Active ? c.Set_Color(255, 255, 255) : c.Set_Color(255, 255, 245);
        if (Back) {
            c.Draw_Image(*Back, float(x), TOP);
        } else {
            Active ? c.Set_Color(222, 205, 160) : c.Set_Color(222, 212, 170);
            c.Draw_Rect(float(x), TOP, float(Back_W()), float(Back_H()));
        }
        Active ? c.Set_Color(255, 255, 255) : c.Set_Color(255, 255, 245);
        if (Frame) c.Draw_Image(*Frame, float(x), TOP);
        c.Set_Color(255, 255, 255);
        if (Header) c.Draw_Image(*Header, float(512 - Header->Width() / 2), 109);
        if (Close) c.Draw_Image(*Close, float(x + Back_W() - Close->Width() - 14), 104);
        // The shadow takes its size from the frame image if one is loaded, and otherwise from the
        // background.
        const int fw = Frame ? Frame->Width() : Back_W(), fh = Frame ? Frame->Height() : Back_H();
        Draw_Shadow_Frame(G, x, TOP, fw - 1, fh - 1);
    }

    void Draw_Lines() {
        platform::Canvas& c = G.Canvas;
        const int x = X();
        c.Set_Font(G.Fonts.Font_Main.get());
        // Draws at most JOURNAL_VIEW_LINES lines, starting at Scroll.First, and stops early at the
        // end of the list.
        for (int i = 0; i < JOURNAL_VIEW_LINES && Scroll.First + i < int(Lines.size()); ++i) {
            const float y = float(FIRST_LINE_Y + LINE_H * i);
            const TJournal_Line_Look look = Journal_Line_Look(Lines[size_t(Scroll.First + i)]);
            c.Set_Color(255, 255, 255);
            if (look.Main && Main_Marker) c.Draw_Image(*Main_Marker, float(x + 17), y);
            // Main-quest lines get the main marker. Other headings get frame 0 of the 10 x 17
            // response marker cells.
            if (look.Heading && !look.Main && Marker) c.Draw_Image(*Marker, float(x + 18), y, 0);
            // Green takes priority over the heading colour. Everything else is near black.
            if (look.Green)
                c.Set_Color(0, 70, 0);
            else if (look.Heading)
                c.Set_Color(100, 33, 0);
            else
                c.Set_Color(5, 5, 5);
            c.Draw_Text(look.Text, float(x + 36), y);
        }
        c.Set_Color(5, 5, 5);
        c.Draw_Text(Journal_Footer(Scroll, Active), 512, FOOTER_Y, true);
    }

    void Draw() {
        G.Pointer.UpdatePointer(G);
        Draw_Modal_Backdrop(G);
        G.Canvas.Reset_State();
        Draw_Window();
        Draw_Lines();
        G.Canvas.Reset_State();
        // The hand style is set after drawing and applies to the pointer shown with this frame.
        G.Pointer.Style = STYLE_HAND;
        Xflip(G);
    }

    // Reads the input after a frame; false once the window closes.
    bool Input() {
        platform::Input& in = G.Input;
        const TPointer& P = G.Pointer;
        // Setting handled makes the code flush keys and KeyPress, so a scroll or close key acts
        // only once and does not reach the game.
        bool handled = false, open = true;
        if (in.Key_Hit(Key::Page_Up)) Scroll.Page_Up(), handled = true;
        if (in.Key_Hit(Key::Page_Down)) Scroll.Page_Down(), handled = true;
        if (in.Key_Hit(Key::Up)) Scroll.Line_Up(), handled = true;
        if (in.Key_Hit(Key::Down)) Scroll.Line_Down(), handled = true;
        if (P.Wheel != 0) Scroll.Wheel(P.Wheel), handled = true;
        const int k = G.Game_System.KeyPress;
        // Escape, 'q', or a mouse button whose state is 1 closes the window.
        if (k == Key::Escape || k == 'q' || P.M1 == 1 || P.M2 == 1) open = false, handled = true;
        if (handled) {
            in.Flush_Keys();
            G.Game_System.KeyPress = 0;
        }
        return open;
    }
};

void Run_Journal(TUi_State& G, bool active) {
    TSystem& S = G.Game_System;
    TJournal j(G, active);
    j.Back = Picture(G, "text_window_back.png");
    j.Frame = Picture(G, "text_window_frame.png");
    j.Header = Picture(G, active ? "journalheader.png" : "journalheader_inactive.png");
    j.Marker = Picture(G, "response_marker.png", 10, 17);
    j.Main_Marker = Picture(G, "mainquest_marker.png");
    j.Close = Picture(G, "close_x.png");
    Play_Sound(G, "sfx_openwin");
    G.Pointer.ClearMouse(G);
    G.Input.Flush_Keys();
    S.KeyPress = 0;
    // This bit is cleared again at the end, after the closing sound.
    S.GUI_Mode = Bit_Set(S.GUI_Mode, GUI_JOURNAL);
    // Opening the active journal resets the quest news flag. The inactive view leaves it as it is.
    if (active) S.Quest[QUEST_JOURNAL_NEWS] = 0;
    j.Lines = Journal_Lines(S, G.Quests, G.Fonts.Font_Main.get(), active);
    // Count must be set after the lines are built, because the scroll limits and the footer read
    // it.
    j.Scroll.Count = int(j.Lines.size());
    Add_Message(G,
                active ? "Viewing Quest Journal. Right-click the Journal Icon to see completed or inactive quests."
                       : "Viewing completed and inactive quests. Left-click Journal Icon to see all currently active "
                         "quests.",
                7);
    // The window is drawn before the first input check, so it is visible before any key can close
    // it.
    do j.Draw();
    while (j.Input());
    G.Input.Flush_Keys();
    G.Pointer.ClearMouse(G);
    S.KeyPress = 0;
    Play_Sound(G, "sfx_closewin");
    S.GUI_Mode = Bit_Clear(S.GUI_Mode, GUI_JOURNAL);
}

} // namespace

void Show_Journal(TUi_State& G) {
    Run_Journal(G, true);
}

void Show_Inactive_Journal(TUi_State& G) {
    Run_Journal(G, false);
}
