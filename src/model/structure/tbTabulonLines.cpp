// Inserting and deleting whole rows and columns. The lists that name lines by number follow first, then the grid moves,
// and last each cell learns of its new place.
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/linked/tbLinkedRange.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/LineUndo.h"

#include <algorithm>

namespace {

using CellNotice = void (tbCellData::*)(tbTabulon&, int32_t column, int32_t row, int32_t first, int32_t last);

// The lists and the formulas must follow the band that the grid will really change. False when there is none.

bool FitInsertion(int32_t lineCount, int32_t& first, int32_t& count)
{
    count = std::min(count, kOpenBound - lineCount);
    if (first < 1 || count < 1)
        return false;
    first = std::min(first, lineCount + 1);
    return true;
}

bool FitDeletion(int32_t lineCount, int32_t first, int32_t& count)
{
    if (first < 1 || first > lineCount)
        return false;
    count = std::min(count, lineCount - first + 1);
    return count > 0;
}

template <class Change>
void ChangeLists(tbTabulon& view, Change change)
{
    change(view.GetCellNamesList());
    change(view.GetEdgeList());
    change(view.GetRangeStyleList());
    change(view.GetPictureList());
    change(view.GetPrinterSettings());
}

/// Values and empty cells have nothing to follow, so a sheet of values grows at its end in O(log n) a line.
void TellCells(tbTabulon& view, CellNotice notice, int32_t first, int32_t count)
{
    for (tbCellDataIterator cells = tbCellDataIterator::Watching(view); tbCellData* data = cells.Next();)
        (data->*notice)(view, cells.GetColumn(), cells.GetRow(), first, first + (count - 1));
    view.SetTargetsOfRewrittenDirty();
    view.SetDirtyDocument(true);
}

/// Lays the own styles of the model row's cells over the rows from `top` to `bottom`.
void SpreadRowStyles(tbTabulon& view, int32_t model, int32_t top, int32_t bottom)
{
    for (tbCellDataIterator cells(view, VCellRange::Rows(model, model)); const tbCellData* data = cells.Next();) {
        if (data->GetStyle())
            view.AddRangeStyle({cells.GetColumn(), top, cells.GetColumn(), bottom}, data->GetStyle(), false);
    }
}

/// The same for the columns from `first` up to the model, cell by cell.
void SpreadColumnStyles(tbTabulon& view, int32_t model, int32_t first)
{
    for (tbCellDataIterator cells(view, VCellRange::Columns(model, model)); const tbCellData* data = cells.Next();) {
        for (int32_t column = first; data->GetStyle() && column < model; ++column)
            view.AddRangeStyle(VCellRange::Cell(column, cells.GetRow()), data->GetStyle(), false);
    }
}

void RecordLists(tbTabulon& view)
{
    view.RecordUndo<tbUndoCellName>();
    view.RecordUndo<tbUndoBorder>();
    view.RecordUndo<tbUndoStyle>();
    view.RecordUndo<tbUndoPrintArea>();
    if (view.GetPictureList().GetCount() > 0)
        view.RecordUndo<tbUndoPictureAnchors>();
}

void RecordCells(tbTabulon& view, const tbRange& range)
{
    for (tbCellDataIterator cells(view, range); const tbCellData* data = cells.Next();) {
        if (!data->IsLinked())
            view.RecordUndo<tbUndoCellValue>(cells.GetColumn(), cells.GetRow(), true);
    }
}

void RecordRowDeletion(tbTabulon& view, int32_t first, int32_t count)
{
    RecordLists(view);
    RecordCells(view, VCellRange::Rows(first, first + (count - 1)));
    for (int32_t row = first - 1; view.GetCellRowsList()->Next(row) && row - first < count;)
        view.RecordUndo<tbUndoDeleteRow>(row);
    view.RecordUndo<tbUndoDeleteRows>(first, count);
}

void RecordColumnDeletion(tbTabulon& view, int32_t first, int32_t count)
{
    RecordLists(view);
    for (int32_t column = first - 1; view.GetCellColsList()->Next(column) && column - first < count;) {
        view.RecordUndo<tbUndoDeleteColumn>(column);
        RecordCells(view, VCellRange::Columns(column, column));
    }
    view.RecordUndo<tbUndoDeleteColumns>(first, count);
    // The records above have taken their linked columns out of the range.
    if (view.GetLinkedRange() && view.GetLinkedRange()->CanBeDeleted())
        view.RecordUndo<tbUndoDeleteLinkedRange>();
}

/// Rows past 99,999,999 have a ninth digit, which headers made for eight would cut; measuring costs more than an
/// insertion, so it is done only then.
void FitRowHeadersPastEightDigits(tbTabulon& sheet)
{
    if (sheet.GetCellRowCount() > 99'999'999)
        sheet.FitRowHeadersToCount();
}

} // namespace

