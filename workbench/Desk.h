// The workbench in front of a person.
#pragma once

#include <string>

namespace workbench {

class Workbench;

/// Shows the screen on the desktop, and serves the person until the last window is closed.
/// False, with one plain line in `failure`, when there is no display.
bool RunOnDesktop(Workbench&, std::string& failure);

} // namespace workbench
