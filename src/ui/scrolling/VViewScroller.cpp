/*
 * Places a scrolled view beside its bars and carries out scrolling. Scroll messages reach
 * DoCommand; Scroll lets the view adjust each amount, moves the thumbs by the result, and then
 * either changes only the position or paints through _Scroll or _FastScroll. Both paint with
 * fHeldPainter, which is taken for one scroll, or kept from kMsgBeginScroll to kMsgEndScroll.
 * ResetSize brings the view, the bars and the position into agreement after a change of size, view
 * or bars.
 */
#include "ui/scrolling/VViewScroller.h"

#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "ui/scrolling/VScrollBar.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Draws nothing, since the bar is painted along with the other children when the scroll is shown.
void MoveThumb(VScrollBar* bar, int64_t amount)
{
    if (bar && amount != 0)
        bar->SetScroll(bar->GetScroll() + amount, RedrawMode::kNone);
}

} // namespace

VViewScroller::VViewScroller(VView* parent, bool showVertical, bool showHorizontal, bool barStyle)
    : VView(parent)
    , fBarStyle(barStyle)
{
    VViewScroller::ShowHScrollBar(showHorizontal, true);
    VViewScroller::ShowVScrollBar(showVertical, true);
}

VViewScroller::~VViewScroller()
{
    DropHeldPainter();
}

void VViewScroller::DoDispose()
{
    DropHeldPainter();
    VView::DoDispose();
    fUserView = nullptr;
    fHScrollBar = fVScrollBar = nullptr;
}

void VViewScroller::RemoveChild(VFrame* child)
{
    VView::RemoveChild(child);
    if (child == fUserView)
        fUserView = nullptr;
    else if (child == fHScrollBar)
        fHScrollBar = nullptr;
    else if (child == fVScrollBar)
        fVScrollBar = nullptr;
}

void VViewScroller::SetUserFrame(VScrolledView* view, bool layOut)
{
    // The new pointer is stored before the old view goes, so if its disposal comes back to
    // RemoveChild, the new view isn't forgotten. Setting the same view again disposes nothing.
    if (view != fUserView)
        DisposeFrame(std::exchange(fUserView, view));
    if (view)
        view->SetParent(this);
    if (layOut)
        ResetSize(RedrawMode::kInvalidate);
}

// A hidden bar is deleted, not kept, so a bar shown again gets its range and position from the
// next ResetSize.
void VViewScroller::ShowBar(VScrollBar*& bar, bool horizontal, bool show)
{
    if (show && !bar)
        bar = new VScrollBar(this, horizontal, fBarStyle);
    else if (!show)
        DisposeFrame(std::exchange(bar, nullptr));
}

void VViewScroller::ShowHScrollBar(bool show, bool redraw)
{
    ShowBar(fHScrollBar, true, fHBarShown = show);
    if (redraw)
        ResetSize(RedrawMode::kInvalidate);
}

void VViewScroller::ShowVScrollBar(bool show, bool redraw)
{
    ShowBar(fVScrollBar, false, fVBarShown = show);
    if (redraw)
        ResetSize(RedrawMode::kInvalidate);
}

void VViewScroller::EnableHScrollBar(bool enable, RedrawMode mode)
{
    if (fHScrollBar)
        fHScrollBar->SetEnabled(enable, mode);
}

void VViewScroller::EnableVScrollBar(bool enable, RedrawMode mode)
{
    if (fVScrollBar)
        fVScrollBar->SetEnabled(enable, mode);
}

void VViewScroller::SetVirtualPos(int64_t x, int64_t y, bool notify, RedrawMode mode)
{
    if (fUserView)
        fUserView->SetVirtualPos(x, y, notify, mode);
}

void VViewScroller::SetVirtualY(int64_t y, bool notify, RedrawMode mode)
{
    if (fUserView)
        fUserView->SetVirtualY(y, notify, mode);
}

void VViewScroller::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    VView::SetSize(width, height, RedrawMode::kNone);
    ResetSize(mode);
}

