// The commands that insert and delete rows, columns and cells, and that set and read sizes and titles.
#include "area/tbAreaCommandContext.h"
#include "core/strings/VString.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/tbUndoMgr.h"

#include <algorithm>

namespace {

using enum TBLanguageErrorKind;

// Stays below 32767, the largest value that the int16_t width and height arguments can hold.
constexpr int32_t kLargestSize = 32000;
constexpr int32_t kLongestAreaTitle = 80;
// The insert command takes only the first two modes and the delete command only the last two.
enum ShiftMode { kShiftRight = 0, kShiftDown = 1, kShiftLeft = 2, kShiftUp = 3 };

/// The sheet may not grow beyond the largest that it can be, where its last lines would fall off.
void CheckInsertion(const tbAreaCommandContext& view, int32_t first, int32_t count, bool columns)
{
    const int32_t lineCount = columns ? view->GetCellColCount() : view->GetCellRowCount();
    // Lines go in at an existing line, so a start just past the last one is refused. A sheet
    // without lines has none to compare with, and there a start of 1 or more passes this test.
    view.Require(first >= 1 && (lineCount == 0 || first <= lineCount), columns ? kBadColumn : kBadRow);
    // The limit is written as a subtraction because first + count could overflow. A start beyond
    // kMostSheetLines makes the right side negative, so no count of 1 or more passes.
    view.Require(count >= 1 && count <= kMostSheetLines - first && view->HasRoomForLines(columns, count), kBadCount);
}

bool IsBandInside(int32_t first, int32_t count, int32_t lineCount)
{
    return first >= 1 && int64_t{first} + count - 1 <= lineCount;
}

/// The start is a real cell: the end of the sheet is no place to shift from.
void CheckShiftStart(const tbAreaCommandContext& view, int32_t column, int32_t row)
{
    view->CheckColumn(column);
    view->CheckRow(row);
    // The open bound stands for the end of the sheet and not for a cell, and the shift commands go
    // on to calculate with these numbers, so it is refused here by itself.
    view.Require(column != kOpenBound, kBadColumn);
    view.Require(row != kOpenBound, kBadRow);
    view.Require(!view->IsLinkedRangeCell(column, row), kInLinkedRange);
}

void CheckShift(const tbAreaCommandContext& view, int32_t column, int32_t row, int32_t count, bool horizontal)
{
    // Room is the number of cells after the start. From column 4 of 10 it is 6, so an insertion of
    // 6 still leaves the start cell on column 10, and a deletion of 6 still has column 10 to move
    // in. From the last column the room is 0 and every count is refused.
    const int32_t room = horizontal ? view->GetCellColCount() - column : view->GetCellRowCount() - row;
    view.Require(count >= 1 && count <= room, horizontal ? kBadColumn : kBadRow);
}

/// One step of undo for a shift, with the styles, borders and names as they were.
class ShiftUndo {
public:
    // The group is a member, so it is opened before the body runs and the three records fall
    // inside it.
    ShiftUndo(tbTabulon& view, TBUndoName name)
        : fGroup(view, name)
    {
        view.RecordUndo<tbUndoStyle>();
        view.RecordUndo<tbUndoBorder>();
        view.RecordUndo<tbUndoCellName>();
    }

private:
    // Lives as long as the ShiftUndo. The commands therefore hold it in a named local declared
    // before MoveCells; an unnamed temporary would be gone before the cells moved.
    StUndoGroup fGroup;
};

} // namespace

void tbPackage::tbInsertColumns(AreaRef area, int32_t column, int32_t count)
{
    const tbAreaCommandContext view(this, area);
    // The checks run before InsertCols, so a refused call leaves the sheet as it was.
    CheckInsertion(view, column, count, true);
    view.Require(!view->IsLinkedRangeColumn(column), kInLinkedRange);
    view->InsertCols(column, count, true);
    view.ShowChange();
}