void tbTabulon::InsertRows(int32_t first, int32_t count, bool moveSelection)
{
    if (!FitInsertion(GetCellRowCount(), first, count))
        return;
    fUndo.NoteChange();
    ComputeNow(false);
    ChangeLists(*this, [=](auto& list) { list.InsertRows(first, count); });
    VCellView::InsertRows(first, count, moveSelection);
    FitRowHeadersPastEightDigits(*this);
    if (fLinkedRange)
        fLinkedRange->InsertRows(first, count);
    TellCells(*this, &tbCellData::InsertRows, first, count);
    if (count <= GetCellRowCount() - first)
        SpreadRowStyles(*this, first + count, first, first + count);
}

void tbTabulon::InsertBareRows(int32_t first, int32_t count, bool moveSelection)
{
    if (!FitInsertion(GetCellRowCount(), first, count))
        return;
    fUndo.NoteChange();
    ComputeNow(false);
    GetCellNamesList().InsertRows(first, count);
    GetEdgeList().InsertRows(first, count);
    GetRangeStyleList().InsertRowsAbove(first, count);
    GetPictureList().InsertRows(first, count);
    GetPrinterSettings().InsertRows(first, count);
    VCellView::InsertRows(first, count, moveSelection);
    FitRowHeadersPastEightDigits(*this);
    if (fLinkedRange)
        fLinkedRange->InsertRows(first, count);
    TellCells(*this, &tbCellData::InsertRows, first, count);
}

void tbTabulon::InsertRowsWithPreviousStyle(int32_t first, int32_t count, bool moveSelection)
{
    if (first <= 1 || !FitInsertion(GetCellRowCount(), first, count))
        return;
    const int32_t model = std::max(first - 1, 1);
    fUndo.NoteChange();
    ComputeNow(false);
    GetCellNamesList().InsertRows(first, count);
    GetEdgeList().InsertRows(model, count);
    GetRangeStyleList().InsertRows(model, count);
    GetPictureList().InsertRows(first, count);
    VCellView::InsertRows(first, count, moveSelection);
    FitRowHeadersPastEightDigits(*this);
    if (fLinkedRange)
        fLinkedRange->InsertRows(first, count);
    TellCells(*this, &tbCellData::InsertRows, first, count);
    SpreadRowStyles(*this, model, model, model + count);
}

void tbTabulon::InsertCols(int32_t first, int32_t count, bool moveSelection)
{
    if (!FitInsertion(GetCellColCount(), first, count))
        return;
    fUndo.NoteChange();
    ComputeNow(false);
    ChangeLists(*this, [=](auto& list) { list.InsertCols(first, count); });
    VCellView::InsertCols(first, count, moveSelection);
    if (fLinkedRange)
        fLinkedRange->InsertCols(first, count);
    TellCells(*this, &tbCellData::InsertCols, first, count);
    if (count <= GetCellColCount() - first)
        SpreadColumnStyles(*this, first + count, first);
}

void tbTabulon::DelRows(int32_t first, int32_t count, bool disposeFrames, bool moveSelection)
{
    if (!FitDeletion(GetCellRowCount(), first, count))
        return;
    ComputeNow(false);
    SetTargetsOfRowsDirty(first, first + (count - 1));

    // The group stays open for the formulas, which record the references that they lose.
    const StUndoGroup group(*this);
    if (!IsIgnoring())
        RecordRowDeletion(*this, first, count);
    ChangeLists(*this, [=](auto& list) { list.DelRows(first, count); });
    VCellView::DelRows(first, count, disposeFrames, moveSelection);
    if (fLinkedRange)
        fLinkedRange->DelRows(first, count);
    TellCells(*this, &tbCellData::DelRows, first, count);
}

void tbTabulon::DelCols(int32_t first, int32_t count, bool disposeFrames, bool moveSelection)
{
    if (!FitDeletion(GetCellColCount(), first, count))
        return;
    ComputeNow(false);
    SetTargetsOfColumnsDirty(first, first + (count - 1));

    const StUndoGroup group(*this);
    if (!IsIgnoring())
        RecordColumnDeletion(*this, first, count);
    ChangeLists(*this, [=](auto& list) { list.DelCols(first, count); });
    if (fLinkedRange) {
        fLinkedRange->KillColumns(*this, first, count, true);
        UpdateLinkedRange();
    }
    VCellView::DelCols(first, count, disposeFrames, moveSelection);
    TellCells(*this, &tbCellData::DelCols, first, count);
}
