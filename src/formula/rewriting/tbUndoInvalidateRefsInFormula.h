// Keeps a formula's references as they were before a deletion or a move that the opposite change can't take back.
#pragma once

#include "formula/tbCellFormula.h"
#include "model/undo/tbUndo.h"

/// Is recorded after the change, and so undone before it: the change's own undo then puts the references back.
class tbUndoInvalidateRefsInFormula final : public tbUndo {
public:
    /// `cell` is where the change left the formula.
    tbUndoInvalidateRefsInFormula(tbTabulon&, tbCell cell, SavedReferences references)
        : tbUndo(TBUndoName::kInvalidateRefs)
        , fCell(cell)
        , fReferences(std::move(references))
    {
    }

    void DoUndo(tbTabulon& view) override;
    void DoRedo(tbTabulon&) override {}

private:
    /// The undo lends the references to the formula at the cell: it changes nothing when no formula is there, or when
    /// that one holds them already. Asks for no memory.
    bool HoldsWhatReplayLays(tbTabulon& view) const override;

    tbCell fCell;
    SavedReferences fReferences;
};
