// Telling the formulas that a block of cells has moved, whole or not at all. Each formula follows or stays as it was;
// when one can't, those told before it are told the opposite move, with the references that they had, so that even a
// reference that the move made invalid comes back.
#include "formula/tbCellFormula.h"
#include "formula/tokens/TokenData.h"
#include "model/LanguageError.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/tbTabulon.h"
#include "model/undo/tbUndoMgr.h"

#include <utility>
#include <vector>

namespace {

struct MovedFormula {
    tbCellFormula* formula;
    tbCell cell;   ///< Where it is after the move.
    tbCell before; ///< Where it was.
};

/// The formulas in the order of the walk over the cells, as the block has left them.
std::vector<MovedFormula> GatherFormulas(tbTabulon& view, const tbRange& source, const tbRange& destination)
{
    std::vector<MovedFormula> formulas;
    for (auto cells = tbCellDataIterator::Watching(view); tbCellData* data = cells.Next();) {
        if (!data->IsAFormula())
            continue;
        const tbCell cell{cells.GetColumn(), cells.GetRow()};
        tbCell before = cell;
        // Only carried cells lie in the destination once the block is there.
        if (destination.Contains(cell.fColumn, cell.fRow)) {
            before.fColumn -= destination.GetLeft() - source.GetLeft();
            before.fRow -= destination.GetTop() - source.GetTop();
        }
        formulas.push_back({static_cast<tbCellFormula*>(data), cell, before});
    }
    return formulas;
}

} // namespace

/// Two for each reference or range, as the rewriting reads them.
SavedReferences tbCellFormula::SaveReferences(tbCell cell) const
{
    SavedReferences saved{cell, {}};
    ForEachCellRefOrRange(fBlock.GetTokens(), [&](const uint16_t* start, const uint16_t* end) {
        saved.fReferences.insert(saved.fReferences.end(),
                                 {LoadCellRef(start, GetAnchorRow()), LoadCellRef(end, GetAnchorRow())});
    });
    return saved;
}

void tbTabulon::MoveFormulaReferences(const tbRange& source, const tbRange& destination, const tbRange& deletedBand)
{
    const std::vector<MovedFormula> formulas = GatherFormulas(*this, source, destination);
    tbUndoMgr& undo = GetUndoManager();
    // A formula that the opposite move can't bring back records the references that it had. While recording is
    // ignored, as when an action is replayed, they are kept until the move is done instead, and so are those of each
    // formula that holds references lent back by an undo, which the move uses up.
    const bool keeps = undo.IsIgnoring();
    const size_t kept = keeps ? StartKeepingLostReferences() : 0;
    struct StopKeeping {
        tbTabulon& view;
        bool keeps;
        ~StopKeeping()
        {
            if (keeps)
                view.StopKeepingLostReferences();
        }
    } stopKeeping{*this, keeps};
    std::vector<std::pair<size_t, SavedReferences>> lent;
    const int32_t recorded = undo.CountGrouped();
    size_t told = 0;
    try {
        for (; told < formulas.size(); ++told) {
            const MovedFormula& moved = formulas[told];
            if (keeps && moved.formula->HoldsLentReferences())
                lent.emplace_back(told, moved.formula->SaveReferences(moved.before));
            moved.formula->MoveCells(*this, moved.cell.fColumn, moved.cell.fRow, source, destination, deletedBand);
        }
    } catch (...) {
        // The references that the formulas lost come back first, to be found by the opposite move, which then takes
        // nothing else from the shift, and records nothing.
        bool whole = true;
        if (keeps) {
            whole = LendLostReferences(kept);
            for (const auto& [index, references] : lent) {
                try {
                    if (index < told)
                        formulas[index].formula->SetInvalidatedReferences(references);
                } catch (...) {
                    whole = false;
                }
            }
        } else {
            undo.TakeBackGroupedAfter(*this, recorded);
        }
        const StIgnoreUndo quiet(*this);
        // A formula that runs out of memory keeps what it had, and is told once more.
        while (told > 0) {
            const MovedFormula& moved = formulas[--told];
            whole &= TryTwiceForMemory([&] {
                moved.formula->MoveCells(*this, moved.before.fColumn, moved.before.fRow, destination, source,
                                         tbRange());
            });
        }
        try {
            SetTargetsOfRewrittenDirty();
        } catch (...) {
            whole = false;
        }
        if (!whole) {
            undo.Reset();
            throw TBLanguageErrorKind::kNotPutBackWhole;
        }
        throw;
    }
    SetTargetsOfRewrittenDirty();
}
