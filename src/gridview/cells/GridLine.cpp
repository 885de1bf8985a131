#include "gridview/cells/GridLine.h"

#include "gridview/geometry/GridAxis.h"

void GridLine::SetVisible(bool visible)
{
    if (fAxis && visible != fVisible)
        fAxis->ForgetPositions();
    fVisible = visible;
}

bool GridLine::CanBeDeleted()
{
    return !fHeader && fVisible && fSize == kNoSize && fMinimum == kNoSize && fMaximum == kNoSize;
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
