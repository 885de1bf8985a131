/*
 * Polls the mouse while the button is down, and draws an outline by inverting, so that inverting
 * the same region again takes it away.
 */
#include "platform/windows/DragOutline.h"

#include "platform/events/Events.h"
#include "platform/graphics/Drawing.h"
#include "platform/windows/Screen.h"

namespace platform {

Point FollowMouse(Point start, const std::function<void(Point)>& moved)
{
    Point last = start;
    moved(last);
    for (bool down = true; down;) {
        down = StillDown();
        // The position is looked at once more after the button is up, so `moved` hears of the last
        // move too.
        if (GetGlobalMouse() != last) {
            last = GetGlobalMouse();
            moved(last);
        }
    }
    return last;
}

void DragOutline::Show(const Region& shape, int32_t dh, int32_t dv)
{
    constexpr int32_t kThickness = 2;
    // The old outline must go before `fShown` changes, since only the same region can erase it.
    Hide();
    fShown = (shape - shape.Inset(kThickness, kThickness)).Moved(dh, dv);
    Invert();
}

void DragOutline::Hide()
{
    Invert();
    fShown = Region();
}

void DragOutline::Invert() const
{
    if (fShown.IsEmpty())
        return;
    const PortScope scope(GetDragFeedbackPort());
    PenPat(kGrayPattern);
    PenMode(kPatXor);
    PaintRgn(fShown);
}

} // namespace platform
