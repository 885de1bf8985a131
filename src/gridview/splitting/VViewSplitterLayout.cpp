// Where a view splitter puts its children. `inner` is what the scroll bars leave of it.
#include "graphics/look/VLookHandler.h"
#include "gridview/splitting/VViewSplitter.h"
#include "ui/scrolling/VScrollBar.h"

namespace {

// A frame of at most 1000 each way that starts here, in x and y, ends at 0 or before, so none of
// it reaches the visible area.
constexpr int32_t kOutOfSight = -1000;

// A null frame is skipped, so callers can pass optional children unchecked. Negative sizes become
// 0, because the subtractions below go under 0 when strips, gadgets or bars need more than the
// splitter has.
void Put(VFrame* frame, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (frame)
        frame->SetCoords(x, y, std::max(width, 0), std::max(height, 0), RedrawMode::kInvalidate);
}

void Put(VFrame* frame, const VRect& rect)
{
    Put(frame, rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
}

void PutAway(VFrame* frame, int32_t width = 0, int32_t height = 0)
{
    Put(frame, kOutOfSight, kOutOfSight, width, height);
}

// `horizontal` and `vertical` tell whether a strip in that direction meets the corner. With a top
// strip alone, kWithHorizontal, kWithHorizontalOnly and kWithEither answer true. Without strips
// every case answers false, and LayOutCorner relies on that.
bool CornerShows(CornerVisibility visibility, bool horizontal, bool vertical)
{
    switch (visibility) {
    case CornerVisibility::kWithHorizontal: return horizontal;
    case CornerVisibility::kWithVertical: return vertical;
    case CornerVisibility::kWithHorizontalOnly: return horizontal && !vertical;
    case CornerVisibility::kWithVerticalOnly: return !horizontal && vertical;
    case CornerVisibility::kWithEither: return horizontal || vertical;
    // kWithBoth ends up here, as does a value that has no case of its own.
    default: return horizontal && vertical;
    }
}

void SetBarValues(VScrollBar& bar, int64_t position, int64_t maximum, int32_t page)
{
    // A maximum of 0 leaves nowhere to scroll to, so the bar is disabled, but it still gets its
    // values.
    bar.SetEnabled(maximum != 0, RedrawMode::kInvalidate);
    bar.SetRange(page, RedrawMode::kInvalidate);
    bar.SetMax(maximum, RedrawMode::kInvalidate);
    bar.SetScroll(position, RedrawMode::kInvalidate);
}

} // namespace

void VViewSplitter::UpdateCoords(bool parentIsScrolled)
{
    // The base class goes first because ResetSize measures this splitter's own size.
    VViewScroller::UpdateCoords(parentIsScrolled);
    ResetSize(RedrawMode::kInvalidate);
}

void VViewSplitter::ResetSize(RedrawMode mode)
{
    if (IsSplit()) {
        fGrowIcon = false;
        // The parts keep their proportion. If the bar is 4 thick and the parts are 96 and 100, the
        // total is 200. At a new extent of 300 the first part gets 96 + 100 * 96 / 200 = 144, and
        // PlaceParts leaves 152 to the second. The 64-bit type keeps the product from overflowing.
        const int64_t first = fSplitAxis.Extent(*fFirstPart);
        const int64_t total = first + kSplitThickness + fSplitAxis.Extent(*fSecondPart);
        PlaceParts(static_cast<int32_t>(first + (fSplitAxis.Extent(*this) - total) * first / total));
    } else if (fUserView) {
        fGrowIcon = HasGrowIcon();
        // The bars lie at the right and the bottom, so the width and height of `inner` double as
        // their x and y. In a splitter 300 wide, a vertical bar of 16 leaves 284 and starts at x
        // 284.
        const VRect inner(0, 0, std::max(fWidth - (fVScrollBar ? fVScrollBar->GetWidth() : 0), 0),
                          std::max(fHeight - (fHScrollBar ? fHScrollBar->GetHeight() : 0), 0));
        // The user view has to be placed first: LayOutScrollBars asks it for the scroll values,
        // and LayOutStrips puts the bottom and right strips against its edges.
        LayOutUserView(inner);
        LayOutGadgets(inner);
        LayOutScrollBars(inner);
        LayOutStrips(inner);
        AlignStrips();
    } else {
        // Without parts or a user view there is nothing to place, and the redraw is skipped too.
        return;
    }
    if (VFrame::IsVisible())
        Redraw(mode);
}

// The second part takes what the first part and the bar leave, so the three bands fill the whole
// extent without a gap.
void VViewSplitter::PlaceParts(int32_t firstExtent)
{
    firstExtent = std::max(firstExtent, 0);
    const int32_t second = firstExtent + kSplitThickness;
    Put(fFirstPart, fSplitAxis.Band(*this, 0, firstExtent));
    Put(fSplitBar, fSplitAxis.Band(*this, firstExtent, kSplitThickness));
    Put(fSecondPart, fSplitAxis.Band(*this, second, fSplitAxis.Extent(*this) - second));
}

void VViewSplitter::LayOutUserView(const VRect& inner)
{
    const int32_t left = GetStripThickness(kLeft);
    const int32_t top = GetStripThickness(kTop);
    Put(fUserView, left, top, inner.GetWidth() - left - GetStripThickness(kRight),
        inner.GetHeight() - top - GetStripThickness(kBottom));
}

/// A gadget that is put away keeps its length, for when its bar comes back.
void VViewSplitter::LayOutGadgets(const VRect& inner)
{
    if (VFrame* gadget = fFrames[kRightGadget]) {
        if (fVScrollBar && IsShown(kRightGadget))
            Put(gadget, inner.GetWidth(), 0, fVScrollBar->GetWidth(), gadget->GetHeight());
        else
            PutAway(gadget, 0, gadget->GetHeight());
    }
    if (VFrame* gadget = fFrames[kBottomGadget]) {
        if (fHScrollBar && IsShown(kBottomGadget))
            Put(gadget, 0, inner.GetHeight(), gadget->GetWidth(), fHScrollBar->GetHeight());
        else
            PutAway(gadget, gadget->GetWidth(), 0);
    }
    // The corner piece fills the rectangle where the two bars' lanes cross, which exists only
    // while both bars do.
    if (fHScrollBar && fVScrollBar)
        Put(fFrames[kBottomRightGadget], inner.GetWidth(), inner.GetHeight(), fVScrollBar->GetWidth(),
            fHScrollBar->GetHeight());
    else
        PutAway(fFrames[kBottomRightGadget]);
}

void VViewSplitter::LayOutScrollBars(const VRect& inner)
{
    const int32_t barWidth = fVScrollBar ? fVScrollBar->GetWidth() : 0;
    const int32_t barHeight = fHScrollBar ? fHScrollBar->GetHeight() : 0;
    // Two bars of equal thickness already leave the corner free. A lone bar differs from the
    // missing one's 0, so it ends early for the grow icon: with an inner height of 400 and a
    // standard width of 16 it loses 16.
    const int32_t growBox =
        fGrowIcon && barWidth != barHeight ? GetLookHandler()->GetStdBehaviour(StdBehaviour::kScrollBarWidth) : 0;
    // Two bars overlap by a pixel at their corner.
    const int32_t overlap = fHScrollBar && fVScrollBar ? 1 : 0;
    // Answers the length that a split box takes from its scroll bar, or 0 after putting the box
    // away. Half the extent must exceed the minimum: with a minimum of 100, an extent of 200 hides
    // the box and 202 shows it.
    const auto boxRoom = [this](VFrame* box, SplitAxis axis) {
        if (box && (GetMinimum(axis) == kNoMinimum || axis.Extent(*this) / 2 > GetMinimum(axis)))
            return int32_t{kSplitThickness};
        PutAway(box);
        return 0;
    };

    int64_t position, maximum;
    int32_t page;
    // The user view is asked even when there is no bar to receive the values.
    fUserView->UpdateVScrollParms(&position, &maximum, &page);
    if (fVScrollBar) {
        // IsShown must be true only for a place that has a frame, since the frame is used here
        // without a null check.
        const int32_t gadget = IsShown(kRightGadget) ? fFrames[kRightGadget]->GetHeight() : 0;
        const int32_t box = boxRoom(fVBox, {true});
        if (box != 0)
            Put(fVBox, inner.GetWidth(), gadget, barWidth, box);
        // From the top down come gadget, box and bar. With an inner height of 400, a gadget of 20,
        // a box of 4 and both bars, the bar starts at 24 and is 400 - 20 - 4 + 1 = 377 long.
        Put(fVScrollBar, inner.GetWidth(), gadget + box, barWidth,
            inner.GetHeight() - growBox - gadget - box + overlap);
        SetBarValues(*fVScrollBar, position, maximum, page);
    }
    fUserView->UpdateHScrollParms(&position, &maximum, &page);
    if (fHScrollBar) {
        const int32_t gadget = IsShown(kBottomGadget) ? fFrames[kBottomGadget]->GetWidth() : 0;
        const int32_t box = boxRoom(fHBox, {false});
        if (box != 0)
            Put(fHBox, 0, inner.GetHeight(), box, barHeight);
        Put(fHScrollBar, gadget + box, inner.GetHeight(), inner.GetWidth() - growBox - gadget - box + overlap,
            barHeight);
        SetBarValues(*fHScrollBar, position, maximum, page);
    }
}

/// Answers the room that the corner and its strips take from the ends of each other, as a size.
VRect VViewSplitter::LayOutCorner(Place corner, const VRect& inner)
{
    const bool atTop = corner == kTopLeft || corner == kTopRight;
    const bool atLeft = corner == kTopLeft || corner == kBottomLeft;
    int32_t width = GetStripThickness(atLeft ? kLeft : kRight);
    int32_t height = GetStripThickness(atTop ? kTop : kBottom);
    // Only the top left corner has a setting; the others need both of their strips.
    const CornerVisibility visibility = corner == kTopLeft ? fTopLeftVisibility : CornerVisibility::kWithBoth;
    if (IsShown(corner) && CornerShows(visibility, height != 0, width != 0)) {
        // A corner beside a single strip becomes a square: a top strip of 20 without a left one
        // gives 20 by 20, and the top strip then starts at x 20. A hidden corner still answers the
        // plain strip thicknesses, so two strips never run into each other there.
        width = width != 0 ? width : height;
        height = height != 0 ? height : width;
        Put(fFrames[corner], atLeft ? 0 : inner.GetWidth() - width, atTop ? 0 : inner.GetHeight() - height, width,
            height);
    } else {
        PutAway(fFrames[corner]);
    }
    return {0, 0, width, height};
}

void VViewSplitter::LayOutStrips(const VRect& inner)
{
    // The corners come first because their sizes decide where each strip starts and ends. A
    // strip's own thickness is left alone; only its length is fitted.
    const VRect topLeft = LayOutCorner(kTopLeft, inner);
    const VRect topRight = LayOutCorner(kTopRight, inner);
    const VRect bottomLeft = LayOutCorner(kBottomLeft, inner);
    const VRect bottomRight = LayOutCorner(kBottomRight, inner);
    const auto putAcross = [&](VFrame* strip, int32_t y, const VRect& left, const VRect& right) {
        if (strip)
            Put(strip, left.GetWidth(), y, inner.GetWidth() - left.GetWidth() - right.GetWidth(), strip->GetHeight());
    };
    const auto putDown = [&](VFrame* strip, int32_t x, const VRect& top, const VRect& bottom) {
        if (strip)
            Put(strip, x, top.GetHeight(), strip->GetWidth(), inner.GetHeight() - top.GetHeight() - bottom.GetHeight());
    };
    const VRect view(*fUserView);
    putAcross(fFrames[kTop], 0, topLeft, topRight);
    putAcross(fFrames[kBottom], view.GetBottom(), bottomLeft, bottomRight);
    putDown(fFrames[kLeft], 0, topLeft, bottomLeft);
    putDown(fFrames[kRight], view.GetRight(), topRight, bottomRight);
}

void VViewSplitter::AlignStrips()
{
    // Top and bottom strips follow the view sideways only, left and right ones up and down only.
    // GetScrolledStrip answers null for a place with nothing to align.
    for (const Place place : {kTop, kBottom}) {
        if (VScrolledView* strip = GetScrolledStrip(place)) {
            strip->SetVirtualWidth(GetVirtualWidth(), false, RedrawMode::kInvalidate);
            strip->SetVirtualX(GetVirtualX(), false, RedrawMode::kInvalidate);
        }
    }
    for (const Place place : {kLeft, kRight}) {
        if (VScrolledView* strip = GetScrolledStrip(place)) {
            strip->SetVirtualHeight(GetVirtualHeight(), false, RedrawMode::kInvalidate);
            strip->SetVirtualY(GetVirtualY(), false, RedrawMode::kInvalidate);
        }
    }
}
