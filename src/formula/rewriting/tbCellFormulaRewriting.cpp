// A formula follows the insertion, deletion and moving of cells: its references, its records and its result.
#include "formula/dependencies/tbDependencyManager.h"
#include "formula/rewriting/ReferenceShift.h"
#include "formula/rewriting/tbUndoInvalidateRefsInFormula.h"
#include "formula/tbCellFormula.h"
#include "model/tbTabulon.h"

#include <array>
#include <vector>

namespace {

/// Left, top, right and bottom as a range's two references name them.
using Corners = std::array<int64_t, 4>;

Corners CornersOf(const CellRefBlock& start, const CellRefBlock& end, tbCell formula)
{
    return {start.ColumnFrom(formula.fColumn), start.RowFrom(formula.fRow), end.ColumnFrom(formula.fColumn),
            end.RowFrom(formula.fRow)};
}

bool HaveSameSize(const Corners& a, const Corners& b)
{
    return a[2] - a[0] == b[2] - b[0] && a[3] - a[1] == b[3] - b[1];
}

bool LiesBeyond(const Corners& corners, const tbRange& sheet)
{
    return std::max(corners[0], corners[2]) > sheet.GetRight() || std::max(corners[1], corners[3]) > sheet.GetBottom();
}

} // namespace

void tbCellFormula::InsertRows(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last)
{
    Rewrite(view, InsertionShift(kRowAxis, {column, row}, first, last));
}

void tbCellFormula::InsertCols(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last)
{
    Rewrite(view, InsertionShift(kColumnAxis, {column, row}, first, last));
}

void tbCellFormula::DelRows(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last)
{
    Rewrite(view,
            DeletionShift(kRowAxis, {column, row}, first, last, view.GetFirstLinkedRow(), view.GetLastLinkedRow()));
}

void tbCellFormula::DelCols(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last)
{
    Rewrite(view, DeletionShift(kColumnAxis, {column, row}, first, last));
}

void tbCellFormula::MoveCells(tbTabulon& view, int32_t column, int32_t row, const tbRange& source,
                              const tbRange& destination, const tbRange& deletedBand)
{
    Rewrite(view, MoveShift({column, row}, source, destination, deletedBand, view.GetSheetRange()));
}

void tbCellFormula::SetInvalidatedReferences(const SavedReferences& references)
{
    if (!fRare)
        fRare = std::make_unique<Rare>();
    fRare->savedReferences = std::make_unique<SavedReferences>(references);
}

