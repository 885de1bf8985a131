// Questions about the selection.
#include "core/values/VArrayValue.h"
#include "gridview/VCellView.h"

#include <algorithm>

namespace {

using Bound = int32_t (VCellRange::*)() const;

// Fills from the highest index down: of three ranges the first goes to index 3 and the last to 1.
// The four arrays of one call share this order, so equal indexes belong to one range.
void Fill(VArrayValue& array, const VCellRangeList& ranges, Bound bound)
{
    auto index = static_cast<int32_t>(ranges.size());
    array.SetCount(index);
    for (const VCellRange& range : ranges)
        array.FromLong((range.*bound)(), index--);
}

CellSelectionState StateOf(const VCellRange& range)
{
    using enum CellSelectionMode;
    // Asked first, so that the whole grid gets its own state even if it also passes for whole
    // columns or rows.
    if (range.IsAll())
        return kAll;
    if (range.IsWholeColumns())
        return range.GetWidth() == 1 ? kOneColumn : kColumnRange;
    if (range.IsWholeRows())
        return range.GetHeight() == 1 ? kOneRow : kRowRange;
    return range.GetWidth() == 1 && range.GetHeight() == 1 ? kOneCell : kCellRange;
}

bool AreValidLines(int32_t first, int32_t last, int32_t count)
{
    // The end marker passes whatever the count: with 10 lines, 3 to 10 and 3 to kEnd are valid, 3
    // to 11 isn't.
    const auto exists = [count](int32_t line) { return line <= count || line == VCellRange::kEnd; };
    return 1 <= first && first <= last && exists(first) && exists(last);
}

} // namespace

bool VCellView::GetNthSelRange(VCellRange& range, int32_t n) const
{
    // Counted from 1; for a number out of range the caller's range stays untouched.
    if (n < 1 || n > GetSelRangesCount())
        return false;
    range = fSelection[n - 1];
    return true;
}

void VCellView::GetSelRanges(VCellRangeList& ranges) const
{
    // Adds to what the caller's list already holds.
    ranges.insert(ranges.end(), fSelection.begin(), fSelection.end());
}

void VCellView::GetSelRanges(VArrayValue& lefts, VArrayValue& tops, VArrayValue& rights, VArrayValue& bottoms) const
{
    Fill(lefts, fSelection, &VCellRange::GetLeft);
    Fill(tops, fSelection, &VCellRange::GetTop);
    Fill(rights, fSelection, &VCellRange::GetRight);
    Fill(bottoms, fSelection, &VCellRange::GetBottom);
}

bool VCellView::IsCellSelected(int32_t column, int32_t row) const
{
    return fSelection.Holds(column, row);
}

bool VCellView::IsRangeSelected(const VCellRange& range) const
{
    // The selected ranges are disjoint, so they cover the range when their shares of it add up to it.
    return fSelection.CoverAll(range);
}

CellSelectionState VCellView::GetCellSelectionState() const
{
    using enum CellSelectionMode;
    if (fSelection.size() <= 1)
        return fSelection.empty() ? kNone : StateOf(fSelection.front());
    // Several ranges count as columns or rows only if all of them are; a whole column beside a
    // single cell gives kCellRanges.
    if (IsSelectionColRanges())
        return kColumnRanges;
    return IsSelectionRowRanges() ? kRowRanges : kCellRanges;
}

bool VCellView::IsSelectionColRanges() const
{
    // Without the first test, an empty selection would pass with 0 == 0.
    return !fSelection.empty() && fSelection.WholeColumnsCount() == fSelection.size();
}

bool VCellView::IsSelectionRowRanges() const
{
    return !fSelection.empty() && fSelection.WholeRowsCount() == fSelection.size();
}

bool VCellView::IsFullColumnSelected() const
{
    // The bounds hold the greatest bottom, so one range that reaches the end marker is enough.
    return fSelection.Bounds().GetBottom() == VCellRange::kEnd;
}

bool VCellView::IsFullRowSelected() const
{
    return fSelection.Bounds().GetRight() == VCellRange::kEnd;
}

int32_t VCellView::GetFirstSelectedColumn() const
{
    return fSelection.Bounds().GetLeft();
}

int32_t VCellView::GetFirstSelectedRow() const
{
    return fSelection.Bounds().GetTop();
}

int32_t VCellView::GetLastSelectedColumn() const
{
    // A range to the end marker has no real last column, so the grid's count is given: 3 to kEnd
    // among 50 columns gives 50.
    return IsFullRowSelected() ? fCols.fCount : fSelection.Bounds().GetRight();
}

int32_t VCellView::GetLastSelectedRow() const
{
    return IsFullColumnSelected() ? fRows.fCount : fSelection.Bounds().GetBottom();
}

bool VCellView::GetCurrentCellSelRange(VCellRange& range) const
{
    if (!HasCurrentCell())
        return false;
    // With nothing selected, the current cell counts as a range of its own.
    if (fSelection.empty()) {
        range = VCellRange::Cell(fCurrentColumn, fCurrentRow);
        return true;
    }
    const int64_t place = fSelection.FirstHolding(fCurrentColumn, fCurrentRow);
    // A current cell outside the selection gives false and leaves the caller's range as it was.
    if (place >= 0)
        range = fSelection[static_cast<size_t>(place)];
    return place >= 0;
}

bool VCellView::IsSelectionCurrentCell() const
{
    return fSelection.size() == 1 && fSelection.front() == VCellRange::Cell(fCurrentColumn, fCurrentRow);
}

bool VCellView::IsValidRange(const VCellRange& range) const
{
    return AreValidLines(range.GetLeft(), range.GetRight(), fCols.fCount)
           && AreValidLines(range.GetTop(), range.GetBottom(), fRows.fCount);
}
