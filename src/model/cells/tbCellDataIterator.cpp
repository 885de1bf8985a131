/*
 * Creates its walk at the first Next and steps on only at the following call, so GetColumn and
 * GetRow keep telling about the cell answered last.
 */
#include "model/cells/tbCellDataIterator.h"

#include "model/cells/tbCellData.h"
#include "model/tbTabulon.h"

tbCellDataIterator::tbCellDataIterator(const tbTabulon& view, const tbRange& range, CellWalk::Cells cells)
    : fView(view)
    , fRange(range)
    , fCells(cells)
{
}

tbCellData* tbCellDataIterator::First()
{
    fWalk.reset();
    return Next();
}

tbCellData* tbCellDataIterator::Next()
{
    // Once the end is reached, fPlace has no cell and the walk isn't stepped further.
    if (!fWalk)
        fWalk.emplace(*fView.GetCellColsList(), fRange.ToVCellRange(), fCells);
    else if (fPlace.cell)
        ++*fWalk;
    fPlace = **fWalk;
    return static_cast<tbCellData*>(fPlace.cell);
}
