// The commands that find and replace a text. They select what they find; one that fails leaves the selection and the
// current cell as it found them.
#include "area/tbAreaCommandContext.h"
#include "gridview/selection/KeptSelection.h"
#include "model/undo/tbUndoMgr.h"
#include "sheetview/search/SearchRequests.h"

namespace {

tbSearchTextFlags MakeFlags(int16_t inValues, int16_t whole)
{
    return {.fActive = true, .fFormulas = inValues == 0, .fContains = whole == 0};
}

/// Column 0 stands for the first cell.
tbCell CheckStart(tbTabulon& view, int32_t column, int32_t row)
{
    if (column == 0)
        return {1, 1};
    view.CheckColumn(column);
    view.CheckRow(row);
    return {column, row};
}

void SelectAlone(tbTabulon& view, tbCell cell)
{
    view.SelectCell(cell.fColumn, cell.fRow, CellSelectionAction::kReplace, cell.fColumn, cell.fRow, false);
}

} // namespace

void tbPackage::tbFindOne(AreaRef area, const VString& find, int16_t inValues, int16_t whole, int32_t& column,
                          int32_t& row)
{
    const tbAreaCommandContext view(this, area);
    tbCell cell = CheckStart(*view, column, row);
    view.KeepEntry();
    const StKeptSelection selection(*view);
    tbSearchText request(find, MakeFlags(inValues, whole));
    column = row = 0;
    if (view->FindOne(&request, nullptr, cell.fColumn, cell.fRow, true)) {
        SelectAlone(*view, cell);
        column = cell.fColumn;
        row = cell.fRow;
    }
    view.ShowChange();
}

void tbPackage::tbFindAll(AreaRef area, const VString& find, int16_t inValues, int16_t whole)
{
    const tbAreaCommandContext view(this, area);
    view.KeepEntry();
    const StKeptSelection selection(*view);
    view->DeSelectAll(kAutoCell, kAutoCell, false);
    tbSearchText request(find, MakeFlags(inValues, whole));
    std::vector<tbCell> cells;
    VCellRangeList noRanges;
    view->FindAll(&request, nullptr, cells, noRanges);
    view->SelectFoundCells(std::move(cells));
    view.ShowChange();
}

void tbPackage::tbReplaceOne(AreaRef area, const VString& find, const VString& replacement, int16_t inValues,
                             int16_t whole, int32_t column, int32_t row)
{
    const tbAreaCommandContext view(this, area);
    tbCell cell = CheckStart(*view, column, row);
    view.KeepEntry();
    // What the replacement records is taken back before the selection goes back.
    const StKeptSelection selection(*view);
    const StUndoGroup group(*view);
    tbReplaceText request(find, replacement, MakeFlags(inValues, whole));
    if (view->ReplaceOne(&request, nullptr, cell.fColumn, cell.fRow))
        SelectAlone(*view, cell);
    view.ShowChange();
}

void tbPackage::tbReplaceAll(AreaRef area, const VString& find, const VString& replacement, int16_t inValues,
                             int16_t whole)
{
    const tbAreaCommandContext view(this, area);
    view.KeepEntry();
    // What the replacements record is taken back before the selection goes back.
    const StKeptSelection selection(*view);
    const StUndoGroup group(*view);
    view->DeSelectAll(kAutoCell, kAutoCell, false);
    tbReplaceText request(find, replacement, MakeFlags(inValues, whole));
    view->SelectFoundCells(view->ReplaceAll(request, nullptr));
    view.ShowChange();
}
