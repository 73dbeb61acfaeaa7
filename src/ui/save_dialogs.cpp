/*
 * Runs the save and load dialogs over one shared TDialog, which lists the save slots and tracks
 * the chosen slot. When saving, it also holds the name being typed. Each entry point builds the
 * dialog from List_Slots, then calls Step once a frame. Step draws and presents the frame and
 * returns 0 to go on, a slot number when one is taken, or -1 on Escape. The entry points refuse
 * slots they cannot take and keep looping; deletions re-read the list through Refresh.
 */
#include "ui/save_dialogs.hpp"

#include "core/pictures.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/keys.hpp"
#include "saves/save_game.hpp"
#include "sound/sound.hpp"
#include "ui/message_box.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

#include <vector>

namespace {

namespace Key = platform::Key;

// The list's place on the screen when the dialog's picture is missing too.
constexpr int List_X = 312, List_Y = 150, List_W = 400, Line_H = 22, Name_Limit = 40;

// A picture of the dialogs when the pack has it (they are drawn plainly without).
std::shared_ptr<platform::Image> Optional_Gfx(TUi_State& G, const std::string& file) {
    // Checks for the file first, so a missing picture yields nullptr and Draw's plain fallback.
    return G.Files.Exists(G.Gfx_Path + file) ? Load_Gfx(G, file) : nullptr;
}

struct TDialog {
    TUi_State& G;
    bool Saving;
    std::vector<TSlot_Entry> Slots;
    int Chosen = 1;
    std::string Name;
    std::shared_ptr<platform::Image> Picture, Quill;

    const std::string& Label(int n) const {
        const TSlot_Entry& e = Slots[size_t(n - 1)];
        return Saving ? e.Save_Label : e.Load_Label;
    }
    int Slot_At(int x, int y) const {
        if (x < List_X || x >= List_X + List_W || y < List_Y) return 0;
        // Rows are 22 px from y = 150: y 150 to 171 is slot 1, y 172 is slot 2; rows past
        // SLOT_COUNT give 0.
        const int n = (y - List_Y) / Line_H + 1;
        return n <= SLOT_COUNT ? n : 0;
    }
    void Refresh() { Slots = List_Slots(G); }

    void Draw() {
        platform::Canvas& c = G.Canvas;
        Draw_Modal_Backdrop(G);
        if (Picture) {
            c.Draw_Image(*Picture, float(512 - Picture->Width() / 2), float(384 - Picture->Height() / 2));
        } else {
            c.Set_Color(20, 16, 12);
            c.Draw_Rect(float(List_X - 20), float(List_Y - 60), float(List_W + 40), float(SLOT_COUNT * Line_H + 90));
        }
        c.Reset_State();
        if (const platform::Font* font = G.Fonts.Font_Main.get()) {
            c.Set_Font(font);
            c.Set_Color(255, 230, 160);
            c.Draw_Text(Saving ? "Save Game" : "Load Game", 512, float(List_Y - 30), true);
            for (int n = 1; n <= SLOT_COUNT; ++n) {
                const bool on = n == Chosen;
                on ? c.Set_Color(255, 255, 255) : c.Set_Color(170, 150, 110);
                // When saving, the chosen row shows the name being typed with an underscore as
                // cursor instead of its label.
                std::string line = std::to_string(n) + ".  " + (on && Saving ? Name + "_" : Label(n));
                c.Draw_Text(line, float(List_X), float(List_Y + (n - 1) * Line_H));
            }
            c.Set_Color(170, 150, 110);
            c.Draw_Text(Saving ? "Enter: save here    Delete: empty the slot    Escape: leave"
                               : "Enter: load    Delete: empty the slot    Escape: leave",
                        512, float(List_Y + SLOT_COUNT * Line_H + 20), true);
        }
        c.Reset_State();
    }

    // Deleting the chosen slot, after the question.
    void Delete() {
        // e refers into Slots, which Refresh replaces, so it is only read before Refresh.
        const TSlot_Entry& e = Slots[size_t(Chosen - 1)];
        if (Chosen == QUICKSAVE_SLOT) {
            Message_Box(G, "You cannot delete the QuickSave slot. Left-click to save over it.", "OK", "XXX");
            return;
        }
        if (e.State == TSlot_State::Empty) return;
        const std::string name = e.State == TSlot_State::Saved ? e.Header.Name : Label(Chosen);
        if (Message_Box(G, "Are you sure you wish to delete the saved game '" + name + "'?", "Yes", "No") != 1) return;
        switch (Delete_Slot(G.Game_System.SavePath, Chosen)) {
        case TDelete_Failure::None:
            break;
        case TDelete_Failure::Delete:
            Message_Box(G, "Error encountered while deleting this saved game.", "OK", "XXX");
            break;
        case TDelete_Failure::Create:
            Message_Box(
                G, "An error was encountered while attempting to create a new folder: ^slot" + std::to_string(Chosen),
                "OK", "XXX");
            break;
        }
        // Re-read after any attempt, failed or not, so the list shows what the save folder now
        // holds.
        Refresh();
    }

