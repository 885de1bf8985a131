// The commands that sort a range by one key or several, and a column as a click on its header would.
#include "area/tbAreaCommandContext.h"
#include "host/VEngine.h"
#include "model/linked/tbLinkedRange.h"
#include "sheetview/WithoutUndo.h"

namespace {

using enum TBLanguageErrorKind;

constexpr int32_t kMostKeys = 16;
enum ColumnOrder { kAscendingOrder = 2, kDescendingOrder = 3 };

// The start goes through the sheet's own checks, and the end must then be a real line at or after
// it, so the result is never empty. On a sheet of 10 columns, left 3 with right 10 passes, while
// right 11 or right 2 raises kBadColumn.
VCellRange CheckSortRange(const tbAreaCommandContext& view, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    view->CheckColumn(left);
    view->CheckRow(top);
    view.Require(right >= left && right <= view->GetCellColCount(), kBadColumn);
    view.Require(bottom >= top && bottom <= view->GetCellRowCount(), kBadRow);
    return {left, top, right, bottom};
}

void SortRange(const tbAreaCommandContext& view, const VCellRange& range, bool byColumn,
               std::span<const tbSortKey> keys)
{
    // With byColumn a key is a column number, tried on the top row of the range; otherwise it is a
    // row number, tried on the left column. For columns 2 to 5, key 6 is refused before anything
    // moves.
    for (const tbSortKey key : keys)
        view.Require(byColumn ? range.Contains(key.fLine, range.GetTop()) : range.Contains(range.GetLeft(), key.fLine),
                     kBadColumn);
    view.Require(!view->HoldsLinkedCells(range), kLinkedRowsNotSorted);
    // Without undo, a sort that fails part-way puts the range back from a copy.
    ChangeRangesWhole(*view, {range}, [&] {
        if (byColumn)
            view->SortCols(range, keys);
        else
            view->SortRows(range, keys);
    });
    view->CheckRedraw();
}

} // namespace

void tbPackage::tbSortOne(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t byColumn,
                          int32_t key, int16_t descending)
{
    const tbAreaCommandContext view(this, area);
    // The second member of a key is true for ascending, so a descending argument of 0 gives an
    // ascending key.
    SortRange(view, CheckSortRange(view, left, top, right, bottom), byColumn != 0, {{{key, descending == 0}}});
}

void tbPackage::tbSortMany(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t byColumn,
                           VariableBlock& keys, VariableBlock& descending)
{
    const tbAreaCommandContext view(this, area);
    const VCellRange range = CheckSortRange(view, left, top, right, bottom);
    // Both blocks must be numeric arrays before their counts and elements are read.
    view.Require(VEngine::IsNumericArray(keys) && VEngine::IsNumericArray(descending), kNumericArrayExpected);
    const int32_t count = VEngine::GetArrayCount(keys);
    view.Require(count >= 1 && count <= kMostKeys, kEmptyArray);
    view.Require(VEngine::GetArrayCount(descending) == count, kArraySizesDiffer);

    std::vector<tbSortKey> sortKeys;
    // Elements are read from index 1 up to count, and a key takes its direction from the same
    // index in the other array.
    for (int32_t index = 1; index <= count; ++index)
        sortKeys.push_back({VEngine::GetArrayLong(keys, index), VEngine::GetArrayLong(descending, index) == 0});
    SortRange(view, range, byColumn != 0, sortKeys);
}

void tbPackage::tbSortColumn(AreaRef area, int32_t column, int32_t order)
{
    const tbAreaCommandContext view(this, area);
    view.Require(column >= 1 && column <= view->GetCellColCount(), kBadColumn);
    view.Require(order == kAscendingOrder || order == kDescendingOrder, kBadSelector);
    const bool sorted = view->SetSortColumn(column, order == kAscendingOrder);
    // A false result is an error only for a column of the linked range. If that range covers
    // columns 3 to 5, false for column 4 raises kLinkedRowsNotSorted, and false for column 6
    // passes quietly.
    view.Require(sorted || !view->GetLinkedRange() || column < view->GetLinkedRange()->GetFirstColumn()
                     || column > view->GetLinkedRange()->GetLastColumn(),
                 kLinkedRowsNotSorted);
    view->CheckRedraw();
}
