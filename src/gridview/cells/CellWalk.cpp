/*
 * Steps through the occupied cells by asking a column's list for the next lower row from the
 * current place. The constructor starts one row above the range and steps once, so a new walk
 * already stands on its first cell, or has a null cell at its end.
 */
#include "gridview/cells/CellWalk.h"

#include "gridview/cells/VCellColumn.h"

#include <algorithm>

CellWalk::CellWalk(const VIndexedList& columns, const VCellRange& range, Cells cells)
    : fColumns(&columns)
    , fRange(range)
    , fCells(cells)
    , fPlace{std::max(range.GetLeft(), 1), RowAboveRange()}
{
    ++*this;
}

void CellWalk::operator++()
{
    const VObject* record = fColumns->GetNth(fPlace.column);
    while (fPlace.column <= fRange.GetRight()) {
        if (record) {
            const auto* column = static_cast<const VCellColumn*>(record);
            if (fCells == kAll)
                column->GetLowerCell(fPlace.row, fPlace.cell, fPlace.row);
            else if (fCells == kStyled)
                column->GetLowerStyledCell(fPlace.row, fPlace.cell, fPlace.row);
            else
                column->GetLowerWatchingCell(fPlace.row, fPlace.cell, fPlace.row);
            // With rows 2 to 5, a cell found at row 9 ends this column, and the next starts again
            // from row 1.
            if (fPlace.cell && fPlace.row <= fRange.GetBottom())
                return;
        }
        fPlace.row = RowAboveRange();
        record = fColumns->Next(fPlace.column);
        if (!record)
            break;
    }
    fPlace.cell = nullptr;
}

int32_t CellWalk::RowAboveRange() const
{
    return std::max(fRange.GetTop(), 1) - 1;
}