    void Choose(int n) {
        Chosen = n;
        const TSlot_Entry& e = Slots[size_t(n - 1)];
        // The name starts as the saved game's name, or empty; when saving, the QuickSave slot's
        // name is fixed.
        Name = e.State == TSlot_State::Saved ? e.Header.Name : "";
        if (Saving && n == QUICKSAVE_SLOT) Name = QUICKSAVE_NAME;
    }

    void Type(int k) {
        if (k == Key::Backspace) {
            if (!Name.empty()) Name.pop_back();
        } else if (k >= 32 && k < 127 && int(Name.size()) < Name_Limit && Chosen != QUICKSAVE_SLOT) {
            // KeyPress arrives lower-cased from Xflip, so Shift restores capitals; only printable
            // ASCII is taken, up to 40 characters, never for the QuickSave slot.
            const bool upper = G.Input.Shift_Down() && k >= 'a' && k <= 'z';
            Name += char(upper ? k - 32 : k);
            Play_Sound(G, G.Random.Rand(1, 2) == 1 ? "sfx_scribble1" : "sfx_scribble2");
        }
    }

    // 0 to go on, a slot number to take, -1 to leave.
    int Step() {
        TPointer& P = G.Pointer;
        P.UpdatePointer(G);
        const int over = Slot_At(P.X, P.Y);
        Draw();
        // The quill is drawn with its bottom edge at the pointer.
        if (Saving && Quill) G.Canvas.Draw_Image(*Quill, float(P.X), float(P.Y - Quill->Height()));
        Xflip(G);
        if (P.M1 == 1 && over != 0) {
            Play_Sound(G, "sfx_key_punch");
            // A click on the already chosen slot takes it; a click elsewhere only chooses.
            if (over == Chosen) return over;
            Choose(over);
        }
        if (G.Input.Key_Hit(Key::Up) && Chosen > 1) Choose(Chosen - 1);
        if (G.Input.Key_Hit(Key::Down) && Chosen < SLOT_COUNT) Choose(Chosen + 1);
        if (G.Input.Key_Hit(Key::Delete)) Delete();
        const int k = G.Game_System.KeyPress;
        if (k == Key::Escape) return -1;
        if (k == Key::Enter) return Chosen;
        // Typing comes after the Enter and Escape checks, so neither becomes part of the name.
        if (Saving && k != 0) Type(k);
        return 0;
    }
};

} // namespace

TSave_Choice Save_Dialog(TUi_State& G) {
    G.Input.Flush_Keys();
    G.Pointer.ClearMouse(G);
    TDialog d{G, true, List_Slots(G), 1, "", Optional_Gfx(G, "save_dialog.png"), Optional_Gfx(G, "quill.png")};
    // The first empty slot after the QuickSave slot, else the QuickSave slot.
    int start = QUICKSAVE_SLOT;
    // The loop stops at the first empty slot, since start then no longer equals QUICKSAVE_SLOT.
    for (int n = 2; n <= SLOT_COUNT && start == QUICKSAVE_SLOT; ++n)
        if (d.Slots[size_t(n - 1)].State == TSlot_State::Empty) start = n;
    d.Choose(start);
    // The screenshot key is a letter of a name while the dialog is open.
    struct TTyping {
        TUi_State& G;
        // The destructor clears Typing_Text on every way out, including an exception thrown out of
        // Step.
        explicit TTyping(TUi_State& g) : G(g) { G.Typing_Text = true; }
        ~TTyping() { G.Typing_Text = false; }
    } typing(G);
    for (;;) {
        const int r = d.Step();
        if (r < 0) break;
        if (r == 0) continue;
        const TSlot_Entry& e = d.Slots[size_t(r - 1)];
        if (e.State == TSlot_State::Unreadable) continue;
        // An empty name becomes the slot's number, e.g. "Slot 5".
        std::string name = d.Name.empty() ? "Slot " + std::to_string(r) : d.Name;
        // Emptying the queue and KeyPress keeps the answering Enter from acting behind the dialog.
        G.Input.Flush_Keys();
        G.Game_System.KeyPress = 0;
        return {r, name};
    }
    G.Input.Flush_Keys();
    G.Game_System.KeyPress = 0;
    return {};
}

int Load_Dialog(TUi_State& G) {
    G.Input.Flush_Keys();
    G.Pointer.ClearMouse(G);
    TDialog d{G, false, List_Slots(G), QUICKSAVE_SLOT, "", Optional_Gfx(G, "load_dialog.png"), nullptr};
    for (;;) {
        const int r = d.Step();
        if (r < 0) break;
        if (r == 0) continue;
        const TSlot_Entry& e = d.Slots[size_t(r - 1)];
        if (e.State == TSlot_State::Empty) continue;
        // Any state other than Empty or Saved gets the deny sound and the two-line refusal, joined
        // by "|".
        if (e.State != TSlot_State::Saved) {
            G.Seam().Deny_Sound();
            Message_Box(G, std::string(INVALID_SAVE_TEXT) + "|" + INVALID_SAVE_SORRY, "OK", "XXX");
            continue;
        }
        G.Input.Flush_Keys();
        G.Game_System.KeyPress = 0;
        return r;
    }
    G.Input.Flush_Keys();
    G.Game_System.KeyPress = 0;
    return 0;
}
