#pragma once
// Keyboard, mouse and application state. Backends only feed events; the state
// rules (held keys, hits, the typed-character queue, flushing) live here so
// that the window and a scripted replay behave the same.

#include "platform/keys.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One input event of a replay file, bound to the frame whose Poll() takes it in.
struct Replay_Event {
    int Frame = 0;
    // Key types its character as well; Hold only moves the key (a real
    // keyboard's typing comes as Char events of its own).
    enum class Kind { Key, Hold, Char, Mouse, Button, Wheel, Close } What = Kind::Key;
    int A = 0, B = 0; // key code and down, char, x and y, button and down, wheel delta
};

class Replay_Writer;

class Input {
  public:
    virtual ~Input() = default;

    // Takes in what happened since the last call. The game calls it once a frame.
    virtual void Poll() = 0;
    // A frame was presented. Frames count from 1; events taken in before the
    // first presented frame belong to frame 1.
    void Frame_Presented();
    int Frame() const { return Presented + 1; }

    // Every event taken in from now on is also written to `writer` (nullptr:
    // stop), so that the session can be replayed.
    void Record_To(Replay_Writer* writer) { Recorder = writer; }

    // --- keyboard (key codes of keys.hpp)
    bool Key_Down(int code) const;
    int Key_Hit(int code); // presses since the last ask for this key
    int Get_Char();        // next typed character (a code point), 0 when none
    bool Shift_Down() const { return Key_Down(Key::Left_Shift) || Key_Down(Key::Right_Shift); }
    bool Control_Down() const { return Key_Down(Key::Left_Control) || Key_Down(Key::Right_Control); }
    bool Alt_Down() const { return Key_Down(Key::Left_Alt) || Key_Down(Key::Right_Alt); }
    // Forgets typed characters and hits, and treats every held key as up until
    // it is pressed again.
    void Flush_Keys();

    // --- mouse (canvas pixels; buttons 1 left, 2 right, 3 middle)
    int Mouse_X() const { return Pointer_X; }
    int Mouse_Y() const { return Pointer_Y; }
    int Mouse_Z() const { return Wheel; } // wheel position, grows away from the player
    int Mouse_Z_Speed();                  // wheel movement since the last ask
    bool Mouse_Down(int button) const;
    int Mouse_Hit(int button); // presses since the last ask for this button
    void Flush_Mouse();        // as Flush_Keys, for the buttons and the wheel

    // --- application
    bool Suspended() const { return Is_Suspended; }
    // True once for each press of the window's close button.
    bool Take_Close_Request();
    bool Close_Pending() const { return Close_Requests > 0; }

    // --- event feed for backends and tests
    void Feed_Key(int code, bool down);
    void Feed_Char(char32_t ch);
    void Feed_Mouse_Move(int x, int y);
    void Feed_Button(int button, bool down);
    // The wheel position stays within +-Max_Wheel (no wheel turns that far);
    // a turn that would leave that range is ignored.
    void Feed_Wheel(int delta);
    static constexpr int Max_Wheel = INT32_MAX / 2;
    void Feed_Close();
    void Feed_Suspended(bool suspended);
    // The character a key types on a plain keyboard (lower case unless shifted), 0 for none.
    static char32_t Key_Char(int code, bool shift);

  private:
    void Record(Replay_Event::Kind what, int a = 0, int b = 0);

    struct Button_State {
        bool Down = false;
        bool Latched = false; // flushed while down: reads as up until released
        int Hits = 0;
    };
    std::array<Button_State, Key::Count> Keys{};
    std::array<Button_State, 4> Buttons{};
    std::deque<char32_t> Typed;
    int Pointer_X = 0, Pointer_Y = 0, Wheel = 0, Wheel_Read = 0;
    int Close_Requests = 0;
    bool Is_Suspended = false;
    int Presented = 0;
    Replay_Writer* Recorder = nullptr;
};

// Scripted input for headless runs: events bound to frame numbers, fed when
// that frame's Poll() runs.
class Scripted_Input : public Input {
  public:
    using Event = Replay_Event;
    // Parses a replay file: one event a line, "#" starts a comment, an optional
    // "seed N" line. On error returns false and names the line in *error.
    bool Load_Replay(const std::string& text, std::string* error);
    void Add(const Event& event);
    void Poll() override;
    bool Finished() const; // every event fed
    // The random seed of the recorded session, when the file gives one.
    std::optional<uint64_t> Seed() const { return Replay_Seed; }

  private:
    std::vector<Event> Events; // kept sorted by frame, stable
    size_t Next = 0;
    std::optional<uint64_t> Replay_Seed;
};

} // namespace platform

namespace platform {
class Canvas;
// Events of the machine's window system; pointer positions are mapped to
// canvas pixels through the canvas (letterboxing, HiDPI).
std::unique_ptr<Input> Create_SDL_Input(const Canvas& canvas);
} // namespace platform
