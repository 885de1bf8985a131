/*
 * Handles the header that column and row records share, and frees a cell only after its hooks
 * return.
 */
#include "gridview/cells/GridLine.h"

bool GridLine::CanBeDeleted()
{
    return !fHeader;
}

void GridLine::ForgetCellFrames()
{
    if (fHeader)
        fHeader->ForgetFrames();
}

void GridLine::DisposeCell(std::unique_ptr<VCell>& cell, VCellView& view, int32_t column, int32_t row)
{
    if (cell)
        cell->DetachAndDispose(view, column, row);
    cell.reset();
}
