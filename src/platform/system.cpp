/*
 * Prints every message to standard error, and adds an SDL message box only when dialogs are
 * allowed and an X11 or Wayland display variable is non-empty. The file-level flag set by
 * Allow_System_Dialogs governs both System_Message and Confirm, and Confirm returns true whenever
 * it cannot ask.
 */
#include "platform/system.hpp"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {
bool Dialogs_Allowed = true;
}

void Allow_System_Dialogs(bool allowed) {
    Dialogs_Allowed = allowed;
}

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

namespace platform {

bool Confirm(std::string_view title, std::string_view text, std::string_view yes, std::string_view no) {
    if (!Dialogs_Allowed || !Display_Available()) return true;
    std::string t(title), m(text), y(yes), n(no);
    // Escape picks the no button (id 0) and Return picks the yes button (id 1), which is the only
    // id that gives true.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, n.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, y.c_str()},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = t.c_str();
    data.message = m.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int pressed = 0;
    // If SDL cannot show the box, the answer is true, the same as in a headless run.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return true;
    return pressed == 1;
}

} // namespace platform
