// A display server of the test's own, on which xdotool plays the person.
#pragma once

#include <string>

namespace test {

/// Starts Xvfb and points DISPLAY at it, until the object goes. A desktop opened with the display's
/// size covers it, so that points on the display are global points.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool IsRunning() const { return !fName.empty(); }
    /// Runs xdotool with these arguments to its end; answers whether it succeeded.
    bool Play(const std::string& arguments) const;

private:
    int fServer = 0;
    std::string fName;
};

} // namespace test
