/*
 * Binds one grid column to one field of a host table, with the records of the master table's
 * selection as its rows. At an update the range calls DoAddColumn, which gives the column its
 * place in the range's request; values, texts and painting then go through ReadRow to the rows the
 * range has cached, at that place. An edit is checked by CheckRowValue; SetRowValue then goes to
 * the row's record, sets the field, mends the cached row and saves. Sums, extremes and lists of
 * numbers bypass that cache: they come from the host or from a request of their own.
 */
#include "model/linked/tbLinkedFieldColumn.h"

#include "core/streams/VStream.h"
#include "core/values/VArrayNumbers.h"
#include "graphics/painters/VPainter.h"
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/cells/tbCellData.h"
#include "model/linked/HeldValue.h"
#include "model/linked/tbLinkedRange.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "system/services/VSystem.h"

namespace {

constexpr int32_t kNewRecord = -3;

// Dates, times and booleans don't count as numbers here, so a time column gives no sum, although
// its elements may be held as integers.
bool IsNumericField(TypeKind type)
{
    return type == TypeKind::kReal || type == TypeKind::kInteger || type == TypeKind::kLongint;
}

} // namespace

tbLinkedFieldColumn::tbLinkedFieldColumn(int16_t masterTable, int32_t column, int16_t table, int16_t field)
    : tbLinkedColumn(column)
    , fMasterTable(masterTable)
    , fTable(table)
    , fField(field)
{
    TakeTimeFlag();
}

// The tag has been read by the caller. The reads must keep the order of ToStream, and the time
// flag, which isn't stored, is asked of the host once the table and field are known.
tbLinkedFieldColumn::tbLinkedFieldColumn(VStream* stream)
    : tbLinkedColumn(0)
{
    ReadVersion(stream);
    SetColumn(stream->GetLong());
    fMasterTable = stream->GetWord();
    fTable = stream->GetWord();
    fField = stream->GetWord();
    fRequestIndex = stream->GetWord();
    TakeTimeFlag();
}

// The request index isn't copied: it stays 0 until a range calls DoAddColumn on the copy.
tbLinkedFieldColumn::tbLinkedFieldColumn(const tbLinkedFieldColumn& other)
    : tbLinkedColumn(other)
    , fMasterTable(other.fMasterTable)
    , fTable(other.fTable)
    , fField(other.fField)
{
    TakeTimeFlag();
}

void tbLinkedFieldColumn::TakeTimeFlag()
{
    fTimeFlag = gEngine->GetFieldKind(fTable, fField) == TypeKind::kTime;
}

std::unique_ptr<tbLinkedColumn> tbLinkedFieldColumn::Clone() const
{
    return std::make_unique<tbLinkedFieldColumn>(*this);
}

void tbLinkedFieldColumn::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kFieldTag);
    stream->PutLong(GetColumn());
    stream->PutWord(fMasterTable);
    stream->PutWord(fTable);
    stream->PutWord(fField);
    stream->PutWord(fRequestIndex);
}

TypeKind tbLinkedFieldColumn::GetTypeKind()
{
    return gEngine->GetFieldKind(fTable, fField);
}

ValueKind tbLinkedFieldColumn::GetElemValueKind()
{
    return VEngine::ValueKindFromTypeKind(GetTypeKind());
}

bool tbLinkedFieldColumn::CanBeSorted(bool indexedOnly)
{
    return tbLinkedColumn::CanBeSorted(indexedOnly) && (!indexedOnly || gEngine->IsFieldIndexed(fTable, fField));
}

// Asks about the field's own table, which may differ from the master table.
bool tbLinkedFieldColumn::CanBeUpdated()
{
    return gEngine->CanLoadRecord(fTable);
}

// Works on copies of the numbers, so the lookup can replace them for the name while the column
// stays bound to the same field.
void tbLinkedFieldColumn::GetRefString(VString& text) const
{
    int16_t table = fTable;
    int16_t field = fField;
    gEngine->GetVirtualTableField(table, field);
    gEngine->GetTableFieldName(text, table, field, true);
}

