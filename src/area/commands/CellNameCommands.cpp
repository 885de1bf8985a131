// The commands that name cells and list the names. Every check comes before any change.

#include "area/tbAreaCommandContext.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "formula/tbCellFormula.h"
#include "host/VEngine.h"
#include "model/names/tbCellNameList.h"
#include "model/names/tbUndoNamesOfCell.h"
#include "model/undo/tbUndoMgr.h"

namespace {

using enum TBLanguageErrorKind;

/// Any other mode adds a name.
constexpr int32_t kReplaceNames = 1;

/// One step of undo. An empty name only removes.
void ReplaceCellNames(tbTabulon& view, int32_t column, int32_t row, const VString& name)
{
    // A cell without a name and an empty new name leave nothing to do, and returning here keeps an
    // empty step out of the undo list. oldName only receives the answer and isn't used further.
    VText oldName;
    if (!view.GetCellName(column, row, oldName) && name.IsEmpty())
        return;
    // The step is recorded while the cell still has its old names. From the next line on recording
    // is off, so the deletion and the new name add no steps of their own.
    view.RecordUndo<tbUndoNamesOfCell>(tbCell{column, row});
    const StIgnoreUndo ignoring(view);
    view.GetCellNamesList().DeleteCellNames(column, row);
    view.SetCellName(column, row, name);
    view.SetDirtyDocument(true);
}

} // namespace

void tbPackage::tbSetCellName(AreaRef area, int32_t column, int32_t row, const VString& name, int32_t mode)
{
    const tbAreaCommandContext view(this, area);
    view->CheckCell(column, row);

    VText bare = name;
    // The check works on a copy, and everything below uses that copy. Its result is only kept
    // here, because an empty name is judged by the mode instead.
    const bool wellFormed = tbCellFormula::CheckNewCellName(bare, *view);
    // An empty name passes with mode 1, where it removes the names, and fails with mode 0, where
    // there would be nothing to add.
    view.Require(bare.IsEmpty() ? mode == kReplaceNames : wellFormed, kBadCellName);
    tbCell owner;
    // Giving a cell a name it already has is no conflict; only another cell's name is refused.
    if (!bare.IsEmpty() && view->FindNamedCell(bare, owner.fColumn, owner.fRow))
        view.Require(owner == tbCell{column, row}, kCellNameInUse);

    if (mode == kReplaceNames)
        ReplaceCellNames(*view, column, row, bare);
    else
        view->SetCellName(column, row, bare);
    view.ShowInterface();
}

VText tbPackage::tbGetCellName(AreaRef area, int32_t column, int32_t row)
{
    const tbAreaCommandContext view(this, area);
    view->CheckColumn(column);
    view->CheckRow(row);
    VText name;
    view->GetCellName(column, row, name);
    return name;
}

void tbPackage::tbGetCellNames(AreaRef area, VariableBlock& columns, VariableBlock& rows, VariableBlock& names)
{
    const tbAreaCommandContext view(this, area);
    // All three arrays are checked before the first is written, so a wrong one leaves the others
    // as they were.
    view.Require(VEngine::IsNumericArray(columns) && VEngine::IsNumericArray(rows), kNumericArrayExpected);
    view.Require(VEngine::IsStringArray(names), kStringArrayExpected);

    VArrayString nameList;
    VArrayLong columnList, rowList;
    // The lists go in as names, columns, rows, unlike the parameters of the command.
    view->GetCellNames(nameList, columnList, rowList);
    gEngine->VariableFromValue(nameList, names);
    gEngine->VariableFromValue(columnList, columns);
    gEngine->VariableFromValue(rowList, rows);
}