void tbPackage::tbInsertRows(AreaRef area, int32_t row, int32_t count)
{
    const tbAreaCommandContext view(this, area);
    CheckInsertion(view, row, count, false);
    view.Require(!view->IsLinkedRangeRow(row), kInLinkedRange);
    view->InsertRows(row, count, true);
    view.ShowChange();
}

void tbPackage::tbDeleteColumns(AreaRef area, int32_t column, int32_t count)
{
    const tbAreaCommandContext view(this, area);
    view.Require(IsBandInside(column, count, view->GetCellColCount()), kBadColumn);
    view.Require(!view->IsLinkedRangeColumn(column), kInLinkedRange);
    view->DelCols(column, count, true, true);
    view.ShowChange();
}

void tbPackage::tbDeleteRows(AreaRef area, int32_t row, int32_t count)
{
    const tbAreaCommandContext view(this, area);
    view.Require(IsBandInside(row, count, view->GetCellRowCount()), kBadRow);
    // The whole band is tested against the linked rows: row 5 with count 3 tests rows 5 to 7. A
    // count below 1 is taken as 1 here, so that the end of the tested band never comes before its
    // start.
    view.Require(!view->HoldsLinkedRows(row, row + (std::max(count, 1) - 1)), kInLinkedRange);
    view->DelRows(row, count, true, true);
    view.ShowChange();
}

void tbPackage::tbInsertCells(AreaRef area, int32_t column, int32_t row, int32_t count, int32_t mode)
{
    const tbAreaCommandContext view(this, area);
    CheckShiftStart(view, column, row);
    // The mode has to be settled first, because the lines below treat whatever isn't kShiftRight
    // as a shift down.
    view.Require(mode == kShiftRight || mode == kShiftDown, kBadSelector);
    // With 10 columns, a shift right by 2 from column 4 moves columns 4 to 10 so that they start
    // at column 6; what stood in columns 9 and 10 leaves the sheet.
    CheckShift(view, column, row, count, mode == kShiftRight);
    const ShiftUndo undo(*view, TBUndoName::kInsert);
    // The whole rest of the line moves, so that the cells pushed off the sheet go as cells that left it: what reads
    // them shows an invalid reference, and doesn't read the cell that took the place.
    if (mode == kShiftRight)
        view->MoveCells({column, row, view->GetCellColCount(), row}, column + count, row, TBCellMoveMode::kShiftRight);
    else
        view->MoveCells({column, row, column, view->GetCellRowCount()}, column, row + count,
                        TBCellMoveMode::kShiftDown);
    view.ShowChange();
}

void tbPackage::tbDeleteCells(AreaRef area, int32_t column, int32_t row, int32_t count, int32_t mode)
{
    const tbAreaCommandContext view(this, area);
    CheckShiftStart(view, column, row);
    view.Require(mode == kShiftLeft || mode == kShiftUp, kBadSelector);
    // This also keeps the moved block from being empty. Deleting 2 cells at column 4 of 10 moves
    // columns 6 to 10 onto columns 4 to 8, which overwrites the deleted cells.
    CheckShift(view, column, row, count, mode == kShiftLeft);
    const ShiftUndo undo(*view, TBUndoName::kDelete);
    if (mode == kShiftLeft)
        view->MoveCells({column + count, row, view->GetCellColCount(), row}, column, row, TBCellMoveMode::kShiftLeft);
    else
        view->MoveCells({column, row + count, column, view->GetCellRowCount()}, column, row, TBCellMoveMode::kShiftUp);
    view.ShowChange();
}

// These record no undo: a failure part-way puts back the sizes that the lines had.
void tbPackage::tbSetColumnsWidth(AreaRef area, int32_t first, int32_t last, int16_t width)
{
    const tbAreaCommandContext view(this, area);
    view.Require(width >= 0 && width <= kLargestSize, kBadWidth);
    // The default width is set only when both bounds are kDefaultLine. This comes before the range
    // check, which would refuse that pair, and so it also works on a sheet without columns.
    if (first == kDefaultLine && last == kDefaultLine) {
        const StKeptLineSizes kept(*view, true, kDefaultLine, kDefaultLine);
        view->SetColWidth(width, kDefaultLine, RedrawMode::kInvalidate);
        return;
    }
    view.Require(first >= 1 && first <= last && last <= view->GetCellColCount(), kBadColumn);
    // The old sizes must be copied before SetLinesSize runs, and the copy has to stay in scope
    // until it is done.
    const StKeptLineSizes kept(*view, true, first, last);
    view->SetLinesSize(true, first, last, width);
}

