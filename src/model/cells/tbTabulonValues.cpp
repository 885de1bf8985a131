// The road of a value into a cell and back out. An entry records its undo, stores or writes through to the host,
// raises its event, fits the row and marks the formulas that read it, in that order.
#include "host/VEngine.h"
#include "model/HostLanguage.h"
#include "model/ISheetArea.h"
#include "model/cells/tbCellEmpty.h"
#include "model/cells/tbCellField.h"
#include "model/cells/tbCellValue.h"
#include "model/cells/tbCellVariable.h"
#include "model/document/ErrorAlerts.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/LineUndo.h"
#include "model/undo/tbUndo.h"
#include "model/undo/tbUndoMgr.h"

#include <cmath>
#include <exception>
#include <memory>

namespace {

bool IsFormulaText(const VString& text)
{
    return text[1] == u'=' || text == gQxAssignStr;
}

void StripQuotes(VString& text)
{
    if (!text.RemoveEnclosingChar(u'"') && !text.RemoveEnclosingChar(u'\'') && !text.RemoveLeadingChar(u'"'))
        text.RemoveLeadingChar(u'\'');
}

std::unique_ptr<tbCellData> MakeConstant(std::unique_ptr<VValue> value)
{
    return value ? std::make_unique<tbCellValue>(std::move(value)) : nullptr;
}

/// While undo is recorded, the command's group takes back an entry that fails once the cell, or the host's data behind
/// it, holds it. Without undo nothing else would: the entry remembers what the cell, the host's data and the row held,
/// as their undo would, before anything changes, and a failure after that puts them back.
class EntryTakeBack {
public:
    EntryTakeBack(tbTabulon& view, int32_t column, int32_t row,
                  tbUndoCellValue::Change change = tbUndoCellValue::Change::kReplace)
        : fView(view)
        , fRow(row)
        , fExceptions(std::uncaught_exceptions())
    {
        if (!view.IsIgnoring())
            return;
        fHeight = view.GetRowHeight(row, false);
        fRowSize = std::make_unique<tbUndoRowHeight>(view, row);
        fContent = std::make_unique<tbUndoCellValue>(view, column, row, false, change);
    }
    EntryTakeBack(const EntryTakeBack&) = delete;
    EntryTakeBack& operator=(const EntryTakeBack&) = delete;

    ~EntryTakeBack()
    {
        if (!fContent || std::uncaught_exceptions() <= fExceptions)
            return;
        // Each step changes nothing when it runs out of memory, and is tried once more; one whose change the failure
        // stopped short of has nothing to take back.
        const bool whole = UndoneOrUnchanged(*fContent, fView)
                           && (fView.GetRowHeight(fRow, false) == fHeight || UndoneOrUnchanged(*fRowSize, fView));
        // What memory is left can't carry the cell back: it keeps what it holds, the older actions are forgotten, and
        // the failure says so.
        if (!whole)
            fView.GetUndoManager().ResetAfterPartialTakeBack();
    }

private:
    tbTabulon& fView;
    int32_t fRow;
    int fExceptions;
    int32_t fHeight = 0;
    std::unique_ptr<tbUndoRowHeight> fRowSize;
    std::unique_ptr<tbUndoCellValue> fContent;
};

} // namespace

tbCellData* tbTabulon::GetCellData(int32_t column, int32_t row) const
{
    return static_cast<tbCellData*>(FindVCell(column, row));
}

std::unique_ptr<VValue> tbTabulon::GetCellValue(int32_t column, int32_t row)
{
    if (IsLinkedRangeCell(column, row))
        return GetLinkedColumn(column)->GetRowValue(*this, GetLinkedRow(row), *fLinkedRange);
    tbCellData* data = GetCellData(column, row);
    return data ? data->GetValueClone(*this, column, row) : nullptr;
}

bool tbTabulon::GetCellReal(double& real, int32_t column, int32_t row)
{
    if (IsLinkedRangeCell(column, row)
        && GetLinkedColumn(column)->GetRowReal(real, *this, GetLinkedRow(row), *fLinkedRange))
        return true;
    tbCellData* data = GetCellData(column, row);
    return data && data->GetValueReal(real, *this, column, row);
}

