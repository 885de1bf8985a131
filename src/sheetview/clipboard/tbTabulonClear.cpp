// Clearing the selection's values, formulas, formats and borders, and the locks that keep the user from it.
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellEmpty.h"
#include "model/cells/tbCellLinked.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "sheetview/WithoutUndo.h"
#include "system/resources/VResourceFile.h"

#include <algorithm>

namespace {

constexpr int16_t kLockedCellsMessage = 48;

int64_t CountCommonCells(tbRange range, const tbRange& other)
{
    range.Intersect(other);
    return range.IsEmpty() ? 0 : int64_t{range.ToVCellRange().GetWidth()} * range.ToVCellRange().GetHeight();
}

/// For a cell without a style of its own, under that range style or under none.
bool IsLockedUnder(const tbTabulon& view, const tbRangeStyle* record)
{
    tbStyle style = record ? record->GetStyle() : tbStyle();
    if (const tbStyleSheet* sheet = view.GetStyleSheetList().FindRecord(style.GetBaseStyle()))
        style.Merge(sheet->GetStyle());
    style.Merge(view.GetDefaultStyle());
    return style.GetLocked() == kFlagOn;
}

/// Counts the cells that would be locked but for their own styles, so that empty cells need no visit.
bool HasLockedCell(const tbTabulon& view, tbRange range)
{
    range.Intersect(view.GetSheetRange());
    const tbRangeStyleList& list = view.GetRangeStyleList();
    const bool lockedByDefault = IsLockedUnder(view, nullptr);
    int64_t locked = lockedByDefault ? CountCommonCells(range, range) : 0;
    for (const tbRangeStyle& record : list.FindOverlapping(range))
        locked += (IsLockedUnder(view, &record) - lockedByDefault) * CountCommonCells(range, record.GetRange());

    for (tbCellDataIterator cells(view, range); const tbCellData* data = cells.Next();) {
        if (!data->GetStyle())
            continue;
        tbStyle style;
        view.GetCellStyle(style, cells.GetColumn(), cells.GetRow(), true);
        if (style.GetLocked() == kFlagOn)
            return true;
        locked -= IsLockedUnder(view, list.FindCellStyle(cells.GetColumn(), cells.GetRow()));
    }
    return locked > 0;
}

/// Without undo, what the host's data behind the cells held is kept in `host`, since putting the cells back doesn't
/// give the host its values back; with the bound cell itself, through which the value goes back.
void ClearCell(tbTabulon& view, OwnUndo& host, tbCellData& data, int32_t column, int32_t row)
{
    const bool bound = data.IsLinked();
    if (bound && (view.GetPlugIn()->IsLanguageCall() || !data.IsLocked())) {
        host.Record<tbUndoCellValue>(column, row, true, tbUndoCellValue::Change::kWriteThrough);
        static_cast<tbCellLinked&>(data).SetValue(view, nullptr);
    }
    if (bound)
        host.Keep<tbUndoCellValue>(column, row, true);
    view.RecordUndo<tbUndoCellValue>(column, row, true);
    // The empty cell takes the style over, and goes at once if there is none.
    view.SetCellData(column, row, std::make_unique<tbCellEmpty>());
}

void ClearCells(tbTabulon& view, OwnUndo& host, const tbRange& range, tbContentFlags content)
{
    for (tbCellDataIterator cells(view, range); tbCellData* data = cells.Next();) {
        if (!(data->IsAValue() ? content.fValues : content.fFormulas))
            continue;
        ClearCell(view, host, *data, cells.GetColumn(), cells.GetRow());
        if (content.fChanged)
            view.SetCellValueChanged(cells.GetColumn(), cells.GetRow(), true);
    }
}

void ClearLinkedRows(tbTabulon& view, OwnUndo& host, tbRange range)
{
    tbLinkedRange& linked = *view.GetLinkedRange();
    range.Intersect(view.GetSheetRange());
    range.Intersect({1, linked.GetFirstRow(), linked.GetLastColumn(), linked.GetLastRow()});
    if (range.IsEmpty())
        return;
    for (int32_t column = range.GetLeft(); column <= range.GetRight(); ++column) {
        tbLinkedColumn* source = view.GetLinkedColumn(column);
        for (int32_t row = range.GetTop(); source && row <= range.GetBottom(); ++row) {
            if (!view.GetPlugIn()->IsLanguageCall() && source->IsLocked(view, view.GetLinkedRow(row), linked))
                continue;
            host.Record<tbUndoCellValue>(column, row, true, tbUndoCellValue::Change::kWriteThrough);
            source->SetRowValue(nullptr, view.GetLinkedRow(row), linked);
        }
    }
    gEngine->RedrawLayout();
}

} // namespace

bool tbTabulon::IsCellEnterable(int32_t column, int32_t row) const
{
    if (IsLinkedRangeCell(column, row)) {
        if (GetLinkedColumn(column)->IsLocked(*this, GetLinkedRow(row), *fLinkedRange))
            return false;
    } else if (const tbCellData* data = GetCellData(column, row);
               data && (data->IsLocked() || data->IsAControl(*this))) {
        return false;
    }
    tbStyle style;
    GetCellStyle(style, column, row, true);
    return style.GetLocked() != kFlagOn && style.GetHidden() != kFlagOn;
}

bool tbTabulon::DoClear(tbContentFlags content)
{
    bool cleared = false;
    ChangeRangesWhole(*this, fSelection, [&] { cleared = ClearSelectionKeptAside(content); });
    return cleared;
}

bool tbTabulon::ClearSelectionKeptAside(tbContentFlags content)
{
    const VCellRangeList ranges = fSelection;
    const bool clearsCells = content.fValues || content.fFormulas;
    if (clearsCells && !fArea->IsLanguageCall()
        && std::ranges::any_of(ranges, [&](const VCellRange& range) { return HasLockedCell(*this, range); })) {
        ReportLockedCells();
        return false;
    }

    const StUndoGroup group(*this);
    // Without undo, what the host's data held comes back from here when the clearing fails anywhere on the way.
    OwnUndo host(*this);
    try {
        if (content.fFormats) {
            RecordUndo<tbUndoStyle>();
            ClearSelectedCellsStyle();
        }
        if (content.fBorders) {
            RecordUndo<tbUndoBorder>();
            for (const VCellRange& range : ranges)
                GetEdgeList().ClearRange(range);
        }
        if (clearsCells) {
            for (const VCellRange& range : ranges) {
                ClearCells(*this, host, range, content);
                if (content.fValues && fLinkedRange)
                    ClearLinkedRows(*this, host, range);
                SetTargetsOfRangeDirty(range);
            }
            SetRefreshsDirty();
        }
    } catch (...) {
        host.TakeBack();
        throw;
    }

    if (fInputEditor)
        UpdateInputEditor(RedrawMode::kNow);
    SetDirtyDocument(true);
    CheckRedraw();
    return true;
}

void tbTabulon::ClearSelectedCellsStyle()
{
    for (const VCellRange& range : fSelection) {
        ClearRangeStyle(range, tbStyle::kEverything);
        for (tbCellDataIterator cells(*this, range); cells.Next();)
            SetOwnStyle(cells.GetColumn(), cells.GetRow(), nullptr);
    }
    // The current cell may have lost its lock.
    if (fInputEditor)
        UpdateInputEditor(RedrawMode::kInvalidate);
}

void tbTabulon::ReportLockedCells() const
{
    if (!fArea->IsLanguageCall())
        gEngine->Alert(*gResFile, kSheetMessages, kLockedCellsMessage);
}
