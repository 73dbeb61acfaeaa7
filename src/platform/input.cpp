/*
 * Keeps keyboard, mouse, wheel and close state. The Feed_* calls record each accepted event to the
 * replay writer, if one is set, and then apply it. Press folds down and up events into Down, Hits
 * and Latched, and a flush latches held keys or buttons so they read as up until they are
 * released. Scripted_Input parses replay text into events ordered by frame, and its Poll feeds the
 * events that are due through the same Feed_* calls, so a replay follows the same rules. The frame
 * number is the presented count plus 1.
 */
#include "platform/input.hpp"

#include "platform/replay_writer.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <utility>

namespace platform {

bool Input::Key_Down(int code) const {
    if (code < 0 || code >= Key::Count) return false;
    // A key latched by Flush_Keys reads as up, even while physically held, until it is released.
    return Keys[size_t(code)].Down && !Keys[size_t(code)].Latched;
}

int Input::Key_Hit(int code) {
    if (code < 0 || code >= Key::Count) return 0;
    // Returns the count and resets it to 0, so each press is reported to exactly one ask.
    return std::exchange(Keys[size_t(code)].Hits, 0);
}

int Input::Get_Char() {
    // 0 can only mean an empty queue, because Feed_Char refuses the character 0.
    if (Typed.empty()) return 0;
    char32_t ch = Typed.front();
    Typed.pop_front();
    return int(ch);
}

void Input::Flush_Keys() {
    for (auto& k : Keys) {
        k.Hits = 0;
        // Down stays true so that the later release still clears the latch; only the reading is
        // hidden.
        if (k.Down) k.Latched = true;
    }
    Typed.clear();
}

int Input::Mouse_Z_Speed() {
    // Both lie within Max_Wheel, so the difference fits.
    return Wheel - std::exchange(Wheel_Read, Wheel);
}

bool Input::Mouse_Down(int button) const {
    // Buttons has four entries, but only indices 1 to 3 are used.
    if (button < 1 || button > 3) return false;
    return Buttons[size_t(button)].Down && !Buttons[size_t(button)].Latched;
}

int Input::Mouse_Hit(int button) {
    if (button < 1 || button > 3) return 0;
    return std::exchange(Buttons[size_t(button)].Hits, 0);
}

void Input::Flush_Mouse() {
    for (auto& b : Buttons) {
        b.Hits = 0;
        if (b.Down) b.Latched = true;
    }
    // The next Mouse_Z_Speed then measures only movement made after the flush.
    Wheel_Read = Wheel;
}

bool Input::Take_Close_Request() {
    if (Close_Requests == 0) return false;
    // Several presses while one is pending are one request.
    Close_Requests = 0;
    return true;
}

namespace {
// An abbreviated template, used for both key and button Button_State entries.
void Press(bool down, auto& state) {
    if (down) {
        // Key repeat is not a new press: it neither counts nor lifts a flush.
        if (!state.Down) {
            ++state.Hits;
            state.Latched = false;
        }
        state.Down = true;
    } else {
        state.Down = false;
        // Releasing clears the latch, so the next press counts and reads as down.
        state.Latched = false;
    }
}
} // namespace

void Input::Frame_Presented() {
    ++Presented;
    if (Recorder) Recorder->Frame_Done();
}

void Input::Record(Replay_Event::Kind what, int a, int b) {
    // Each event is stamped with the frame current when it is fed, so a replay's Poll feeds it at
    // that same frame.
    if (Recorder) Recorder->Add({Frame(), what, a, b});
}

void Input::Feed_Key(int code, bool down) {
    // Codes outside 1 to Count-1 are dropped before recording, so a recording holds only codes
    // that Load_Replay accepts.
    if (code < 1 || code >= Key::Count) return;
    Record(Replay_Event::Kind::Hold, code, down);
    Press(down, Keys[size_t(code)]);
}

void Input::Feed_Char(char32_t ch) {
    // 0 would read as "no character" to Get_Char, and values above 0x10FFFF are not Unicode code
    // points.
    if (ch == 0 || ch > 0x10FFFF) return;
    Record(Replay_Event::Kind::Char, int(ch));
    // A runaway producer cannot grow the queue without bound.
    if (Typed.size() >= 256) Typed.pop_front();
    Typed.push_back(ch);
}

void Input::Feed_Mouse_Move(int x, int y) {
    Record(Replay_Event::Kind::Mouse, x, y);
    Pointer_X = x;
    Pointer_Y = y;
}

void Input::Feed_Button(int button, bool down) {
    if (button < 1 || button > 3) return;
    Record(Replay_Event::Kind::Button, button, down);
    Press(down, Buttons[size_t(button)]);
}

void Input::Feed_Wheel(int delta) {
    // A replay can hold any whole numbers; a turn that would carry the
    // position past the limit is refused rather than wrapped.
    const int64_t to = int64_t(Wheel) + delta;
    // Example: with Wheel at Max_Wheel - 1 and a delta of 5, the turn is refused before Record, so
    // the recording never holds a turn that was not applied.
    if (to < -int64_t(Max_Wheel) || to > int64_t(Max_Wheel)) return;
    Record(Replay_Event::Kind::Wheel, delta);
    Wheel = int(to);
}
void Input::Feed_Close() {
    Record(Replay_Event::Kind::Close);
    ++Close_Requests;
}
void Input::Feed_Suspended(bool suspended) {
    // A recorded session runs on while its window is hidden: the game's time
    // spent waiting for the window would not replay.
    if (Recorder) return;
    Is_Suspended = suspended;
}

char32_t Input::Key_Char(int code, bool shift) {
    // Letters count from Key::A. Example: code 67 gives 'c', or 'C' with shift.
    if (code >= Key::A && code <= Key::A + 25) return char32_t((shift ? 'A' : 'a') + (code - Key::A));
    if (code >= Key::Digit_0 && code <= Key::Digit_0 + 9) {
        static const char shifted[] = ")!@#$%^&*(";
        // The shifted symbol is indexed by digit, so Digit_0 + 1 gives '!' with shift.
        return shift ? char32_t(shifted[code - Key::Digit_0]) : char32_t('0' + (code - Key::Digit_0));
    }
    // Keypad digits ignore shift.
    if (code >= Key::Keypad_0 && code <= Key::Keypad_0 + 9) return char32_t('0' + (code - Key::Keypad_0));
    switch (code) {
    case Key::Space:
        return U' ';
    case Key::Enter:
        // Enter, Tab, Backspace and Escape return their control-character codes 13, 9, 8 and 27.
        return 13;
    case Key::Tab:
        return 9;
    case Key::Backspace:
        return 8;
    case Key::Escape:
        return 27;
    case Key::Keypad_Multiply:
        return U'*';
    case Key::Keypad_Add:
        return U'+';
    case Key::Keypad_Subtract:
        return U'-';
    case Key::Keypad_Decimal:
        return U'.';
    case Key::Keypad_Divide:
        return U'/';
    case Key::Semicolon:
        return shift ? U':' : U';';
    case Key::Equals:
        return shift ? U'+' : U'=';
    case Key::Comma:
        return shift ? U'<' : U',';
    case Key::Minus:
        return shift ? U'_' : U'-';
    case Key::Period:
        return shift ? U'>' : U'.';
    case Key::Slash:
        return shift ? U'?' : U'/';
    case Key::Grave:
        return shift ? U'~' : U'`';
    case Key::Left_Bracket:
        return shift ? U'{' : U'[';
    case Key::Backslash:
        return shift ? U'|' : U'\\';
    case Key::Right_Bracket:
        return shift ? U'}' : U']';
    case Key::Apostrophe:
        return shift ? U'"' : U'\'';
    default:
        // Keys with no character return 0, which Feed_Char drops, so a Key event for them types
        // nothing.
        return 0;
    }
}

// ---------------------------------------------------------------- replays

namespace {

bool Parse_Int(const std::string& word, int& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be consumed: "12x" fails because end stops at 'x', and an out-of-range
    // value fails through ec.
    return ec == std::errc() && end == word.data() + word.size();
}

bool Parse_Seed(const std::string& word, uint64_t& out) {
    // from_chars accepts no minus sign for an unsigned type, so "-1" fails and seeds run from 0
    // up.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

bool Parse_Updown(const std::string& word, int& out) {
    if (word == "down") return out = 1, true;
    if (word == "up") return out = 0, true;
    return false;
}

} // namespace

// All or nothing: events are gathered in parsed and added only after every line is accepted, so a
// failing line leaves the script and the seed unchanged.
bool Scripted_Input::Load_Replay(const std::string& text, std::string* error) {
    std::vector<Event> parsed;
    int seed_line = 0;
    uint64_t seed = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Everything from the first '#' is cut before the words are split, so a line that holds
        // only a comment is skipped as empty.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        if (w.empty()) continue;
        if (w[0] == "seed") {
            if (seed_line) return fail("a second seed (the first is on line " + std::to_string(seed_line) + ")");
            if (w.size() != 2 || !Parse_Seed(w[1], seed)) return fail("seed needs one whole number from 0 up");
            seed_line = number;
            continue;
        }
        Event e;
        if (!Parse_Int(w[0], e.Frame) || e.Frame < 1) return fail("a frame number from 1 up must come first");
        if (w.size() < 2) return fail("an event must follow the frame number");
        const std::string& kind = w[1];
        size_t want = 0;
        if (kind == "key" || kind == "hold") {
            e.What = kind == "key" ? Event::Kind::Key : Event::Kind::Hold, want = 4;
            // Values are checked only when the word count is right. Otherwise the count check
            // below reports it. Example: "5 key 65" has 3 words where 4 are wanted, giving "key"
            // takes 2 value(s).
            if (w.size() == want && (!Parse_Int(w[2], e.A) || e.A < 1 || e.A >= Key::Count))
                return fail("key code must be 1 to 255");
            if (w.size() == want && !Parse_Updown(w[3], e.B)) return fail(kind + " must be followed by down or up");
        } else if (kind == "char") {
            e.What = Event::Kind::Char, want = 3;
            if (w.size() == want && (!Parse_Int(w[2], e.A) || e.A < 1 || e.A > 0x10FFFF))
                return fail("char needs a character code");
        } else if (kind == "mouse") {
            e.What = Event::Kind::Mouse, want = 4;
            if (w.size() == want &&
                (!Parse_Int(w[2], e.A) || !Parse_Int(w[3], e.B) || e.A < 0 || e.B < 0 || e.A >= 1024 || e.B >= 768))
                return fail("mouse needs X 0-1023 and Y 0-767");
        } else if (kind == "button") {
            e.What = Event::Kind::Button, want = 4;
            if (w.size() == want && (!Parse_Int(w[2], e.A) || e.A < 1 || e.A > 3))
                return fail("button must be 1, 2 or 3");
            if (w.size() == want && !Parse_Updown(w[3], e.B)) return fail("button must be followed by down or up");
        } else if (kind == "wheel") {
            e.What = Event::Kind::Wheel, want = 3;
            // Any int is accepted here; Feed_Wheel later refuses a turn that would pass Max_Wheel.
            if (w.size() == want && !Parse_Int(w[2], e.A)) return fail("wheel needs a whole number");
        } else if (kind == "close") {
            e.What = Event::Kind::Close, want = 2;
        } else {
            return fail("unknown event \"" + kind + "\"");
        }
        if (w.size() != want) return fail("\"" + kind + "\" takes " + std::to_string(want - 2) + " value(s)");
        parsed.push_back(e);
    }
    // Each Add places the event after those already queued for the same frame, so file order is
    // kept within a frame.
    for (const Event& e : parsed) Add(e);
    // A file with no seed line leaves any earlier Replay_Seed as it was.
    if (seed_line) Replay_Seed = seed;
    return true;
}

void Scripted_Input::Add(const Event& event) {
    // Events of one frame keep their order; an event for a frame already fed
    // runs at the next poll.
    auto at = std::upper_bound(Events.begin() + std::ptrdiff_t(Next), Events.end(), event,
                               [](const Event& a, const Event& b) { return a.Frame < b.Frame; });
    Events.insert(at, event);
}

void Scripted_Input::Poll() {
    int frame = Frame();
    // Events for frames already passed are fed too, so none is skipped when frames are missed.
    while (Next < Events.size() && Events[Next].Frame <= frame) {
        const Event& e = Events[Next++];
        switch (e.What) {
        case Event::Kind::Key:
            Feed_Key(e.A, e.B != 0);
            // Shift is read after this key's own event, from the held state, so an earlier "hold
            // 160 down" makes a letter key type upper case.
            if (e.B) Feed_Char(Key_Char(e.A, Shift_Down()));
            break;
        case Event::Kind::Hold:
            Feed_Key(e.A, e.B != 0);
            break;
        case Event::Kind::Char:
            Feed_Char(char32_t(e.A));
            break;
        case Event::Kind::Mouse:
            Feed_Mouse_Move(e.A, e.B);
            break;
        case Event::Kind::Button:
            Feed_Button(e.A, e.B != 0);
            break;
        case Event::Kind::Wheel:
            Feed_Wheel(e.A);
            break;
        case Event::Kind::Close:
            Feed_Close();
            break;
        }
    }
}

bool Scripted_Input::Finished() const {
    // Events added after Finished returns true make it false again.
    return Next >= Events.size();
}

} // namespace platform
