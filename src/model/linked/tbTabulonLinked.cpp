// Linking columns of the sheet to the host's data, following the host's notifications, and keeping the grid's rows
// in step with the linked range.
#include "core/streams/VStream.h"
#include "core/values/VArrayString.h"
#include "host/VEngine.h"
#include "host/language/HostArray.h"
#include "host/language/VEngineCallback.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbHeader.h"
#include "model/linked/tbLinkedArrayColumn.h"
#include "model/linked/tbLinkedCallBackColumn.h"
#include "model/linked/tbLinkedFieldColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/LineUndo.h"

#include <algorithm>
#include <optional>

namespace {

// Binds sheet columns to the host's fields, arrays and callback methods, and inserts or deletes
// grid rows until they match the host's row count. The check methods raise an error before
// anything is linked; the set methods make the range if there is none, add their columns and end
// in UpdateLinkedRange, which a host notification also reaches, at once or at idle time. Each
// column header owns its linked column, while the range lists plain pointers, so adding, replacing
// and unbinding must change both. The range itself is shared, which lets code hold on to it while
// calls replace it.
bool IsLinkableFieldType(TypeKind type)
{
    switch (type) {
    case TypeKind::kAlpha:
    case TypeKind::kReal:
    case TypeKind::kText:
    case TypeKind::kPictureField:
    case TypeKind::kDate:
    case TypeKind::kBoolean:
    case TypeKind::kInteger:
    case TypeKind::kLongint:
    case TypeKind::kTime:
    case TypeKind::kString: return true;
    default: return false;
    }
}

bool IsLinkableArrayType(TypeKind type)
{
    // The first test relies on the order of the TypeKind values: it takes in what lies from
    // kRealArray to kPictureArray, and the other two types are named apart.
    return (type >= TypeKind::kRealArray && type <= TypeKind::kPictureArray) || type == TypeKind::kStringArray
           || type == TypeKind::kBooleanArray;
}

/// The array that the name gives, or the row of a two-dimensional array that its braces name.
bool FindLinkableArray(const VString& name, TypeKind& type, int32_t& count)
{
    if (VariableBlock variable{};
        gEngine->GetVariable(variable, name, EngineVarRange::kByPrefix) && VEngine::IsAnArray(variable)) {
        type = variable.type;
        count = variable.array.count;
        return true;
    }
    VText arrayName(name);
    const int32_t row = gEngine->GetArray2DIndex(arrayName, true);
    VariableBlock table{};
    if (!gEngine->GetVariable(table, arrayName, EngineVarRange::kByPrefix) || table.type != TypeKind::kArray2D
        || row < 1 || row > table.array.count)
        return false;
    const std::span<wire::ArrayRow> rows = ElementsOf<wire::ArrayRow>(table.array);
    // The span also holds element 0, so row 4 needs at least 5 elements. The row is tested against
    // the declared count above and against the elements really there.
    if (static_cast<size_t>(row) >= rows.size())
        return false;
    const wire::ArrayRow& found = rows[static_cast<size_t>(row)];
    if (found.type < TypeKind::kArray2D || found.type > TypeKind::kBooleanArray)
        return false;
    type = found.type;
    count = found.array.count;
    return true;
}

int16_t WordAt(const VArrayValue& array, int32_t index)
{
    // Keeps the low 16 bits. The check and the linking both read table and field numbers through
    // here, so they judge the same values.
    return static_cast<int16_t>(array.GetLong(index));
}

} // namespace

