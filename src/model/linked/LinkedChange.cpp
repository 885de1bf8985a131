#include "model/linked/LinkedChange.h"

#include "model/linked/tbLinkedColumn.h"
#include "model/tbTabulon.h"

#include <exception>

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

void tbUndoLinkedRange::Swap(tbTabulon& view)
{
    std::vector<std::unique_ptr<tbLinkedColumn>> bound;
    std::shared_ptr<tbLinkedRange> range = view.UnbindLinkedRange(bound);
    tbLinkedRangeState state = range ? range->TakeState() : tbLinkedRangeState();
    if (fRange)
        view.BindLinkedRange(std::move(fRange), std::move(fColumns), std::move(fState));
    fRange = std::move(range);
    fColumns = std::move(bound);
    fState = std::move(state);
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
    if (std::uncaught_exceptions() > fExceptions) {
        undo.TakeBackGroupedAfter(fView, fStart);
        undo.PutBackUnrecordedChange(fNoted);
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
        undo.ForgetGroupedAfter(fStart);
        undo.PutBackUnrecordedChange(noted);
    }
    undo.StopGrouping();
}

void StLinkedChange::KeepBinding()
{
    fView.RecordUndo<tbUndoLinkedRange>();
}
