/*
 * Passes painting, clicks, searches and state changes down a tree of frames. Painting walks the
 * children forwards and searches by point walk them backwards, so what was painted last is found
 * first. Each step down translates to the child's coordinates: painting shifts the painter, mouse
 * handling moves the click itself, and the searches hand on a translated copy of the point. A
 * search falls back on the view itself when no child answers.
 */
#include "ui/frames/VView.h"

#include "graphics/painters/VPainter.h"
#include "ui/events/VClic.h"

#include <tuple>

namespace {

// A point at (50, 40) is (20, 30) in a child at (30, 10).
VPoint InChild(const VPoint& point, const VFrame& child)
{
    return {SubtractCoords(point.GetX(), child.GetX()), SubtractCoords(point.GetY(), child.GetY())};
}

void MoveInto(VClic& clic, const VFrame& child)
{
    const VPoint moved = InChild(clic, child);
    clic.SetPos(moved.GetX(), moved.GetY());
}

/// The first answer of the visible children, from the top down.
template <class Search>
VFrame* SearchChildren(const FrameList<VFrame>& children, Search search)
{
    for (VFrame* child : children.Backward()) {
        // A child that answers null doesn't end the search; the visible ones beneath it still get
        // their turn.
        if (VFrame* found = child->IsVisible() ? search(*child) : nullptr)
            return found;
    }
    return nullptr;
}

} // namespace

VView::VView(VView* parent)
    : VFrame(parent)
{
}

VView::~VView()
{
    // Finds nothing to do after DoDispose, which empties the list. The first child is looked up
    // afresh on each turn, so no position in the list has to survive a deletion.
    while (VFrame* child = fChildren.First()) {
        fChildren.Remove(child);
        delete child;
    }
}

void VView::DoDispose()
{
    // A child is disposed of while it is still in the list, and leaves it before it is deleted.
    // The view marks itself disposed only when all its children are gone.
    while (VFrame* child = fChildren.First()) {
        child->DoDispose();
        fChildren.Remove(child);
        delete child;
    }
    VFrame::DoDispose();
}

// A subclass that doesn't override this is cloned as a plain VView.
VFrame* VView::Clone(VView* parent, VPainter* painter)
{
    return CopiedFrame(new VView(parent), parent, this, painter);
}

void VView::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VFrame::Copy(parent, source, painter);
    // The cast below holds only for a view; from another source just the VFrame part is copied.
    // Cloning in list order keeps the stacking.
    if (!source->IsAView())
        return;
    for (VFrame* child : static_cast<VView*>(source)->fChildren)
        child->Clone(this, painter);
}

bool VView::IsAChild(const VFrame* frame, bool direct) const
{
    // The search starts at the parent, so a view isn't its own child, and a null frame is
    // nobody's.
    const VView* ancestor = frame ? frame->GetParent() : nullptr;
    while (!direct && ancestor && ancestor != this)
        ancestor = ancestor->GetParent();
    return ancestor == this;
}

void VView::AdjustVisibleRegion(const VFrame& child, VRegion& region) const
{
    for (const VFrame* sibling : fChildren.After(&child)) {
        if (region.IsEmpty())
            return;
        // The sibling's whole rectangle goes, even if it is transparent.
        if (sibling->IsVisible())
            region.Substract(sibling->GetRectInWindow());
    }
}

int32_t VView::CompareFramePos(const VFrame* first, const VFrame* second)
{
    // The height decides first, by as little as one pixel: (200, 10) comes before (5, 11). The
    // horizontal position only breaks ties.
    const auto order = std::tuple(first->GetY(), first->GetX()) <=> std::tuple(second->GetY(), second->GetX());
    return order < 0 ? -1 : order > 0;
}

void VView::UpdateCoords(bool parentIsScrolled)
{
    VFrame::UpdateCoords(parentIsScrolled);
    // The children are told whether this view scrolls, not what this view was told about its own
    // parent.
    for (VFrame* child : fChildren)
        child->UpdateCoords(IsAScrolledView());
}

void VView::SetHidden(bool hidden)
{
    fHidden = hidden;
    for (VFrame* child : fChildren)
        child->SetHidden(hidden);
}

void VView::SetVisibleToUser(bool visible)
{
    fVisibleToUser = visible;
    Redraw(RedrawMode::kInvalidate);
    for (VFrame* child : fChildren)
        child->SetVisibleToUser(visible);
}

StdLook VView::GetEffectiveLook(const VPainter& painter) const
{
    return fLook == StdLook::kParent ? painter.GetLook() : fLook;
}