// The rows are the master table's records, even when the field belongs to another table.
int32_t tbLinkedFieldColumn::GetRowCount()
{
    return gEngine->CountSelectedRecords(fMasterTable);
}

void tbLinkedFieldColumn::DoAddColumn(tbLinkedRange& range)
{
    range.AddField(fTable, fField);
    // The count just after the field is added is its place, counted from 1: the third field of the
    // request gets 3.
    fRequestIndex = range.GetFieldsCount();
}

void tbLinkedFieldColumn::DoDisposeLinkedData(tbLinkedRange& range)
{
    // The request still holds the field that leaves. Rebuilding it gives the remaining columns new
    // places.
    range.SetDirtyFields();
}

void tbLinkedFieldColumn::StartNotifying(ISheetArea* area, wire::NotifierCallback callback)
{
    // The area lists the reference before the host learns of it, so that a notification finds its
    // object.
    ListenTo(area);
    gEngine->AddFieldChangeNotifier(area->GetAreaRef(), GetNotifierReference(), gEngine->CurrentTaskID(), callback,
                                    fTable, fField);
}

tbLinkedRowEntry tbLinkedFieldColumn::ReadRow(tbTabulon& view, VSplittedPane* pane, int32_t row,
                                              tbLinkedRange& range) const
{
    return range.GetFieldRowArray(&view, pane, row, fRequestIndex);
}

std::unique_ptr<VValue> tbLinkedFieldColumn::GetRowValue(tbTabulon& view, int32_t row, tbLinkedRange& range)
{
    const tbLinkedRowEntry entry = ReadRow(view, nullptr, row, range);
    // IndexOf gives 0 for a row that the entry doesn't hold, and element 0 reads as an empty
    // value.
    return _GetRowValue(entry.elements, entry.IndexOf(row));
}

bool tbLinkedFieldColumn::GetRowReal(double& real, tbTabulon& view, int32_t row, tbLinkedRange& range)
{
    const tbLinkedRowEntry entry = ReadRow(view, nullptr, row, range);
    return _GetArrayReal(real, entry.elements, entry.IndexOf(row));
}

void tbLinkedFieldColumn::GetRowDisplayString(VString& text, tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane,
                                              int32_t row, const tbStyle& style)
{
    const tbLinkedRowEntry entry = ReadRow(view, pane, row, range);
    if (const int32_t index = entry.IndexOf(row))
        _GetRowDisplayString(text, view, entry.elements, index, style);
}

void tbLinkedFieldColumn::DoPaintCell(tbTabulon& view, tbLinkedRange& range, int32_t row, const tbCellPaint& paint)
{
    if (paint.fShowReferences)
        return _DoPaintRef(view, row, paint);
    const tbLinkedRowEntry entry = ReadRow(view, paint.fPane, row, range);
    if (const int32_t index = entry.IndexOf(row))
        _DoPaintValue(view, entry.elements, index, paint);
}

// Texts are measured row by row. The other kinds take the width of a fixed sample, the same for
// every row, and so load no rows. Without a painter the samples give 0.
int32_t tbLinkedFieldColumn::GetRowMinWidth(tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, tbColHeader&,
                                            int32_t row, VPainter* painter, const tbStyle& style)
{
    const char* sample = nullptr;
    VText booleans;
    switch (GetTypeKind()) {
    case TypeKind::kAlpha:
    case TypeKind::kText: {
        const tbLinkedRowEntry entry = ReadRow(view, pane, row, range);
        const int32_t index = entry.IndexOf(row);
        return index ? _GetRowMinWidth(view, entry.elements, index, painter, style) : 0;
    }
    case TypeKind::kReal: sample = "999 999 999.99"; break;
    case TypeKind::kDate: sample = " 99/99/9999"; break;
    case TypeKind::kInteger: sample = "9 999 999"; break;
    case TypeKind::kLongint: sample = "999 999 999"; break;
    case TypeKind::kTime: sample = " 99:99:99"; break;
    case TypeKind::kBoolean: {
        VText no;
        VText yes;
        gSystem->GetBoolString(no, false);
        gSystem->GetBoolString(yes, true);
        // The longer word is chosen by its number of characters, not by its drawn width; the space
        // adds a margin.
        booleans = no.GetLength() >= yes.GetLength() ? no : yes;
        booleans += VText(" ");
        break;
    }
    default: return 0;
    }
    const VText text = sample ? VText(sample) : booleans;
    if (text.IsEmpty() || !painter)
        return 0;
    style.GetFont().DoSetFont(&view, painter, true, 1, false);
    return static_cast<int32_t>(painter->GetTextWidth(text)) + 1;
}

