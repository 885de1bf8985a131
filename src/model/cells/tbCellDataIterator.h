// Walks the occupied cells of a range, column by column and each column from the top.
//
//     for (tbCellDataIterator cells(view, range); tbCellData* data = cells.Next();)
#pragma once

#include "gridview/cells/CellWalk.h"
#include "model/ranges/tbRange.h"

#include <optional>

class tbCellData;
class tbTabulon;

/// Holds only a position, so cells may come and go during the walk.
class tbCellDataIterator {
public:
    explicit tbCellDataIterator(const tbTabulon& view, const tbRange& range = tbRange::WholeSheet(),
                                CellWalk::Cells cells = CellWalk::kAll);
    /// Visits only the cells that have an own style, and costs nothing for the others.
    static tbCellDataIterator WithOwnStyle(const tbTabulon& view, const tbRange& range = tbRange::WholeSheet())
    {
        return tbCellDataIterator(view, range, CellWalk::kStyled);
    }
    /// Visits only the cells that watch lines: formulas and cells bound to host data.
    static tbCellDataIterator Watching(const tbTabulon& view, const tbRange& range = tbRange::WholeSheet())
    {
        return tbCellDataIterator(view, range, CellWalk::kWatching);
    }

    /// Both answer null at the end. On a new iterator, Next starts the walk too.
    tbCellData* First();
    tbCellData* Next();

    /// Where the cell that was answered last lies.
    int32_t GetColumn() const { return fPlace.column; }
    int32_t GetRow() const { return fPlace.row; }

private:
    const tbTabulon& fView;
    tbRange fRange;
    CellWalk::Cells fCells;
    std::optional<CellWalk> fWalk;
    PlacedCell fPlace;
};
