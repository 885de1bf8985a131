// Changing the selection, and keeping its highlight in step.
#include "gridview/VCellView.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace {

VCellRangeList Without(VCellRangeList ranges, const VCellRangeList& removed)
{
    VCellRange::RemoveEachFrom(removed, ranges);
    return ranges;
}

/// The cells that are only in the first list, followed by those that are only in the second.
VCellRangeList Difference(const VCellRangeList& first, const VCellRangeList& second)
{
    VCellRangeList changed = Without(first, second);
    const VCellRangeList rest = Without(second, first);
    changed.insert(changed.end(), rest.begin(), rest.end());
    return changed;
}

VCellRangeList Common(const VCellRangeList& ranges, const VCellRange& other)
{
    VCellRangeList common;
    for (VCellRange range : ranges) {
        range.Intersect(other);
        if (!range.IsEmpty())
            common.push_back(range);
    }
    return common;
}

int32_t LastOf(int32_t first, int32_t count)
{
    return Saturate<int32_t>(int64_t{first} + count - 1);
}

int32_t Clipped(int32_t last, int32_t count)
{
    return last == VCellRange::kEnd ? last : std::min(last, count);
}

/// The selection and the current cell as a change of them finds them, laid back when it fails part-way, as when memory
/// runs out: the view then shows them at its next repaint.
class KeptSelection {
public:
    explicit KeptSelection(const VCellView& view)
        : fRanges(view.GetSelection())
    {
        view.GetCurrentCell(fColumn, fRow);
    }

    void LayBack(VCellView& view) noexcept { view.ExchangeSelection(fRanges, fColumn, fRow); }

private:
    VCellRangeList fRanges;
    int32_t fColumn = 0;
    int32_t fRow = 0;
};

} // namespace

void VCellView::SelectCellRange(const VCellRange& range, CellSelectionAction action, int32_t column, int32_t row,
                                bool redraw)
{
    // The argument may be one of the selection's own ranges.
    const VCellRange cells = range;
    VCellRangeList colHeaders, rowHeaders;
    if (redraw && fHeadersActiveLook && (fColHeadersShown || fRowHeadersShown))
        _GetHeaderDirtyRanges(cells, action, colHeaders, rowHeaders);

    // What a replacement clears goes back when it fails; an addition or a removal keeps what it has reached.
    std::optional<KeptSelection> kept;
    if (action == CellSelectionAction::kReplace)
        kept.emplace(*this);
    try {
        if (action == CellSelectionAction::kRemove) {
            _RemoveSelRange(cells, column, row, redraw);
        } else if (action == CellSelectionAction::kAdd) {
            _AddSelRange(cells, column, row, redraw);
        } else if (action == CellSelectionAction::kReplace) {
            if (redraw && fSelectionHilite && !fSelection.empty()) {
                _ReplaceSelection(cells, column, row);
            } else {
                fSelection.clear();
                _AddSelRange(cells, column, row, redraw);
            }
        }

        if (fColHeadersShown && !colHeaders.empty())
            DoPaintRanges(colHeaders, false, true, false, false, ESplittedPaneDrawMode::kAllPanes);
        if (fRowHeadersShown && !rowHeaders.empty())
            DoPaintRanges(rowHeaders, false, false, true, false, ESplittedPaneDrawMode::kAllPanes);
    } catch (...) {
        if (kept)
            kept->LayBack(*this);
        throw;
    }
}

void VCellView::SelectCellRanges(const VCellRangeList& ranges, CellSelectionAction action, int32_t column, int32_t row,
                                 bool redraw)
{
    const VCellRangeList given = ranges;
    const VCellRangeList before = redraw ? fSelection.List() : VCellRangeList{};
    const int32_t oldColumn = fCurrentColumn, oldRow = fCurrentRow;

    // What a replacement clears goes back when it fails; an addition or a removal keeps what it has reached.
    std::optional<KeptSelection> kept;
    if (action == CellSelectionAction::kReplace)
        kept.emplace(*this);
    try {
        if (action == CellSelectionAction::kReplace)
            fSelection.clear();
        if (action == CellSelectionAction::kRemove) {
            for (const VCellRange& range : given)
                _RemoveSelRange(range, 0, 0, false);
        } else {
            _AddSelRanges(given);
        }
        _MakeCurrentCell(column, row);

        if (redraw)
            _HiliteCellRanges(Difference(fSelection, before), oldColumn, oldRow, fCurrentColumn, fCurrentRow);
    } catch (...) {
        if (kept)
            kept->LayBack(*this);
        throw;
    }
}

void VCellView::SelectCell(int32_t cellColumn, int32_t cellRow, CellSelectionAction action, int32_t column, int32_t row,
                           bool redraw)
{
    SelectCellRange(VCellRange::Cell(cellColumn, cellRow), action, column, row, redraw);
}

void VCellView::SelectRows(int32_t first, int32_t count, CellSelectionAction action, int32_t column, int32_t row,
                           bool redraw)
{
    SelectCellRange(VCellRange::Rows(first, LastOf(first, count)), action, column, row, redraw);
}

void VCellView::SelectCols(int32_t first, int32_t count, CellSelectionAction action, int32_t column, int32_t row,
                           bool redraw)
{
    SelectCellRange(VCellRange::Columns(first, LastOf(first, count)), action, column, row, redraw);
}

void VCellView::SelectAll(int32_t column, int32_t row, bool redraw)
{
    SetCurrentCell(0, 0, false, redraw ? RedrawMode::kNow : RedrawMode::kNone);
    SelectCellRange(VCellRange::All(), CellSelectionAction::kReplace, column, row, redraw);
}

