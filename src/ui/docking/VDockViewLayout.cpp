// Where a dock view puts its bars and its user frame, and what it paints between them.
#include "ui/docking/VDockView.h"

#include "ui/docking/VStatusBar.h"
#include "ui/docking/VToolBar.h"
#include "ui/windows/VWindow.h"

#include <algorithm>

namespace {

// Matters only while no status bar is visible, since a visible one takes the corner.
constexpr int32_t kGrowBoxSize = 17;
/// This much of a bar stays inside the view.
constexpr int32_t kLeastShown = 30;
/// A bar that overlaps another by less slides along its row; by more, it goes to the next row.
constexpr int32_t kSmallOverlap = 16;
constexpr int32_t kUserFrameBorder = 2;

int32_t RightOf(const VFrame& frame)
{
    return frame.GetX() + frame.GetWidth();
}

int32_t BottomOf(const VFrame& frame)
{
    return frame.GetY() + frame.GetHeight();
}

void Move(VFrame& frame, int32_t x, int32_t y)
{
    frame.SetPos(x, y, RedrawMode::kInvalidate);
}

// Measures the overlap from the bar's own start. With an earlier top bar ending at 100, a bar at
// 90 overlaps by 10 and slides to 101 in the same row; one at 80 overlaps by 20 and drops to the
// earlier bar's lower edge. Further rows and columns grow towards the middle of the view, so
// bottom bars go up and right bars go left.
void StepAside(VToolBar& bar, const VToolBar& earlier)
{
    const Docking docking = bar.GetDocking();
    if (IsHorizontal(docking) && RightOf(earlier) - bar.GetX() < kSmallOverlap)
        Move(bar, RightOf(earlier) + 1, bar.GetY());
    else if (IsVertical(docking) && BottomOf(earlier) - bar.GetY() < kSmallOverlap)
        Move(bar, bar.GetX(), BottomOf(earlier) + 1);
    else if (docking == Docking::kTop)
        Move(bar, bar.GetX(), BottomOf(earlier));
    else if (docking == Docking::kBottom)
        Move(bar, bar.GetX(), earlier.GetY() - bar.GetHeight());
    else if (docking == Docking::kLeft)
        Move(bar, RightOf(earlier), bar.GetY());
    else
        Move(bar, earlier.GetX() - bar.GetWidth(), bar.GetY());
}

/// Looks at each earlier bar of the zone once.
void AvoidEarlierBars(VToolBar& bar, const std::vector<VToolBar*>& zone)
{
    for (const VToolBar* earlier : zone) {
        // The order in the zone is the precedence: a bar gives way to those before it, not to
        // those after it.
        if (earlier == &bar)
            return;
        if (earlier->IsVisible() && earlier->Overlaps(bar))
            StepAside(bar, *earlier);
    }
}

} // namespace

void VDockView::DockToolbars()
{
    // A hidden view keeps its old extents and only notes that a layout is due.
    if (!IsVisible()) {
        fLayoutDeferred = true;
        return;
    }
    const VWindow* window = GetParentWindow();
    int32_t growBox = window && window->HasGrowIcon() ? kGrowBoxSize : 0;
    // The zones only raise these values, so a layout has to start from zero.
    fExtents = {};
    if (fStatusBar && fStatusBar->IsVisible()) {
        fExtents.fStatusBar = fStatusBar->GetHeight();
        fStatusBar->SetCoords(0, fHeight - fExtents.fStatusBar, fWidth, fExtents.fStatusBar, RedrawMode::kInvalidate);
        growBox = 0;
    }
    // Top and bottom come first, since the columns are fitted between the extents that these two
    // leave behind.
    DockTopZone();
    DockBottomZone(growBox);
    DockLeftZone();
    DockRightZone(growBox);
    RaiseBars();

    fLayoutPending = false;
    ResizeUserFrame();
    Redraw(RedrawMode::kInvalidate);
}

void VDockView::DockTopZone()
{
    // Top of the row being filled. A bar pushed to the next row takes the bars after it along.
    int32_t rowTop = 0;
    for (VToolBar* bar : GetZone(Docking::kTop)) {
        if (!bar->IsVisible())
            continue;
        // In a view 400 wide, a bar at 390 is pulled back to 370. The limit of 0 is applied last,
        // so it wins in a view narrower than 30.
        Move(*bar, std::max(std::min(bar->GetX(), fWidth - kLeastShown), 0), rowTop);
        AvoidEarlierBars(*bar, GetZone(Docking::kTop));
        fExtents.fTop = std::max(fExtents.fTop, BottomOf(*bar));
        rowTop = std::max(rowTop, bar->GetY());
    }
}