bool tbLinkedFieldColumn::IsLocked(const tbTabulon& view, int32_t row, tbLinkedRange& range)
{
    // Only fields of the master table can be edited through a row, as only its records are rows.
    if (fTable != fMasterTable || fField == 0)
        return true;
    const TypeKind type = GetTypeKind();
    // The last test relies on the order of TypeKind: whatever comes after kTime is locked.
    if (type == TypeKind::kUndefined || type == TypeKind::kSubtable || type == TypeKind::kPicture
        || type > TypeKind::kTime)
        return true;
    // Rows count from 1 within the subselection, records within the whole selection: row 3 of a
    // subselection that begins at record 11 is record 13.
    const int32_t record = row + range.GetSubSelectionFirst() - 1;
    // While the host can't load a record there is no moving to the row's own: the row is open only
    // if its record is already the current one.
    if (!gEngine->CanLoadRecord(fTable))
        return gEngine->GetRecordInSelectionNumber(fTable) != record;
    range.GotoRecordInSelection(&view, fTable, record);
    // The questions to the host concern the current record, hence the move before them. A field
    // that can be entered but not modified stays open while the current record is a new one.
    return gEngine->IsCurrentRecordLocked(fTable) || !gEngine->CanModifyTableData(fTable)
           || !gEngine->IsFieldEnterable(fTable, fField)
           || (!gEngine->IsFieldModifiable(fTable, fField) && gEngine->GetCurrentRecordNumber(fTable) != kNewRecord);
}

bool tbLinkedFieldColumn::MakeRowCurrent(int32_t row, tbLinkedRange& range) const
{
    const int32_t record = row + range.GetSubSelectionFirst() - 1;
    // No move when the record is current already. The null view leaves the notifiers of the field
    // columns unsynchronized.
    if (gEngine->GetRecordInSelectionNumber(fTable) != record)
        range.GotoRecordInSelection(nullptr, fTable, record);
    // The move reports no result, so the host is asked again where it stands.
    return gEngine->GetRecordInSelectionNumber(fTable) == record;
}

TBLanguageErrorKind tbLinkedFieldColumn::CheckRowValue(const VValue* value, int32_t row, tbLinkedRange& range)
{
    // The base's type check comes first, so a value of the wrong type is refused before the
    // current record moves.
    if (const TBLanguageErrorKind refusal = tbLinkedColumn::CheckRowValue(value, row, range);
        refusal != TBLanguageErrorKind::kNone)
        return refusal;
    if (fTable == range.GetMasterTable() && !MakeRowCurrent(row, range))
        return TBLanguageErrorKind::kNoCurrentRecord;
    return TBLanguageErrorKind::kNone;
}

void tbLinkedFieldColumn::SetRowValue(std::unique_ptr<VValue> value, int32_t row, tbLinkedRange& range)
{
    if (!value)
        value = std::make_unique<VEmpty>();
    // Undo and Clear come here without going to the record first: the row's own record is the one written. Only the
    // master table's records are rows.
    if (fTable != range.GetMasterTable() || !MakeRowCurrent(row, range))
        return;
    // Clearing gives the field its type's empty value: the host takes no value without a kind.
    if (value->GetValueKind() == kValueEmpty)
        if (auto cleared = ClearedValueFor(GetTypeKind()))
            value = std::move(cleared);
    // The cached row shows only what the host took.
    if (!gEngine->SetField(*value, fTable, fField))
        return;
    // The cache takes the value while it still exists; it is freed before the record is saved.
    range.UpdatePaneRowsData(row, fRequestIndex, value.get(), fTimeFlag);
    value.reset();
    gEngine->SaveRecord(fTable);
    gEngine->RedrawField(fTable, fField);
}

