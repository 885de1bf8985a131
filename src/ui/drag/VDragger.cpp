/*
 * Runs a drag in one of two ways: the system tracks it with an outline, or a loop here polls the
 * mouse until the button is released. In the loop, each change of position or trigger key scrolls
 * the watched view if needed, looks up the target again and then calls DoMove. Points are kept in
 * different coordinates: the start in the creator's, the target point in the target's and the last
 * mouse on the desktop, with OriginOf to convert. Hooks and scrolling run foreign code, so ports
 * are set again and frames are checked for life after it.
 */
#include "ui/drag/VDragger.h"

#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "platform/drag/Drag.h"
#include "platform/windows/Screen.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "ui/events/StPortSetter.h"
#include "ui/scrolling/VScrolledView.h"
#include "ui/windows/VCursor.h"
#include "ui/windows/VWindow.h"

#include <utility>

namespace {

/// This near to a view's edge a drag scrolls it by steps, and further out by pages.
constexpr int32_t kStepZone = 32;

/// The flavour by which the toolbox knows a drag of its own.
constexpr OSType kToolboxFlavor = FourCC("xvbk");

// In the frame world the origin is 0, 0, which leaves a point in its own frame's coordinates. A
// world that is neither frame nor window counts as the desktop.
VPoint OriginOf(const VFrame& frame, DragWorld world)
{
    int32_t x = 0;
    int32_t y = 0;
    if (world == DragWorld::kWindow)
        frame.GetPosInWindow(x, y);
    else if (world != DragWorld::kFrame)
        frame.GetPosInDesktop(x, y);
    return {x, y};
}

VPoint Sum(const VPoint& first, const VPoint& second)
{
    return {AddCoords(first.GetX(), second.GetX()), AddCoords(first.GetY(), second.GetY())};
}

using Amount = int32_t (VScrolledView::*)(bool backwards);

/// How far to scroll for a mouse that is `offset` from the start of a view of that extent.
int16_t AutoScrollAmount(VScrolledView& view, int32_t offset, int32_t extent, int64_t position, int64_t content,
                         Amount step, Amount page)
{
    // Scrolls back only while something lies before the visible part. With a zone of 32, an offset
    // of -10 or -32 gives a step and -33 a page; the amount is negated because it goes backwards.
    if (offset < 0 && position > 0)
        return Saturate<int16_t>(-(view.*(offset < -kStepZone ? page : step))(true));
    // The far side mirrors this: in a view 200 wide, 200 gives nothing, 201 to 232 a step and 233
    // a page, as long as content remains beyond the visible part.
    if (offset > extent && position + extent < content)
        return Saturate<int16_t>((view.*(offset > extent + kStepZone ? page : step))(false));
    return 0;
}

} // namespace

VFrame* VDropFrameLocator::DoLocateTarget(platform::Window* window, const VPoint& point)
{
    const VWindow* wrapper = VWindow::FindWindow(window);
    return wrapper ? wrapper->GetDropFrame(point) : nullptr;
}

VFrame* VDropFrameLocator::DoLocateTargetForDragAndDrop(VDragDropDragger* dragger, platform::Window* window,
                                                        const VPoint& point)
{
    const VWindow* wrapper = VWindow::FindWindow(window);
    return wrapper ? wrapper->GetDragDropFrame(dragger, point) : nullptr;
}

// There is no creator and no system drag here. Tracking is on from the start, so SetCursor takes
// effect without Run.
VDragger::VDragger()
    : fCursor(gCursor->GetCursor())
    , fOriginalCursor(fCursor)
    , fTracking(true)
{
}

VDragger::VDragger(VFrame* creator, const VClic& clic)
    : fStartClic(clic)
    , fCreator(creator)
    , fStart(clic)
    , fCursor(gCursor->GetCursor())
    , fOriginalCursor(fCursor)
    , fFeedbackShown(true)
    , fSystemDrag(platform::NewDrag())
{
    platform::SetDragDropAction(fSystemDrag,
                                platform::kDragActionCopy | platform::kDragActionGeneric | platform::kDragActionMove);
}

VDragger::~VDragger()
{
    platform::DisposeDrag(fSystemDrag);
}

void VDragger::GetStart(VPoint& point, DragWorld world) const
{
    point = fCreator ? Sum(OriginOf(*fCreator, world), fStart) : fStart;
}

void VDragger::GetEnd(VPoint& point, DragWorld world) const
{
    point = fTarget ? Sum(OriginOf(*fTarget, world), fTargetPoint) : fLastMouse;
}

VFrame* VDragger::GetTarget(VPoint& point) const
{
    point = fTargetPoint;
    return fTarget;
}

void VDragger::SetTarget(VFrame* target, const VPoint& point)
{
    fTarget = target;
    fTargetPoint = point;
}

