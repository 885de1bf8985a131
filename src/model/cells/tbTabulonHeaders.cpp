// The header cells of rows and columns, and their titles.
#include "core/strings/VString.h"
#include "model/cells/tbCellEmpty.h"
#include "model/cells/tbHeader.h"
#include "model/tbTabulon.h"

std::unique_ptr<VCell> tbTabulon::DoCreateRowHeaderVCell()
{
    return std::make_unique<tbHeader>();
}

std::unique_ptr<VCell> tbTabulon::DoCreateColHeaderVCell()
{
    return std::make_unique<tbColHeader>();
}

std::unique_ptr<VCell> tbTabulon::DoCreateVCell()
{
    return std::make_unique<tbCellEmpty>();
}

tbHeader* tbTabulon::FindRowHeader(int32_t row) const
{
    return static_cast<tbHeader*>(FindRowHeaderVCell(row));
}

tbColHeader* tbTabulon::FindColHeader(int32_t column) const
{
    return static_cast<tbColHeader*>(FindColHeaderVCell(column));
}

tbHeader& tbTabulon::AddRowHeader(int32_t row)
{
    return *static_cast<tbHeader*>(AddRowHeaderVCell(row));
}

tbColHeader& tbTabulon::AddColHeader(int32_t column)
{
    return *static_cast<tbColHeader*>(AddColHeaderVCell(column));
}

void tbTabulon::GetRowHeaderTitle(int32_t row, VString& title) const
{
    const tbHeader* header = FindRowHeader(row);
    if (header && header->GetHeaderTitle())
        title = *header->GetHeaderTitle();
    else
        title.FromLong(row);
}

void tbTabulon::GetColHeaderTitle(int32_t column, VString& title, bool& autoSort) const
{
    const tbColHeader* header = FindColHeader(column);
    const bool hasTitle = header && header->GetHeaderTitle();
    autoSort = hasTitle && header->IsAutoSort();
    if (hasTitle)
        title = *header->GetHeaderTitle();
    else
        ColumnNumberToString(title, column);
}

void tbTabulon::SetRowHeaderTitle(int32_t row, const VString* title)
{
    if (row < 1)
        return;
    AddRowHeader(row).SetHeaderTitle(title ? std::make_unique<VText>(*title) : nullptr);
    DropUnusedRowHeader(*this, row);
}

void tbTabulon::SetColHeaderTitle(int32_t column, const VString* title, bool autoSort)
{
    if (column < 1)
        return;
    tbColHeader& header = AddColHeader(column);
    header.SetHeaderTitle(title ? std::make_unique<VText>(*title) : nullptr);
    header.SetAutoSort(autoSort);
    DropUnusedColHeader(*this, column);
}
