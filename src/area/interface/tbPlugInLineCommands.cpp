// The area's commands on whole rows and columns: fill down and right, inserting and deleting, and the sizes and
// visibility of lines. A selection that runs to the sheet's end stops at its last row or column.

#include "area/tbPlugIn.h"

#include "core/values/VScalars.h"
#include "dialogs/tbCellsDialogs.h"
#include "dialogs/tbDialogs.h"
#include "gridview/selection/KeptSelection.h"
#include "host/language/VEngineCallback.h"
#include "host/requests/VEngineReport.h"
#include "model/borders/tbBorder.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellValue.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/printing/tbPrintSettings.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/LineUndo.h"
#include "model/undo/tbUndoMgr.h"
#include "sheetview/LinesToFit.h"
#include "sheetview/WithoutUndo.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/tbEditBox.h"
#include "ui/docking/VMenuToolBar.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

/// Items of kSheetMessages.
constexpr int16_t kNoRoomForLines = 91;
constexpr int16_t kNothingBelowTheLastRow = 92;
constexpr int16_t kNothingRightOfTheLastColumn = 93;
constexpr int16_t kSelectionReachesTheLastRow = 94;
constexpr int16_t kSelectionReachesTheLastColumn = 95;

/// The last row or column of the sheet for a range that runs to its end.
int32_t Limited(int32_t bound, int32_t count)
{
    return std::min(bound, count);
}

} // namespace

// ---- Fill down and fill right

bool tbPlugIn::_DoCopyBottom(intptr_t)
{
    return FillFromFirstLine(true);
}
bool tbPlugIn::_DoCopyRight(intptr_t)
{
    return FillFromFirstLine(false);
}