TBLanguageErrorKind tbTabulon::CheckHostEntry(int32_t column, int32_t row, const VValue* value)
{
    // Undo and redo put back what the host held.
    if (IsIgnoring())
        return TBLanguageErrorKind::kNone;
    if (IsLinkedRangeCell(column, row))
        return GetLinkedColumn(column)->CheckRowValue(value, GetLinkedRow(row), *fLinkedRange);
    if (const tbCellData* data = GetCellData(column, row); data && data->IsLinked())
        return static_cast<const tbCellLinked*>(data)->CheckValue(value);
    return TBLanguageErrorKind::kNone;
}

bool tbTabulon::RefuseEntry(TBLanguageErrorKind error)
{
    if (fArea->IsLanguageCall())
        ThrowError(error);
    AlertLanguageError(error);
    if (fInputEditor)
        UpdateInputEditor(RedrawMode::kNow);
    return false;
}

bool tbTabulon::SetCellValue(int32_t column, int32_t row, std::unique_ptr<VValue> value, bool forceText)
{
    // A number that isn't finite has no place in a cell: it would show and be stored as a word.
    if (value && value->GetValueKind() == kValueReal && !std::isfinite(value->GetReal()))
        return RefuseEntry(TBLanguageErrorKind::kValueRefused);
    if (const TBLanguageErrorKind refusal = CheckHostEntry(column, row, value.get());
        refusal != TBLanguageErrorKind::kNone)
        return RefuseEntry(refusal);
    RecordUndo<tbUndoCellValue>(column, row, true, tbUndoCellValue::Change::kWriteThrough);

    const bool inLinkedRange = IsLinkedRangeCell(column, row);
    tbCellData* const old = inLinkedRange ? nullptr : GetCellData(column, row);
    if (!inLinkedRange && (!old || !old->IsLinked())) {
        std::unique_ptr<tbCellData> data = ConvertValueToCellData(column, row, std::move(value), forceText);
        const EntryTakeBack takeBack(*this, column, row);
        ReplaceCellContent(column, row, std::move(data));
        return true;
    }
    const EntryTakeBack takeBack(*this, column, row, tbUndoCellValue::Change::kWriteThrough);
    if (inLinkedRange) {
        GetLinkedColumn(column)->SetRowValue(std::move(value), GetLinkedRow(row), *fLinkedRange);
        gEngine->RedrawLayout();
    } else if (!static_cast<tbCellLinked*>(old)->SetValue(*this, std::move(value))) {
        if (fInputEditor)
            UpdateInputEditor(RedrawMode::kNow);
        return false;
    }
    FinishEntry(column, row);
    return true;
}

void tbTabulon::ReplaceCellContent(int32_t column, int32_t row, std::unique_ptr<tbCellData> data)
{
    if (data)
        data->SetStyle(nullptr);
    else if (const tbCellData* old = GetCellData(column, row); old && old->GetStyle())
        data = std::make_unique<tbCellEmpty>();
    SetCellData(column, row, std::move(data));
    if (FindEventCallback(TBEvent::kValueChanged))
        SetCellValueChanged(column, row, false);
    FinishEntry(column, row);
}

void tbTabulon::FinishEntry(int32_t column, int32_t row)
{
    CallEventCallBack(TBEvent::kValueChanged);
    GrowRowToFit(column, row);
    SetReadersDirty(column, row);
}

void tbTabulon::GrowRowToFit(int32_t column, int32_t row)
{
    if (!IsAutoRowsHeight())
        return;
    // A formula is computed when it is first read, not to fit its row: its host calls have effects.
    if (const tbCellData* data = GetCellData(column, row); data && data->IsAFormula())
        return;
    const int32_t needed = GetRowMinHeight(row, column, column);
    if (needed > GetRowHeight(row, false)) {
        // The row goes back with the entry, when it is undone and when it fails after this.
        RecordUndo<tbUndoRowHeight>(row);
        SetRowHeight(needed, row, RedrawMode::kInvalidate);
    }
}

bool tbTabulon::IsTextForced(int32_t column, int32_t row) const
{
    tbStyle style;
    GetCellStyle(style, column, row, true);
    return style.GetFormat().GetTextFormatForcing() == kFlagOn;
}

bool tbTabulon::SetCurrentCellFromInput(std::unique_ptr<VValue> value)
{
    return HasCurrentCell()
           && SetCellValue(fCurrentColumn, fCurrentRow, std::move(value), IsTextForced(fCurrentColumn, fCurrentRow));
}

bool tbTabulon::SetCellVariable(int32_t column, int32_t row, const VString& name)
{
    return LinkCell(column, row, std::make_unique<tbCellVariable>(column, row, name));
}

