// Where the linked range lies in the sheet.
#include "model/cells/tbHeader.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/tbTabulon.h"

#include <algorithm>

// Keeps the document's linked range and answers whether a row, a column, a cell or a block touches
// it. Nothing is cached: the queries ask fLinkedRange at the time of the call, and without a range
// the numbers are 0 and the column is null. A replaced range has already left fLinkedRange when
// its DoDispose runs, so a query made from there finds no range.
void tbTabulon::SetLinkedRange(std::unique_ptr<tbLinkedRange> range)
{
    // A range that is replaced stops listening to the host first.
    if (fLinkedRange && fLinkedRange.get() != range.get())
        std::exchange(fLinkedRange, nullptr)->DoDispose(*this);
    fLinkedRange = std::move(range);
    if (fLinkedRange)
        fLinkedRange->SetView(this);
}

int32_t tbTabulon::GetFirstLinkedRow() const
{
    return fLinkedRange ? fLinkedRange->GetFirstRow() : 0;
}

int32_t tbTabulon::GetLastLinkedRow() const
{
    return fLinkedRange ? fLinkedRange->GetLastRow() : 0;
}

int32_t tbTabulon::GetLinkedRowsCount() const
{
    return fLinkedRange ? fLinkedRange->GetRowCount() : 0;
}

int16_t tbTabulon::GetLinkedSelectionMasterTable() const
{
    return fLinkedRange ? fLinkedRange->GetMasterTable() : int16_t{0};
}

tbLinkedColumn* tbTabulon::GetLinkedColumn(int32_t column) const
{
    const tbColHeader* header = fLinkedRange ? FindColHeader(column) : nullptr;
    return header ? header->GetLinkedColumn() : nullptr;
}

bool tbTabulon::IsLinkedRangeRow(int32_t row) const
{
    // The check for a range comes first because both bounds answer 0 without one, and row 0 would
    // then pass.
    return fLinkedRange && row >= GetFirstLinkedRow() && row <= GetLastLinkedRow();
}

bool tbTabulon::IsLinkedRangeColumn(int32_t column) const
{
    return GetLinkedColumn(column) != nullptr;
}

bool tbTabulon::IsLinkedRangeCell(int32_t column, int32_t row) const
{
    return IsLinkedRangeRow(row) && IsLinkedRangeColumn(column);
}

bool tbTabulon::HoldsLinkedRows(int32_t first, int32_t last) const
{
    // Both ends count: with linked rows 5 to 9, a block of rows 9 to 12 holds some and one of 10
    // to 12 holds none.
    return GetLinkedRowsCount() > 0 && first <= GetLastLinkedRow() && last >= GetFirstLinkedRow();
}

bool tbTabulon::HoldsLinkedCells(const VCellRange& range) const
{
    if (!HoldsLinkedRows(range.GetTop(), range.GetBottom()))
        return false;
    // fLinkedRange can't be null here, since HoldsLinkedRows is false without a range.
    return std::ranges::any_of(fLinkedRange->GetLinkedColumns(), [&](const tbLinkedColumn* column) {
        return column->GetColumn() >= range.GetLeft() && column->GetColumn() <= range.GetRight();
    });
}
