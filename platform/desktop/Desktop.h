// The desktop: one resizable window that shows the screen and feeds the event queue with a person's
// mouse and keyboard. Ctrl is the command key, and the right button is the contextual click.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// Opens the desktop window, no larger than the display allows, and gives the screen its size. The title
/// holds while no window fills the screen. False, with one plain line in `failure`, without a display.
bool OpenDesktop(const std::string& title, int32_t width, int32_t height, std::string& failure);
/// Does nothing when no desktop is open.
void CloseDesktop();

} // namespace platform