void tbTabulon::UpdateLinkedRange()
{
    // The rows follow the host's records unrecorded, and undo records again however that ends; but for a change of
    // the linked range that takes itself back when it fails, which records them meanwhile.
    const bool recording = fLinkedChanges > 0 && !IsIgnoring();
    std::optional<StIgnoreUndo> ignoring;
    if (!recording)
        ignoring.emplace(*this);
    // Read before any row changes. When the changes are recorded, their undo records cover them,
    // and this earlier state is put back at the end.
    const bool noted = fUndo.HasUnrecordedChange();
    // Holds the range even if it is dropped below, so that a failure in the row changes can put it
    // back.
    const std::shared_ptr<tbLinkedRange> old = fLinkedRange;
    int32_t oldFirst = 0;
    int32_t oldCount = 0;
    if (fLinkedRange) {
        oldFirst = fLinkedRange->GetFirstRow();
        oldCount = fLinkedRange->GetRowCount();
        if (fLinkedRange->CanBeDeleted())
            std::exchange(fLinkedRange, nullptr)->DoDispose(*this);
        else
            fLinkedRange->Update(*this);
    }
    // A range that has just gone counts 0 rows, so the deletion below takes all the rows that it
    // had.
    const int32_t newCount = fLinkedRange ? fLinkedRange->GetRowCount() : 0;
    try {
        if (oldCount > newCount) {
            // Surplus rows go from the end of the range: with 10 rows from row 5 and 7 left, rows
            // 12 to 14 are deleted.
            const int32_t first = oldFirst + newCount;
            const int32_t count = oldCount - newCount;
            // The deletion's own undo leaves out the cells bound to the host, which a change that is taken back must
            // give back too.
            if (recording) {
                const tbRange rows = VCellRange::Rows(first, first + (count - 1));
                for (tbCellDataIterator cells(*this, rows); const tbCellData* data = cells.Next();) {
                    if (data->IsLinked())
                        RecordUndo<tbUndoCellValue>(cells.GetColumn(), cells.GetRow(), false);
                }
            }
            DelRows(first, count, true, true);
        } else if (newCount > oldCount) {
            const int32_t first = fLinkedRange->GetFirstRow();
            // New rows join at the end of the range: 7 rows from row 5 that become 10 get their 3
            // new rows at row 12. A range that had none gets them at its first row.
            const int32_t row = oldCount > 0 ? first + oldCount : first;
            const int32_t rowsBefore = GetCellRowCount();
            std::unique_ptr<tbUndo> inserted;
            if (recording) {
                // The record and its place in the undo list are made before the rows, so that
                // running out of memory here leaves the sheet unchanged.
                inserted = std::make_unique<tbUndoInsertRows>(*this, row, newCount - oldCount);
                fUndo.ReserveGrouped(1);
            }
            if (oldCount > 0) {
                InsertRowsWithPreviousStyle(row, newCount - oldCount, true);
            } else {
                // These rows are the range's own: it stays where it starts, and takes nothing of the row that it
                // pushes down.
                InsertBareRows(first, newCount, true);
                // An insertion at the range's own first row could push its start down with the row
                // that was there; the start is set again.
                fLinkedRange->SetFirstRow(first);
            }
            // The record is kept only if the sheet really grew; otherwise undoing it would take
            // out rows that were never inserted.
            if (inserted && GetCellRowCount() > rowsBefore)
                AddUndo(std::move(inserted));
        } else {
            SetDirty(true);
        }
    } catch (...) {
        // The rows stay as they were, and the range with them: the next update tries again.
        if (old) {
            fLinkedRange = old;
            // The range may already have read the host's new count. With the old count stored
            // again, the next update finds the same difference and repeats the row change.
            old->SetStoredRowCount(oldCount);
            old->SetDirtyRows();
        }
        throw;
    }
    if (recording)
        fUndo.PutBackUnrecordedChange(noted);
}

std::shared_ptr<tbLinkedRange> tbTabulon::UnbindLinkedRange(std::vector<std::unique_ptr<tbLinkedColumn>>& columns)
{
    if (!fLinkedRange)
        return nullptr;
    // The room is made while everything is still bound, so a failure here changes nothing, and the
    // columns can later be handed over without one being lost.
    columns.reserve(fLinkedRange->GetLinkedColumns().size());
    // A copy, because ForgetLinkedColumn below changes the range's own list during the loop.
    const std::vector<tbLinkedColumn*> listed = fLinkedRange->GetLinkedColumns();
    std::shared_ptr<tbLinkedRange> range = std::exchange(fLinkedRange, nullptr);
    for (tbLinkedColumn* column : listed) {
        const int32_t gridColumn = column->GetColumn();
        column->StopNotifying(GetPlugIn());
        tbColHeader* header = FindColHeader(gridColumn);
        if (header && header->GetLinkedColumn() == column) {
            columns.push_back(header->ForgetLinkedColumn());
            CheckDeleteVCellColumn(gridColumn);
        } else {
            // The header doesn't hold this column, so there is no ownership to hand over. The
            // range drops its pointer, or it would go on listing a column that the caller didn't
            // get.
            range->ForgetLinkedColumn(column);
        }
    }
    range->DoDispose(*this);
    range->SetView(nullptr);
    return range;
}

