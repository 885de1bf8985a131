// What the document holds for printing: its settings and its manual page breaks.
#include "model/cells/tbHeader.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/LineUndo.h"
#include "model/undo/WriteAlike.h"

#include <memory>

tbPrintSettings& tbTabulon::GetPrinterSettings() const
{
    return *fPrintSettings;
}

void tbTabulon::SetPrinterSettings(const tbPrintSettings& settings)
{
    *fPrintSettings = settings;
    CheckRedraw();
}

void tbTabulon::ToggleRowPageBreak(int32_t row)
{
    if (row < 1)
        row = fCurrentRow;
    if (row < 1 || GetCellSelectionMode() == CellSelectionMode::kNone)
        return;
    // The undo toggles the break back, so it comes only once the header that holds the break is there.
    tbHeader& header = AddRowHeader(row);
    try {
        RecordUndo<tbUndoRowPageBreak>(row);
    } catch (...) {
        DropUnusedRowHeader(*this, row);
        throw;
    }
    header.TogglePageBreak();
    DropUnusedRowHeader(*this, row);
}

void tbTabulon::ToggleColumnPageBreak(int32_t column)
{
    if (column < 1)
        column = fCurrentColumn;
    if (column < 1 || GetCellSelectionMode() == CellSelectionMode::kNone)
        return;
    // The undo toggles the break back, so it comes only once the header that holds the break is there.
    tbHeader& header = AddColHeader(column);
    try {
        RecordUndo<tbUndoColPageBreak>(column);
    } catch (...) {
        DropUnusedColHeader(*this, column);
        throw;
    }
    header.TogglePageBreak();
    DropUnusedColHeader(*this, column);
}

bool tbTabulon::IsRowPageBreak(int32_t row) const
{
    const tbHeader* header = FindRowHeader(row);
    return header && header->IsPageBreak();
}

bool tbTabulon::IsColumnPageBreak(int32_t column) const
{
    const tbHeader* header = FindColHeader(column);
    return header && header->IsPageBreak();
}

void tbTabulon::ShowPrintRanges()
{
    DeSelectAll(kAutoCell, kAutoCell, true);
    const tbRangeList ranges = fPrintSettings->GetRanges();
    for (const tbRange& range : ranges)
        SelectCellRange(range.ToVCellRange(), CellSelectionAction::kAdd, kAutoCell, kAutoCell, true);
    if (ranges.GetCount() > 0)
        ShowCurrentCell(ShowCellKind::kNearest, false, RedrawMode::kInvalidate);
}

void tbTabulon::ClearExportRanges()
{
    fExportRanges->Destroy(ListDestroy::kDestroy);
}

bool tbTabulon::IsExportRangesEmpty() const
{
    return fExportRanges->GetCount() == 0;
}

tbUndoPrintArea::tbUndoPrintArea(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kPrintArea)
    , fRanges(std::make_unique<tbRangeList>(view.GetPrinterSettings().GetRanges()))
{
}

/// The present ranges are copied before the remembered ones are laid, which is done whole or not at all, and the
/// action takes the copy at once: a failure leaves both as they were. A copy made after the change failed, and the
/// action then lost the ranges that it was to give back.
void tbUndoPrintArea::Swap(tbTabulon& view)
{
    tbRangeList& ranges = view.GetPrinterSettings().GetRanges();
    auto present = std::make_unique<tbRangeList>(ranges);
    const bool lays = fRanges->GetCount() > 0;
    if (lays)
        ranges = *fRanges;
    fRanges = std::move(present);
    if (lays) {
        view.SetDirtyDocument(true);
        view.CheckRedraw();
    }
}

bool tbUndoPrintArea::Holds(tbTabulon& view) const
{
    return fRanges->GetCount() == 0
           || WriteAlike([&](VStream* stream) { fRanges->ToStream(stream); },
                         [&](VStream* stream) { view.GetPrinterSettings().GetRanges().ToStream(stream); });
}
