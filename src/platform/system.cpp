#include "platform/system.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {
bool Dialogs_Allowed = true;
}

void Allow_System_Dialogs(bool allowed) { Dialogs_Allowed = allowed; }

bool Display_Available() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void System_Message(std::string_view title, std::string_view text, bool serious) {
    std::string t(title), m(text);
    std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
    std::fflush(stderr);
    if (Dialogs_Allowed && Display_Available())
        SDL_ShowSimpleMessageBox(serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(),
                                 nullptr);
}

} // namespace platform