void tbTabulon::BindLinkedRange(std::shared_ptr<tbLinkedRange> range,
                                std::vector<std::unique_ptr<tbLinkedColumn>>& columns, tbLinkedRangeState& state)
{
    if (fLinkedRange) {
        std::vector<std::unique_ptr<tbLinkedColumn>> left;
        UnbindLinkedRange(left);
    }
    // Plain pointers to the columns stay here because the loop below moves each owner into a
    // header. The failure path needs them to find the columns again.
    std::vector<tbLinkedColumn*> binding;
    binding.reserve(columns.size());
    for (const auto& column : columns)
        binding.push_back(column.get());
    fLinkedRange = std::move(range);
    fLinkedRange->SetView(this);
    try {
        for (auto& column : columns) {
            tbColHeader& header = AddColHeader(column->GetColumn());
            tbLinkedColumn& bound = *column;
            header.SetLinkedColumn(std::move(column));
            bound.StartNotifying(GetPlugIn(), &tbTabulon::DoEngineNotify);
        }
        fLinkedRange->PutBack(*this, state);
    } catch (...) {
        // The headers give back the columns that they took, which stop listening, and the range goes.
        for (size_t place = 0; place < columns.size(); ++place) {
            const int32_t gridColumn = binding[place]->GetColumn();
            // A null entry marks a column that a header took, so it is fetched back. The columns
            // that the loop hadn't reached are still in the list, but their header may have been
            // made already, hence the check below for both.
            if (!columns[place]) {
                static_cast<void>(TryTwice([&] { binding[place]->StopNotifying(GetPlugIn()); }));
                columns[place] = FindColHeader(gridColumn)->ForgetLinkedColumn();
            }
            static_cast<void>(TryTwice([&] { CheckDeleteVCellColumn(gridColumn); }));
        }
        // Results of these steps are ignored so that one failure doesn't stop the rest. The caller
        // ends up with its full list of columns, and the sheet has no linked range.
        static_cast<void>(TryTwice([&] { fLinkedRange->DoDispose(*this); }));
        fLinkedRange->SetView(nullptr);
        fLinkedRange = nullptr;
        throw;
    }
    SetDirtyDocument(true);
}

void tbTabulon::DoEngineNotify(wire::AreaRef area, const intptr_t* references, int32_t count)
{
    tbTabulon* view = gSheetPackage ? gSheetPackage->FindTabulon(area) : nullptr;
    if (!view)
        return;
    try {
        view->TakeEngineNotification(references, count);
    } catch (...) {
        // Nothing goes back into the host. The range reads its rows again at the next idle time, which brings what
        // the host changed.
        if (tbLinkedRange* range = view->fLinkedRange.get()) {
            range->SetDirtyRows();
            try {
                view->SetTargetsOfLinkedColumnsDirty(range->GetFirstColumn(), range->GetLastColumn());
            } catch (...) {
            }
        }
        view->GetPlugIn()->UpdateLinkedRangeOnIdle();
    }
}

void tbTabulon::TakeEngineNotification(const intptr_t* references, int32_t count)
{
    ISheetArea* area = GetPlugIn();
    // Listeners may drop or replace the view's range while they run. This reference keeps the
    // first one alive until the loop ends.
    const std::shared_ptr<tbLinkedRange> keep = fLinkedRange;
    tbLinkedRange* range = keep.get();
    const bool canUpdate = !range || range->CanBeUpdated();
    for (int32_t k = count - 1; k >= 0; --k) {
        tbLinkedData* listener = area->FindNotifier(references[k]);
        if (!listener)
            continue;
        const LinkedDataKind kind = listener->GetDataKind();
        // While the range can't be updated, column and selection listeners are only marked as
        // changed, and the idle update catches up. Other kinds are told at once. They get the
        // range only if it is still the view's, and null once a listener before them replaced it.
        if (!canUpdate && (kind == LinkedDataKind::kColumn || kind == LinkedDataKind::kSelection))
            listener->SetDirtyNotify(true, range);
        else
            listener->DoEngineNotify(*this, fLinkedRange.get() == range ? range : nullptr);
    }
    if (canUpdate)
        UpdateLinkedRange();
    else
        area->UpdateLinkedRangeOnIdle();
    SetDirtyDocument(true);
}

void tbTabulon::AddLinkedColumn(std::unique_ptr<tbLinkedColumn> column)
{
    // The view must have a range already; the callers set one first.
    tbLinkedRange& range = *fLinkedRange;
    tbColHeader& header = AddColHeader(column->GetColumn());
    if (tbLinkedColumn* old = header.GetLinkedColumn()) {
        // The old column stops listening before it is taken apart, so no notification can reach it
        // half disposed. The range forgets its pointer before the header gives up the owner.
        old->StopNotifying(GetPlugIn());
        old->DoDisposeLinkedData(range);
        range.ForgetLinkedColumn(old);
        tbLinkedRange::Retire(header.ForgetLinkedColumn());
    }
    range.AddLinkedColumn(column.get());
    // The owner moves into the header on the next line and leaves column null, so the reference
    // for StartNotifying is taken first.
    tbLinkedColumn& added = *column;
    header.SetLinkedColumn(std::move(column));
    added.StartNotifying(GetPlugIn(), &tbTabulon::DoEngineNotify);
    SetDirtyDocument(true);
}

