// The document's side of its cell names.
#include "model/names/tbCellNameList.h"
#include "model/names/tbUndoNamesOfCell.h"
#include "model/tbTabulon.h"

#include <utility>

void tbTabulon::SetCellNamesList(const tbCellNameList& names)
{
    *fCellNames = names;
    SetRefreshsDirty();
}

void tbTabulon::SetCellName(int32_t column, int32_t row, const VString& name)
{
    tbCell owner;
    const bool adds = !name.IsEmpty() && !FindNamedCell(name, owner.fColumn, owner.fRow);
    // The undo keeps the added name alone: a copy of the whole list for each name took time by the square of them.
    static const VText kNothingAdded;
    RecordUndo<tbUndoNamesOfCell>(tbCell{column, row}, adds ? name : kNothingAdded);
    if (adds) {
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
