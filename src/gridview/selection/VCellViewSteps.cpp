// Stepping from cell to cell, as Tab and Return do.
#include "gridview/VCellView.h"

#include <algorithm>

namespace {

constexpr int32_t kForward = 1;
constexpr int32_t kBackward = -1;

/// Steps over the displayed columns or rows of a range, in one direction. 0 stands for no line.
class LineWalk {
public:
    LineWalk(const GridAxis& axis, int32_t first, int32_t last, int32_t direction, bool skipHidden)
        : fAxis(axis)
        , fFirst(std::max(first, 1))
        , fLast(std::min(last, axis.fVisibleCount))
        , fDirection(direction)
        , fSkipHidden(skipHidden)
    {
    }

    int32_t Start() const { return From(fDirection == kForward ? fFirst : fLast); }
    int32_t After(int32_t line) const { return From(int64_t{line} + fDirection); }

private:
    /// A walk may start short of the range, from a current cell that isn't selected.
    int32_t From(int64_t line) const
    {
        line = fDirection == kForward ? std::max<int64_t>(line, fFirst) : std::min<int64_t>(line, fLast);
        if (!fSkipHidden)
            return fFirst <= line && line <= fLast ? static_cast<int32_t>(line) : 0;
        return fAxis.FindShown(line, fDirection, fFirst, fLast);
    }

    const GridAxis& fAxis;
    int32_t fFirst;
    int32_t fLast;
    int32_t fDirection;
    bool fSkipHidden;
};

struct Place {
    int32_t column = 0;
    int32_t row = 0;

    explicit operator bool() const { return column > 0 && row > 0; }
};

/// One step of the current cell. A place that it answers is false when there is no such cell.
struct CellStep {
    const VCellView& view;
    int32_t direction;
    bool alongRow;
    bool skipHidden;

    LineWalk Columns(const VCellRange& range) const
    {
        return {view.GetColAxis(), range.GetLeft(), range.GetRight(), direction, skipHidden};
    }

    LineWalk Rows(const VCellRange& range) const
    {
        return {view.GetRowAxis(), range.GetTop(), range.GetBottom(), direction, skipHidden};
    }

    Place StartOf(const VCellRange& range) const { return {Columns(range).Start(), Rows(range).Start()}; }

    Place Within(const VCellRange& range, Place from) const
    {
        const LineWalk columns = Columns(range), rows = Rows(range);
        if (alongRow) {
            const int32_t column = columns.After(from.column);
            return column ? Place{column, from.row} : Place{columns.Start(), rows.After(from.row)};
        }
        const int32_t row = rows.After(from.row);
        return row ? Place{from.column, row} : Place{columns.After(from.column), rows.Start()};
    }

    /// Goes on to the next range that has a cell to land on, and from the last range round to the first.
    Place Through(VCellRangeList ranges, Place from) const
    {
        if (direction == kBackward)
            std::ranges::reverse(ranges);
        const auto holdsCell = [from](const VCellRange& range) { return range.Contains(from.column, from.row); };
        const auto holder = std::ranges::find_if(ranges, holdsCell);
        if (holder != ranges.end()) {
            if (const Place next = Within(*holder, from))
                return next;
            std::rotate(ranges.begin(), holder + 1, ranges.end());
        } else if (const Place next = Within(ranges.front(), from);
                   next && view.IsCellSelected(next.column, next.row)) {
            return next;
        }
        for (const VCellRange& range : ranges) {
            if (const Place start = StartOf(range))
                return start;
        }
        return {};
    }
};

/// Selects the row, column or cell at which a walk starts, as the selection mode allows.
void SelectStart(VCellView& view, Place start, bool redraw)
{
    using enum CellSelectionMode;
    const CellSelectionMode mode = view.GetCellSelectionMode();
    if (mode >= kOneRow && mode <= kRowRanges && start.row)
        view.SelectRows(start.row, 1, CellSelectionAction::kReplace, kAutoCell, kAutoCell, redraw);
    else if (mode >= kOneColumn && mode <= kColumnRanges && start.column)
        view.SelectCols(start.column, 1, CellSelectionAction::kReplace, kAutoCell, kAutoCell, redraw);
    else if (mode >= kOneCell && mode <= kAll && start)
        view.SelectCell(start.column, start.row, CellSelectionAction::kReplace, start.column, start.row, redraw);
}

} // namespace

void VCellView::NextCell(bool alongRow, bool show, bool skipHidden, RedrawMode mode)
{
    Step(kForward, alongRow, show, skipHidden, mode);
}

void VCellView::PreviousCell(bool alongRow, bool show, bool skipHidden, RedrawMode mode)
{
    Step(kBackward, alongRow, show, skipHidden, mode);
}

void VCellView::Step(int32_t direction, bool alongRow, bool show, bool skipHidden, RedrawMode mode)
{
    const CellStep step{*this, direction, alongRow, skipHidden};
    if (fSelection.empty()) {
        const bool fromGridEnd = direction == kBackward && !skipHidden;
        SelectStart(*this, fromGridEnd ? Place{fCols.fCount, fRows.fCount} : step.StartOf(VCellRange::All()),
                    mode == RedrawMode::kNow);
    } else if (!HasCurrentCell()) {
        MoveCurrentCell(kAutoCell, kAutoCell, mode);
    } else {
        const VCellRangeList ranges = IsSelectionCurrentCell() ? VCellRangeList{VCellRange::All()} : fSelection.List();
        if (const Place next = step.Through(ranges, {fCurrentColumn, fCurrentRow}))
            SetCurrentCell(next.column, next.row, false, mode);
    }
    if (show)
        ShowCurrentCell(ShowCellKind::kNearest, true, mode);
}
