// A walk over the occupied cells of a range for the functions that read many of them. Most cells of a long range are
// values, or formulas that hold their result and are not being evaluated: reading them needs no computing and changes
// nothing, so a column's run of them is read straight from its list. Any other cell may compute, and so change the
// sheet, so after it the walk looks its column up again from the row that it reached, in the same order as the cells
// lie.
#pragma once

#include "gridview/VCellView.h"
#include "gridview/cells/VCellColumn.h"
#include "model/cells/tbCellData.h"

#include <algorithm>

/// Walks the occupied cells of `cells`, column by column and each from top to bottom. `read(data, column, row)` takes a
/// cell where it lies and must change nothing: true to go on, false to have `take(data, column, row)` take it instead,
/// which may compute. The walk ends as soon as `ended()`, before a cell's take too.
template <class Read, class Take, class Ended>
void WalkOccupiedCells(const VCellView& view, const VCellRange& cells, Read read, Take take, Ended ended)
{
    const VIndexedList& columns = *view.GetCellColsList();
    const int32_t bottom = cells.GetBottom();
    for (int32_t column = std::max(cells.GetLeft(), 1) - 1;
         columns.Next(column) && column <= cells.GetRight() && !ended();) {
        const auto readCell = [&](int32_t row, VObject* cell) {
            return read(static_cast<tbCellData&>(*static_cast<VCell*>(cell)), column, row);
        };
        for (int32_t row = std::max(cells.GetTop(), 1) - 1;;) {
            const auto* record = static_cast<const VCellColumn*>(columns.GetNth(column));
            const VIndexedList* list = record ? record->GetCellsList() : nullptr;
            if (!list || (row = list->VisitAfter(row, bottom, readCell)) == 0)
                break;
            if (ended())
                return;
            take(static_cast<tbCellData&>(*static_cast<VCell*>(list->GetNth(row))), column, row);
            if (ended())
                return;
        }
    }
}
