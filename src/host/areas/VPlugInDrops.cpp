// The events of a drag that the host runs.
#include "host/areas/VPlugIn.h"

#include "ui/drag/VDragDropDragger.h"

namespace {

// The first hosts that send these events
constexpr uint16_t kHostWithDragOver = 0x671;
constexpr uint16_t kHostWithDrops = 0x700;

// With the frame's origin at desktop (200, 100), the desktop point (250, 130) becomes (50, 30).
VPoint InFrame(const VFrame& frame, int32_t desktopX, int32_t desktopY)
{
    VPoint origin;
    frame.GetPosInDesktop(origin);
    return {desktopX - origin.GetX(), desktopY - origin.GetY()};
}

void HiliteDropTarget(VFrame& area, HiliteInfoBlock& request)
{
    VDragDropDragger dragger(request);
    DragDropInfo info;
    VPoint point(request.where.h, request.where.v);
    dragger.CallHiliteDrop(&area, point, static_cast<DropHiliteAction>(request.action), info);
    // Once the drag has left there is no trigger rectangle to report, so the request keeps the one
    // it had.
    if (request.action == wire::kDragLeaves)
        return;
    platform::Rect trigger;
    dragger.GetTriggerRect().ToMacRect(trigger);
    request.triggerRect = {trigger.top, trigger.left, trigger.bottom, trigger.right};
}

} // namespace

void VPlugIn::HandleDragEvent(AreaEvent& event)
{
    // Drag-over events need a lower host version than drops and highlights. An early return leaves
    // the event's answer untouched.
    if (!HostIsAtLeast(event.what == wire::kAreaDragOver ? kHostWithDragOver : kHostWithDrops) || event.message == 0
        || !GetDragDropProperties())
        return;
    if (event.what == wire::kAreaDropHilite) {
        HiliteDropTarget(*this, *wire::ToPointer<HiliteInfoBlock>(event.message));
        event.modifiers = wire::kAnswerAccepted;
        return;
    }

    const DropInfoBlock& request = *wire::ToPointer<const DropInfoBlock>(event.message);
    VDragDropDragger dragger(request);
    if (event.what == wire::kAreaDragOver) {
        // The position comes from the event here, but from the request block for a drop; both are
        // desktop coordinates.
        const bool accepts = CanAcceptDrop(&dragger, InFrame(*this, event.where.h, event.where.v));
        event.modifiers = accepts ? wire::kAnswerAccepted : wire::kAnswerRefused;
        return;
    }
    DragDropInfo info;
    // The area gets the request's details before the drop itself, so DoDrop can count on them.
    DoDropInfo(request);
    DoDrop(&dragger, InFrame(*this, request.dropHorizontal, request.dropVertical), info);
}