bool tbPlugIn::FillFromFirstLine(bool down)
{
    tbTabulon& view = *GetTabulon();
    if (view.GetSelRangesCount() == 0)
        return false;
    VCellRange range;
    if (!view.GetCurrentCellSelRange(range) || (down ? range.GetHeight() : range.GetWidth()) <= 1) {
        view.CheckRedraw();
        return true;
    }
    const int32_t lastColumn = Limited(range.GetRight(), view.GetCellColCount());
    const int32_t lastRow = Limited(range.GetBottom(), view.GetCellRowCount());
    // Fill right is fill down with the roles of rows and columns exchanged.
    const int32_t firstLane = down ? range.GetLeft() : range.GetTop();
    const int32_t lastLane = down ? lastColumn : lastRow;
    const int32_t source = down ? range.GetTop() : range.GetLeft();
    const int32_t lastTarget = down ? lastRow : lastColumn;
    if (lastLane < firstLane || lastTarget <= source)
        return true;
    const auto cell = [down](int32_t lane, int32_t along) { return down ? tbCell{lane, along} : tbCell{along, lane}; };
    const auto band = [&](int32_t first, int32_t last) {
        return down ? tbRange(first, source + 1, last, lastTarget) : tbRange(source + 1, first, lastTarget, last);
    };
    const auto laneOf = [down](int32_t column, int32_t row) { return down ? column : row; };

    // Only the lanes whose first cell holds something, or lies in the linked range, fill cell by cell. The others
    // lose what they hold and take the look of their first cell, in runs of the same look.
    const tbRange sourceLine =
        down ? tbRange(firstLane, source, lastLane, source) : tbRange(source, firstLane, source, lastLane);
    std::vector<int32_t> held;
    for (tbCellDataIterator cells(view, sourceLine); cells.Next();)
        held.push_back(laneOf(cells.GetColumn(), cells.GetRow()));
    for (int32_t lane = firstLane; view.GetLinkedRange() && lane <= lastLane; ++lane) {
        if (const tbCell from = cell(lane, source); view.IsLinkedRangeCell(from.fColumn, from.fRow))
            held.push_back(lane);
    }
    std::ranges::sort(held);
    held.erase(std::ranges::unique(held).begin(), held.end());
    // Each filled cell holds a copy of what its first cell holds.
    int64_t filled = 0;
    double copied = 0;
    for (const int32_t lane : held) {
        const tbCell from = cell(lane, source);
        const tbCellData* top = view.GetCellData(from.fColumn, from.fRow);
        int64_t bytes = 0;
        if (view.IsLinkedRangeCell(from.fColumn, from.fRow)) {
            if (std::unique_ptr<VValue> value = view.GetCellValue(from.fColumn, from.fRow))
                bytes = tbTabulon::HeldBytes(tbCellValue(std::move(value)));
        } else if (top && !top->IsEmpty()) {
            bytes = tbTabulon::HeldBytes(*top);
        } else {
            continue;
        }
        filled += lastTarget - source;
        copied += double(lastTarget - source) * double(bytes);
    }
    view.CheckRoomForCells(filled, copied);

    std::vector<int32_t> bounds{firstLane, lastLane + 1};
    for (const tbRangeStyle& record : view.GetRangeStyleList().FindOverlapping(sourceLine)) {
        const tbRange& styled = record.GetRange();
        bounds.push_back(std::clamp(down ? styled.GetLeft() : styled.GetTop(), firstLane, lastLane + 1));
        bounds.push_back(std::clamp(int64_t{down ? styled.GetRight() : styled.GetBottom()} + 1, int64_t{firstLane},
                                    int64_t{lastLane} + 1));
    }
    for (const int32_t lane : held) {
        bounds.push_back(lane);
        bounds.push_back(lane + 1);
    }
    std::ranges::sort(bounds);
    bounds.erase(std::ranges::unique(bounds).begin(), bounds.end());

    {
        // Each cell that the fill's undo gives back becomes current: a fill that fails leaves the selection and the
        // current cell as it found them, after everything else has gone back.
        const StKeptSelection selection(view);
        // An entry may fit its row to what it holds, which no undo records: the rows' sizes go back when the fill
        // fails, after its undo has put the cells back.
        const tbRange filledBand = band(firstLane, lastLane);
        const StKeptLineSizes rows(view, false, filledBand.GetTop(), filledBand.GetBottom());
        const StUndoGroup group(view, TBUndoName::kFill);
        // Without undo, the filled lanes and the range styles are kept aside, so that a fill that fails part-way
        // leaves them as they were.
        StKeptWithoutUndo kept(view, {band(firstLane, lastLane).ToVCellRange()}, true);
        try {
            view.RecordUndo<tbUndoStyle>();
            const auto empty = [&](const tbRange& block) {
                std::vector<tbCell> places;
                for (tbCellDataIterator cells(view, block); const tbCellData* data = cells.Next();) {
                    if (!data->IsEmpty() && !view.IsLinkedRangeCell(cells.GetColumn(), cells.GetRow()))
                        places.push_back({cells.GetColumn(), cells.GetRow()});
                }
                for (const tbCell to : places) {
                    view.RecordUndo<tbUndoCellValue>(to.fColumn, to.fRow, true);
                    view.SetCellData(to.fColumn, to.fRow, nullptr);
                    view.SetCellValueChanged(to.fColumn, to.fRow, true);
                }
            };
            for (size_t part = 0; part + 1 < bounds.size(); ++part) {
                const int32_t first = bounds[part];
                const int32_t last = bounds[part + 1] - 1;
                const tbCell from = cell(first, source);
                std::unique_ptr<tbCellData> data;
                if (view.IsLinkedRangeCell(from.fColumn, from.fRow)) {
                    if (std::unique_ptr<VValue> value = view.GetCellValue(from.fColumn, from.fRow))
                        data = std::make_unique<tbCellValue>(std::move(value));
                } else if (const tbCellData* top = view.GetCellData(from.fColumn, from.fRow); top && !top->IsEmpty()) {
                    data = top->Clone();
                    data->SetStyle(nullptr);
                }
                tbStyle style;
                if (const tbCellData* top = view.GetCellData(from.fColumn, from.fRow); top && top->GetStyle())
                    style = top->GetStyle()->GetStyle();
                tbStyle ranged;
                if (view.GetCellRangeStyle(ranged, from.fColumn, from.fRow, false))
                    style.Merge(ranged);

                if (!data) {
                    empty(band(first, last));
                } else {
                    for (int32_t along = source + 1; along <= lastTarget; ++along) {
                        const tbCell to = cell(first, along);
                        if (view.IsLinkedRangeCell(to.fColumn, to.fRow))
                            continue;
                        view.RecordUndo<tbUndoCellValue>(to.fColumn, to.fRow, true);
                        view.SetCellData(to.fColumn, to.fRow, data->Clone());
                        view.SetCellValueChanged(to.fColumn, to.fRow, true);
                    }
                }
                if (!style.IsSubOf(view.GetDefaultStyle()))
                    view.AddRangeStyle(band(first, last), style);
                // What reads the filled cells, and the copied formulas themselves, compute again.
                view.SetRangeDirty(band(first, last));
            }
        } catch (...) {
            kept.PutBack();
            throw;
        }
    }
    view.CallEventCallBack(TBEvent::kValueChanged);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

// ---- Inserting and deleting

bool tbPlugIn::InsertLines(bool columns)
{
    tbTabulon& view = *GetTabulon();
    VCellRange range;
    if (view.GetSelRangesCount() != 1 || !view.GetNthSelRange(range, 1))
        return false;
    // The lines would push the sheet's last ones off, as the language's insertion of as many says; a range that runs
    // to the end of the sheet asks for more than it can ever take.
    const int32_t first = columns ? range.GetLeft() : range.GetTop();
    const int64_t count = columns ? int64_t{range.GetRight()} - first + 1 : int64_t{range.GetBottom()} - first + 1;
    if (count > kMostSheetLines - first || !view.HasRoomForLines(columns, count)) {
        // Whole columns, rows or the sheet are what a person has selected, not a count that was asked for.
        int16_t message = kNoRoomForLines;
        if ((columns ? range.GetRight() : range.GetBottom()) == kOpenBound)
            message = columns ? kSelectionReachesTheLastColumn : kSelectionReachesTheLastRow;
        view.ReportRefusal(TBLanguageErrorKind::kBadCount, message);
        return true;
    }
    {
        const StUndoGroup group(view);
        view.RecordUndo<tbUndoSelection>(TBUndoName::kInsert);
        // An insertion that fails takes itself back, and leaves nothing for its record to delete.
        tbUndoMgr& undo = view.GetUndoManager();
        const int32_t band = undo.CountGrouped();
        try {
            if (columns) {
                view.RecordUndo<tbUndoInsertCols>(range.GetLeft(), range.GetWidth());
                view.InsertCols(range.GetLeft(), range.GetWidth(), true);
            } else {
                view.RecordUndo<tbUndoInsertRows>(range.GetTop(), range.GetHeight());
                view.InsertRows(range.GetTop(), range.GetHeight(), true);
            }
        } catch (...) {
            if (!undo.IsIgnoring())
                undo.ForgetGroupedAfter(band);
            throw;
        }
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoInsertColumns(intptr_t)
{
    return InsertLines(true);
}
bool tbPlugIn::_DoInsertRows(intptr_t)
{
    return InsertLines(false);
}

bool tbPlugIn::_DoInsertCells(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCellRange range;
    if (view.GetSelRangesCount() != 1 || !view.GetNthSelRange(range, 1))
        return false;
    if (range.IsWholeColumns() && !range.IsAll())
        return InsertLines(true);
    if (range.IsWholeRows() && !range.IsAll())
        return InsertLines(false);
    if (range.IsAll()) {
        view.ReportRefusal(TBLanguageErrorKind::kBadCount, kSelectionReachesTheLastRow);
        return true;
    }

    // A cancelled dialog leaves the document, and its undo and redo lists, as they were.
    tbInsertCellsDialog dialog(view);
    if (!dialogs::Run(dialog, &view))
        return true;
    const int32_t columns = view.GetCellColCount();
    const int32_t rows = view.GetCellRowCount();
    const TBCellMoveMode choice = dialog.GetChoice();
    const bool right = choice == TBCellMoveMode::kShiftRight;
    // Cells beyond the sheet's end have nowhere to go, as the language's shift of as many says.
    if (right ? range.GetRight() > columns : range.GetBottom() > rows) {
        view.ReportRefusal(right ? TBLanguageErrorKind::kBadColumn : TBLanguageErrorKind::kBadRow);
        return true;
    }
    {
        const StUndoGroup group(view, TBUndoName::kInsert);
        view.RecordUndo<tbUndoStyle>();
        view.RecordUndo<tbUndoBorder>();
        view.RecordUndo<tbUndoCellName>();
        view.RecordUndo<tbUndoSelection>(TBUndoName::kSelection);
        if (right) {
            const VCellRange block(range.GetLeft(), range.GetTop(), columns, Limited(range.GetBottom(), rows));
            view.MoveCells(block, range.GetRight() + 1, range.GetTop(), choice);
        } else {
            const VCellRange block(range.GetLeft(), range.GetTop(), Limited(range.GetRight(), columns), rows);
            view.MoveCells(block, range.GetLeft(), range.GetBottom() + 1, choice);
        }
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoDeleteColRows(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCellRange range;
    if (view.GetSelRangesCount() != 1 || !view.GetNthSelRange(range, 1))
        return false;
    const bool wholeColumns = range.IsWholeColumns();
    const bool wholeRows = range.IsWholeRows();
    std::optional<TBCellMoveMode> choice;
    if (!wholeColumns && !wholeRows) {
        // A cancelled dialog leaves the document, and its undo and redo lists, as they were.
        tbDeleteCellsDialog dialog(view);
        if (!dialogs::Run(dialog, &view))
            return true;
        choice = dialog.GetChoice();
    }
    const int32_t columns = view.GetCellColCount();
    const int32_t rows = view.GetCellRowCount();
    // Cells of the sheet's last row or column have nothing behind them to take their place, as the language's shift
    // of as many says.
    if (choice == TBCellMoveMode::kShiftUp && Limited(range.GetBottom(), rows) >= rows) {
        view.ReportRefusal(TBLanguageErrorKind::kBadRow, kNothingBelowTheLastRow);
        return true;
    }
    if (choice == TBCellMoveMode::kShiftLeft && Limited(range.GetRight(), columns) >= columns) {
        view.ReportRefusal(TBLanguageErrorKind::kBadColumn, kNothingRightOfTheLastColumn);
        return true;
    }
    {
        const StUndoGroup group(view, TBUndoName::kDelete);
        view.RecordUndo<tbUndoStyle>();
        view.RecordUndo<tbUndoBorder>();
        view.RecordUndo<tbUndoCellName>();
        view.RecordUndo<tbUndoSelection>(TBUndoName::kSelection);
        if (wholeColumns) {
            const int32_t last = Limited(range.GetRight(), columns);
            view.DelCols(range.GetLeft(), last - range.GetLeft() + 1, true, true);
        } else if (wholeRows) {
            const int32_t last = Limited(range.GetBottom(), rows);
            view.DelRows(range.GetTop(), last - range.GetTop() + 1, true, true);
        } else if (choice == TBCellMoveMode::kShiftUp) {
            const VCellRange block(range.GetLeft(), range.GetBottom() + 1, Limited(range.GetRight(), columns), rows);
            view.MoveCells(block, range.GetLeft(), range.GetTop(), *choice);
        } else {
            const VCellRange block(range.GetRight() + 1, range.GetTop(), columns, Limited(range.GetBottom(), rows));
            view.MoveCells(block, range.GetLeft(), range.GetTop(), *choice);
        }
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoInsertSum(intptr_t)
{
    return false;
}

// ---- Sizes of columns and rows

bool tbPlugIn::SizeDialog(bool columns)
{
    tbTabulon& view = *GetTabulon();
    const bool scaled = true;
    const int32_t standard = columns ? view.GetColWidth(kDefaultLine, scaled) : view.GetRowHeight(kDefaultLine, scaled);
    const int32_t proposed = view.GetSelectedLinesSize(columns, scaled);

    tbColRowSizeDialog dialog(static_cast<int16_t>(std::clamp(proposed, -1, int32_t{tbColRowSizeDialog::kLargestSize})),
                              static_cast<int16_t>(std::min(standard, int32_t{tbColRowSizeDialog::kLargestSize})),
                              columns);
    if (dialogs::Run(dialog, &view) && dialog.GetNewSize() >= 0) {
        const int32_t size = UnscaledLineSize(dialog.GetNewSize(), view.GetScale());
        if (columns)
            view.SetSelectedColsWidth(size);
        else
            view.SetSelectedRowsHeight(size);
        view.SetDirtyDocument(true);
    }
    return true;
}

bool tbPlugIn::_DoColumnWidth(intptr_t)
{
    return SizeDialog(true);
}
bool tbPlugIn::_DoRowHeight(intptr_t)
{
    return SizeDialog(false);
}

bool tbPlugIn::FitLines(bool columns)
{
    tbTabulon& view = *GetTabulon();
    const int32_t count = view.GetSelRangesCount();
    if (count == 0)
        return true;
    std::optional<tbRange> box;
    for (const VCellRange& selected : view.GetSelection()) {
        tbRange range(selected);
        range.SetRight(Limited(range.GetRight(), view.GetCellColCount()));
        range.SetBottom(Limited(range.GetBottom(), view.GetCellRowCount()));
        if (count > 1)
            range = view.GetEffectiveRange(range);
        if (!box) {
            box = range;
            continue;
        }
        box->SetLeft(std::min(box->GetLeft(), range.GetLeft()));
        box->SetTop(std::min(box->GetTop(), range.GetTop()));
        box->SetRight(std::max(box->GetRight(), range.GetRight()));
        box->SetBottom(std::max(box->GetBottom(), range.GetBottom()));
    }
    const int32_t first = columns ? box->GetLeft() : box->GetTop();
    const int32_t last = columns ? box->GetRight() : box->GetBottom();
    const std::vector<LineInterval> spans = FindLinesToFit(view, *box, columns);
    // Each line, or run of alike lines, keeps the undo of its size.
    view.CheckRoomForLines(static_cast<int64_t>(spans.size()));
    // Sizes that can't be set whole are put back, with undo or without.
    const StKeptLineSizes kept(view, columns, first, last);
    {
        const StUndoGroup group(view, columns ? TBUndoName::kColumnWidth : TBUndoName::kRowHeight);
        const auto fit = [&](int32_t line, int32_t end) {
            const int32_t needed = columns ? view.GetColMinWidth(line, box->GetTop(), box->GetBottom())
                                           : view.GetRowMinHeight(line, box->GetLeft(), box->GetRight());
            if (needed < 0)
                return;
            if (line != end && columns) {
                view.RecordUndo<tbUndoColumnWidths>(line, end);
                view.SetColsWidth(needed, line, end, false, RedrawMode::kNone);
            } else if (line != end) {
                view.RecordUndo<tbUndoRowHeights>(line, end);
                view.SetRowsHeight(needed, line, end, false, RedrawMode::kNone);
            } else if (columns) {
                view.RecordUndo<tbUndoColumnWidth>(line);
                view.SetColWidth(needed, line, RedrawMode::kNone);
            } else {
                view.RecordUndo<tbUndoRowHeight>(line);
                view.SetRowHeight(needed, line, RedrawMode::kNone);
            }
        };
        for (const LineInterval& span : spans)
            fit(span.first, span.last);
    }
    if (columns)
        view.DoColsWidthChanged(RedrawMode::kInvalidate);
    else
        view.DoRowsHeightChanged(RedrawMode::kInvalidate);
    view.SetDirtyDocument(true);
    return true;
}

bool tbPlugIn::_DoColumnAutoWidth(intptr_t)
{
    return FitLines(true);
}
bool tbPlugIn::_DoRowAutoHeight(intptr_t)
{
    return FitLines(false);
}

bool tbPlugIn::_DoColumnStandardWidth(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    if (view.GetSelRangesCount() > 0) {
        view.SetSelectedColsWidth(view.GetColWidth(kDefaultLine, false));
        view.SetRepeatCommand(kUserColumnStandardWidth, std::make_unique<VLong>(view.GetColWidth(kDefaultLine, false)));
        view.SetDirtyDocument(true);
    }
    return true;
}

bool tbPlugIn::_DoRowStandardHeight(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    if (view.GetSelRangesCount() > 0) {
        view.SetSelectedRowsHeight(view.GetRowHeight(kDefaultLine, false));
        view.SetRepeatCommand(kUserRowStandardHeight, std::make_unique<VLong>(view.GetRowHeight(kDefaultLine, false)));
        view.SetDirtyDocument(true);
    }
    return true;
}

bool tbPlugIn::_DoColumnShowHide(bool show)
{
    tbTabulon& view = *GetTabulon();
    const StKeptLineSizes kept = view.KeepSelectedLines(true);
    {
        StSkipReset batch(view);
        for (const VCellRange& range : VCellRangeList(view.GetSelection())) {
            const int32_t last = Limited(range.GetRight(), view.GetCellColCount());
            view.RecordUndo<tbUndoShowHideCols>(range.GetLeft(), last, show);
            view.SetColsVisible(range.GetLeft(), last, show, RedrawMode::kNone);
        }
    }
    view.DoColsWidthChanged(RedrawMode::kInvalidate);
    view.UpdateInputEditor(RedrawMode::kNow);
    view.SetDirtyDocument(true);
    return true;
}

bool tbPlugIn::_DoRowShowHide(bool show)
{
    tbTabulon& view = *GetTabulon();
    const StKeptLineSizes kept = view.KeepSelectedLines(false);
    {
        StSkipReset batch(view);
        for (const VCellRange& range : VCellRangeList(view.GetSelection())) {
            const int32_t last = Limited(range.GetBottom(), view.GetCellRowCount());
            view.RecordUndo<tbUndoShowHideRows>(range.GetTop(), last, show);
            view.SetRowsVisible(range.GetTop(), last, show, RedrawMode::kNone);
        }
    }
    view.DoRowsHeightChanged(RedrawMode::kInvalidate);
    view.UpdateInputEditor(RedrawMode::kNow);
    view.SetDirtyDocument(true);
    return true;
}