void tbPackage::tbSetRowsHeight(AreaRef area, int32_t first, int32_t last, int16_t height)
{
    const tbAreaCommandContext view(this, area);
    view.Require(height >= 0 && height <= kLargestSize, kBadHeight);
    // Only first is looked at here: last is ignored when the default height is set.
    if (first == kDefaultLine) {
        const StKeptLineSizes kept(*view, false, kDefaultLine, kDefaultLine);
        view->SetRowHeight(height, kDefaultLine, RedrawMode::kInvalidate);
        return;
    }
    view.Require(first >= 1 && first <= last && last <= view->GetCellRowCount(), kBadRow);
    const StKeptLineSizes kept(*view, false, first, last);
    view->SetLinesSize(false, first, last, height);
}

int32_t tbPackage::tbGetColumnWidth(AreaRef area, int32_t column)
{
    const tbAreaCommandContext view(this, area);
    // The lower limit is kDefaultLine and not 1, so that the default width can be asked for too.
    view.Require(column >= kDefaultLine && column <= view->GetCellColCount(), kBadColumn);
    return view->GetColWidth(column, false);
}

int32_t tbPackage::tbGetRowHeight(AreaRef area, int32_t row)
{
    const tbAreaCommandContext view(this, area);
    view.Require(row >= kDefaultLine && row <= view->GetCellRowCount(), kBadRow);
    return view->GetRowHeight(row, false);
}

void tbPackage::tbSetColumnTitle(AreaRef area, int32_t column, const VString& title)
{
    const tbAreaCommandContext view(this, area);
    view->CheckColumn(column);
    // The open bound is no error here, but no title is set for it. An empty title goes on as a
    // null pointer and not as an empty string.
    if (column != kOpenBound)
        view->SetColHeaderTitle(column, title.IsEmpty() ? nullptr : &title, true);
    view->CheckRedraw();
}

void tbPackage::tbSetRowTitle(AreaRef area, int32_t row, const VString& title)
{
    const tbAreaCommandContext view(this, area);
    view->CheckRow(row);
    if (row != kOpenBound)
        view->SetRowHeaderTitle(row, title.IsEmpty() ? nullptr : &title);
    view->CheckRedraw();
}

void tbPackage::tbGetColumnTitle(AreaRef area, int32_t column, VString& title)
{
    const tbAreaCommandContext view(this, area);
    view->CheckColumn(column);
    // GetColHeaderTitle also fills in this flag; the command has no use for it and drops it.
    bool sortsOnClick = false;
    view->GetColHeaderTitle(column, title, sortsOnClick);
}

VText tbPackage::tbGetRowTitle(AreaRef area, int32_t row)
{
    const tbAreaCommandContext view(this, area);
    view->CheckRow(row);
    VText title;
    view->GetRowHeaderTitle(row, title);
    return title;
}

void tbPackage::tbSetTitle(AreaRef area, const VString& title)
{
    const tbAreaCommandContext view(this, area);
    // The title belongs to the plug-in that the context holds, not to the sheet, so no cell or
    // header is touched.
    view.GetPlugIn().SetTitle(title);
}

VText tbPackage::tbGetTitle(AreaRef area)
{
    const tbAreaCommandContext view(this, area);
    // Stays empty when the plug-in has no title, so the caller gets an empty text and not an
    // error.
    VStr<kLongestAreaTitle> title;
    if (const VString* own = view.GetPlugIn().GetTitle())
        title += *own;
    return VText(title);
}
