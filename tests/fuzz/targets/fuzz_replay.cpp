// Replay files: one input event a line, bound to frame numbers.

#include "platform/input.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Scripted_Input input;
    std::string error;
    if (!input.Load_Replay(std::string(reinterpret_cast<const char*>(data), size), &error)) return 0;
    // Play the first frames and read everything the game reads each frame.
    for (int frame = 0; frame < 64 && !input.Finished(); ++frame) {
        input.Poll();
        for (int code = 0; code < platform::Key::Count; ++code)
            if (input.Key_Down(code)) input.Key_Hit(code);
        while (input.Get_Char() != 0) {
        }
        for (int button = 1; button <= 3; ++button) input.Mouse_Hit(button);
        input.Mouse_Z_Speed();
        input.Take_Close_Request();
        if (frame % 16 == 15) {
            input.Flush_Keys();
            input.Flush_Mouse();
        }
        input.Frame_Presented();
    }
    return 0;
}