// The method hides the enum of the same name, so the parameter needs the word `enum`. `result` is
// used for the sum and the extremes, `reals` for kReals; the wrappers below pass null for the
// other.
bool tbLinkedFieldColumn::Aggregate(enum Aggregate which, tbTabulon& view, double* result, VArrayReal* reals,
                                    int32_t first, int32_t last)
{
    tbLinkedRange* range = view.GetLinkedRange();
    if (!range)
        return false;
    const TypeKind type = GetTypeKind();
    if (!IsNumericField(type) && (which == Aggregate::kReals || fField != 0))
        return false;
    // For the full run of linked rows the host works out the figure itself, and no rows are loaded
    // here.
    if (which != Aggregate::kReals && fTable == range->GetMasterTable() && first == 1
        && last == view.GetLinkedRowsCount()) {
        *result = which == Aggregate::kSum   ? gEngine->GetFieldSum(fTable, fField)
                  : which == Aggregate::kMin ? gEngine->GetFieldMin(fTable, fField)
                                             : gEngine->GetFieldMax(fTable, fField);
        return true;
    }
    // A part of the rows must be a real stretch: an empty or reversed one gives false before the
    // host is asked.
    if (first < 1 || last < first)
        return false;
    // A request with this one field, apart from the range's own, so the field is entry 1 whatever
    // fRequestIndex says.
    VSelectionToArrayRequest request(range->GetMasterTable());
    request.AddField(fTable, fField);
    // Running the request may move the current record, so its place is kept. 0 means that there
    // was none to return to.
    const int32_t remembered = gEngine->GetRecordInSelectionNumber(range->GetMasterTable());
    // Turns rows into a start and a count: rows 3 to 7 of a subselection that begins at record 11
    // are 5 records from record 13 on.
    const auto block = tbRowBlock::TakeResult(request.Run(first + range->GetSubSelectionFirst() - 1, last - first + 1));
    // Goes back before the result is looked at, so a failed request restores the record as well.
    if (remembered != 0)
        range->GotoRecordInSelection(&view, range->GetMasterTable(), remembered);
    if (!block)
        return false;
    const tbArrayElements elements = block->GetEntry(1);
    // The block holds just the requested rows, so its elements count from 1 again. If the host
    // returned fewer than `count`, the helpers give false.
    const int32_t count = last - first + 1;
    switch (which) {
    case Aggregate::kReals: return _GetArrayReals(*reals, elements, 1, count);
    case Aggregate::kSum: return _GetArraySum(*result, elements, 1, count);
    case Aggregate::kMin: return _GetArrayMin(*result, elements, 1, count);
    case Aggregate::kMax: return _GetArrayMax(*result, elements, 1, count);
    }
    return false;
}

bool tbLinkedFieldColumn::GetReals(tbTabulon& view, VArrayReal& reals, int32_t first, int32_t last)
{
    return Aggregate(Aggregate::kReals, view, nullptr, &reals, first, last);
}

bool tbLinkedFieldColumn::GetSum(tbTabulon& view, double& sum, int32_t first, int32_t last)
{
    return Aggregate(Aggregate::kSum, view, &sum, nullptr, first, last);
}

bool tbLinkedFieldColumn::GetMin(tbTabulon& view, double& minimum, int32_t first, int32_t last)
{
    return Aggregate(Aggregate::kMin, view, &minimum, nullptr, first, last);
}

bool tbLinkedFieldColumn::GetMax(tbTabulon& view, double& maximum, int32_t first, int32_t last)
{
    return Aggregate(Aggregate::kMax, view, &maximum, nullptr, first, last);
}
