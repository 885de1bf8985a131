// The commands that bind columns, from a row down, to fields of a selection, to host methods and to host arrays.
// Every check comes before the grid or the linked range changes.
#include "area/tbAreaCommandContext.h"
#include "area/tbPackage.h"
#include "area/tbPlugIn.h"
#include "core/values/VArrayString.h"
#include "host/VEngine.h"
#include "model/linked/LinkedChange.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/undo/LineUndo.h"

namespace {

using enum TBLanguageErrorKind;

enum RangeKind { kNoRange = 0, kFieldRange = 1, kArrayRange = 2 };

std::unique_ptr<VArrayValue> ToArray(VariableBlock& block)
{
    std::unique_ptr<VValue> value = VEngine::VariableToValue(block);
    if (!value || !dynamic_cast<VArrayValue*>(value.get()))
        return nullptr;
    return std::unique_ptr<VArrayValue>(static_cast<VArrayValue*>(value.release()));
}

std::unique_ptr<VArrayString> ToNames(VariableBlock& block)
{
    std::unique_ptr<VArrayValue> array = ToArray(block);
    auto* names = dynamic_cast<VArrayString*>(array.get());
    if (!names)
        return std::make_unique<VArrayString>();
    array.release();
    return std::unique_ptr<VArrayString>(names);
}

/// Whether the present range is of another kind than the one about to be added, and goes first.
bool RangeGoes(const tbTabulon& view, RangeKind added)
{
    return view.GetLinkedRange() && view.GetLinkedRangeKind() != added;
}

/// The first column after the range, once a range of the other kind has gone; grows the grid to hold `count`.
int32_t MakeRoomAfterRange(const tbAreaCommandContext& view, bool clear, int32_t count)
{
    if (clear)
        view->ClearLinkedColumns(1, view->GetLinkedRange()->GetLastColumn());
    const int32_t first = view->GetLinkedRange() ? view->GetLinkedRange()->GetLastColumn() + 1 : 1;
    const int64_t last = int64_t{first} + count - 1;
    view.Require(last <= kMostSheetLines, kBadColumn);
    if (last > view->GetCellColCount())
        view->SetCellColCount(static_cast<int32_t>(last), true);
    return first;
}

void CheckInsertionPlace(const tbAreaCommandContext& view, int32_t column, int32_t row)
{
    view.Require(!view->GetLinkedRange() || view->GetFirstLinkedRow() == row, kOtherLinkedRow);
    view.Require(row >= 1 && row <= view->GetCellRowCount() + 1, kBadRow);
    view.Require(column >= 1 && column <= view->GetCellColCount(), kBadColumn);
}

void CheckMasterTable(const tbAreaCommandContext& view, int16_t masterTable)
{
    const int16_t present = view->GetLinkedSelectionMasterTable();
    view.Require(present == 0 || present == masterTable, kOtherMasterTable);
    view.Require(masterTable >= 1 && masterTable <= gEngine->CountTables(), kUnknownTable);
}

struct FieldArrays {
    std::unique_ptr<VArrayValue> tables;
    std::unique_ptr<VArrayValue> fields;
    std::unique_ptr<VArrayValue> methods; ///< Null without a string array.
};

/// Inserts grid columns with a record, which a linked change that fails later takes back with the rest.
void InsertColumns(tbTabulon& view, int32_t column, int32_t count)
{
    std::unique_ptr<tbUndo> record;
    if (!view.IsIgnoring()) {
        record = std::make_unique<tbUndoInsertCols>(view, column, count);
        view.GetUndoManager().ReserveGrouped(1);
    }
    const int32_t before = view.GetCellColCount();
    view.InsertCols(column, count, true);
    if (record && view.GetCellColCount() > before)
        view.AddUndo(std::move(record));
}

FieldArrays CheckFieldArrays(const tbAreaCommandContext& view, VariableBlock& tables, VariableBlock& fields,
                             VariableBlock& methods)
{
    view.Require(VEngine::IsNumericArray(tables) && VEngine::IsNumericArray(fields), kNumericArrayExpected);
    view.Require(VEngine::GetArrayCount(tables) == VEngine::GetArrayCount(fields), kArraySizesDiffer);
    FieldArrays arrays{ToArray(tables), ToArray(fields), nullptr};
    view.Require(arrays.tables && arrays.fields, kNumericArrayExpected);
    if (VEngine::IsStringArray(methods)) {
        view.Require(VEngine::GetArrayCount(methods) == VEngine::GetArrayCount(tables), kArraySizesDiffer);
        arrays.methods = ToArray(methods);
    }
    return arrays;
}

} // namespace

void tbPackage::tbAddLinkedArrayColumns(AreaRef area, VariableBlock& arrays)
{
    const tbAreaCommandContext view(this, area);
    view.Require(VEngine::IsStringArray(arrays), kStringArrayExpected);
    const std::unique_ptr<VArrayString> names = ToNames(arrays);
    view.Require(names->GetCount() >= 1, kBadColumn);
    const bool clear = RangeGoes(*view, kArrayRange);
    view->CheckLinkedArrayColumns(*names, clear);
    StLinkedChange change(*view);
    change.KeepBinding();
    const int32_t first = MakeRoomAfterRange(view, clear, names->GetCount());
    view->SetLinkedArrayColumns(1, first, *names);
    view.ShowChange();
}