void VDockView::DockBottomZone(int32_t growBox)
{
    // Distance from the view's bottom to the lower edge of the current row; rows stack upwards
    // from the status bar.
    int32_t distance = fExtents.fBottom = fExtents.fStatusBar;
    for (VToolBar* bar : GetZone(Docking::kBottom)) {
        if (!bar->IsVisible())
            continue;
        // Beside a grow box the whole bar has to fit: in a width of 400, a bar of 100 may start at
        // 283 at most, not at 370.
        const int32_t lastLeft = fWidth - (growBox != 0 ? bar->GetWidth() + growBox : kLeastShown);
        Move(*bar, std::max(std::min(bar->GetX(), lastLeft), 0), fHeight - distance - bar->GetHeight());
        AvoidEarlierBars(*bar, GetZone(Docking::kBottom));
        fExtents.fBottom = std::max(fExtents.fBottom, fHeight - bar->GetY());
        distance = std::max(distance, fHeight - BottomOf(*bar));
    }
}

void VDockView::DockLeftZone()
{
    int32_t columnLeft = 0;
    for (VToolBar* bar : GetZone(Docking::kLeft)) {
        if (!bar->IsVisible())
            continue;
        Move(*bar, columnLeft, KeepBetweenRows(bar->GetY()));
        AvoidEarlierBars(*bar, GetZone(Docking::kLeft));
        fExtents.fLeft = std::max(fExtents.fLeft, RightOf(*bar));
        columnLeft = std::max(columnLeft, bar->GetX());
    }
}

void VDockView::DockRightZone(int32_t growBox)
{
    int32_t distance = 0;
    for (VToolBar* bar : GetZone(Docking::kRight)) {
        if (!bar->IsVisible())
            continue;
        // A bottom row would keep the column off the grow box. Without one, a bar 100 high in a
        // view of 300 starts at 183 at most, unless the top rows reach lower.
        int32_t top = bar->GetY();
        if (growBox != 0 && fExtents.fBottom == 0)
            top = std::min(top, fHeight - growBox - bar->GetHeight());
        Move(*bar, fWidth - distance - bar->GetWidth(), KeepBetweenRows(top));
        AvoidEarlierBars(*bar, GetZone(Docking::kRight));
        fExtents.fRight = std::max(fExtents.fRight, fWidth - bar->GetX());
        distance = std::max(distance, fWidth - RightOf(*bar));
    }
}

// If both limits can't be met, the lower edge of the top rows wins.
int32_t VDockView::KeepBetweenRows(int32_t top) const
{
    return std::max(std::min(top, fHeight - fExtents.fBottom - kLeastShown), fExtents.fTop);
}

/// Rows lie over columns, and the status bar over all.
void VDockView::RaiseBars()
{
    // Changes only the order in the list; the child added last lies on top.
    const auto raise = [this](VFrame* bar) {
        fChildren.Remove(bar);
        fChildren.Add(bar);
    };
    for (VToolBar* bar : GetBarsOf({Docking::kLeft, Docking::kRight, Docking::kTop, Docking::kBottom}))
        raise(bar);
    if (fStatusBar && fStatusBar->IsVisible())
        raise(fStatusBar);
}

VRect VDockView::GetUserRect() const
{
    return {fExtents.fLeft, fExtents.fTop, std::max(fWidth - fExtents.fLeft - fExtents.fRight, 0),
            std::max(fHeight - fExtents.fTop - fExtents.fBottom, 0)};
}

void VDockView::ResizeUserFrame()
{
    if (!fUserFrame)
        return;
    if (CountFloaters() == 0) {
        fUserFrame->SetCoords(0, 0, fWidth, fHeight, RedrawMode::kInvalidate);
        return;
    }
    // Reads the frame's place at each call, so calling it before and after SetCoords covers the
    // old and the new area, each with the border around it.
    const auto invalidate = [this] {
        RedrawRect(fUserFrame->GetX() - kUserFrameBorder, fUserFrame->GetY() - kUserFrameBorder,
                   fUserFrame->GetWidth() + 2 * kUserFrameBorder, fUserFrame->GetHeight() + 2 * kUserFrameBorder,
                   RedrawMode::kInvalidate);
    };
    const VRect rect = GetUserRect();
    invalidate();
    fUserFrame->SetCoords(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight(), RedrawMode::kInvalidate);
    invalidate();
}

void VDockView::DoPaint(VPainter* painter)
{
    if (fNoOwnPainting)
        return;
    StandardPaint(painter, PaintMethod::kPanel, PaintStatus::kNormal);
    StandardPaint(painter, PaintMethod::kSunkenBorder, PaintStatus::kNormal);
    if (CountFloaters() != 0) {
        const VRect field = GetUserRect();
        StandardPaint(painter, PaintMethod::kEditField, PaintStatus::kNormal, &field);
    }
    // The two are equal when no bar is docked at the bottom. Otherwise a line marks the top of the
    // status bar's strip, running 2 past each side of the view.
    if (fExtents.fBottom != fExtents.fStatusBar) {
        const VRect line(-kUserFrameBorder, fHeight - fExtents.fStatusBar, fWidth + 2 * kUserFrameBorder, 0);
        StandardPaint(painter, PaintMethod::kSeparatorLines, PaintStatus::kNormal, &line);
    }
}
