// How a view splitter that stands alone splits itself in two, and joins again.
#include "graphics/painters/VComputingPainter.h"
#include "gridview/splitting/VSplitArea.h"
#include "gridview/splitting/VSplitBar.h"
#include "gridview/splitting/VSplitDragger.h"
#include "gridview/splitting/VViewSplitter.h"
#include "ui/scrolling/VScrollBar.h"

#include <cstdlib>
#include <tuple>

namespace {

// Added to the right or bottom split limit while the scroll bar on that side is visible.
constexpr int32_t kScrollBarMargin = 16;

} // namespace

/// Moves everything that another splitter holds into this one, which holds nothing. Nobody loses the focus.
void VViewSplitter::TakeContents(VViewSplitter& other)
{
    const auto contents = [](VViewSplitter& splitter) {
        // std::tie makes a tuple of references, so the assignment below writes straight into the
        // members. A new member that belongs to the contents has to be added here, or it is lost
        // on every split and join.
        return std::tie(splitter.fUserView, splitter.fHScrollBar, splitter.fVScrollBar, splitter.fHBox, splitter.fVBox,
                        splitter.fFrames, splitter.fFirstPart, splitter.fSecondPart, splitter.fSplitBar,
                        splitter.fSplitAxis, splitter.fHBarShown, splitter.fVBarShown);
    };
    CopySettings(other);
    contents(*this) = contents(other);
    // Parts that come along must name this splitter as their owner instead of the other one.
    for (VViewSplitter* part : {fFirstPart, fSecondPart}) {
        if (part)
            part->fOwner = this;
    }
    // During a split this splitter is itself a fresh child of the other, and must not become its
    // own parent.
    for (VFrame* child : other.fChildren) {
        if (child != this)
            child->SetParentDirect(this);
    }
}

void VViewSplitter::BuildSubViewSplitters(bool horizontal)
{
    // The order matters. The first part takes the contents before it is cloned, or the clone would
    // have no view. The new parts, axis and bar are stored here only afterwards, or the first part
    // would take them over as its own.
    auto* first = new VViewSplitter(this, false, false, false, false);
    first->TakeContents(*this);
    VComputingPainter painter;
    fSecondPart = static_cast<VViewSplitter*>(first->Clone(this, &painter));
    fFirstPart = first;
    fFirstPart->fOwner = fSecondPart->fOwner = this;
    fSplitAxis = {horizontal};
    fSplitBar = new VSplitBar(this, horizontal);
}

bool VViewSplitter::Split(bool horizontal, int32_t position)
{
    if (IsSplit() || !fUserView || position < 0 || !HasRoomToSplit(horizontal))
        return false;
    // Remembered before the contents move, and asked for again below if the focus has changed.
    VFrame* focus = GetFocusFrame();
    BuildSubViewSplitters(horizontal);

    // A negative minimum counts as 0. With an extent of 300, a bar of 4 and a minimum of 50, a
    // position of 280 becomes 246, which leaves the second part its 50.
    const int32_t least = std::max(GetMinimum(fSplitAxis), 0);
    position = std::min(std::max(position, least), fSplitAxis.Extent(*this) - kSplitThickness - least);
    PlaceParts(position);
    // The clone would otherwise show the same stretch of the view as the first part. A horizontal
    // split moves it down, the other kind sideways.
    fSecondPart->Scroll(horizontal ? 0 : position, horizontal ? position : 0, RedrawMode::kInvalidate);

    fFirstPart->DoForeGroundChildren(LooksActive());
    fSecondPart->DoForeGroundChildren(LooksActive());
    if (focus && focus != GetFocusFrame())
        focus->AskFocus();
    return true;
}

void VViewSplitter::UnSplit(bool removeFirst)
{
    if (!IsSplit())
        return;
    VViewSplitter* removed = removeFirst ? fFirstPart : fSecondPart;
    VViewSplitter* kept = removeFirst ? fSecondPart : fFirstPart;
    DisposeFrame(fSplitBar);

    // Both kinds of focus pass to the kept view while the removed part still exists to be asked
    // about them.
    if (VScrolledView* heir = kept->GetUserFrame(false)) {
        if (removed->IsAChild(GetDefaultFocus(), false))
            heir->SetDefaultFocus();
        if (removed->IsAChild(GetFocusFrame(), false))
            heir->AskFocus();
    }
    DisposeFrame(removed);
    // This also replaces the parts, bar and axis, so if the kept part was itself split, this
    // splitter takes over that split. The kept part can go only after that.
    TakeContents(*kept);
    DisposeFrame(kept);
    ResetSize(RedrawMode::kInvalidate);
    Redraw(RedrawMode::kNow);
}

void VViewSplitter::MoveSplit(int32_t delta)
{
    if (!IsSplit())
        return;
    const int32_t least = std::max(GetMinimum(fSplitAxis), 0);
    const int32_t first = fSplitAxis.Extent(*fFirstPart);
    // Each direction is limited by the part that shrinks. With parts of 100 and 196 and a minimum
    // of 50, a delta of -80 becomes -50 and one of 200 becomes 146.
    delta = delta < 0 ? std::max(delta, least - first) : std::min(delta, fSplitAxis.Extent(*fSecondPart) - least);
    PlaceParts(first + delta);
    Redraw(RedrawMode::kNow);
}

void VViewSplitter::GetSplitLimits(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const
{
    left = top = kDefaultSplitLimit;
    right = kDefaultSplitLimit + (fVScrollBar && fVScrollBar->IsVisible() ? kScrollBarMargin : 0);
    bottom = kDefaultSplitLimit + (fHScrollBar && fHScrollBar->IsVisible() ? kScrollBarMargin : 0);
}

void VViewSplitter::_TryMoveSplit(const VSplitBar& bar, const VClic& clic)
{
    const SplitAxis axis = fSplitAxis;
    const int32_t distance = VSplitDragger::TrackFrom(bar, clic, *this, 0, axis.Extent(*this) - kSplitThickness, axis);
    // Asked after the drag, because the split bar is used below and the splitter may no longer be
    // split by then.
    if (!IsSplit())
        return;
    int32_t left, top, right, bottom;
    GetSplitLimits(left, top, right, bottom);
    const int32_t position = axis.Start(*fSplitBar) + distance;
    const int32_t rest = axis.Extent(*this) - position - axis.Pick(0, kSplitThickness);
    // A bar dropped too close to an edge joins the view again, and the direction of the drag tells
    // which part goes: a negative distance removes the first.
    if (position >= axis.Pick(left, top) && rest >= axis.Pick(right, bottom))
        MoveSplit(distance);
    else
        UnSplit(distance < 0);
}

bool VViewSplitter::_TryNewSplit(const VSplitArea& box, const VClic& clic)
{
    if (!fUserView)
        return false;
    const SplitAxis axis = box.GetAxis();
    const int32_t end = axis.Start(*fUserView) + axis.Extent(*fUserView);
    const int32_t distance = VSplitDragger::TrackFrom(box, clic, *this, 0, end - 1, axis);
    // A drag of no more than the bar's thickness splits nothing. A longer one backwards passes
    // this test, but Split refuses its negative position.
    return std::abs(distance) > kSplitThickness && Split(axis.fHorizontal, distance);
}
