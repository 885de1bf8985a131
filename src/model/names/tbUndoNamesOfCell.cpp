#include "model/names/tbUndoNamesOfCell.h"

#include "model/names/tbCellNameList.h"
#include "model/tbTabulon.h"

#include <utility>

tbUndoNamesOfCell::tbUndoNamesOfCell(tbTabulon& view, tbCell cell)
    : tbUndoSwap(TBUndoName::kCellName)
    , fCell(cell)
    , fNames(view.GetCellNamesList().GetNamesOf(cell.fColumn, cell.fRow))
{
}

tbUndoNamesOfCell::tbUndoNamesOfCell(tbTabulon&, tbCell cell, const VString& added)
    : tbUndoSwap(TBUndoName::kCellName)
    , fCell(cell)
    , fOnlyAdded(true)
{
    if (!added.IsEmpty())
        fNames.emplace_back(added);
}

void tbUndoNamesOfCell::Swap(tbTabulon& view)
{
    if (fOnlyAdded)
        return SwapAdded(view);
    tbCellNameList& names = view.GetCellNamesList();
    std::vector<VText> present = names.GetNamesOf(fCell.fColumn, fCell.fRow);
    names.ReplaceNamesOf(fCell.fColumn, fCell.fRow, fNames);
    try {
        // What reads a name may read another cell now.
        view.SetRefreshsDirty();
    } catch (...) {
        names.ReplaceNamesOf(fCell.fColumn, fCell.fRow, present);
        throw;
    }
    fNames = std::move(present);
    view.SetDirtyDocument(true);
}

bool tbUndoNamesOfCell::Holds(tbTabulon& view) const
{
    const tbCellNameList& names = view.GetCellNamesList();
    if (!fOnlyAdded)
        return names.WouldKeepNamesOf(fCell.fColumn, fCell.fRow, fNames);
    if (fNames.empty())
        return true;
    // As SwapAdded decides whether it changes anything.
    tbCell owner;
    const bool found = names.FindNamedCell(fNames.front(), owner.fColumn, owner.fRow);
    return fAddedIsIn ? !found || owner != fCell : found;
}

void tbUndoNamesOfCell::SwapAdded(tbTabulon& view)
{
    if (fNames.empty())
        return;
    tbCellNameList& names = view.GetCellNamesList();
    const VText& name = fNames.front();
    tbCell owner;
    const bool found = names.FindNamedCell(name, owner.fColumn, owner.fRow);
    // The undo takes the name away when the cell has it, which a change that failed before it gave it hasn't; the redo
    // gives it back unless another cell has taken it meanwhile.
    const bool changes = fAddedIsIn ? found && owner == fCell : !found;
    if (changes) {
        const auto toggle = [&](bool present) {
            if (present)
                names.DeleteNamed(name);
            else
                names.Add({fCell.fColumn, fCell.fRow, name});
        };
        toggle(fAddedIsIn);
        try {
            view.SetRefreshsDirty();
        } catch (...) {
            toggle(!fAddedIsIn);
            throw;
        }
        view.SetDirtyDocument(true);
    }
    fAddedIsIn = !fAddedIsIn;
}
