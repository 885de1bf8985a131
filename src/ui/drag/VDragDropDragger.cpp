/*
 * Follows one drag and drop and tells the frames under the mouse when they are entered, moved
 * over, left and dropped on. Points are kept on the desktop and turned into a frame's coordinates
 * just before that frame is called. A drag made from a host's request carries its own copy of the
 * source's properties, while one that starts in a frame asks its creator for them.
 */
#include "ui/drag/VDragDropDragger.h"

#include "graphics/painters/VPainter.h"
#include "ui/frames/VFrame.h"

namespace {

constexpr CursorID kDragCursor = 601;

// Changes the point in place: with the frame at (100, 50), (130, 70) becomes (30, 20).
void MoveInto(const VFrame& frame, VPoint& desktopPoint)
{
    int32_t x, y;
    frame.GetPosInDesktop(x, y);
    desktopPoint.SetPosByOffset(-x, -y);
}

} // namespace

// Without a source the properties stay as their constructor leaves them, with no signatures.
VDragDropDragger::VDragDropDragger(const wire::DragDropProperties* source, DragContentKind content)
    : fContent(content)
    , fSourceProperties(std::make_unique<VDragDropProperties>())
{
    fWorld = DragWorld::kDesktop;
    if (source)
        fSourceProperties->FromData(*source);
}

VDragDropDragger::VDragDropDragger(const wire::HiliteInfoBlock& request)
    : VDragDropDragger(request.sourceProperties, request.dragContent)
{
    const wire::AreaRect trigger = request.triggerRect;
    fTriggerRect = VRect(platform::MakeRect(trigger.left, trigger.top, trigger.right, trigger.bottom));
}

VDragDropDragger::VDragDropDragger(const wire::DropInfoBlock& request)
    : VDragDropDragger(request.sourceProperties, request.dragContent)
{
}

VDragDropDragger::VDragDropDragger(VFrame* creator, const VClic& clic, DragContentKind content)
    : VDragger(creator, clic)
    , fContent(content)
{
    fWorld = DragWorld::kDesktop;
}

// A host's request always has its own copy, so fCreator is used only for a drag that starts in a
// frame.
VDragDropProperties* VDragDropDragger::GetSourceProperties() const
{
    return fSourceProperties ? fSourceProperties.get() : fCreator->GetDragDropProperties();
}

VPoint VDragDropDragger::GetDesktopEnd() const
{
    VPoint end;
    GetEnd(end, DragWorld::kDesktop);
    return end;
}

void VDragDropDragger::CallHiliteDrop(VFrame* frame, VPoint& point, DropHiliteAction action, DragDropInfo& info)
{
    MoveInto(*frame, point);
    frame->HiliteDrop(this, point, action, info);
}

// Takes the point by value, so the caller's stays on the desktop and can serve for a second frame.
// No frame means nothing to tell.
void VDragDropDragger::HiliteAt(VFrame* frame, VPoint point, DropHiliteAction action, DragDropInfo& info)
{
    if (frame)
        CallHiliteDrop(frame, point, action, info);
}

void VDragDropDragger::DoBeginDrag(DragDropInfo& info)
{
    if (fFeedbackShown)
        SetCursor(kDragCursor);
    // No move has set a target yet, so it is looked up here before it can be hilited.
    LocateTarget();
    HiliteAt(fTarget, GetDesktopEnd(), DropHiliteAction::kHilite, info);
}

void VDragDropDragger::DoMove(VFrame* oldTarget, VFrame* newTarget, int32_t dx, int32_t dy, DragDropInfo& info)
{
    const VPoint end = GetDesktopEnd();
    if (fFeedbackShown)
        DoPaint(true);
    // Outside the trigger rectangle even an unchanged target is left and entered again, which lets
    // it renew its hilite.
    if (newTarget == oldTarget && fTriggerRect.HitTest(end)) {
        HiliteAt(newTarget, end, DropHiliteAction::kMove, info);
    } else {
        // The old target is left at the point where the mouse was before this move: at (200, 100)
        // after a move of (10, -5), that is (190, 105).
        HiliteAt(oldTarget, {end.GetX() - dx, end.GetY() - dy}, DropHiliteAction::kUnhilite, info);
        HiliteAt(newTarget, end, DropHiliteAction::kHilite, info);
    }
    // The shape may move only between the two paints, or the first wouldn't wipe what was drawn
    // before.
    if (fDraggedShape)
        fDraggedShape->SetPosByOffset(dx, dy);
    if (fFeedbackShown)
        DoPaint(false);
}

void VDragDropDragger::DoFinishDrag(VFrame* target, DragDropInfo& info)
{
    if (!target)
        return;
    VPoint end = GetDesktopEnd();
    // The hilite goes before the drop. This call also turns the point into the target's
    // coordinates, as DoDrop gets it, so it must not be converted again.
    CallHiliteDrop(target, end, DropHiliteAction::kUnhilite, info);
    target->DoDrop(this, end, info);
}

void VDragDropDragger::DoPaint(bool)
{
    if (!fDraggedShape || !fPainter)
        return;
    fPainter->SetDrawingTransferMode(TransferMode::kXor);
    fPainter->SetLineStdColor(StdColor::kBlack);
    fPainter->SetLineStdPattern(PatternStyle::kGray);
    // A shape that isn't a region is framed as its rectangle.
    const auto* region = dynamic_cast<const VRegion*>(fDraggedShape.get());
    fPainter->FrameVRegion(region ? *region : VRegion(VRect(*fDraggedShape)));
    fPainter->SetDrawingTransferMode(TransferMode::kCopy);
    fPainter->SetLineStdPattern(PatternStyle::kSolid);
    fPainter->SetLineWidth(1);
}

VFrame* VDragDropDragger::DoLocateTarget(platform::Window* window, const VPoint& point)
{
    return fLocator ? fLocator->DoLocateTargetForDragAndDrop(this, window, point) : nullptr;
}
