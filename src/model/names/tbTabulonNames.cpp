// The document's side of its cell names.
#include "model/names/tbCellNameList.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"

#include <utility>

void tbTabulon::SetCellNamesList(const tbCellNameList& names)
{
    *fCellNames = names;
    SetRefreshsDirty();
}

void tbTabulon::SetCellName(int32_t column, int32_t row, const VString& name)
{
    RecordUndo<tbUndoCellName>();
    tbCell owner;
    if (!name.IsEmpty() && !FindNamedCell(name, owner.fColumn, owner.fRow)) {
        fCellNames->Add({column, row, name});
        SetDirtyDocument(true);
    }
    SetReadersDirty(column, row);
}

void tbTabulon::DeleteNthCellName(int32_t position)
{
    if (fCellNames->DeleteNth(position))
        SetDirtyDocument(true);
}

bool tbTabulon::GetCellName(int32_t column, int32_t row, VString& name) const
{
    return fCellNames->GetCellName(column, row, name);
}

void tbTabulon::GetCellNames(VArrayString& names, VArrayLong& columns, VArrayLong& rows) const
{
    fCellNames->GetCellNames(names, columns, rows);
}

bool tbTabulon::FindNamedCell(const VString& name, int32_t& column, int32_t& row) const
{
    return fCellNames->FindNamedCell(name, column, row);
}
