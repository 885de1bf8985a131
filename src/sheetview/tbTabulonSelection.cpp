// What the selected cells have in common, for the dialogs and the commands that show it and change it.

#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "model/cells/tbCellLinked.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"

void tbTabulon::GetSelectedCellsStyle(tbStyle& style, bool withDefault) const
{
    style = tbStyle();
    bool first = true;
    for (const VCellRange& range : GetSelection()) {
        if (GetRangeStyle(tbRange(range), style, first, withDefault))
            return;
    }
}

void tbTabulon::AddSelectedCellsStyle(const tbStyle& style)
{
    // One object for every range, so that the cells share it.
    const tbStyleRef shared(style);
    const VCellRangeList selection = GetSelection();
    for (const VCellRange& range : selection)
        AddRangeStyle(tbRange(range), shared, false);
}

void tbTabulon::GetSelectedCellsMultiple(bool& columns, bool& rows) const
{
    columns = rows = false;
    for (const VCellRange& range : GetSelection()) {
        columns = columns || range.GetRight() > range.GetLeft();
        rows = rows || range.GetBottom() > range.GetTop();
        if (columns && rows)
            return;
    }
}

bool tbTabulon::IsSelectionMoreThanSingleLinkedCell() const
{
    if (!GetLinkedRange())
        return false;
    const VCellRange linkedRows = VCellRange::Rows(GetFirstLinkedRow(), GetLastLinkedRow());
    int32_t singleCells = 0;
    for (const VCellRange& range : GetSelection()) {
        if (!range.Overlaps(linkedRows))
            continue;
        if (range.GetRight() > range.GetLeft() || range.GetBottom() > range.GetTop())
            return true;
        ++singleCells;
    }
    return singleCells > 0 && GetSelRangesCount() > 1;
}

void tbTabulon::GetCellLinks(VArrayString& names, VArrayLong& columns, VArrayLong& rows) const
{
    const auto count = static_cast<int32_t>(fLinkedCells.size());
    names.SetCount(count);
    columns.SetCount(count);
    rows.SetCount(count);
    for (int32_t i = 0; i < count; ++i) {
        const tbCellLinked& cell = *fLinkedCells[i];
        const int32_t position = count - i;
        names.FromString(cell.GetRefString(true), position);
        columns.FromLong(cell.GetColumn(), position);
        rows.FromLong(cell.GetRow(), position);
    }
}
