// Scrolling a pane splitter's panes together. The held painter draws into a buffer, from the splitter's origin.
#include "graphics/painters/VPainter.h"
#include "gridview/panes/VPaneSplitter.h"
#include "platform/base/Saturate.h"
#include "ui/scrolling/VScrollBar.h"

#include <algorithm>
#include <utility>

namespace {

void MoveThumb(VScrollBar* bar, int64_t amount, RedrawMode mode)
{
    if (bar && amount != 0)
        bar->SetScroll(bar->GetScroll() + amount, mode);
}

} // namespace

void VPaneSplitter::Scroll(int64_t dx, int64_t dy, int16_t column, int16_t row, RedrawMode mode, bool adjustVertical)
{
    const VSplittedPane* leader = FindPane(column, row);
    VScrolledView* view = leader ? leader->GetUserFrame(false) : nullptr;
    if (!view)
        return;
    dx = view->CallAdjustHAmount(dx);
    dy = adjustVertical ? view->CallAdjustVAmount(dy) : dy;
    if (dx == 0 && dy == 0)
        return;

    const bool wasHeld = fHeldPainter;
    if (mode == RedrawMode::kNow) {
        HoldPainter();
        mode = fHeldPainter ? mode : RedrawMode::kInvalidate;
    }
    const RedrawMode thumbMode = mode == RedrawMode::kNow ? RedrawMode::kNone : mode;
    MoveThumb(FindPane(column, fPaneRowCount)->GetHScrollBar(), dx, thumbMode);
    MoveThumb(FindPane(fPaneColCount, row)->GetVScrollBar(), dy, thumbMode);

    // Home and End move the active pane alone, so the others of its row may be elsewhere: each moves by the amount as
    // far as its own scroll bar goes, neither before the grid's start, where it would show every line, nor past its
    // last line into the empty grid.
    const auto within = [](int64_t position, int64_t amount, int64_t content, int64_t frame) {
        const int64_t last = std::max<int64_t>(content - frame, 0);
        return std::clamp<int64_t>(position + amount, 0, std::max(last, position)) - position;
    };
    for (VSplittedPane* pane : fPanes) {
        const VScrolledView* own = pane->GetUserFrame(false);
        if (!own)
            continue;
        const int64_t paneDx = pane->fColumn == column && dx != 0
                                   ? within(own->GetVirtualX(), dx, own->GetVirtualWidth(), own->GetWidth())
                                   : 0;
        const int64_t paneDy = pane->fRow == row && dy != 0
                                   ? within(own->GetVirtualY(), dy, own->GetVirtualHeight(), own->GetHeight())
                                   : 0;
        if (paneDx == 0 && paneDy == 0)
            continue;
        if (mode == RedrawMode::kNow) {
            PaintScroll(*pane, paneDx, paneDy);
        } else {
            pane->DoScroll(paneDx, paneDy);
            pane->Redraw(mode);
        }
    }
    if (!wasHeld)
        DropHeldPainter();
}

void VPaneSplitter::PaintScroll(VSplittedPane& pane, int64_t dx, int64_t dy)
{
    if (!fFastScroll) {
        pane.DoScroll(dx, dy);
        return PaintPanePart(pane, VRegion(0, 0, pane.GetWidth(), pane.GetHeight()));
    }

    for (VFrame* child : pane.GetChildren()) {
        const bool isIdleBar = (dx == 0 && child == pane.GetHScrollBar()) || (dy == 0 && child == pane.GetVScrollBar());
        child->SetDirty(child->IsVisible() && !isIdleBar);
    }
    fHeldPainter->SetLook(fLook);
    fHeldPainter->AddOffset(pane.GetX(), pane.GetY());
    pane.DoFastScroll(fHeldPainter, dx, dy);
    fHeldPainter->RestoreOffset();

    VRegion stale;
    for (VFrame* child : pane.GetChildren()) {
        if (child->IsDirty())
            stale += VRect(*child);
        child->SetDirty(false);
    }
    PaintPanePart(pane, stale);
}

/// Repaints a part of a pane, given in the pane's coordinates, through the held painter.
void VPaneSplitter::PaintPanePart(VSplittedPane& pane, const VRegion& part)
{
    if (!pane.IsVisible())
        return;
    VRegion shown = part;
    shown.IntersectRect(0, 0, pane.GetWidth(), pane.GetHeight());
    VPainter& painter = *fHeldPainter;
    painter.AddOffset(pane.GetX(), pane.GetY());
    painter.SaveClip();
    painter.ClipVRegion(shown);
    painter.SetLook(fLook);
    pane.DoPaintChildren(&painter);
    painter.RestoreClip();
    painter.EndOffscreen(shown, true);
    painter.RestoreOffset();
}

void VPaneSplitter::HoldPainter()
{
    if (fHeldPainter || !(fHeldPainter = GetPainter()))
        return;
    VRegion visible;
    GetVisibleRegion(visible);
    fHeldPainter->SaveClip();
    fHeldPainter->ClipVRegionDirect(visible);
    fHeldPainter->BeginOffscreen(this);
}

void VPaneSplitter::DropHeldPainter()
{
    if (VPainter* painter = std::exchange(fHeldPainter, nullptr)) {
        painter->ForgetOffscreen();
        painter->RestoreClip();
        ReleasePainter();
    }
}
