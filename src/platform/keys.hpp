#pragma once
// The key codes the game uses for held keys (the classic virtual-key numbers).

namespace platform::Key {

constexpr int Backspace = 8, Tab = 9, Enter = 13, Pause = 19, Caps_Lock = 20, Escape = 27, Space = 32;
constexpr int Page_Up = 33, Page_Down = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Insert = 45, Delete = 46;
constexpr int Digit_0 = 48;  // to 57
constexpr int A = 65;        // to 90
constexpr int Keypad_0 = 96; // to 105
constexpr int Keypad_Multiply = 106, Keypad_Add = 107, Keypad_Subtract = 109, Keypad_Decimal = 110, Keypad_Divide = 111;
constexpr int F1 = 112; // to F12 = 123
constexpr int Num_Lock = 144, Scroll_Lock = 145;
constexpr int Left_Shift = 160, Right_Shift = 161, Left_Control = 162, Right_Control = 163, Left_Alt = 164,
              Right_Alt = 165;
constexpr int Semicolon = 186, Equals = 187, Comma = 188, Minus = 189, Period = 190, Slash = 191, Grave = 192,
              Left_Bracket = 219, Backslash = 220, Right_Bracket = 221, Apostrophe = 222;
constexpr int Count = 256;

} // namespace platform::Key
