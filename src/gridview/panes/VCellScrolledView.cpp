// A strip's role, its size and steps, the mouse, and its copies.
#include "gridview/panes/VCellScrolledView.h"

#include "gridview/VCellView.h"
#include "ui/events/VClic.h"

#include <algorithm>

namespace {

constexpr int32_t kPixelsPerWheelNotch = 48;
/// How far from its origin the content coordinates of what a strip shows may go.
constexpr int64_t kOriginReach = int64_t{1} << 30;

// All strips draw from this one counter, so a stamp tells one strip's paint from another's as well
// as from its own last one.
uint32_t gAvailableUpdateStamp = 0;

/// The size of the line at the strip's edge, or going backwards of the one before it.
int32_t LineStep(const GridAxis& axis, int64_t position, bool backwards)
{
    // A strip that stands exactly on the start of a line must step back by the line before it.
    // With the edge at 100, forwards asks for the line at 100 and backwards for the one at 99.
    return axis.GetSize(axis.Find(position - (backwards ? 1 : 0), true), true);
}

/// The lines take a change of the strip's size without spreading it again; bind is back on however that ends.
class StUnbound {
public:
    // Use it only on an axis whose bind is on: the destructor switches it on without looking at
    // what it was before.
    explicit StUnbound(GridAxis& axis)
        : fAxis(axis)
    {
        fAxis.fBind = false;
    }
    ~StUnbound() { fAxis.fBind = true; }
    StUnbound(const StUnbound&) = delete;
    StUnbound& operator=(const StUnbound&) = delete;

private:
    GridAxis& fAxis;
};

} // namespace

VCellScrolledView::VCellScrolledView(VSplittedPane* pane, VCellView* cellView)
    : VScrolledView(pane)
    , fCellView(cellView)
    , fUpdateStamp(GetNextAvailableUpdateStamp())
{
}

uint32_t VCellScrolledView::GetNextAvailableUpdateStamp()
{
    // The counter wraps from its largest value to 0, which no paint may carry, so a second step
    // takes it on to 1.
    if (++gAvailableUpdateStamp == 0)
        ++gAvailableUpdateStamp;
    return gAvailableUpdateStamp;
}

int64_t VCellScrolledView::GetOriginX() const
{
    // Origin 1 is the start of the content, so the cell view is asked only for a later column.
    return fOriginColumn > 1 ? fCellView->GetColStart(fOriginColumn, true) : 0;
}

int64_t VCellScrolledView::GetOriginY() const
{
    return fOriginRow > 1 ? fCellView->GetRowStart(fOriginRow, true) : 0;
}

bool VCellScrolledView::KeepsOrigin(int64_t dx, int64_t dy) const
{
    // Asks ahead whether a scroll by dx and dy would leave the content coordinates within [0,
    // 2^30) of the present origin. Nothing is moved here; KeepOriginNear does that after the
    // position has changed.
    const auto keeps = [](int64_t content) { return content >= 0 && content < kOriginReach; };
    return keeps(fVirtualX + dx - GetOriginX()) && keeps(fVirtualY + dy - GetOriginY());
}

void VCellScrolledView::KeepOriginNear()
{
    const auto near = [](const GridAxis& axis, int64_t position, int64_t origin, int32_t& line) {
        // The origin stays while the position is less than 2^30 beyond it, so short scrolls don't
        // move the frames. From origin 0, position 1,500,000,000 is too far and the line there
        // becomes the origin. Scrolling back to 1,400,000,000 makes the distance negative, and the
        // origin moves again.
        if (position - origin >= 0 && position - origin < kOriginReach)
            return false;
        const int32_t found = position < kOriginReach ? 1 : axis.Find(position, true);
        if (found == 0 || found == line)
            return false;
        line = found;
        return true;
    };
    // Both axes are worked out before the test below. Calling them inside the `||` would skip the
    // rows whenever the columns had moved.
    const bool movedAcross = near(fCellView->GetColAxis(), fVirtualX, GetOriginX(), fOriginColumn);
    const bool movedDown = near(fCellView->GetRowAxis(), fVirtualY, GetOriginY(), fOriginRow);
    if (movedAcross || movedDown)
        fCellView->PlaceStripFrames(this);
}

VSplittedPane* VCellScrolledView::GetPane() const
{
    return dynamic_cast<VSplittedPane*>(fParent);
}

bool VCellScrolledView::ActivatePane()
{
    const VSplittedPane* pane = GetPane();
    if (!pane || fCellView->IsActivePane(pane))
        return true;
    // The watch is taken before the call, because the strip may be gone after it. From then on
    // only this local may be read, no member.
    const std::weak_ptr<void> life = WatchLife();
    fCellView->SetActivePane(pane);
    return !life.expired();
}

