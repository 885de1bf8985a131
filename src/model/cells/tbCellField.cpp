/*
 * Reaches one field through the host's engine by its table and field numbers. No value is kept in
 * the cell: each read asks the engine again, and each write goes straight to it. CheckValue tells
 * beforehand whether a value can be taken; SetValue doesn't ask it, so a caller that wants a
 * refusal has to call CheckValue first.
 */
#include "model/cells/tbCellField.h"

#include "core/streams/VStream.h"
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/linked/HeldValue.h"

namespace {

/// The record number of a record that has not been saved yet.
constexpr int32_t kNewRecord = -3;
/// The record number while a table has no current record.
constexpr int32_t kNoRecord = -1;

} // namespace

tbCellField::tbCellField(int32_t column, int32_t row, int16_t table, int16_t field)
    : tbCellLinked(column, row)
    , fTable(table)
    , fField(field)
{
}

tbCellField::tbCellField(int32_t column, int32_t row, VStream* stream)
    : tbCellLinked(column, row)
{
    ReadVersion(stream);
    // The table comes before the field, as ToStream writes them.
    fTable = stream->GetWord();
    fField = stream->GetWord();
}

void tbCellField::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kTag);
    stream->PutWord(fTable);
    stream->PutWord(fField);
}

bool tbCellField::IsLocked() const
{
    if (gEngine->IsCurrentRecordLocked(fTable) || !gEngine->CanModifyTableData(fTable)
        || !gEngine->IsFieldEnterable(fTable, fField))
        return true;
    // A field that can't be modified may still be filled in while its record is new; under any
    // other record number it locks the cell.
    return !gEngine->IsFieldModifiable(fTable, fField) && gEngine->GetCurrentRecordNumber(fTable) != kNewRecord;
}

ValueKind tbCellField::GetValueKind(tbTabulon&, int32_t, int32_t)
{
    return VEngine::ValueKindFromTypeKind(gEngine->GetFieldKind(fTable, fField));
}

std::unique_ptr<VValue> tbCellField::GetValueClone(tbTabulon&, int32_t, int32_t)
{
    return gEngine->GetField(fTable, fField);
}

bool tbCellField::GetValueReal(double& real, tbTabulon& view, int32_t column, int32_t row)
{
    const TypeKind type = gEngine->GetFieldKind(fTable, fField);
    // Only these three types count as numbers. For the others `real` stays as it was, and the
    // value isn't even fetched.
    if (type != TypeKind::kReal && type != TypeKind::kInteger && type != TypeKind::kLongint)
        return false;
    const auto value = GetValueClone(view, column, row);
    if (value)
        real = value->GetReal();
    return value != nullptr;
}

bool tbCellField::GetEditString(VString& text, tbTabulon& view, int32_t column, int32_t row)
{
    const auto value = GetValueClone(view, column, row);
    if (value)
        text.FromValue(*value);
    return value != nullptr;
}

TBLanguageErrorKind tbCellField::CheckValue(const VValue* value) const
{
    // The type is tested first, so a value of the wrong type is reported as such even without a
    // current record. A new record has the number -3, not -1, and so passes the second test.
    if (!CanHoldValue(gEngine->GetFieldKind(fTable, fField), value))
        return TBLanguageErrorKind::kValueNotHeld;
    if (gEngine->GetCurrentRecordNumber(fTable) == kNoRecord)
        return TBLanguageErrorKind::kNoCurrentRecord;
    return TBLanguageErrorKind::kNone;
}

bool tbCellField::SetValue(tbTabulon&, std::unique_ptr<VValue> value)
{
    // Clearing gives the field its type's empty value: the host takes no value without a kind.
    if (!value || value->GetValueKind() == kValueEmpty)
        value = ClearedValueFor(gEngine->GetFieldKind(fTable, fField));
    // SetField takes a reference, so there must be an object even when the field's type has no
    // cleared value.
    if (!value)
        value = std::make_unique<VEmpty>();
    gEngine->SetField(*value, fTable, fField);
    gEngine->RedrawField(fTable, fField);
    return true;
}

VText tbCellField::GetRefString(bool longForm) const
{
    // Worked on as copies, because GetVirtualTableField changes its arguments in place, while the
    // members must keep the numbers that the other engine calls use.
    int16_t table = fTable;
    int16_t field = fField;
    if (longForm)
        gEngine->GetVirtualTableField(table, field);
    VText name;
    gEngine->GetTableFieldName(name, table, field, longForm);
    return name;
}

void tbCellField::StartNotifying(ISheetArea* area, wire::NotifierCallback callback)
{
    // The cell is registered twice, with the area and with the engine; tbCellLinked::StopNotifying
    // undoes both.
    area->AppendNotifier(this);
    gEngine->AddFieldChangeNotifier(area->GetAreaRef(), GetNotifierReference(), gEngine->CurrentTaskID(), callback,
                                    fTable, fField);
}
