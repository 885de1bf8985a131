/*
 * Rewrites the references of one formula after rows or columns are inserted or deleted, or a block
 * of cells is moved. Each constructor gets the cell where the formula now stands and works out
 * where it stood before. Apply then resolves a reference from the old cell, adjusts the place it
 * names and stores it again as seen from the new cell. References that name a lost cell are marked
 * invalid.
 */
#include "formula/rewriting/ReferenceShift.h"

#include "platform/base/Saturate.h"

namespace {

/// The column or row that a placed part names.
int64_t Resolve(const CellRefBlock& reference, SheetAxis axis, tbCell formula)
{
    return int64_t{reference.*axis.value} + (IsRelativeKind(reference.*axis.kind) ? formula.*axis.place : 0);
}

/// Makes a placed part name that column or row, and leaves any other alone.
void Aim(CellRefBlock& reference, SheetAxis axis, tbCell formula, int64_t place)
{
    if (IsPlacedKind(reference.*axis.kind))
        reference.*axis.value =
            Saturate<int32_t>(place - (IsRelativeKind(reference.*axis.kind) ? formula.*axis.place : 0));
}

bool Contains(const tbRange& range, int64_t column, int64_t row)
{
    return !range.IsEmpty() && range.Contains(Saturate<int32_t>(column), Saturate<int32_t>(row));
}

} // namespace

InsertionShift::InsertionShift(SheetAxis axis, tbCell cell, int32_t first, int32_t last)
    : ReferenceShift(cell, cell)
    , fAxis(axis)
    , fFirst(first)
    , fCount(last - first + 1)
{
    // Inserting rows 3 and 4 takes a formula from row 5 to row 7, so 7 leads back to 5.
    if (cell.*axis.place >= first)
        fOldCell.*axis.place -= fCount;
}

bool InsertionShift::Apply(CellRefBlock& start, CellRefBlock& end) const
{
    const auto shift = [&](CellRefBlock& reference) {
        const int64_t place = Resolve(reference, fAxis, fOldCell);
        Aim(reference, fAxis, fCell, place >= fFirst ? place + fCount : place);
    };
    shift(start);
    // A single reference is the same object twice and must not be shifted twice.
    if (&end != &start)
        shift(end);
    return true;
}

DeletionShift::DeletionShift(SheetAxis axis, tbCell cell, int32_t first, int32_t last, int32_t firstLinkedRow,
                             int32_t lastLinkedRow)
    : ReferenceShift(cell, cell)
    , fAxis(axis)
    , fFirst(first)
    , fLast(last)
    , fFirstLinkedRow(firstLinkedRow)
    , fLastLinkedRow(lastLinkedRow)
{
    // The first row after the deleted ones now stands at first itself, hence the >=: with rows 3
    // to 5 gone, row 3 was row 6.
    if (cell.*axis.place >= first)
        fOldCell.*axis.place += last - first + 1;
}

/// As it stood before the deletion. A part that names nothing counts as deleted.
int64_t DeletionShift::PlaceOf(const CellRefBlock& reference) const
{
    if (reference.*fAxis.kind == kRefLinkedRow)
        return reference.row == kFirstLinkedRowMark ? fFirstLinkedRow : fLastLinkedRow;
    // Being neither before fFirst nor after fLast, such a part never lets the other end of its
    // range be cut back.
    return IsPlacedKind(reference.*fAxis.kind) ? Resolve(reference, fAxis, fOldCell) : fFirst;
}

bool DeletionShift::Apply(CellRefBlock& start, CellRefBlock& end) const
{
    if (&end == &start)
        return Shift(start, false, 0);
    const bool isRows = fAxis.place == kRowAxis.place;
    // Both ends are judged before either is rewritten, since PlaceOf reads them from the old cell.
    const bool startsAbove = PlaceOf(start) < fFirst;
    const bool endsBelow = PlaceOf(end) > fLast;
    // With rows 3 to 5 deleted, relative rows 4 to 9 become 3 to 6, and 1 to 4 become 1 to 2. A
    // range wholly inside the deletion has neither end cut back.
    const bool startIsKept = Shift(start, isRows && endsBelow, fFirst);
    const bool endIsKept = Shift(end, isRows && startsAbove, fFirst - 1);
    return startIsKept && endIsKept;
}

bool DeletionShift::Shift(CellRefBlock& reference, bool mayCutBack, int32_t cutPlace) const
{
    uint8_t& kind = reference.*fAxis.kind;
    if (!IsPlacedKind(kind))
        return true;
    const int64_t place = PlaceOf(reference);
    if (place < fFirst || place > fLast) {
        Aim(reference, fAxis, fCell, place > fLast ? place - (fLast - fFirst + 1) : place);
        return true;
    }
    // A cut end still reports false: putting rows 3 to 5 back would turn 3 to 6 into 6 to 9, not 4
    // to 9.
    if (mayCutBack && IsRelativeKind(kind))
        Aim(reference, fAxis, fCell, cutPlace);
    else
        kind |= kRefInvalidBit;
    return false;
}

MoveShift::MoveShift(tbCell cell, const tbRange& source, const tbRange& destination, const tbRange& deletedBand,
                     const tbRange& sheet)
    : ReferenceShift(cell, cell)
    , fSource(source)
    , fDestination(destination)
    , fDeletedBand(deletedBand)
    , fSheet(sheet)
    , fColumnStep(destination.GetLeft() - source.GetLeft())
    , fRowStep(destination.GetTop() - source.GetTop())
{
    if (destination.Contains(cell.fColumn, cell.fRow))
        fOldCell = {cell.fColumn - fColumnStep, cell.fRow - fRowStep};
}

bool MoveShift::Apply(CellRefBlock& start, CellRefBlock& end) const
{
    const bool startIsKept = Shift(start);
    // The end is tested first so that it is rewritten even when the start was lost.
    return (&end == &start || Shift(end)) && startIsKept;
}

bool MoveShift::Shift(CellRefBlock& reference) const
{
    int64_t column = Resolve(reference, kColumnAxis, fOldCell);
    int64_t row = Resolve(reference, kRowAxis, fOldCell);
    const bool namesCell = IsPlacedKind(reference.columnKind) && IsPlacedKind(reference.rowKind);
    const bool isCarried = namesCell && Contains(fSource, column, row);
    if ((namesCell && Contains(fDeletedBand, column, row))
        || (isCarried && !Contains(fSheet, column + fColumnStep, row + fRowStep))) {
        reference.columnKind |= kRefInvalidBit;
        reference.rowKind |= kRefInvalidBit;
        return false;
    }
    if (isCarried) {
        column += fColumnStep;
        row += fRowStep;
    }
    // When formula and target are carried together, a relative offset comes out unchanged; with
    // only the target carried 3 columns to the right, it grows by 3.
    Aim(reference, kColumnAxis, fCell, column);
    Aim(reference, kRowAxis, fCell, row);
    // The way back would take along a reference to a cell that the block came to cover.
    return isCarried || !namesCell || !Contains(fDestination, column, row);
}