void tbPackage::tbInsertLinkedArrayColumns(AreaRef area, int32_t column, int32_t row, VariableBlock& arrays)
{
    const tbAreaCommandContext view(this, area);
    CheckInsertionPlace(view, column, row);
    view.Require(VEngine::IsStringArray(arrays), kStringArrayExpected);
    const std::unique_ptr<VArrayString> names = ToNames(arrays);
    const int32_t count = names->GetCount();
    view.Require(count >= 1 && int64_t{column} + count - 1 <= kMostSheetLines && view->HasRoomForLines(true, count),
                 kBadCount);
    view->CheckLinkedArrayColumns(*names);
    StLinkedChange change(*view);
    InsertColumns(*view, column, count);
    change.KeepBinding();
    view->SetLinkedArrayColumns(row, column, *names);
    view->CheckRedraw();
}

void tbPackage::tbAddLinkedFieldColumns(AreaRef area, int16_t masterTable, VariableBlock& tables, VariableBlock& fields,
                                        VariableBlock& methods)
{
    const tbAreaCommandContext view(this, area);
    CheckMasterTable(view, masterTable);
    const FieldArrays arrays = CheckFieldArrays(view, tables, fields, methods);
    view->CheckLinkedFieldColumns(*arrays.tables, *arrays.fields, arrays.methods.get());
    StLinkedChange change(*view);
    change.KeepBinding();
    const int32_t first = MakeRoomAfterRange(view, RangeGoes(*view, kFieldRange), arrays.tables->GetCount());
    view->SetLinkedFieldColumns(1, first, masterTable, *arrays.tables, *arrays.fields, arrays.methods.get());
    view.ShowChange();
}

void tbPackage::tbInsertLinkedFieldColumns(AreaRef area, int32_t column, int32_t row, int16_t masterTable,
                                           VariableBlock& tables, VariableBlock& fields, VariableBlock& methods)
{
    const tbAreaCommandContext view(this, area);
    CheckInsertionPlace(view, column, row);
    CheckMasterTable(view, masterTable);
    const FieldArrays arrays = CheckFieldArrays(view, tables, fields, methods);
    const int32_t count = arrays.tables->GetCount();
    view.Require(count >= 1 && int64_t{column} + count - 1 <= kMostSheetLines && view->HasRoomForLines(true, count),
                 kBadCount);
    view->CheckLinkedFieldColumns(*arrays.tables, *arrays.fields, arrays.methods.get());
    StLinkedChange change(*view);
    InsertColumns(*view, column, count);
    change.KeepBinding();
    view->SetLinkedFieldColumns(row, column, masterTable, *arrays.tables, *arrays.fields, arrays.methods.get());
    view->CheckRedraw();
}

void tbPackage::tbClearLinkedColumns(AreaRef area, int32_t first, int32_t count)
{
    const tbAreaCommandContext view(this, area);
    view->CheckColumn(first);
    view.Require(count >= 1 && int64_t{first} + count - 1 <= kOpenBound, kBadColumn);
    const int32_t last = static_cast<int32_t>(int64_t{first} + count - 1);
    view->CheckColumn(last);
    tbLinkedRange* range = view->GetLinkedRange();
    if (!range)
        return;
    StLinkedChange change(*view);
    change.KeepBinding();
    if (range->GetLastColumn() > last) {
        // The columns after the block move left onto it. The range stays, so the rows and the cells beside them
        // stay too; only the bindings move.
        std::vector<std::unique_ptr<tbLinkedColumn>> kept;
        for (const tbLinkedColumn* column : range->GetLinkedColumns()) {
            if (column->GetColumn() < first || column->GetColumn() > last)
                kept.push_back(column->Clone());
        }
        const int16_t masterTable = range->GetMasterTable();
        range->KillColumns(*view, 1, kOpenBound, false);
        range->SetMasterTable(masterTable);
        for (auto& column : kept) {
            if (column->GetColumn() > last)
                column->SetColumn(column->GetColumn() - count);
            view->AddLinkedColumn(std::move(column));
        }
        range->SetDirtyRows();
        view->UpdateLinkedRange();
    } else {
        view->ClearLinkedColumns(first, count);
    }
    view.ShowChange();
}

void tbPackage::tbSynchronizeLinkedColumns(AreaRef area)
{
    const tbAreaCommandContext view(this, area);
    tbLinkedRange* range = view->GetLinkedRange();
    if (!range)
        return;
    StLinkedChange change(*view);
    change.KeepBinding();
    range->SetDirtyRows();
    view->SetTargetsOfLinkedColumnsDirty(range->GetFirstColumn(), range->GetLastColumn());
    view->UpdateLinkedRange();
    view->CheckRedraw();
}
