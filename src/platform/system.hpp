#pragma once
// Whole-program services: fatal messages and the display check.

#include <string_view>

namespace platform {

// Shows a modal message (a dialog when a display is available, always also on
// standard error). serious marks an error rather than a notice.
void System_Message(std::string_view title, std::string_view text, bool serious);

// Is there a display to open a window on?
bool Display_Available();

} // namespace platform

namespace platform {
// Headless runs and tests never open dialogs: nobody would answer them.
void Allow_System_Dialogs(bool allowed);
} // namespace platform

namespace platform {
// A plain yes/no question in a system dialog; true for the first button.
// Without dialogs (headless) the answer is the first button.
bool Confirm(std::string_view title, std::string_view text, std::string_view yes, std::string_view no);
} // namespace platform
