// Questions about the selection.
#include "core/values/VArrayValue.h"
#include "gridview/VCellView.h"

#include <algorithm>

namespace {

using Bound = int32_t (VCellRange::*)() const;

int32_t Lowest(const VCellRangeList& ranges, Bound bound)
{
    return ranges.empty() ? 0 : (std::ranges::min(ranges, {}, bound).*bound)();
}

int32_t Highest(const VCellRangeList& ranges, Bound bound)
{
    return ranges.empty() ? 0 : (std::ranges::max(ranges, {}, bound).*bound)();
}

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
    const auto exists = [count](int32_t line) { return line <= count || line == VCellRange::kEnd; };
    return 1 <= first && first <= last && exists(first) && exists(last);
}

} // namespace

bool VCellView::GetNthSelRange(VCellRange& range, int32_t n) const
{
    if (n < 1 || n > GetSelRangesCount())
        return false;
    range = fSelection[n - 1];
    return true;
}

void VCellView::GetSelRanges(VCellRangeList& ranges) const
{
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
    return std::ranges::any_of(fSelection, [=](const VCellRange& range) { return range.Contains(column, row); });
}

bool VCellView::IsRangeSelected(const VCellRange& range) const
{
    if (range.IsEmpty())
        return false;
    // The selected ranges are disjoint, so they cover the range when their shares of it add up to it.
    const auto area = [](const VCellRange& cells) { return int64_t{cells.GetWidth()} * cells.GetHeight(); };
    int64_t covered = 0;
    for (VCellRange share : fSelection) {
        share.Intersect(range);
        covered += share.IsEmpty() ? 0 : area(share);
    }
    return covered >= area(range);
}

CellSelectionState VCellView::GetCellSelectionState() const
{
    using enum CellSelectionMode;
    if (fSelection.size() <= 1)
        return fSelection.empty() ? kNone : StateOf(fSelection.front());
    if (IsSelectionColRanges())
        return kColumnRanges;
    return IsSelectionRowRanges() ? kRowRanges : kCellRanges;
}

bool VCellView::IsSelectionColRanges() const
{
    return !fSelection.empty() && std::ranges::all_of(fSelection, &VCellRange::IsWholeColumns);
}

bool VCellView::IsSelectionRowRanges() const
{
    return !fSelection.empty() && std::ranges::all_of(fSelection, &VCellRange::IsWholeRows);
}

bool VCellView::IsFullColumnSelected() const
{
    return Highest(fSelection, &VCellRange::GetBottom) == VCellRange::kEnd;
}

bool VCellView::IsFullRowSelected() const
{
    return Highest(fSelection, &VCellRange::GetRight) == VCellRange::kEnd;
}

int32_t VCellView::GetFirstSelectedColumn() const
{
    return Lowest(fSelection, &VCellRange::GetLeft);
}

int32_t VCellView::GetFirstSelectedRow() const
{
    return Lowest(fSelection, &VCellRange::GetTop);
}

int32_t VCellView::GetLastSelectedColumn() const
{
    return IsFullRowSelected() ? fCols.fCount : Highest(fSelection, &VCellRange::GetRight);
}

int32_t VCellView::GetLastSelectedRow() const
{
    return IsFullColumnSelected() ? fRows.fCount : Highest(fSelection, &VCellRange::GetBottom);
}

bool VCellView::GetCurrentCellSelRange(VCellRange& range) const
{
    if (!HasCurrentCell())
        return false;
    if (fSelection.empty()) {
        range = VCellRange::Cell(fCurrentColumn, fCurrentRow);
        return true;
    }
    for (const VCellRange& selected : fSelection) {
        if (selected.Contains(fCurrentColumn, fCurrentRow)) {
            range = selected;
            return true;
        }
    }
    return false;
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
