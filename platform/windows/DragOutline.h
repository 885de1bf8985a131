// What the platform's own tracking loops share: following the mouse, and an outline that moves with it.
#pragma once

#include "platform/graphics/Region.h"

#include <functional>

namespace platform {

/// Calls `moved` with the start and with each new position until the button is released; answers the last.
Point FollowMouse(Point start, const std::function<void(Point)>& moved);

/// A dotted outline over all windows. It goes when the object does.
class DragOutline {
public:
    DragOutline() = default;
    ~DragOutline() { Hide(); }
    DragOutline(const DragOutline&) = delete;
    DragOutline& operator=(const DragOutline&) = delete;

    /// Shows the edge of a global region, moved, in place of what was shown before.
    void Show(const Region& shape, int32_t dh = 0, int32_t dv = 0);
    void Hide();

private:
    void Invert() const;

    Region fShown;
};

} // namespace platform
