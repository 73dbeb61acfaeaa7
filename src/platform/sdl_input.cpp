// Window-system input through SDL: keys as the game's key codes, typed text,
// the mouse mapped to canvas pixels, close requests and suspension.

#include "platform/canvas.hpp"
#include "platform/font.hpp"
#include "platform/input.hpp"

#include <SDL.h>

namespace platform {

namespace {

// Returns 0 for keys the game has no code for, and callers drop those. The letter and digit
// arithmetic needs Key::A to Z and Digit_0 to 9 to be consecutive: SDLK_c is SDLK_a + 2 and gives
// Key::A + 2.
int Key_Code(const SDL_Keysym& sym) {
    SDL_Keycode k = sym.sym;
    // Letters and digits follow the keyboard layout; everything else is physical.
    if (k >= SDLK_a && k <= SDLK_z) return Key::A + int(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return Key::Digit_0 + int(k - SDLK_0);
    switch (sym.scancode) {
    // Keypad keys go by scancode, so they keep their digit whatever Num Lock or the layout does:
    // KP_7 gives Keypad_0 + 7.
    case SDL_SCANCODE_KP_0:
        return Key::Keypad_0;
    case SDL_SCANCODE_KP_1:
        return Key::Keypad_0 + 1;
    case SDL_SCANCODE_KP_2:
        return Key::Keypad_0 + 2;
    case SDL_SCANCODE_KP_3:
        return Key::Keypad_0 + 3;
    case SDL_SCANCODE_KP_4:
        return Key::Keypad_0 + 4;
    case SDL_SCANCODE_KP_5:
        return Key::Keypad_0 + 5;
    case SDL_SCANCODE_KP_6:
        return Key::Keypad_0 + 6;
    case SDL_SCANCODE_KP_7:
        return Key::Keypad_0 + 7;
    case SDL_SCANCODE_KP_8:
        return Key::Keypad_0 + 8;
    case SDL_SCANCODE_KP_9:
        return Key::Keypad_0 + 9;
    case SDL_SCANCODE_KP_MULTIPLY:
        return Key::Keypad_Multiply;
    case SDL_SCANCODE_KP_PLUS:
        return Key::Keypad_Add;
    case SDL_SCANCODE_KP_MINUS:
        return Key::Keypad_Subtract;
    case SDL_SCANCODE_KP_PERIOD:
        return Key::Keypad_Decimal;
    case SDL_SCANCODE_KP_DIVIDE:
        return Key::Keypad_Divide;
    // The keypad Enter and Return give the same code, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_RETURN:
        return Key::Enter;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_PAUSE:
        return Key::Pause;
    case SDL_SCANCODE_CAPSLOCK:
        return Key::Caps_Lock;
    case SDL_SCANCODE_PAGEUP:
        return Key::Page_Up;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::Page_Down;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_INSERT:
        return Key::Insert;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return Key::Num_Lock;
    case SDL_SCANCODE_SCROLLLOCK:
        return Key::Scroll_Lock;
    case SDL_SCANCODE_LSHIFT:
        return Key::Left_Shift;
    case SDL_SCANCODE_RSHIFT:
        return Key::Right_Shift;
    case SDL_SCANCODE_LCTRL:
        return Key::Left_Control;
    case SDL_SCANCODE_RCTRL:
        return Key::Right_Control;
    case SDL_SCANCODE_LALT:
        return Key::Left_Alt;
    case SDL_SCANCODE_RALT:
        return Key::Right_Alt;
    case SDL_SCANCODE_SEMICOLON:
        return Key::Semicolon;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_COMMA:
        return Key::Comma;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_PERIOD:
        return Key::Period;
    case SDL_SCANCODE_SLASH:
        return Key::Slash;
    case SDL_SCANCODE_GRAVE:
        return Key::Grave;
    case SDL_SCANCODE_LEFTBRACKET:
        return Key::Left_Bracket;
    case SDL_SCANCODE_BACKSLASH:
        return Key::Backslash;
    case SDL_SCANCODE_RIGHTBRACKET:
        return Key::Right_Bracket;
    case SDL_SCANCODE_APOSTROPHE:
        return Key::Apostrophe;
    default:
        break;
    }
    // SDL's F1 to F12 scancodes are consecutive: F5 gives Key::F1 + 4. F13 and beyond fall through
    // to 0.
    if (sym.scancode >= SDL_SCANCODE_F1 && sym.scancode <= SDL_SCANCODE_F12)
        return Key::F1 + int(sym.scancode - SDL_SCANCODE_F1);
    return 0;
}

// The game numbers right before middle, unlike SDL: left 1, right 2, middle 3. Side buttons and
// any others give 0.
int Button_Number(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

// Turns SDL events into the Input base's Feed calls. It holds the canvas by reference, so the
// canvas must outlive it.
class SDL_Input final : public Input {
  public:
    // The events subsystem and text input started here are stopped in the destructor. Without text
    // input, no SDL_TEXTINPUT events would arrive and no typed characters would reach the game.
    explicit SDL_Input(const Canvas& canvas) : Target(canvas) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        SDL_StartTextInput();
    }
    ~SDL_Input() override {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Drains the whole SDL queue in one call, handling events in the order they arrived.
    void Poll() override {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) Handle(ev);
    }

  private:
    // Window coordinates become canvas pixels through the canvas, so the game sees positions in
    // its own picture rather than the window's.
    void Move_Pointer(float wx, float wy) {
        int cx = 0, cy = 0;
        Target.Window_To_Canvas(wx, wy, cx, cy);
        Feed_Mouse_Move(cx, cy);
    }

    void Handle(const SDL_Event& ev) {
        switch (ev.type) {
        case SDL_QUIT:
            Feed_Close();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeated key downs are not fed as keys, but every key up is. The character feed
            // below has no repeat check, so holding Backspace keeps sending its character.
            int code = Key_Code(ev.key.keysym);
            bool down = ev.type == SDL_KEYDOWN;
            if (code && !(down && ev.key.repeat)) Feed_Key(code, down);
            // Text input does not carry these; the game binds commands to them as characters.
            if (down && (code == Key::Enter || code == Key::Tab || code == Key::Backspace || code == Key::Escape))
                Feed_Char(Key_Char(code, false));
            break;
        }
        case SDL_TEXTINPUT: {
            // Each call to Utf8_Next takes one character from pos onward, and the loop ends only
            // because it advances pos. One event may carry several characters.
            std::string_view text(ev.text.text);
            size_t pos = 0;
            while (pos < text.size()) Feed_Char(Utf8_Next(text, pos));
            break;
        }
        case SDL_MOUSEMOTION:
            Move_Pointer(float(ev.motion.x), float(ev.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The pointer moves first, so the button lands where the click happened even when no
            // motion event came before it.
            Move_Pointer(float(ev.button.x), float(ev.button.y));
            // Buttons outside the three are still fed, with number 0.
            Feed_Button(Button_Number(ev.button.button), ev.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel is negated, so the same physical motion gives the same sign whatever
            // the system setting. Only the vertical axis is read: a purely horizontal scroll is
            // fed as 0.
            Feed_Wheel(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            // Minimising or hiding suspends. Restoring, showing, maximising or regaining focus
            // resumes, while losing focus alone does not suspend.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                Feed_Suspended(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Feed_Suspended(false);
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }

    const Canvas& Target;
};

} // namespace

// The returned input holds the canvas by reference, so the canvas must outlive it.
std::unique_ptr<Input> Create_SDL_Input(const Canvas& canvas) {
    return std::make_unique<SDL_Input>(canvas);
}

} // namespace platform