void VCellView::DeSelectAll(int32_t column, int32_t row, bool redraw)
{
    SetCurrentCell(0, 0, false, redraw ? RedrawMode::kNow : RedrawMode::kNone);
    SelectCellRange(VCellRange::All(), CellSelectionAction::kRemove, column, row, redraw);
}

void VCellView::ExchangeSelection(VCellRangeList& ranges, int32_t& column, int32_t& row) noexcept
{
    fSelection.swap(ranges);
    std::swap(fCurrentColumn, column);
    std::swap(fCurrentRow, row);
    SetDirty(true);
}

/// Shows the change at once, and doesn't clip to the grid.
void VCellView::_ReplaceSelection(const VCellRange& range, int32_t column, int32_t row)
{
    const VCellRangeList before = std::exchange(fSelection.Edit(), {});
    range.AddTo(fSelection.Edit());
    ShowSelectionChange(Difference(before, fSelection), column, row);
}

void VCellView::_AddSelRange(const VCellRange& range, int32_t column, int32_t row, bool redraw)
{
    const bool shows = redraw && fSelectionHilite;
    const VCellRangeList added = shows ? Without({range}, fSelection) : VCellRangeList{};
    range.AddTo(fSelection.Edit());
    _CheckSelectedCellsInRange();
    if (shows)
        ShowSelectionChange(added, column, row);
    else
        _MakeCurrentCell(column, row);
}

void VCellView::_AddSelRanges(const VCellRangeList& ranges)
{
    if (ranges.empty())
        return;
    _AddSelRange(ranges.front(), 0, 0, false);
    // With (0, 0) current, adding another range changes only the list; and where the clipping after each would
    // change nothing, the rest can go in at once. So it is where every range, and every piece that adding them makes,
    // starts in the grid and ends in it or at its end marker. A piece starts beyond the grid only where a range ends
    // on the grid's last column (row) and another reaches past it, to the end marker: the pieces' other sides are
    // those of the ranges or lie within the grid. An empty range adds nothing.
    const auto rest = std::span(ranges).subspan(1);
    if (IsCurrentCell(0, 0) && _AddsAsItIs(fSelection, rest)) {
        VCellRange::AddEachTo({rest.begin(), rest.end()}, fSelection.Edit());
        return;
    }
    for (const VCellRange& range : rest)
        _AddSelRange(range, 0, 0, false);
}

bool VCellView::_AddsAsItIs(std::span<const VCellRange> selected, std::span<const VCellRange> added) const
{
    const auto fits = [](int32_t first, int32_t last, int32_t count) {
        return 1 <= first && first <= count && (last <= count || last == VCellRange::kEnd);
    };
    bool endsOnLastColumn = false, endsOnLastRow = false, reachesEndColumn = false, reachesEndRow = false;
    for (const auto ranges : {selected, added}) {
        for (const VCellRange& range : ranges) {
            if (range.IsEmpty())
                continue;
            if (!fits(range.GetLeft(), range.GetRight(), fCols.fCount)
                || !fits(range.GetTop(), range.GetBottom(), fRows.fCount))
                return false;
            endsOnLastColumn |= range.GetRight() == fCols.fCount;
            endsOnLastRow |= range.GetBottom() == fRows.fCount;
            reachesEndColumn |= range.GetRight() == VCellRange::kEnd;
            reachesEndRow |= range.GetBottom() == VCellRange::kEnd;
        }
    }
    return !(endsOnLastColumn && reachesEndColumn) && !(endsOnLastRow && reachesEndRow);
}

void VCellView::_RemoveSelRange(const VCellRange& range, int32_t column, int32_t row, bool redraw)
{
    const VCellRangeList removed = Common(fSelection, range);
    range.RemoveFrom(fSelection.Edit());
    if (redraw && fSelectionHilite)
        ShowSelectionChange(removed, column, row);
    RebuildSelection();
    _CheckSelectedCellsInRange();
}

/// Makes the cell current, then highlights that and the cells that have joined or left the selection.
void VCellView::ShowSelectionChange(const VCellRangeList& changed, int32_t column, int32_t row)
{
    const int32_t oldColumn = fCurrentColumn, oldRow = fCurrentRow;
    _MakeCurrentCell(column, row);
    if (fCurrentCellHilite && !IsCurrentCell(oldColumn, oldRow))
        _HiliteCellRanges(changed, oldColumn, oldRow, fCurrentColumn, fCurrentRow);
    else if (!changed.empty())
        _HiliteCellRanges(changed, 0, 0, 0, 0);
}

/// Drops empty ranges and merges those that have come to share a side.
void VCellView::RebuildSelection()
{
    // Ranges that stay apart come back as they are, so there is nothing to compare one with another.
    if (VCellRange::AreApart(fSelection)) {
        std::erase_if(fSelection.Edit(), std::mem_fn(&VCellRange::IsEmpty));
        return;
    }
    VCellRange::AddEachTo(std::exchange(fSelection.Edit(), {}), fSelection.Edit());
}

void VCellView::_CheckSelectedCellsInRange()
{
    VCellRangeList& selection = fSelection.Edit();
    std::erase_if(selection, [this](const VCellRange& range) {
        return range.GetLeft() > fCols.fCount || range.GetTop() > fRows.fCount;
    });
    for (VCellRange& range : selection) {
        range.SetRight(Clipped(range.GetRight(), fCols.fCount));
        range.SetBottom(Clipped(range.GetBottom(), fRows.fCount));
    }
}
