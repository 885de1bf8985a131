// Moving a bar to another place, another zone or a window of its own.
#include "ui/docking/VDockView.h"

#include "system/services/VSystem.h"
#include "ui/IUiHost.h"
#include "ui/docking/VToolBar.h"
#include "ui/docking/VToolbarDragger.h"

#include <algorithm>

namespace {

constexpr int32_t kFloaterTitleHeight = 10;

// Where a floating bar goes that was dropped beyond the screen's edge
constexpr int32_t kLeftmostFloater = 5;
constexpr int32_t kTopmostFloater = 20;
constexpr int32_t kTopmostUnderHostToolBar = 66;

} // namespace

void VDockView::DragFloater(VToolBar* bar, VClic* clic)
{
    clic->SetPosByOffset(bar->GetX(), bar->GetY());
    VToolbarDragger dragger(this, *clic, bar);
    PrepareDrag(dragger, *bar);
    DoIdleChildren(true);
    dragger.Run();

    VPoint start, end, origin;
    dragger.GetStart(start, DragWorld::kFrame);
    dragger.GetEnd(end, DragWorld::kApplication);
    // Keeps the spot where the user grabbed the bar under the pointer. A bar at (10, 0), grabbed
    // at (14, 6) and dropped at (300, 200), gets its corner at (296, 194).
    end.SetPosByOffset(bar->GetX() - start.GetX(), bar->GetY() - start.GetY());
    const Docking zone = dragger.GetDocking();
    if (zone == Docking::kFloating) {
        // The detached frame includes a title, so the bar itself starts that much lower and is
        // that much less high.
        end = KeepOnScreen({end.GetX(), end.GetY() + kFloaterTitleHeight}, dragger.DetachedFrame().GetWidth(),
                           dragger.DetachedFrame().GetHeight() - kFloaterTitleHeight);
    } else {
        // Docked bars are placed relative to this view. If it lies at (100, 50) on the desktop,
        // (296, 194) becomes (196, 144).
        GetPosInDesktop(origin);
        end.SetPosByOffset(-origin.GetX(), -origin.GetY());
        if (end.GetX() == bar->GetX() && end.GetY() == bar->GetY())
            return;
    }
    // Within one zone this layout is put off, as AddFloater lays out at once anyway. The
    // comparison needs the old docking, which AddFloater changes.
    RemoveFloater(bar, zone != bar->GetDocking());
    AddFloater(bar, zone, end.GetX() - VToolBar::kMargin, end.GetY() - VToolBar::kMargin, true);
}

void VDockView::PrepareDrag(VToolbarDragger& dragger, VToolBar& bar) const
{
    int32_t idealWidth, idealHeight;
    bar.GetIdealSize(&idealWidth, &idealHeight);
    // Measuring has resized the bar's spaces.
    bar.PlaceChildren();

    const VRect middle = GetUserRect();
    const int32_t columnWidth = bar.GetMinWidth();
    const int32_t rowHeight = bar.GetMinHeight();
    dragger.DetachedFrame().SetSize(idealWidth, idealHeight + kFloaterTitleHeight);
    dragger.HorizontalFrame().SetSize(std::min(bar.GetMaxWidth(), middle.GetWidth()), rowHeight);
    dragger.VerticalFrame().SetSize(columnWidth, std::min(bar.GetMaxHeight(), middle.GetHeight()));

    // A dock reaches one bar deeper than the bars already there, so that a new row or column can
    // be started. With 30 pixels in use on the left and a column of 28, the left dock is 58 wide.
    const int32_t right = fExtents.fRight + columnWidth;
    const int32_t bottom = fExtents.fBottom + rowHeight;
    dragger.AddDock({0, middle.GetY(), fExtents.fLeft + columnWidth, middle.GetHeight()});
    dragger.AddDock({0, 0, fWidth, fExtents.fTop + rowHeight});
    dragger.AddDock({fWidth - right, middle.GetY(), right, middle.GetHeight()});
    dragger.AddDock({0, fHeight - bottom, fWidth, bottom});
    dragger.SetDocking(bar.GetDocking());
}

VPoint VDockView::KeepOnScreen(const VPoint& position, int32_t width, int32_t height) const
{
    const VWindow* window = GetParentWindow();
    if (!window)
        return position;
    VRect screen;
    VSystem::GetWindowMaxRect(*window, screen);
    bool hostToolBar = false;
    int16_t hostToolBarHeight = 0;
    gUiHost->GetToolbarInfo(hostToolBar, hostToolBarHeight);

    VPoint kept = position;
    // The corner alone is tested. On a screen 800 wide, a bar of width 200 dropped at 900 goes to
    // 600, while one at 790 stays.
    if (position.GetX() < 0)
        kept.SetX(kLeftmostFloater);
    else if (position.GetX() > screen.GetWidth())
        kept.SetX(screen.GetWidth() - width);
    // Dropped at -5, a bar goes to 66 under a host tool bar, and otherwise to 20. On a screen 600
    // high, a bar of height 50 dropped at 650 goes to 570 or 560.
    if (position.GetY() < 0)
        kept.SetY(hostToolBar ? kTopmostUnderHostToolBar : kTopmostFloater);
    else if (position.GetY() > screen.GetHeight())
        kept.SetY(screen.GetHeight() - height + (hostToolBar ? 2 : 1) * kFloaterTitleHeight);
    return kept;
}
