// Changing the selection, and keeping its highlight in step.
#include "gridview/VCellView.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <functional>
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

} // namespace

void VCellView::SelectCellRange(const VCellRange& range, CellSelectionAction action, int32_t column, int32_t row,
                                bool redraw)
{
    // The argument may be one of the selection's own ranges.
    const VCellRange cells = range;
    VCellRangeList colHeaders, rowHeaders;
    if (redraw && fHeadersActiveLook && (fColHeadersShown || fRowHeadersShown))
        _GetHeaderDirtyRanges(cells, action, colHeaders, rowHeaders);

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
}

void VCellView::SelectCellRanges(const VCellRangeList& ranges, CellSelectionAction action, int32_t column, int32_t row,
                                 bool redraw)
{
    const VCellRangeList given = ranges;
    const VCellRangeList before = redraw ? fSelection : VCellRangeList{};
    const int32_t oldColumn = fCurrentColumn, oldRow = fCurrentRow;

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

/// Shows the change at once, and doesn't clip to the grid.
void VCellView::_ReplaceSelection(const VCellRange& range, int32_t column, int32_t row)
{
    const VCellRangeList before = std::exchange(fSelection, {});
    range.AddTo(fSelection);
    ShowSelectionChange(Difference(before, fSelection), column, row);
}

void VCellView::_AddSelRange(const VCellRange& range, int32_t column, int32_t row, bool redraw)
{
    const bool shows = redraw && fSelectionHilite;
    const VCellRangeList added = shows ? Without({range}, fSelection) : VCellRangeList{};
    range.AddTo(fSelection);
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
    // With (0, 0) current, adding another range changes only the list; and where every range lies in the grid, so do
    // all their pieces, and the clipping after each changes nothing. Then the rest can go in at once. A range open to
    // the end of the grid makes pieces beyond it, which the clipping drops. An empty range adds nothing.
    const auto rest = std::span(ranges).subspan(1);
    const auto inGrid = [this](const VCellRange& range) { return _IsInGrid(range); };
    const auto addsInGrid = [this](const VCellRange& range) { return range.IsEmpty() || _IsInGrid(range); };
    if (IsCurrentCell(0, 0) && std::ranges::all_of(rest, addsInGrid) && std::ranges::all_of(fSelection, inGrid)) {
        VCellRange::AddEachTo({rest.begin(), rest.end()}, fSelection);
        return;
    }
    for (const VCellRange& range : rest)
        _AddSelRange(range, 0, 0, false);
}

/// Whether the range lies in the grid's cells, not open to its end.
bool VCellView::_IsInGrid(const VCellRange& range) const
{
    return !range.IsEmpty() && range.GetLeft() >= 1 && range.GetTop() >= 1 && range.GetRight() <= fCols.fCount
           && range.GetBottom() <= fRows.fCount;
}

void VCellView::_RemoveSelRange(const VCellRange& range, int32_t column, int32_t row, bool redraw)
{
    const VCellRangeList removed = Common(fSelection, range);
    range.RemoveFrom(fSelection);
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
        std::erase_if(fSelection, std::mem_fn(&VCellRange::IsEmpty));
        return;
    }
    VCellRange::AddEachTo(std::exchange(fSelection, {}), fSelection);
}

void VCellView::_CheckSelectedCellsInRange()
{
    std::erase_if(fSelection, [this](const VCellRange& range) {
        return range.GetLeft() > fCols.fCount || range.GetTop() > fRows.fCount;
    });
    for (VCellRange& range : fSelection) {
        range.SetRight(Clipped(range.GetRight(), fCols.fCount));
        range.SetBottom(Clipped(range.GetBottom(), fRows.fCount));
    }
}