void VView::PaintChild(VPainter& painter, VFrame& child, StdLook look)
{
    painter.AddOffset(child.GetX(), child.GetY());
    // Set for each child, since the one painted before may have left its own look in the painter.
    painter.SetLook(look);
    child.DoPaintChildren(&painter);
    painter.RestoreOffset();
}

void VView::DoPaintChildren(VPainter* painter)
{
    if (!VFrame::IsVisible() || !painter->FrameIsInClip(*this))
        return;
    // Must be read before SetLook, while the painter still carries the look to inherit.
    const StdLook look = GetEffectiveLook(*painter);
    const FramePlacement place = GetPlacement();
    painter->SaveClip();
    painter->ClipFrame(*this, nullptr, true);
    painter->SetLook(look);
    // Comes after the clip, which therefore stays on the frame while the content moves: with a
    // scroll of 30, content at y 30 is painted at the frame's top.
    painter->AddOffset(SubtractCoords(0, place.fScrollX), SubtractCoords(0, place.fScrollY));
    DoPaint(painter);
    for (VFrame* child : fChildren) {
        if (child->IsVisible())
            PaintChild(*painter, *child, look);
    }
    painter->RestoreOffset();
    painter->SetLook(look);
    painter->RestoreClip();
}

void VView::DoIdleChildren(bool flag)
{
    if (!VFrame::IsVisible())
        return;
    DoIdle(flag);
    for (VFrame* child : fChildren)
        child->DoIdleChildren(flag);
}

void VView::DoForeGroundChildren(bool inFront)
{
    // Unlike idling, this reaches invisible frames too.
    DoForeGround(inFront);
    for (VFrame* child : fChildren)
        child->DoForeGroundChildren(inFront);
}

bool VView::DoMouseChildren(VClic& clic)
{
    const VPoint point = clic;
    for (VFrame* child : fChildren.Backward()) {
        if (!child->IsClickable() || !child->IsVisible() || !child->HitTest(point))
            continue;
        MoveInto(clic, *child);
        if (child->DoMouseChildren(clic))
            return true;
        // Without this the offsets would add up: a click at (50, 40) declined by a child at (30,
        // 10) would reach the next sibling from (20, 30). A handled click returns above and stays
        // in the child's coordinates.
        clic.SetPos(point.GetX(), point.GetY());
    }
    return VFrame::DoMouseChildren(clic);
}

VFrame* VView::FindChildAt(const VPoint& point) const
{
    return SearchChildren(fChildren, [&](VFrame& child) { return child.HitTest(point) ? &child : nullptr; });
}

bool VView::DoMouseWheelChildren(VClic& clic)
{
    // Being clickable isn't asked here, and the answer of the child found is final for this view:
    // no sibling beneath it is tried.
    VFrame* child = FindChildAt(clic);
    if (!child)
        return DoMouseWheel(clic);
    MoveInto(clic, *child);
    return child->DoMouseWheelChildren(clic);
}

VFrame* VView::GetTargetFrame(const VPoint& point, bool clickableOnly) const
{
    if (!VFrame::IsVisible())
        return nullptr;
    VFrame* found = SearchChildren(fChildren, [&](const VFrame& child) {
        return child.HitTest(point) ? child.GetTargetFrame(InChild(point, child), clickableOnly) : nullptr;
    });
    return found ? found : VFrame::GetTargetFrame(point, clickableOnly);
}

VFrame* VView::GetDropFrame(const VPoint& point) const
{
    if (!VFrame::IsVisible())
        return nullptr;
    // There is no hit test here, so each child must judge the point itself.
    VFrame* found =
        SearchChildren(fChildren, [&](const VFrame& child) { return child.GetDropFrame(InChild(point, child)); });
    return found ? found : VFrame::GetDropFrame(ToFrame(point));
}

VFrame* VView::GetDragDropFrame(VDragDropDragger* dragger, const VPoint& point) const
{
    if (!VFrame::IsVisible())
        return nullptr;
    VFrame* found = SearchChildren(
        fChildren, [&](const VFrame& child) { return child.GetDragDropFrame(dragger, InChild(point, child)); });
    return found ? found : VFrame::GetDragDropFrame(dragger, ToFrame(point));
}

VPoint VView::ToFrame(const VPoint& point) const
{
    // With a scroll of 100, content at y 130 lies at 30 in the frame.
    const FramePlacement place = GetPlacement();
    return {SubtractCoords(point.GetX(), place.fScrollX), SubtractCoords(point.GetY(), place.fScrollY)};
}
