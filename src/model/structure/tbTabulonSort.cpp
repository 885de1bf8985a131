// The ways into the sorter.
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/linked/tbLinkedRange.h"
#include "model/structure/BlockSorter.h"
#include "model/tbTabulon.h"

// The cells of the linked rows are the host's, and only the host can order them: a sort that holds one of them would
// move the cells beside the records and leave the records in place.

void tbTabulon::SortCols(const VCellRange& range, std::span<const tbSortKey> keyColumns)
{
    if (HoldsLinkedCells(range))
        return;
    BlockSorter(*this, BlockSorter::Items::kRows).Sort(range, keyColumns);
}

void tbTabulon::SortRows(const VCellRange& range, std::span<const tbSortKey> keyRows)
{
    if (HoldsLinkedCells(range))
        return;
    BlockSorter(*this, BlockSorter::Items::kColumns).Sort(range, keyRows);
}

void tbTabulon::Sort(bool ascending)
{
    if (VCellRange range; GetSelRangesCount() == 1 && GetNthSelRange(range, 1))
        SortCols(range, {{{fCurrentColumn, ascending}}});
}

bool tbTabulon::SetSortColumn(int32_t column, bool ascending)
{
    if (column < 1 || column > GetCellColCount())
        return false;
    if (fLinkedRange && column >= fLinkedRange->GetFirstColumn() && column <= fLinkedRange->GetLastColumn()) {
        fLinkedRange->SetSortOrder(*this, ascending, false);
        if (!fLinkedRange->SetSortColumn(*this, column, fHeaderSort))
            return false;
    } else if (FindVCol(column) && FindVCol(column)->GetCellsList()) {
        SortCols(VCellRange::Columns(column, column), {{{column, ascending}}});
    } else {
        return false;
    }
    fSortColumn = column;
    fSortAscending = ascending;
    return true;
}

void tbTabulon::FinishRearranging(const tbRange& block)
{
    // Only a cell that holds a frame can be a control, and the view knows them all.
    bool hasControls = false;
    for (tbCellDataIterator cells(*this, block); HasCellFrames() && !hasControls;) {
        const tbCellData* data = cells.Next();
        if (!data)
            break;
        hasControls = data->HasFrames();
    }
    if (hasControls)
        DoRowsHeightChanged(RedrawMode::kInvalidate);
    SetRangeDirty(block);
    CheckRedraw();
}
