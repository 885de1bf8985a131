#include "model/undo/CellUndo.h"

#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/controls/tbCellControl.h"
#include "model/tbTabulon.h"
#include "model/undo/WriteAlike.h"

#include <new>
#include <optional>

namespace {

bool IsHostCell(const tbTabulon& view, int32_t column, int32_t row)
{
    const tbCellData* data = view.GetCellData(column, row);
    return (data && data->IsLinked()) || view.IsLinkedRangeCell(column, row);
}

std::unique_ptr<tbCellData> CopyContent(const tbTabulon& view, int32_t column, int32_t row)
{
    const tbCellData* data = view.GetCellData(column, row);
    return data && !data->IsEmpty() ? data->Clone() : nullptr;
}

/// The record of the control in the cell, from its kind on; empty when there is none.
std::string CopyControl(const tbTabulon& view, int32_t column, int32_t row)
{
    const tbCellData* data = view.GetCellData(column, row);
    if (!data || !data->HasFrames())
        return {};
    const VFrame* frame = view.GetPaneCellFrame(column, row, VCellView::GetCellArea(view.FindPane(1, 1)));
    if (!frame || frame->GetKind() != tbCellControl::kKind)
        return {};

    VHandleStream stream;
    std::string record;
    if (stream.OpenWriting() == kNoError) {
        static_cast<const tbCellControl*>(frame)->ToStream(&stream);
        if (stream.CloseWriting() == kNoError) {
            const VHandleLock bytes(stream.GetHandle());
            if (bytes.GetData())
                record.assign(bytes.GetData(), bytes.GetSize());
        }
    }
    gMemory->DisposeHandle(stream.GetHandle());
    return record;
}

/// Makes the control of a record again; null when the record can't be read.
OwnedFrame<tbCellControl> MakeControl(const std::string& record)
{
    VPtrStream stream(record.data(), static_cast<int32_t>(record.size()));
    if (stream.OpenReading() != kNoError)
        return nullptr;
    stream.GetLong();
    const int32_t kind = stream.GetLong();
    OwnedFrame<tbCellControl> control(stream.GetLastError() == kNoError ? tbCellControl::FromStream(kind, &stream)
                                                                        : nullptr);
    const bool whole = stream.GetLastError() == kNoError;
    stream.CloseReading();
    return whole ? std::move(control) : nullptr;
}

/// Puts the control in the cell, listening to its variable as a loaded one does.
void PlaceControl(tbTabulon& view, int32_t column, int32_t row, OwnedFrame<tbCellControl> control)
{
    control->StartNotifying(view.GetPlugIn(), &tbTabulon::DoEngineNotify);
    view.SetCellFrame(column, row, control.get(), false, true);
    control.release()->DoEngineNotify(view, nullptr);
}

TBCellMoveMode Reverse(TBCellMoveMode mode)
{
    switch (mode) {
    case TBCellMoveMode::kShiftLeft: return TBCellMoveMode::kShiftRight;
    case TBCellMoveMode::kShiftRight: return TBCellMoveMode::kShiftLeft;
    case TBCellMoveMode::kShiftUp: return TBCellMoveMode::kShiftDown;
    case TBCellMoveMode::kShiftDown: return TBCellMoveMode::kShiftUp;
    default: return mode;
    }
}

} // namespace

tbUndoCellValue::tbUndoCellValue(tbTabulon& view, int32_t column, int32_t row, bool goToCell, Change change)
    : tbUndoSwap(TBUndoName::kCellValue)
    , fColumn(column)
    , fRow(row)
    , fGoToCell(goToCell)
    , fWritesToHost(change == Change::kWriteThrough && IsHostCell(view, column, row))
{
    if (fWritesToHost) {
        fHostValue = view.GetCellValue(column, row);
    } else {
        fData = CopyContent(view, column, row);
        fControl = CopyControl(view, column, row);
    }
}

tbUndoCellValue::~tbUndoCellValue() = default;

void tbUndoCellValue::Swap(tbTabulon& view)
{
    // The sheet may have shrunk since, which has no undo.
    if (!view.GetSheetRange().Contains(fColumn, fRow))
        return;
    if (fGoToCell)
        view.SetCurrentCell(fColumn, fRow, true, RedrawMode::kInvalidate);
    if (fWritesToHost) {
        SwapHostValue(view);
    } else {
        // What the cell held comes back into its row as the change found it.
        const bool fits = view.IsAutoRowsHeight();
        if (view.GetUndoManager().IsTakingBack())
            view.SetAutoRowsHeight(false);
        try {
            SwapData(view);
        } catch (...) {
            view.SetAutoRowsHeight(fits);
            throw;
        }
        view.SetAutoRowsHeight(fits);
    }
    if (fGoToCell)
        view.RedrawCell(fColumn, fRow, false, RedrawMode::kInvalidate);
    view.CheckRedraw();
}

void tbUndoCellValue::SwapData(tbTabulon& view)
{
    // The action keeps what it remembers until the cell has taken it whole, so that a failure leaves both as they were.
    // What can be made before the cell changes is made first: the copies, the control, and what lays the present
    // content back when the control can't be placed.
    std::unique_ptr<tbCellData> present = CopyContent(view, fColumn, fRow);
    // A control that stands there now is left to the action that takes it away, as it was made without undo.
    std::string presentControl = CopyControl(view, fColumn, fRow);
    OwnedFrame<tbCellControl> control = fControl.empty() ? nullptr : MakeControl(fControl);
    std::unique_ptr<tbCellData> laying = fData ? fData->Clone() : nullptr;
    std::unique_ptr<tbCellData> layingBack = control && present ? present->Clone() : nullptr;
    if (fData || present)
        view.ReplaceCellContent(fColumn, fRow, std::move(laying));
    if (control) {
        try {
            PlaceControl(view, fColumn, fRow, std::move(control));
        } catch (...) {
            view.ReplaceCellContent(fColumn, fRow, std::move(layingBack));
            throw;
        }
    }
    fData = std::move(present);
    fControl = std::move(presentControl);
}