void VViewScroller::ResetSize(RedrawMode mode)
{
    if (!fUserView)
        return;
    const int32_t barHeight = fHScrollBar ? fHScrollBar->GetHeight() : 0;
    const int32_t barWidth = fVScrollBar ? fVScrollBar->GetWidth() : 0;
    fGrowIcon = HasGrowIcon();
    // With two bars of equal thickness the corner between them already leaves room for the icon.
    // With a lone vertical bar of 15 the two measures differ, 0 and 15, and the bar is made 15
    // shorter.
    const int32_t reserve = fGrowIcon && barHeight != barWidth ? std::max(barHeight, barWidth) : 0;
    const int32_t width = std::max(fWidth - barWidth, 0);
    const int32_t height = std::max(fHeight - barHeight, 0);
    // Must come before the scroll parameters, which the view works out from its own size.
    fUserView->SetCoords(0, 0, width, height, RedrawMode::kInvalidate);

    // Two bars overlap by a pixel at their corner.
    int64_t position, maximum;
    int32_t page;
    fUserView->UpdateVScrollParms(&position, &maximum, &page);
    // In a scroller of 200 by 100 with both bars 15 thick, the view is 185 by 85 and this bar is
    // 86 high.
    LayOutBar(fVScrollBar, {width, 0, barWidth, std::max(height - reserve + (fHScrollBar ? 1 : 0), 0)}, position,
              maximum, page);
    fUserView->UpdateHScrollParms(&position, &maximum, &page);
    LayOutBar(fHScrollBar, {0, height, std::max(width - reserve + (fVScrollBar ? 1 : 0), 0), barHeight}, position,
              maximum, page);
    if (VFrame::IsVisible())
        Redraw(mode);
}

void VViewScroller::LayOutBar(VScrollBar* bar, const VRect& place, int64_t position, int64_t maximum, int32_t page)
{
    if (!bar)
        return;
    bar->SetCoords(place.GetX(), place.GetY(), place.GetWidth(), place.GetHeight(), RedrawMode::kInvalidate);
    bar->SetEnabled(maximum != 0, RedrawMode::kInvalidate);
    if (maximum != 0) {
        bar->SetRange(page, RedrawMode::kInvalidate);
        bar->SetMax(maximum, RedrawMode::kInvalidate);
        bar->SetScroll(position, RedrawMode::kInvalidate);
    }
}

void VViewScroller::Scroll(int64_t dx, int64_t dy, RedrawMode mode)
{
    if (!fUserView)
        return;
    // Adjusted before the thumb moves, so that thumb and content go equally far: with 10 left, a
    // request for 20 moves both by 10.
    dx = fUserView->CallAdjustHAmount(dx);
    MoveThumb(fHScrollBar, dx);
    dy = fUserView->CallAdjustVAmount(dy);
    MoveThumb(fVScrollBar, dy);
    if (mode != RedrawMode::kNow)
        DoScroll(dx, dy);
    else if (fFastScroll)
        _FastScroll(dx, dy);
    else
        _Scroll(dx, dy);
}

void VViewScroller::DoScroll(int64_t dx, int64_t dy)
{
    if (fUserView)
        fUserView->DoScroll(dx, dy);
}

// Returning without moving pixels leaves the children's dirty flags set, and _FastScroll then
// repaints them whole.
void VViewScroller::DoFastScroll(VPainter* painter, int64_t dx, int64_t dy)
{
    if (!fUserView || (dx == 0 && dy == 0))
        return;
    // Pixels can move only as far as the frame reaches, and only while the content keeps its origin.
    if (!fUserView->KeepsOrigin(dx, dy) || std::abs(dx) >= fUserView->GetWidth()
        || std::abs(dy) >= fUserView->GetHeight())
        return fUserView->DoScroll(dx, dy);
    // The offset is the one for the position after the scroll, worked out before it changes: with
    // the view at 0, content position 100 and dy 20 it is -120. The casts lose nothing, as the
    // amounts are below the frame's size here.
    painter->AddOffset(SubtractCoords(fUserView->GetX() - fUserView->GetContentX(), static_cast<int32_t>(dx)),
                       SubtractCoords(fUserView->GetY() - fUserView->GetContentY(), static_cast<int32_t>(dy)));
    fUserView->DoFastScroll(painter, dx, dy);
    painter->RestoreOffset();
}