bool tbTabulon::SetCellField(int32_t column, int32_t row, int16_t table, int16_t field)
{
    return LinkCell(column, row, std::make_unique<tbCellField>(column, row, table, field));
}

bool tbTabulon::LinkCell(int32_t column, int32_t row, std::unique_ptr<tbCellData> data)
{
    if (IsLinkedRangeCell(column, row))
        return false;
    RecordUndo<tbUndoCellValue>(column, row, true);
    const EntryTakeBack takeBack(*this, column, row);
    SetCellData(column, row, std::move(data));
    GrowRowToFit(column, row);
    SetReadersDirty(column, row);
    return true;
}

std::unique_ptr<tbCellData> tbTabulon::ConvertValueToCellData(int32_t column, int32_t row,
                                                              std::unique_ptr<VValue> value, bool forceText)
{
    if (!value || value->GetValueKind() != kValueString)
        return MakeConstant(std::move(value));

    auto& text = static_cast<VString&>(*value);
    if (text.IsEmpty())
        return nullptr;
    if (!forceText) {
        if (IsFormulaText(text))
            return MakeFormula(text, column, row);
        if (VValue* converted = text.ConvertToBestKind(false); converted != &text)
            return MakeConstant(AdjustValueKind(std::unique_ptr<VValue>(converted)));
    }
    StripQuotes(text);
    // A string of a fixed capacity would keep all its room for as long as the cell lives.
    return MakeConstant(text.IsInHandle() ? std::move(value) : std::make_unique<VText>(text));
}

void tbTabulon::SetCellData(int32_t column, int32_t row, std::unique_ptr<tbCellData> data)
{
    StoreCell(column, row, std::move(data), true);
}

void tbTabulon::SetCellDataInEmptyPlace(int32_t column, int32_t row, std::unique_ptr<tbCellData> data)
{
    StoreCell(column, row, std::move(data), true, true);
}

std::unique_ptr<tbCellData> tbTabulon::ExchangeCellData(int32_t column, int32_t row, std::unique_ptr<tbCellData>&& data)
{
    return StoreCell(column, row, std::move(data), false);
}

void tbTabulon::SwapCellData(tbCell first, tbCell second)
{
    if (first == second)
        return;
    if (fInputOpen && (IsCurrentCell(first.fColumn, first.fRow) || IsCurrentCell(second.fColumn, second.fRow)))
        EndInput(true);
    SwapVCells(first.fColumn, first.fRow, second.fColumn, second.fRow);
    for (const tbCell place : {first, second}) {
        tbCellData* data = GetCellData(place.fColumn, place.fRow);
        if (data)
            data->SetDeleted(false);
        if (!data || data->IsEmpty())
            CheckDeleteVCell(place.fColumn, place.fRow);
    }
    SetDirtyDocument(true);
}

std::unique_ptr<tbCellData> tbTabulon::StoreCell(int32_t column, int32_t row, std::unique_ptr<tbCellData>&& data,
                                                 bool replace, bool placeIsEmpty)
{
    if (fInputOpen && IsCurrentCell(column, row))
        EndInput(true);

    tbCellData* const old = placeIsEmpty ? nullptr : GetCellData(column, row);
    const bool takesStyle = old && replace && data && !data->GetStyle();
    if (takesStyle)
        data->SetStyle(old->GetStyle());
    if (old)
        old->SetDeleted(true);
    if (data)
        data->SetDeleted(false);

    const bool leavesNothing = !data || data->IsEmpty();
    // The grid takes the data only once a column holds it; until then a failure gives it back as it came.
    std::unique_ptr<VCell> arriving(data.release());
    std::unique_ptr<VCell> detached;
    try {
        detached = SetVCell(column, row, std::move(arriving), replace, old);
    } catch (...) {
        if (arriving) {
            data.reset(static_cast<tbCellData*>(arriving.release()));
            if (takesStyle)
                data->SetStyle(nullptr);
            if (old)
                old->SetDeleted(false);
        }
        throw;
    }
    if (leavesNothing)
        CheckDeleteVCell(column, row);
    SetDirtyDocument(true);
    return std::unique_ptr<tbCellData>(static_cast<tbCellData*>(detached.release()));
}

void tbTabulon::AddLinkedCell(tbCellLinked* cell)
{
    fLinkedCells.push_back(cell);
}

void tbTabulon::RemoveLinkedCell(tbCellLinked* cell)
{
    std::erase(fLinkedCells, cell);
}