bool tbUndoCellValue::Holds(tbTabulon& view) const
{
    if (!view.GetSheetRange().Contains(fColumn, fRow))
        return true;
    if (fWritesToHost) {
        // A value that could not be read is not given back, whatever the command wrote.
        if (!fHostValue || !IsHostCell(view, fColumn, fRow))
            return false;
        // Reading the host's value takes a little memory: without it, the answer is that it changed.
        const std::unique_ptr<VValue> present = view.GetCellValue(fColumn, fRow);
        return present && present->GetValueKind() == fHostValue->GetValueKind()
               && present->IsNull() == fHostValue->IsNull() && present->CompareTo(*fHostValue, true) == 0;
    }
    const tbCellData* present = view.GetCellData(fColumn, fRow);
    if (present && present->IsEmpty())
        present = nullptr;
    if (!present || !fData) {
        if (present || fData)
            return false;
    } else if (!SameContent(*fData, *present)) {
        return false;
    }
    return CopyControl(view, fColumn, fRow) == fControl;
}

void tbUndoCellValue::SwapHostValue(tbTabulon& view)
{
    // A value that could not be read is not overwritten with nothing.
    if (fHostValue && IsHostCell(view, fColumn, fRow))
        view.SetCellValue(fColumn, fRow, std::exchange(fHostValue, view.GetCellValue(fColumn, fRow)));
}

tbUndoMoveCellsData::tbUndoMoveCellsData(tbTabulon&, const tbRange& source, const tbRange& destination,
                                         TBCellMoveMode mode)
    : tbUndo(TBUndoName::kMoveCellsData)
    , fSource(source)
    , fDestination(destination)
    , fMode(mode)
{
}

void tbUndoMoveCellsData::DoUndo(tbTabulon& view)
{
    view.MoveArea(fDestination, fSource, Reverse(fMode));
}

void tbUndoMoveCellsData::DoRedo(tbTabulon& view)
{
    view.MoveArea(fSource, fDestination, fMode);
}

/// Moving back carries the destination's cells and takes the references of every formula along: it changes nothing
/// when neither end holds a cell and no formula is there to follow.
bool tbUndoMoveCellsData::HoldsWhatReplayLays(tbTabulon& view) const
{
    for (const tbRange& end : {fDestination, fSource}) {
        if (tbCellDataIterator(view, end).Next())
            return false;
    }
    for (auto cells = tbCellDataIterator::Watching(view); const tbCellData* data = cells.Next();) {
        if (data->IsAFormula())
            return false;
    }
    return true;
}

tbUndoCellName::tbUndoCellName(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kCellName)
    , fNames(view.GetCellNamesList())
{
}

void tbUndoCellName::Swap(tbTabulon& view)
{
    tbCellNameList present = view.GetCellNamesList();
    try {
        view.SetCellNamesList(fNames);
    } catch (...) {
        std::swap(view.GetCellNamesList(), present);
        throw;
    }
    fNames = std::move(present);
    view.SetDirtyDocument(true);
}

bool tbUndoCellName::Holds(tbTabulon& view) const
{
    return WriteAlike([&](VStream* stream) { fNames.ToStream(stream); },
                      [&](VStream* stream) { view.GetCellNamesList().ToStream(stream); });
}

tbUndoSelection::tbUndoSelection(tbTabulon& view, TBUndoName name)
    : tbUndoSwap(name)
    , fRanges(view.GetSelection())
{
    view.GetCurrentCell(fCurrentCell.fColumn, fCurrentCell.fRow);
}

/// The present selection is copied before anything changes, and the remembered one is kept until it is laid: a
/// failure other than for memory leaves the action as it was, and the selection too unless selecting failed part-way
/// and could not be given back. Without memory to select, which shows the change and tells the host, the remembered
/// selection is exchanged with the view's as it is, which needs none: the replay is done, and shows at the next
/// repaint.
void tbUndoSelection::Swap(tbTabulon& view)
{
    std::optional<VCellRangeList> present;
    tbCell current;
    view.GetCurrentCell(current.fColumn, current.fRow);
    try {
        present = view.GetSelection();
        view.SelectCellRanges(fRanges, CellSelectionAction::kReplace, fCurrentCell.fColumn, fCurrentCell.fRow, true);
    } catch (const std::bad_alloc&) {
        view.ExchangeSelection(fRanges, fCurrentCell.fColumn, fCurrentCell.fRow);
        // What selecting left half done goes; the action remembers the selection as the replay found it.
        if (present) {
            fRanges = std::move(*present);
            fCurrentCell = current;
        }
        return;
    } catch (...) {
        static_cast<void>(TryTwiceForMemory([&] {
            view.SelectCellRanges(*present, CellSelectionAction::kReplace, current.fColumn, current.fRow, true);
        }));
        throw;
    }
    fRanges = std::move(*present);
    fCurrentCell = current;
}

bool tbUndoSelection::Holds(tbTabulon& view) const
{
    tbCell current;
    view.GetCurrentCell(current.fColumn, current.fRow);
    return current == fCurrentCell && view.GetSelection() == fRanges;
}
