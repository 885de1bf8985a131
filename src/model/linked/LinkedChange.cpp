/*
 * Keeps the binding of a sheet to its linked range for undo, and groups changes to linked data so
 * that a failure takes them back. tbUndoLinkedRange copies the range, its columns and its sort
 * state, and exchanges them with the bound ones on each replay. StLinkedChange opens an undo group
 * and remembers where it began; its destructor takes the records back if an exception is passing
 * through, and otherwise drops them from the group. KeepBinding is called inside such a scope to
 * record the binding. StLinkedRowsRecorded marks a linked change without any grouping.
 */
#include "model/linked/LinkedChange.h"

#include "core/strings/VString.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/tbTabulon.h"

#include <algorithm>
#include <exception>

// Without a linked range, fRange stays null. Swap then only unbinds what it finds, and Holds
// expects a view without a range.
tbUndoLinkedRange::tbUndoLinkedRange(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kNone)
{
    const tbLinkedRange* range = view.GetLinkedRange();
    if (!range)
        return;
    auto kept = std::make_shared<tbLinkedRange>(range->GetFirstRow());
    kept->SetMasterTable(range->GetMasterTable());
    kept->SetStoredRowCount(range->GetRowCount());
    fColumns.reserve(range->GetLinkedColumns().size());
    for (const tbLinkedColumn* column : range->GetLinkedColumns()) {
        fColumns.push_back(column->Clone());
        // The kept range only points to the clones, which fColumns owns. The sort state goes into
        // fState and not into the range, so Holds has to read it from there.
        kept->AddLinkedColumn(fColumns.back().get());
    }
    fState.sortColumn = range->GetSortColumn();
    fState.sortAscending = range->GetSortOrder();
    fState.dirtyRows = range->IsDirtyRows();
    fRange = std::move(kept);
}

tbUndoLinkedRange::~tbUndoLinkedRange()
{
    // The range lets go of its columns first.
    fRange.reset();
}

/// What the action keeps stays kept until it is bound: a failure binds again the range that the replay found.
void tbUndoLinkedRange::Swap(tbTabulon& view)
{
    std::vector<std::unique_ptr<tbLinkedColumn>> bound;
    // The live range is unbound first, and its columns and state are taken along, so that they can
    // be bound again on failure or kept for the opposite step.
    std::shared_ptr<tbLinkedRange> range = view.UnbindLinkedRange(bound);
    tbLinkedRangeState state = range ? range->TakeState() : tbLinkedRangeState();
    if (fRange) {
        try {
            view.BindLinkedRange(fRange, fColumns, fState);
        } catch (...) {
            // The result of the second attempt is ignored, because the caller is to get the first
            // exception. The members below are not yet assigned at that point.
            if (range)
                static_cast<void>(TryTwice([&] { view.BindLinkedRange(range, bound, state); }));
            throw;
        }
    }
    // The action now holds what was bound before, so the next Swap goes the other way: one object
    // serves both undo and redo.
    fRange = std::move(range);
    fColumns = std::move(bound);
    fState = std::move(state);
}

bool tbUndoLinkedRange::Holds(tbTabulon& view) const
{
    const tbLinkedRange* bound = view.GetLinkedRange();
    // With one side missing, they match only if the other is missing too.
    if (!fRange || !bound)
        return !fRange && !bound;
    if (bound->GetFirstRow() != fRange->GetFirstRow() || bound->GetMasterTable() != fRange->GetMasterTable()
        || bound->GetRowCount() != fRange->GetRowCount() || bound->GetSortColumn() != fState.sortColumn
        || bound->GetSortOrder() != fState.sortAscending)
        return false;
    const std::vector<tbLinkedColumn*>& columns = bound->GetLinkedColumns();
    const std::vector<tbLinkedColumn*>& kept = fRange->GetLinkedColumns();
    // The columns must agree in number and order as well as in each property. The dirty rows play
    // no part in the comparison.
    return std::ranges::equal(columns, kept, [](const tbLinkedColumn* one, const tbLinkedColumn* other) {
        VText oneName, otherName;
        one->GetRefString(oneName);
        other->GetRefString(otherName);
        return one->GetColumn() == other->GetColumn() && one->IsArray() == other->IsArray()
               && one->IsField() == other->IsField() && one->IsCallBack() == other->IsCallBack()
               && one->GetVarRange() == other->GetVarRange() && one->GetTable() == other->GetTable()
               && one->GetField() == other->GetField() && oneName.ToUTF8() == otherName.ToUTF8();
    });
}

StLinkedRowsRecorded::StLinkedRowsRecorded(tbTabulon& view)
    : fView(view)
{
    view.StartLinkedChange();
}

StLinkedRowsRecorded::~StLinkedRowsRecorded()
{
    fView.StopLinkedChange();
}

// Notes what the destructor needs to go back: the column count, the exceptions already in flight,
// the start within the undo group and whether an unrecorded change was noted.
StLinkedChange::StLinkedChange(tbTabulon& view)
    : fView(view)
    , fColumns(view.GetCellColCount())
    , fExceptions(std::uncaught_exceptions())
{
    tbUndoMgr& undo = view.GetUndoManager();
    undo.StartGrouping(TBUndoName::kNone);
    fStart = undo.CountGrouped();
    fNoted = undo.HasUnrecordedChange();
    view.StartLinkedChange();
}

StLinkedChange::~StLinkedChange()
{
    fView.StopLinkedChange();
    tbUndoMgr& undo = fView.GetUndoManager();
    // Comparing with the count at the start tells a failure in this scope from an older one. A
    // scope opened while one exception is unwinding starts at 1, and only 2 at its end means that
    // it failed itself.
    if (std::uncaught_exceptions() > fExceptions) {
        undo.TakeBackGroupedAfter(fView, fStart);
        undo.PutBackUnrecordedChange(fNoted);
        // Only columns added in the scope are removed. An exception leaving a destructor would end
        // the program, so a failure here is caught and the undo manager reset instead.
        if (fView.GetCellColCount() > fColumns) {
            try {
                fView.SetCellColCount(fColumns, true);
            } catch (...) {
                undo.ResetAfterPartialTakeBack();
            }
        }
    } else {
        // What the scope noted besides the records stays noted.
        const bool noted = undo.HasUnrecordedChange();
        // The note is read before the records are forgotten and put back afterwards, so the order
        // of these steps matters.
        undo.ForgetGroupedAfter(fStart);
        undo.PutBackUnrecordedChange(noted);
    }
    // Closes the group opened in the constructor, on both paths.
    undo.StopGrouping();
}

// Must be called before the binding changes, since the undo action copies the binding as it is
// when constructed.
void StLinkedChange::KeepBinding()
{
    fView.RecordUndo<tbUndoLinkedRange>();
}
