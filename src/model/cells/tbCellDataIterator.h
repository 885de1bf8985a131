// Walks the occupied cells of a range, column by column and each column from the top.
//
//     for (tbCellDataIterator cells(view, range); tbCellData* data = cells.Next();)
#pragma once

#include "model/ranges/tbRange.h"

class tbCellData;
class tbTabulon;

/// Holds only a position, so cells may come and go during the walk.
class tbCellDataIterator {
public:
    explicit tbCellDataIterator(const tbTabulon& view, const tbRange& range = tbRange::WholeSheet());

    /// Both answer null at the end. On a new iterator, Next starts the walk too.
    tbCellData* First();
    tbCellData* Next();

    /// Where the cell that was answered last lies.
    int32_t GetColumn() const { return fColumn; }
    int32_t GetRow() const { return fRow; }

private:
    const tbTabulon& fView;
    tbRange fRange;
    int32_t fColumn;
    int32_t fRow;
};