/// Runs `paint` with the held painter, which it holds itself for the while if nobody else has.
template <class Paint>
void VViewScroller::ScrollWithPainter(int64_t dx, int64_t dy, Paint paint)
{
    // True between kMsgBeginScroll and kMsgEndScroll, when the painter has to outlast this scroll.
    const bool wasHeld = fHeldPainter;
    HoldPainter();
    // The thumbs have moved already, so the position must follow even though nothing can be
    // painted now.
    if (!fHeldPainter) {
        DoScroll(dx, dy);
        Redraw(RedrawMode::kInvalidate);
        return;
    }
    paint(*fHeldPainter);
    if (!wasHeld)
        DropHeldPainter();
}

void VViewScroller::_Scroll(int64_t dx, int64_t dy)
{
    ScrollWithPainter(dx, dy, [&](VPainter& painter) {
        DoScroll(dx, dy);
        DoPaintChildren(&painter);
        painter.EndOffscreen(true);
    });
}

void VViewScroller::_FastScroll(int64_t dx, int64_t dy)
{
    ScrollWithPainter(dx, dy, [&](VPainter& painter) {
        // Every visible child starts out as due for painting; one whose flag DoFastScroll clears
        // is skipped in the loop below.
        for (VFrame* child : fChildren)
            child->SetDirty(child->IsVisible());
        const StdLook look = GetEffectiveLook(painter);
        painter.SetLook(look);
        DoFastScroll(&painter, dx, dy);

        VRegion update;
        for (VFrame* child : fChildren) {
            if (child->IsDirty() && child->IsVisible()) {
                PaintChild(painter, *child, look);
                child->SetDirty(false);
                update += VRect(*child);
            }
        }
        if (!update.IsEmpty())
            painter.EndOffscreen(update, true);
    });
}

void VViewScroller::RedrawChild(VFrame* child)
{
    // While the painter is held, GetPainter gives null, so the child is drawn through the held one
    // instead.
    if (!fHeldPainter)
        return child->Redraw(RedrawMode::kNow);
    PaintChild(*fHeldPainter, *child, GetEffectiveLook(*fHeldPainter));
    fHeldPainter->EndOffscreen(VRect(*child), true);
}

void VViewScroller::HoldPainter()
{
    if (fHeldPainter || !(fHeldPainter = VView::GetPainter()))
        return;
    VRegion visible;
    GetVisibleRegion(visible);
    fHeldPainter->SaveClip();
    fHeldPainter->ClipVRegionDirect(visible);
    fHeldPainter->BeginOffscreen(this);
}

void VViewScroller::DropHeldPainter()
{
    // The exchange makes a second call do nothing, so the destructor, DoDispose and kMsgEndScroll
    // may each call this.
    if (VPainter* painter = std::exchange(fHeldPainter, nullptr)) {
        painter->ForgetOffscreen();
        painter->RestoreClip();
        VView::ReleasePainter();
    }
}

VPainter* VViewScroller::GetPainter()
{
    // The held painter is lent out already: it draws into this scroller's buffer, from this scroller's origin.
    return fHeldPainter ? nullptr : VView::GetPainter();
}

void VViewScroller::DoPaint(VPainter* painter)
{
    painter->SetFillStdColor(StdColor::kScrollerFill);
    painter->SetFillStdPattern(PatternStyle::kSolid);
    painter->FillVRect(0, 0, fWidth, fHeight);
    // DoCommand below doesn't take this message itself and passes it to the parent; VWindow
    // answers it with the painter given here.
    if ((fHScrollBar || fVScrollBar) && fGrowIcon)
        DoCommand(this, kMsgDrawGrowIcon, reinterpret_cast<intptr_t>(painter));
}

bool VViewScroller::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (!fParent)
        return false;
    switch (command) {
    case kMsgScrollH: Scroll(parameter, 0, RedrawMode::kNow); return true;
    case kMsgScrollV: Scroll(0, parameter, RedrawMode::kNow); return true;
    case kMsgScrollBoth: Scroll(UnpackScrollX(parameter), UnpackScrollY(parameter), RedrawMode::kNow); return true;
    case kMsgLayOut: ResetSize(static_cast<RedrawMode>(parameter)); return true;
    case kMsgBeginScroll: HoldPainter(); return true;
    case kMsgEndScroll: DropHeldPainter(); return true;
    default: return fParent->DoCommand(sender, command, parameter);
    }
}