VCellScrolledView::Role VCellScrolledView::GetRole() const
{
    // The role isn't stored but found by comparing the strip with the frames its pane holds now. A
    // strip without a pane, or one its pane doesn't list, has none, and is neither painted nor
    // clicked through the hooks.
    const VSplittedPane* pane = GetPane();
    if (!pane)
        return Role::kNone;
    if (this == pane->GetUserFrame(false))
        return Role::kCells;
    if (this == pane->GetTopFrame())
        return Role::kColHeader;
    if (this == pane->GetBottomFrame())
        return Role::kColFooter;
    return this == pane->GetLeftFrame() ? Role::kRowHeader : Role::kNone;
}

void VCellScrolledView::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    // The differences have to be taken first, since the base class call replaces fWidth and
    // fHeight.
    const int32_t widthChange = width - fWidth;
    const int32_t heightChange = height - fHeight;
    VScrolledView::SetSize(width, height, mode);
    // The other strips change size along with this one, and the grid must follow only once.
    if (this == VCellView::GetCellArea(fCellView->FindPane(1, 1))) {
        FollowSizeChange(fCellView->fCols, widthChange);
        FollowSizeChange(fCellView->fRows, heightChange);
    }
}

void VCellScrolledView::FollowSizeChange(GridAxis& axis, int32_t change)
{
    // Bound lines share out the change. An axis that only adjusts keeps its line sizes, but its
    // change hook is still called.
    const bool spreads = axis.fBind && axis.fCount > 0;
    if (change == 0 || !(spreads || axis.fAdjust))
        return;
    StSkipReset batch(*fCellView);
    if (spreads) {
        // This scope ends before the batch is closed, so bind is on again by the time the batch
        // closes and the hook runs.
        const StUnbound unbound(axis);
        SpreadOverLines(axis, change);
    }
    batch.Close();
    if (axis.IsRows())
        fCellView->DoRowsHeightChanged(RedrawMode::kInvalidate);
    else
        fCellView->DoColsWidthChanged(RedrawMode::kInvalidate);
}

/// Each line takes its share of what is left, within its limits, and the last one takes the rest.
void VCellScrolledView::SpreadOverLines(GridAxis& axis, int32_t change)
{
    // The caller makes sure that there is at least one line; the loop ends at the last line or
    // when nothing is left. Three lines of 100 that share 90: the first takes 90 * 100 / 300 = 30,
    // the second 60 * 100 / 300 = 20, and the last the remaining 40.
    const int64_t total = axis.GetExtent(std::min(axis.fCount, axis.fVisibleCount), false);
    int64_t left = change;
    int64_t evenShare = 0;
    for (int32_t line = 1; left != 0; ++line) {
        const bool isLast = line == axis.fCount;
        const int32_t size = axis.GetSize(line, false);
        // With a total of 0 there are no proportions to go by and the division would fail, so
        // evenShare is used instead.
        int64_t wanted = size + (isLast ? left : total != 0 ? left * size / total : evenShare);
        int32_t minimum, maximum;
        axis.GetLimits(minimum, maximum, line, false);
        if (!isLast && minimum != kNoSize && wanted < minimum)
            wanted = minimum;
        else if (!isLast && maximum != kNoSize && wanted > maximum)
            wanted = maximum;
        // The last line disregards its own minimum and maximum, as nobody comes after it to take
        // the rest, but these outer bounds hold for it too.
        wanted = std::clamp<int64_t>(wanted, 0, kLargestCellSize);
        if (wanted != size)
            fCellView->SetLineSize(axis, static_cast<int32_t>(wanted), line, RedrawMode::kInvalidate);
        if (isLast)
            return;
        // Only what the line really took is subtracted, so what its limits refused passes on to
        // the lines after it. If a share of 30 is cut to 10, the other 20 stay in `left`.
        left -= wanted - size;
        evenShare = left / (axis.fCount - line);
    }
}

int32_t VCellScrolledView::GetScrollWidth(bool backwards)
{
    // With fAdjust on, a scroll step is the size of a whole line instead of the base class's step.
    const GridAxis& axis = fCellView->GetColAxis();
    return axis.fAdjust ? LineStep(axis, fVirtualX, backwards) : VScrolledView::GetScrollWidth(backwards);
}

int32_t VCellScrolledView::GetScrollHeight(bool backwards)
{
    const GridAxis& axis = fCellView->GetRowAxis();
    return axis.fAdjust ? LineStep(axis, fVirtualY, backwards) : VScrolledView::GetScrollHeight(backwards);
}

int64_t VCellScrolledView::AdjustHAmount(int64_t dx)
{
    return fCellView->AdjustHScrollAmount(this, dx);
}