void tbTabulon::SetLinkedFieldColumns(int32_t firstRow, int32_t firstColumn, int16_t masterTable,
                                      const VArrayValue& tables, const VArrayValue& fields, const VArrayValue* names)
{
    // An existing range keeps its first row and master table; both arguments shape only a new
    // range. The columns are added to whichever one is there.
    if (!fLinkedRange) {
        auto range = std::make_unique<tbLinkedRange>(firstRow);
        range->SetMasterTable(masterTable);
        SetLinkedRange(std::move(range));
    }
    for (int32_t k = 1; k <= tables.GetCount(); ++k) {
        const int32_t column = firstColumn + k - 1;
        const int16_t table = WordAt(tables, k);
        const int16_t field = WordAt(fields, k);
        // Table 0 marks a computed column: the field number is then the type of its result, and
        // the name gives the host method. From first column 3, entry 2 goes to column 4.
        if (table != 0) {
            AddLinkedColumn(std::make_unique<tbLinkedFieldColumn>(masterTable, column, table, field));
        } else {
            VText method;
            if (names)
                names->ToString(method, nullptr, k);
            // The limit counts bytes in the Mac encoding, so the cut is made on those bytes and
            // not on the text.
            method.FromMacBytes(method.ToBytes().substr(0, VEngineCallback::kLongestName));
            AddLinkedColumn(std::make_unique<tbLinkedCallBackColumn>(column, static_cast<TypeKind>(field), method));
        }
    }
    UpdateLinkedRange();
    SetDirtyDocument(true);
}

// Only checks: an error is raised at the first bad entry, before any column is linked. An entry
// with a table but field 0 passes without a type check.
void tbTabulon::CheckLinkedFieldColumns(const VArrayValue& tables, const VArrayValue& fields, const VArrayValue* names)
{
    for (int32_t k = 1; k <= tables.GetCount(); ++k) {
        const int16_t table = WordAt(tables, k);
        const int16_t field = WordAt(fields, k);
        if (table == 0) {
            const auto type = static_cast<TypeKind>(field);
            TypeKind arrayType;
            const char* arrayName;
            if (field < 0 || field > 0xFF || !tbLinkedCallBackColumn::GetResultArray(type, arrayType, arrayName))
                ThrowError(TBLanguageErrorKind::kBadCallbackType);
            if (!names)
                ThrowError(TBLanguageErrorKind::kStringArrayExpected);
        } else if (field != 0) {
            const TypeKind type = gEngine->GetFieldKind(table, field);
            if (type == TypeKind::kUnknown)
                ThrowError(TBLanguageErrorKind::kUnknownField);
            if (!IsLinkableFieldType(type))
                ThrowError(TBLanguageErrorKind::kBadFieldType);
        }
    }
}

void tbTabulon::SetLinkedArrayColumns(int32_t firstRow, int32_t firstColumn, const VArrayString& names)
{
    if (!fLinkedRange)
        SetLinkedRange(std::make_unique<tbLinkedRange>(firstRow));
    // Runs from the last name to the first, but the place depends only on k: with three names from
    // column 3, the last goes to column 5 and the first to column 3.
    for (int32_t k = names.GetCount(); k >= 1; --k) {
        VText name;
        names.ToString(name, nullptr, k);
        AddLinkedColumn(std::make_unique<tbLinkedArrayColumn>(firstColumn + k - 1, name));
    }
    UpdateLinkedRange();
    SetDirtyDocument(true);
}

void tbTabulon::CheckLinkedArrayColumns(const VArrayString& names, bool rangeGoes)
{
    // Until a count is known this is -1, which no real count equals. A range that stays sets it,
    // otherwise the first array does. After an array of 8 elements, one of 7 raises the error; a
    // staying range with 0 rows accepts only empty arrays.
    int32_t expected = -1;
    if (fLinkedRange && !rangeGoes) {
        // Brings the row count up to date with the host before arrays are compared with it. The
        // update can drop the range, so it is tested again.
        UpdateLinkedRange();
        if (fLinkedRange)
            expected = fLinkedRange->GetRowCount();
    }
    for (int32_t k = 1; k <= names.GetCount(); ++k) {
        VText name;
        names.ToString(name, nullptr, k);
        TypeKind type = TypeKind::kUnknown;
        int32_t count = 0;
        if (!FindLinkableArray(name, type, count))
            ThrowError(TBLanguageErrorKind::kBadArrayName);
        if (!IsLinkableArrayType(type))
            ThrowError(TBLanguageErrorKind::kBadArrayType);
        if (expected == -1)
            expected = count;
        else if (count != expected)
            ThrowError(TBLanguageErrorKind::kArraySizesDiffer);
    }
}

