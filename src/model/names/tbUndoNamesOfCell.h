// The undo of a change of one cell's names, which keeps only that cell's names: giving a name costs what the cell has,
// not what the whole list holds.
#pragma once

#include "core/strings/VString.h"
#include "model/SheetTypes.h"
#include "model/undo/tbUndo.h"

#include <vector>

class tbTabulon;

/// Recorded before the change. Undone and redone, it gives the cell the names that it had and keeps those it had since.
class tbUndoNamesOfCell final : public tbUndoSwap {
public:
    tbUndoNamesOfCell(tbTabulon& view, tbCell cell);
    /// For a change that only gives the cell that name, or, when it is empty, changes nothing: the undo takes the name
    /// away and the redo gives it back, without looking at the cell's other names.
    tbUndoNamesOfCell(tbTabulon& view, tbCell cell, const VString& added);

private:
    void Swap(tbTabulon& view) override;
    void SwapAdded(tbTabulon& view);
    /// Asks for no memory.
    bool Holds(tbTabulon& view) const override;

    tbCell fCell;
    std::vector<VText> fNames;
    bool fOnlyAdded = false; ///< fNames holds the added name alone, or nothing.
    bool fAddedIsIn = true;  ///< The next swap is an undo of the addition.
};
