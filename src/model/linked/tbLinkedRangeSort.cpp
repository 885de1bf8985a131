// Sorting the linked rows. The host sorts its own data: the master table's selection, or all the linked arrays
// together; the range then reads its rows again. Cell styles can follow the sorted arrays.
#include "core/values/VArrayNumbers.h"
#include "gridview/cells/VCellColumn.h"
#include "host/requests/HostSorts.h"
#include "model/cells/tbCellEmpty.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"

namespace {

/// The header setting: off, on, remember the column without sorting, or indexed fields only.
constexpr int32_t kRememberOnly = 2;
constexpr int32_t kIndexedOnly = 3;

} // namespace

tbLinkedColumn* tbLinkedRange::_FindLinkedColumn(int32_t column) const
{
    const auto found = std::ranges::find(fColumns, column, &tbLinkedColumn::GetColumn);
    return found == fColumns.end() ? nullptr : *found;
}

bool tbLinkedRange::SetSortColumn(tbTabulon& view, int32_t column, TBHeaderSort mode)
{
    const auto setting = static_cast<int32_t>(mode);
    if (mode == TBHeaderSort::kOff)
        return false;
    if (column == 0) {
        fSortColumn = 0;
        view.SetDirty(true);
        return true;
    }
    tbLinkedColumn* linked = _FindLinkedColumn(column);
    if (!linked || !linked->CanBeSorted(setting == kIndexedOnly))
        return false;
    fSortColumn = column;
    if (setting != kRememberOnly) {
        _SortColumns(view);
        view.SetTargetsOfLinkedColumnsDirty(GetFirstColumn(), GetLastColumn());
        Update(view);
    }
    view.SetDirty(true);
    return true;
}

bool tbLinkedRange::SetSortOrder(tbTabulon& view, bool ascending, bool sortNow)
{
    if (ascending == fSortAscending)
        return false;
    fSortAscending = ascending;
    if (!sortNow)
        return false;
    _SortColumns(view);
    return fSortColumn > 0;
}

void tbLinkedRange::_SortColumns(tbTabulon& view)
{
    tbLinkedColumn* key = _FindLinkedColumn(fSortColumn);
    if (!key)
        return;
    // A column of the other kind can't order the rows: it sorts nothing.
    if (GetMasterTable() != 0) {
        if (key->IsField()) {
            VSelectionSort sort(GetMasterTable());
            sort.AddField(key->GetTable(), key->GetField(), fSortAscending);
            sort.Run();
        }
    } else if (key->IsArray() && key->IsAllowed()) {
        VMultiArraySort sort;
        sort.AddArray(key->GetVarName(), key->GetVarRange(), fSortAscending ? 1 : -1);
        for (const tbLinkedColumn* column : fColumns) {
            if (column != key && column->IsArray() && column->IsAllowed())
                sort.AddArray(column->GetVarName(), column->GetVarRange(), 0);
        }
        view.RunSortLinkedColumns(sort);
    }
    SetDirtyRows();
}

void tbTabulon::RunSortLinkedColumns(const VMultiArraySort& sort)
{
    if (sort.GetArraysCount() == 0)
        return;
    if (!GetCellStyleMoveWithData() && !GetRowStyleMoveWithData()) {
        sort.Run();
        return;
    }
    VArrayLong order;
    sort.Run(&order);
    const int32_t count = order.GetCount();
    if (count == 0 || !GetCellStyleMoveWithData())
        return;
    // The styles of the linked rows move with them: linked row k lies at grid row first + k - 1.
    const int32_t first = GetFirstLinkedRow() > 0 ? GetFirstLinkedRow() : 1;
    const int32_t last = first + count - 1;
    std::vector<tbStyleRef> styles(static_cast<size_t>(count));
    // Only the columns with a record can hold cells.
    for (int32_t column = 0; GetCellColsList()->Next(column) && column <= GetCellColCount();) {
        VCellColumn* record = FindVCol(column);
        if (!record->GetCellsList())
            continue;
        bool anyStyle = false;
        for (int32_t row = first; row <= last; ++row) {
            const auto* data = static_cast<const tbCellData*>(record->GetRowVCell(row));
            styles[static_cast<size_t>(row - first)] = data ? data->GetStyle() : nullptr;
            anyStyle = anyStyle || (data && data->GetStyle());
        }
        if (!anyStyle)
            continue;
        for (int32_t k = 1; k <= count; ++k) {
            const int32_t from = order.GetLong(k);
            tbStyleObject* style = from >= 1 && from <= count ? styles[static_cast<size_t>(from - 1)] : nullptr;
            const int32_t row = first + k - 1;
            if (auto* data = static_cast<tbCellData*>(record->GetRowVCell(row))) {
                data->SetStyle(style);
                record->NoteCellStyle(row);
            } else if (style)
                record->SetRowVCell(std::make_unique<tbCellEmpty>(style), row);
        }
    }
    SetDirty(true);
}
