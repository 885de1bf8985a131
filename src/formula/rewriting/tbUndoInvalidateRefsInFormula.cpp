/*
 * Looks the cell up anew at each replay and hands the kept references to whatever formula stands
 * there; the check mirrors the undo, with nothing to do counting as held.
 */
#include "formula/rewriting/tbUndoInvalidateRefsInFormula.h"

#include "model/tbTabulon.h"

void tbUndoInvalidateRefsInFormula::DoUndo(tbTabulon& view)
{
    tbCellData* data = view.GetCellData(fCell.fColumn, fCell.fRow);
    if (data && data->IsAFormula())
        static_cast<tbCellFormula*>(data)->SetInvalidatedReferences(fReferences);
}

bool tbUndoInvalidateRefsInFormula::HoldsWhatReplayLays(tbTabulon& view) const
{
    const tbCellData* data = view.GetCellData(fCell.fColumn, fCell.fRow);
    return !data || !data->IsAFormula() || static_cast<const tbCellFormula*>(data)->HoldsLentReferences(fReferences);
}
