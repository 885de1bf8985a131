// A formula follows the insertion, deletion and moving of cells: its references, its records and its result.
#include "formula/dependencies/tbDependencyManager.h"
#include "formula/rewriting/ReferenceShift.h"
#include "formula/rewriting/tbUndoInvalidateRefsInFormula.h"
#include "formula/tbCellFormula.h"
#include "model/tbTabulon.h"

#include <array>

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

/// Two for each reference or range.
std::vector<CellRefBlock> tbCellFormula::GetOwnReferences() const
{
    std::vector<CellRefBlock> references;
    ForEachCellRefOrRange(fBlock.GetTokens(), [&](const uint16_t* start, const uint16_t* end) {
        references.insert(references.end(), {LoadCellRef(start, GetAnchorRow()), LoadCellRef(end, GetAnchorRow())});
    });
    return references;
}

void tbCellFormula::Rewrite(tbTabulon& view, const ReferenceShift& shift)
{
    if (!fBlock)
        return;
    const tbCell cell = shift.GetCell();
    const tbCell recorded = shift.GetRecordedCell();
    const tbRange sheet = view.GetSheetRange();
    tbDependencyManager& manager = view.GetDependencyManager();

    // First the new references, and the room for them, with nothing changed yet: a formula that runs out of memory
    // here or while its records move keeps its words, its records and its saved references, and can be told again.
    SavedReferences old{shift.GetOldCell(), GetOwnReferences()};
    const SavedReferences* saved = fRare ? fRare->savedReferences.get() : nullptr;
    const bool restores = saved && saved->fCell == cell && saved->fReferences.size() == old.fReferences.size();
    // Room for the new references that stays from one formula to the next, since a change rewrites them all.
    thread_local std::vector<CellRefBlock> room;
    room.resize(old.fReferences.size());
    std::vector<CellRefBlock>& now = room;
    struct Change {
        ptrdiff_t offset;
        CellRefBlock reference;
    };
    std::vector<Change> changes;

    bool isReversible = true;
    bool changesValue = cell != old.fCell && (fUsesPosition || fReadsOtherAreas);
    size_t index = 0;
    // The words are changed only where a reference moves, so that blocks shared with other formulas mostly stay so.
    // A changed reference is stored as an offset from the cell, among references that all are: a block with anchored
    // rows gives way to a plain copy.
    const int32_t anchorRow = GetAnchorRow();
    const uint16_t* const tokens = fBlock.GetTokens();
    const auto store = [&](const uint16_t* data, const CellRefBlock& reference) {
        if (LoadCellRef(data, anchorRow) != reference)
            changes.push_back({data - tokens, reference});
    };
    ForEachCellRefOrRange(tokens, [&](const uint16_t* startData, const uint16_t* endData) {
        CellRefBlock start = restores ? saved->fReferences[index] : old.fReferences[index];
        CellRefBlock rangeEnd = restores ? saved->fReferences[index + 1] : old.fReferences[index + 1];
        CellRefBlock& end = startData == endData ? start : rangeEnd;
        if (!restores)
            isReversible &= shift.Apply(start, end);
        store(startData, start);
        store(endData, end);
        now[index] = start;
        now[index + 1] = end;

        const Corners before = CornersOf(old.fReferences[index], old.fReferences[index + 1], old.fCell);
        const Corners after = CornersOf(start, end, cell);
        changesValue |= !HaveSameSize(before, after) || LiesBeyond(before, sheet) || LiesBeyond(after, sheet)
                        || (fUsesPosition && before != after);
        index += 2;
    });
    FormulaBlock plain;
    if (!changes.empty()) {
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
        for (; moved < now.size(); moved += 2) {
            manager.UpdateSourcesFor(recorded.fColumn, recorded.fRow, cell.fColumn, cell.fRow, old.fReferences[moved],
                                     old.fReferences[moved + 1], now[moved], now[moved + 1]);
        }
        MoveRefreshes(view, recorded, cell);
        refreshesMoved = true;
        // A mark that is still deferred was noted under the formula's old cell. A formula marked for nothing only
        // computes once more.
        if (marks) {
            Mark(view, cell.fColumn, cell.fRow);
            manager.AddRewrittenFormula(cell.fColumn, cell.fRow);
        }
        if (!isReversible)
            view.RecordUndo<tbUndoInvalidateRefsInFormula>(cell, SavedReferences(old));
    } catch (...) {
        if (refreshesMoved)
            MoveRefreshes(view, cell, recorded);
        while (moved > 0) {
            moved -= 2;
            manager.UpdateSourcesFor(cell.fColumn, cell.fRow, recorded.fColumn, recorded.fRow, now[moved],
                                     now[moved + 1], old.fReferences[moved], old.fReferences[moved + 1]);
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
    if (!changes.empty()) {
        uint16_t* const words = fBlock.GetTokensToChange();
        for (const Change& change : changes)
            StoreCellRef(words + change.offset, change.reference);
    }
    if (restores || !isReversible)
        SetBlock(std::move(fBlock), GetAnchorRow());
}
