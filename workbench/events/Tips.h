// The tip that the plug-in asks for: it shows once the mouse has rested on its object, and goes when that is left.
#pragma once

#include "platform/windows/Windows.h"

namespace wire {
struct EngineBlock;
}

namespace workbench {

class Host;

class Tips {
public:
    /// The host's responder is still told of each tip, and need not show it.
    explicit Tips(Host& host);
    ~Tips() { Hide(); }
    Tips(const Tips&) = delete;
    Tips& operator=(const Tips&) = delete;

    /// Shows the tip when it is due, or hides it, by where the mouse is now.
    void Track();
    void Hide();

    /// UTF-8; empty while no tip is on the screen.
    std::string GetShownText() const { return fWindow ? fText : std::string(); }

private:
    void Request(const wire::EngineBlock&);
    void Show();

    std::string fText;
    platform::Rect fObject{}; ///< Global, as is the point.
    std::optional<platform::Point> fPoint;
    uint32_t fDueTicks = 0;
    platform::WindowRef fWindow = nullptr;
};

} // namespace workbench
