// Following the mouse in a window's frame. The window may be disposed of at any poll.
#include "platform/windows/DragOutline.h"
#include "platform/windows/Screen.h"
#include "platform/windows/WindowStack.h"

namespace platform {
namespace {

/// The lower limit wins when the two cross.
int32_t Limit(int32_t value, int32_t least, int32_t greatest)
{
    // Limit(5, 10, 3) is max(10, 3) = 10.
    return std::max(least, std::min(value, greatest));
}

} // namespace

void DragWindow(WindowRef window, Point start, const Rect* limits)
{
    const Rect within = limits ? *limits : GetScreenBounds();
    // Each position is reckoned from where the window started, not from the last step, so the
    // window falls in with the mouse again after it has been outside the limits.
    const Rect content = GetWindowContentBounds(window);
    const int32_t highest = GetMBarHeight() + content.top - GetWindowStructureBounds(window).top;
    FollowMouse(start, [&](Point where) {
        const int32_t dh = Limit(where.h, within.left, within.right - 1) - start.h;
        const int32_t dv = Limit(where.v, within.top, within.bottom - 1) - start.v;
        // The title bar can't be dragged under the menu bar, but a window that already starts
        // higher may stay at its height.
        MoveWindow(window, content.left + dh, std::max(content.top + dv, std::min<int32_t>(highest, content.top)));
    });
}

std::optional<Point> GrowWindow(WindowRef window, Point start, const Rect& limits)
{
    const Rect content = GetWindowContentBounds(window);
    const Rect structure = GetWindowStructureBounds(window);
    const Point oldSize = MakePoint(content.Width(), content.Height());
    Point size = oldSize;
    // Only the outline moves here; the window keeps its size, and the caller gets the new one to
    // apply.
    DragOutline outline;
    const Point end = FollowMouse(start, [&](Point where) {
        // The rectangle is used as four limits: left and right for the least and greatest width,
        // top and bottom for the height.
        size = MakePoint(Limit(oldSize.h + where.h - start.h, limits.left, limits.right),
                         Limit(oldSize.v + where.v - start.v, limits.top, limits.bottom));
        outline.Show(MakeRect(structure.left, structure.top, structure.right + size.h - oldSize.h,
                              structure.bottom + size.v - oldSize.v));
    });
    if (!IsValidWindow(window) || end == start || size == oldSize)
        return std::nullopt;
    return size;
}

bool TrackGoAway(WindowRef window, Point start)
{
    return TrackBox(window, start, kInGoAway);
}

bool TrackBox(WindowRef window, Point start, WindowPart part)
{
    FollowMouse(start, [&](Point where) {
        // Setting the field is enough to show the press: the next composition finds that the title
        // bar differs and draws it again.
        if (IsValidWindow(window))
            window->pressedBox = PtInRect(where, TitleBoxBounds(*window, part)) ? part : kInDesk;
    });
    if (!IsValidWindow(window))
        return false;
    // FollowMouse has reported the position at release, so the field tells where the button came
    // up.
    const bool releasedInside = window->pressedBox != kInDesk;
    window->pressedBox = kInDesk;
    return releasedInside;
}

} // namespace platform