void VDragger::SetScrolledView(VScrolledView* view, bool noHorizontal, bool noVertical)
{
    // The view is held by a raw pointer, so its life is watched beside it. Without a view the
    // empty watch counts as expired, which KeepsScrolledView also reads as no view.
    fScrolledViewLife = view ? view->WatchLife() : std::weak_ptr<void>();
    fScrolledView = view;
    fNoHorizontalScroll = noHorizontal;
    fNoVerticalScroll = noVertical;
}

bool VDragger::KeepsScrolledView()
{
    if (fScrolledViewLife.expired())
        fScrolledView = nullptr;
    return fScrolledView != nullptr;
}

void VDragger::SetTriggers(bool ctrl, bool alt, bool shift)
{
    fTriggers = {ctrl, alt, shift};
}

void VDragger::SetCursor(CursorID cursor)
{
    fCursor = cursor;
    // Before tracking starts the cursor is only remembered; RunTheOldWay shows it when the drag
    // begins.
    if (fTracking)
        gCursor->SetCursor(cursor);
}

void VDragger::Run()
{
    if (fSystemDrag && fWorld == DragWorld::kDesktop)
        RunSystemDrag();
    else
        RunTheOldWay();
    fTracking = false;
}

void VDragger::RunSystemDrag()
{
    // No painter is made on this path, so a scroll must not call DoPaint.
    fFeedbackShown = false;
    const VDragger* self = this;
    // The flavour holds the dragger's address, not its contents. It means something only inside
    // this process, hence the flag that keeps it to the sender.
    platform::AddDragItemFlavor(fSystemDrag, 1, kToolboxFlavor, {reinterpret_cast<const uint8_t*>(&self), sizeof self},
                                platform::kFlavorSenderOnly | platform::kFlavorNotSaved);

    // The outline is the creator's whole area unless a dragged shape replaces it: a region is
    // taken exactly, another shape by its bounding rectangle. It is in the creator's coordinates,
    // so the desktop origin is added below.
    VRegion outline(0, 0, fCreator->GetWidth(), fCreator->GetHeight());
    if (const auto* region = dynamic_cast<const VRegion*>(fDraggedShape.get()))
        outline.From(*region);
    else if (fDraggedShape)
        outline.From(VRect(*fDraggedShape));
    const VPoint origin = OriginOf(*fCreator, DragWorld::kDesktop);
    platform::TrackDrag(fSystemDrag, fStartClic.GetEvent(), outline.GetPixels(origin.GetX(), origin.GetY()));
}

void VDragger::RunTheOldWay()
{
    // A locator that is already set is kept.
    if (!fLocator)
        fLocator = std::make_unique<VDropFrameLocator>();
    fTracking = true;
    const VPoint origin = OriginOf(*fCreator, DragWorld::kDesktop);
    fLastMouse = fDesktopStart = Sum(origin, fStart);
    // Done before DoBeginDrag, so that the hook finds the target under the starting point.
    LocateTarget();
    gCursor->SetCursor(fCursor);
    {
        platform::Port* feedbackPort = platform::GetDragFeedbackPort();
        const StPortSetter port(feedbackPort);
        fPainter = std::make_unique<VPainter>(feedbackPort);
        fPainter->AddOffset(origin.GetX(), origin.GetY());

        DragDropInfo info;
        DoBeginDrag(info);
        // A hook may leave another port current, so the feedback port is set again before each
        // step that draws or finishes.
        platform::SetGWorld(feedbackPort);
        DoPaint(false);
        FollowMouse(info, feedbackPort);
        platform::SetGWorld(feedbackPort);
        DoPaint(true);
        platform::SetGWorld(feedbackPort);
        DoFinishDrag(fTarget, info);
        // The painter draws into the feedback port, so it goes before the port scope ends.
        fPainter.reset();
    }

    // The end of the drag may have moved or deleted frames, so the one that sets the cursor is looked for anew.
    const platform::Point mouse = platform::MakePoint(fLastMouse.GetX(), fLastMouse.GetY());
    // fTarget is only tested for null here, never followed, since its frame may be gone.
    if (!fTarget || !SetCursorOfFrameAt(mouse))
        gCursor->SetCursor(fOriginalCursor);
}

bool VDragger::SetCursorOfFrameAt(platform::Point where)
{
    VClic clic({.where = where, .modifiers = platform::GetCurrentKeyModifiers()}, nullptr);
    platform::Window* window = nullptr;
    platform::FindWindow(where, &window);
    VFrame* frame = window ? fLocator->DoLocateTarget(window, clic) : nullptr;
    if (frame) {
        const VPoint origin = OriginOf(*frame, DragWorld::kWindow);
        // The click is in window coordinates until here; the frame expects it in its own.
        clic.SetPosByOffset(-origin.GetX(), -origin.GetY());
        frame->DoCursorChildren(clic, true);
    }
    return frame != nullptr;
}