void tbTabulon::ClearLinkedColumns(int32_t first, int32_t count)
{
    if (fLinkedRange) {
        // The last argument and the columns' own rows are left to the range; the update then drops
        // a range that can be deleted, together with its grid rows.
        fLinkedRange->KillColumns(*this, first, count, false);
        UpdateLinkedRange();
        SetDirtyDocument(true);
    }
}

int32_t tbTabulon::GetLinkedRangeKind() const
{
    if (!fLinkedRange || fLinkedRange->GetLinkedColumns().empty())
        return fLinkedRange && fLinkedRange->GetMasterTable() != 0 ? 1 : 0;
    // The first listed column decides for the whole range: 2 for an array, 1 for a field or
    // computed column. Without columns, a master table alone still gives 1.
    return fLinkedRange->GetLinkedColumns().front()->IsArray() ? 2 : 1;
}

bool tbTabulon::GetLinkedCellString(VString& text, const tbStyle& style, int32_t column, int32_t row)
{
    if (!IsLinkedRangeCell(column, row))
        return false;
    // Producing the text may run code that replaces the view's range, so it is kept alive for the
    // call. The column gets the row counted within the range, not the grid row.
    const std::shared_ptr<tbLinkedRange> keep = fLinkedRange;
    GetLinkedColumn(column)->GetRowDisplayString(text, *this, *keep, nullptr, GetLinkedRow(row), style);
    return true;
}

void tbTabulon::WriteLinkedRange(VStream* stream) const
{
    // A range that has lost its columns, as a failed change can leave it, goes at the next update, and reading would
    // drop it: it is stored as none.
    if (!fLinkedRange || fLinkedRange->CanBeDeleted()) {
        stream->PutLong(0);
        return;
    }
    stream->PutLong(static_cast<int32_t>(tbLinkedRange::kTag));
    fLinkedRange->ToStream(stream);
}

void tbTabulon::ReadLinkedRange(VStream* stream)
{
    const auto tag = static_cast<OSType>(stream->GetLong());
    if (tag == 0)
        return;
    // Only 0 for no range and the range's own tag are accepted; with another value, the bytes that
    // follow can't be read as a range.
    if (tag != tbLinkedRange::kTag)
        throw TBLanguageErrorKind::kDamagedDocument;
    ReadLinkedRangeRecord(stream);
}

void tbTabulon::ReadLinkedRangeRecord(VStream* stream)
{
    // The record is read into a range of its own, so a stream that fails midway leaves the view's
    // range alone.
    tbLinkedRange scratch(1);
    std::vector<std::unique_ptr<tbLinkedColumn>> columns = scratch.FromStream(stream);
    // A range without columns is gone at once, with no rows of its own.
    if (columns.empty()) {
        SetLinkedRange(nullptr);
        return;
    }
    // The view's range is built new from the scratch values, and must be set before
    // AddLinkedColumn is called. With 20 sheet rows and first row 15, a stored count of 10 is cut
    // to 20 - 15 + 1 = 6.
    const int32_t firstRow = scratch.GetFirstRow();
    auto range = std::make_unique<tbLinkedRange>(firstRow);
    range->SetMasterTable(scratch.GetMasterTable());
    // The cells that follow were stored around this many linked rows; no more of them than the sheet holds.
    range->SetStoredRowCount(std::clamp(scratch.GetRowCount(), 0, std::max(GetCellRowCount() - firstRow + 1, 0)));
    SetLinkedRange(std::move(range));
    for (auto& column : columns) {
        // The scratch range lets go of its pointer before the column gets its new owner, so that
        // it holds none to a column that now belongs to the view.
        scratch.ForgetLinkedColumn(column.get());
        AddLinkedColumn(std::move(column));
    }
}

void tbTabulon::FollowHostAfterReading()
{
    if (!fLinkedRange)
        return;
    // The stored count gives way to the host's present one here, which may insert or delete rows
    // or drop the range. Only a range that is left has its dependent cells marked for
    // recalculation.
    UpdateLinkedRange();
    if (fLinkedRange)
        SetTargetsOfLinkedColumnsDirty(fLinkedRange->GetFirstColumn(), fLinkedRange->GetLastColumn());
}
