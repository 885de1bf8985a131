// Choosing, changing and showing the current cell.
#include "gridview/VCellView.h"
#include "gridview/panes/VCellScrolledView.h"
#include "platform/base/Saturate.h"

#include <algorithm>

namespace {

/// A line and the part of the grid that a pane shows, along one axis.
struct Sight {
    int64_t start;
    int64_t size;
    int64_t position;
    int64_t extent;

    // The whole line has to fit, so one larger than the pane never counts as shown.
    bool ShowsLine() const { return start >= position && start + size <= position + extent; }

    // With a line of 20 at 500 and a pane of 200 at 0, centring gives 500 - 90 = 410, kTopLeft
    // gives 500, and the nearest position is 500 + 20 - 200 = 320. A line of 300 would give 600
    // there, so the smaller value, 500, keeps its start in sight.
    int64_t PositionFor(ShowCellKind kind) const
    {
        if (kind == ShowCellKind::kCentered)
            return start - ((extent - size) >> 1);
        if (kind == ShowCellKind::kTopLeft || start < position)
            return start;
        return ShowsLine() ? position : std::min(start + size - extent, start);
    }

    int64_t DistanceFor(ShowCellKind kind) const { return PositionFor(kind) - position; }
};

} // namespace

void VCellView::GetCurrentCell(int32_t& column, int32_t& row) const
{
    column = fCurrentColumn;
    row = fCurrentRow;
}

void VCellView::SetCurrentCell(int32_t column, int32_t row, bool show, RedrawMode mode)
{
    if (!IsCurrentCell(column, row)) {
        if (HasCurrentCell())
            CheckDeleteVCell(fCurrentColumn, fCurrentRow);
        // A cell outside the selection becomes current by replacing the selection with itself; a
        // selected cell, or (0, 0), leaves the selection alone.
        if ((column != 0 || row != 0) && !IsCellSelected(column, row))
            SelectCell(column, row, CellSelectionAction::kReplace, column, row, mode != RedrawMode::kNone);
        else
            MoveCurrentCell(column, row, mode);
    }
    // Forcing moves nothing when the cell is in sight, as the nearest position is then the present
    // one.
    if (show)
        ShowCurrentCell(ShowCellKind::kNearest, true, mode);
}

void VCellView::DoChangeCurrentCell(int32_t column, int32_t row)
{
    fCurrentColumn = column;
    fCurrentRow = row;
}

void VCellView::RedrawCurrentCell(bool activePaneOnly, RedrawMode mode)
{
    if (HasCurrentCell())
        RedrawCell(fCurrentColumn, fCurrentRow, activePaneOnly, mode);
}

void VCellView::ShowCurrentCell(ShowCellKind kind, bool force, RedrawMode mode)
{
    const VSplittedPane* pane = GetActivePane();
    if (!pane || !HasCurrentCell())
        return;
    const VCellScrolledView& area = *GetCellArea(pane);
    const Sight across{GetColStart(fCurrentColumn, true), GetColWidth(fCurrentColumn, true), area.GetVirtualX(),
                       area.GetWidth()};
    const Sight down{GetRowStart(fCurrentRow, true), GetRowHeight(fCurrentRow, true), area.GetVirtualY(),
                     area.GetHeight()};
    // Without force, a cell wholly in sight stays where it is, even when asked to be centred.
    if (!force && across.ShowsLine() && down.ShowsLine())
        return;

    const int64_t dx = across.DistanceFor(kind), dy = down.DistanceFor(kind);
    if (dx != 0 || dy != 0)
        Scroll(dx, dy, pane->GetPaneColumn(), pane->GetPaneRow(), mode, true);
}

void VCellView::MoveCurrentCell(int32_t column, int32_t row, RedrawMode mode)
{
    if (mode == RedrawMode::kNone)
        _MakeCurrentCell(column, row);
    else
        _SetCurrentCell(column, row);
}

/// Left to choose, it keeps a current cell that is selected, or takes the corner nearest to the grid's own.
void VCellView::_MakeCurrentCell(int32_t column, int32_t row)
{
    if (column == kAutoCell && row == kAutoCell && !fSelection.empty()) {
        if (HasCurrentCell() && IsCellSelected(fCurrentColumn, fCurrentRow))
            return;
        // The least sum of left and top wins: a range at (5, 2) with 7 beats one at (3, 10) with
        // 13, and the earlier range wins a tie. Added in 64 bits so that large lines can't
        // overflow.
        const VCellRange nearest = std::ranges::min(
            fSelection, {}, [](const VCellRange& range) { return int64_t{range.GetLeft()} + range.GetTop(); });
        column = nearest.GetLeft();
        row = nearest.GetTop();
    }
    // The column is still kAutoCell only when nothing is selected or when a row was given without
    // a column; both set (0, 0).
    if (column == kAutoCell)
        DoChangeCurrentCell(0, 0);
    else if (!IsCurrentCell(column, row))
        DoChangeCurrentCell(column, row);
}

/// Moves the highlight too, which only the active pane shows.
void VCellView::_SetCurrentCell(int32_t column, int32_t row)
{
    // Kept before the change, since the highlight has to leave the old cell.
    const int32_t oldColumn = fCurrentColumn, oldRow = fCurrentRow;
    _MakeCurrentCell(column, row);
    // The current cell has changed by now, even when nothing is drawn.
    if (!fSelectionHilite || !fCurrentCellHilite || DefersPaint())
        return;
    if (fCellHiliteMode != ESelectionHiliteMode::kRepaint) {
        _HiliteCellRanges({}, oldColumn, oldRow, fCurrentColumn, fCurrentRow);
        return;
    }
    VCellRangeList cells;
    VCellRange::Cell(oldColumn, oldRow).AddTo(cells);
    VCellRange::Cell(fCurrentColumn, fCurrentRow).AddTo(cells);
    DoPaintRanges(cells, true, false, false, false, ESplittedPaneDrawMode::kActivePane);
}