VDragger::Keys VDragger::OnlyTriggers(Keys keys) const
{
    // Keys that are not triggers read as released, so pressing one never looks like a change.
    return {keys.fCtrl && fTriggers.fCtrl, keys.fAlt && fTriggers.fAlt, keys.fShift && fTriggers.fShift};
}

void VDragger::FollowMouse(DragDropInfo& info, platform::Port* feedbackPort)
{
    // Starts from the keys of the press, so that a trigger changed since then counts as a move on
    // the first pass.
    Keys keys = OnlyTriggers({fStartClic.GetCtrlKey(), fStartClic.GetAltKey(), fStartClic.GetShiftKey()});
    while (VSystem::GetMouseButton(true)) {
        platform::SetGWorld(feedbackPort);
        int32_t x, y;
        VSystem::GetMousePosition(x, y);
        const Keys before =
            std::exchange(keys, OnlyTriggers({VSystem::GetCtrlKey(), VSystem::GetAltKey(), VSystem::GetShiftKey()}));
        if (x != fLastMouse.GetX() || y != fLastMouse.GetY() || keys != before)
            Drag({x, y}, info);
    }
}

void VDragger::Drag(const VPoint& point, DragDropInfo& info)
{
    // Set before AutoScroll and LocateTarget, which both read fLastMouse; the previous point gives
    // DoMove its distance.
    const VPoint previous = std::exchange(fLastMouse, point);
    VFrame* oldTarget = fTarget;
    if (KeepsScrolledView()) {
        // The scroll may take the frame under the mouse away too.
        const std::weak_ptr<void> life = oldTarget ? oldTarget->WatchLife() : std::weak_ptr<void>();
        AutoScroll();
        if (life.expired())
            oldTarget = nullptr;
    }
    // LocateTarget leaves the target point alone when it finds no frame, so it is reset to -1, -1
    // first.
    SetTarget(nullptr, {-1, -1});
    LocateTarget();
    DoMove(oldTarget, fTarget, SubtractCoords(point.GetX(), previous.GetX()),
           SubtractCoords(point.GetY(), previous.GetY()), info);
}

void VDragger::AutoScroll()
{
    VScrolledView& view = *fScrolledView;
    const VPoint origin = OriginOf(view, DragWorld::kDesktop);
    const int32_t dx =
        fNoHorizontalScroll
            ? 0
            : AutoScrollAmount(view, fLastMouse.GetX() - origin.GetX(), view.GetWidth(), view.GetVirtualX(),
                               view.GetVirtualWidth(), &VScrolledView::GetScrollWidth, &VScrolledView::GetPageWidth);
    const int32_t dy =
        fNoVerticalScroll
            ? 0
            : AutoScrollAmount(view, fLastMouse.GetY() - origin.GetY(), view.GetHeight(), view.GetVirtualY(),
                               view.GetVirtualHeight(), &VScrolledView::GetScrollHeight, &VScrolledView::GetPageHeight);
    if (dx != 0 || dy != 0)
        DoScroll(dx, dy);
}

void VDragger::DoScroll(int32_t dx, int32_t dy)
{
    // The method can be called or overridden outside AutoScroll, so it checks the view for itself.
    if (!KeepsScrolledView())
        return;
    // Feedback is drawn by inverting, so it has to go before the pixels move; inverting again
    // after the scroll would miss the old marks.
    if (fFeedbackShown)
        DoPaint(true);
    fScrolledView->DoCommand(this, kMsgScrollBoth, PackScroll(Saturate<int16_t>(dx), Saturate<int16_t>(dy)));
    // Called for its effect: it clears the pointer if the command took the view away.
    KeepsScrolledView();
    if (fFeedbackShown)
        DoPaint(false);
}

void VDragger::LocateTarget()
{
    platform::Window* window = nullptr;
    platform::FindWindow(platform::MakePoint(fLastMouse.GetX(), fLastMouse.GetY()), &window);
    fTarget = nullptr;
    if (!window)
        return;
    const platform::Rect content = platform::GetWindowContentBounds(window);
    const StPortSetter port(platform::GetWindowPort(window));
    // Takes the mouse from the desktop to the window: a mouse at 500, 300 over content that starts
    // at 400, 250 gives 100, 50.
    if ((fTarget = DoLocateTarget(window, Sum(fLastMouse, {-content.left, -content.top})))) {
        const VPoint origin = OriginOf(*fTarget, DragWorld::kDesktop);
        fTargetPoint = Sum(fLastMouse, {-origin.GetX(), -origin.GetY()});
    }
}

VFrame* VDragger::DoLocateTarget(platform::Window* window, const VPoint& point)
{
    return fLocator ? fLocator->DoLocateTarget(window, point) : nullptr;
}