int64_t VCellScrolledView::AdjustVAmount(int64_t dy)
{
    return fCellView->AdjustVScrollAmount(this, dy);
}

bool VCellScrolledView::DoMouseChildren(VClic& clic)
{
    const StGridOrigin origin(*fCellView, this);
    // From here the position is in content coordinates, which the children and FindCell both go
    // by. For a child it is shifted once more, to the child's own corner.
    clic.SetPosByOffset(GetContentX(), GetContentY());
    // PaintFrames paints the children from first to last, so going backwards finds the one on top.
    // A child that is hit gets the click to itself: no cell hook runs.
    for (VFrame* child : fChildren.Backward()) {
        if (child->IsClickable() && child->IsVisible() && child->HitTest(clic)) {
            clic.SetPosByOffset(-child->GetX(), -child->GetY());
            return child->DoMouseChildren(clic);
        }
    }

    int32_t column, row;
    fCellView->FindCell(clic.GetX(), clic.GetY(), column, row, true);
    switch (GetRole()) {
    case Role::kCells: fCellView->DoClicInCell(this, column, row, clic); break;
    case Role::kColHeader: fCellView->DoClicInColHeader(this, column, row, clic); break;
    case Role::kColFooter: fCellView->DoClicInColFooter(this, column, row, clic); break;
    case Role::kRowHeader: fCellView->DoClicInRowHeader(this, column, row, clic); break;
    case Role::kNone: break;
    }
    return true;
}

bool VCellScrolledView::DoMouseWheel(VClic& clic)
{
    FrameScroll scroll(*this);
    // The sign is turned round: a wheel delta of 2 scrolls by -96 pixels. Shift sends the same
    // amount sideways.
    DoCommand(this, clic.GetShiftKey() ? kMsgScrollH : kMsgScrollV, -clic.GetWheelDelta() * kPixelsPerWheelNotch);
    scroll.End();
    return true;
}

CursorID VCellScrolledView::FindCursor(const VPoint& point) const
{
    const StGridOrigin origin(*fCellView, this);
    switch (GetRole()) {
    case Role::kCells: return fCellView->DoFindCursorInCell(this, point);
    case Role::kColHeader: return fCellView->DoFindCursorInColHeader(this, point);
    case Role::kColFooter: return fCellView->DoFindCursorInColFooter(this, point);
    case Role::kRowHeader: return fCellView->DoFindCursorInRowHeader(this, point);
    default: return kCursorArrow;
    }
}

void VCellScrolledView::DoDrag(VClic& clic)
{
    const StGridOrigin origin(*fCellView, this);
    switch (GetRole()) {
    case Role::kCells: return fCellView->DoDragInCell(this, clic);
    case Role::kColHeader: return fCellView->DoDragInColHeader(this, clic);
    case Role::kColFooter: return fCellView->DoDragInColFooter(this, clic);
    case Role::kRowHeader: return fCellView->DoDragInRowHeader(this, clic);
    case Role::kNone: return;
    }
}

VFrame* VCellScrolledView::Clone(VView* parent, VPainter* painter)
{
    // The parent has to be a VSplittedPane, as the cast doesn't check it. The copy works for the
    // same cell view and starts with a stamp of its own.
    auto* clone = new VCellScrolledView(static_cast<VSplittedPane*>(parent), fCellView);
    return CopiedFrame(clone, parent, this, painter);
}

void VCellScrolledView::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VFrame::Copy(parent, source, painter);
    if (!source->IsAScrolledView())
        return;
    const auto& other = static_cast<const VScrolledView&>(*source);
    CopyVirtualGeometry(other);
    if (const auto* strip = dynamic_cast<const VCellScrolledView*>(source)) {
        // The origin must go with the virtual position. Content coordinates count from it, so the
        // copied position and frames would otherwise be measured from a different cell.
        fOriginColumn = strip->fOriginColumn;
        fOriginRow = strip->fOriginRow;
    }
    for (VFrame* child : other.GetChildren()) {
        int32_t column, row;
        // The cell is looked up by the source's child, as the clone isn't entered anywhere yet.
        // Column 0 means that the child stands in no cell: it is copied but not entered.
        fCellView->GetFrameCell(child, column, row);
        VFrame* clone = child->Clone(this, painter);
        if (column != 0)
            fCellView->SetPaneCellFrame(this, column, row, clone, false);
    }
}

void VCellScrolledView::RemoveChild(VFrame* child)
{
    // The cell view keeps its own link from a cell to the frame in it, so taking a child out of
    // the strip has to clear that as well.
    VScrolledView::RemoveChild(child);
    fCellView->ForgetCellFrame(child);
}