void tbCellFormula::Rewrite(tbTabulon& view, const ReferenceShift& shift)
{
    if (!fBlock)
        return;
    const tbCell cell = shift.GetCell();
    const tbCell recorded = shift.GetRecordedCell();
    const tbCell oldCell = shift.GetOldCell();
    const tbRange sheet = view.GetSheetRange();
    tbDependencyManager& manager = view.GetDependencyManager();

    // First the new references, and the room for them, with nothing changed yet: a formula that runs out of memory
    // here or while its records move keeps its words, its records and its saved references, and can be told again.
    // The room stays from one formula to the next, since a change rewrites them all.
    struct Moving {
        CellRefBlock oldStart, oldEnd, start, end;
        bool single;
    };
    thread_local std::vector<Moving> room;
    room.clear();
    const int32_t anchorRow = GetAnchorRow();
    ForEachCellRefOrRange(fBlock.GetTokens(), [&](const uint16_t* startData, const uint16_t* endData) {
        const CellRefBlock start = LoadCellRef(startData, anchorRow);
        const bool single = startData == endData;
        room.push_back({start, single ? start : LoadCellRef(endData, anchorRow), {}, {}, single});
    });
    const SavedReferences* saved = fRare ? fRare->savedReferences.get() : nullptr;
    const bool restores = saved && saved->fCell == cell && saved->fReferences.size() == 2 * room.size();

    bool isReversible = true;
    bool changesValue = cell != oldCell && (fUsesPosition || fReadsOtherAreas);
    bool changesWords = false;
    // The words are changed only where a reference moves, so that blocks shared with other formulas mostly stay so.
    // A changed reference is stored as an offset from the cell, among references that all are: a block with anchored
    // rows gives way to a plain copy.
    for (size_t index = 0; Moving & reference : room) {
        CellRefBlock start = restores ? saved->fReferences[index] : reference.oldStart;
        CellRefBlock rangeEnd = restores ? saved->fReferences[index + 1] : reference.oldEnd;
        CellRefBlock& end = reference.single ? start : rangeEnd;
        index += 2;
        if (!restores)
            isReversible &= shift.Apply(start, end);
        reference.start = start;
        reference.end = end;
        changesWords |= start != reference.oldStart || end != reference.oldEnd;

        const Corners before = CornersOf(reference.oldStart, reference.oldEnd, oldCell);
        const Corners after = CornersOf(start, end, cell);
        changesValue |= !HaveSameSize(before, after) || LiesBeyond(before, sheet) || LiesBeyond(after, sheet)
                        || (fUsesPosition && before != after);
    }
    FormulaBlock plain;
    if (changesWords) {
        if (fAnchorRow != 0)
            plain = fBlock.Plain(anchorRow);
        else
            fBlock.GetTokensToChange(); // Words of its own, which only the commit below changes.
    }

    // The records follow, and go back to where they were when one can't.
    size_t moved = 0;
    bool refreshesMoved = false;
    const bool marks = changesValue || restores || !isReversible || (fIsMarked && !view.GetComputeNow());
    try {
        for (; moved < room.size(); ++moved) {
            const Moving& reference = room[moved];
            manager.UpdateSourcesFor(recorded.fColumn, recorded.fRow, cell.fColumn, cell.fRow, reference.oldStart,
                                     reference.oldEnd, reference.start, reference.end);
        }
        MoveRefreshes(view, recorded, cell);
        refreshesMoved = true;
        // A mark that is still deferred was noted under the formula's old cell. A formula marked for nothing only
        // computes once more.
        if (marks) {
            Mark(view, cell.fColumn, cell.fRow);
            manager.AddRewrittenFormula(cell.fColumn, cell.fRow);
        }
        if (!isReversible) {
            SavedReferences old{oldCell, {}};
            old.fReferences.reserve(2 * room.size());
            for (const Moving& reference : room)
                old.fReferences.insert(old.fReferences.end(), {reference.oldStart, reference.oldEnd});
            if (view.IsIgnoring() && manager.KeepsLostReferences())
                manager.KeepLostReferences(cell, std::move(old));
            else
                view.RecordUndo<tbUndoInvalidateRefsInFormula>(cell, std::move(old));
        }
    } catch (...) {
        if (refreshesMoved)
            MoveRefreshes(view, cell, recorded);
        while (moved > 0) {
            const Moving& reference = room[--moved];
            manager.UpdateSourcesFor(cell.fColumn, cell.fRow, recorded.fColumn, recorded.fRow, reference.start,
                                     reference.end, reference.oldStart, reference.oldEnd);
        }
        throw;
    }

    // Nothing below allocates.
    if (fRare && fRare->savedReferences) {
        fRare->savedReferences.reset();
        ForgetRareIfEmpty();
    }
    if (plain)
        SetBlock(std::move(plain));
    if (changesWords) {
        // The plain copy has the same words, each reference where it was.
        const Moving* reference = room.data();
        ForEachCellRefOrRange(fBlock.GetTokensToChange(), [&](uint16_t* startData, uint16_t* endData) {
            if (reference->start != reference->oldStart)
                StoreCellRef(startData, reference->start);
            if (reference->end != reference->oldEnd)
                StoreCellRef(endData, reference->end);
            ++reference;
        });
    }
    if (restores || !isReversible)
        SetBlock(std::move(fBlock), GetAnchorRow());
}
