// The linked range: its columns, its flags, its notifier on the selection, its update and its stored record.
#include "model/linked/tbLinkedRange.h"

#include "core/streams/VStream.h"
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/LanguageError.h"
#include "model/cells/tbHeader.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/tbTabulon.h"

#include <algorithm>

namespace {

constexpr int16_t kRangeVersion = 1;

/// What waits to be freed until no load is under way.
struct Graveyard {
    // The number of StLinkedLoad objects alive, over all ranges together.
    int32_t loads = 0;
    std::vector<std::unique_ptr<tbLinkedColumn>> columns;
    std::vector<std::unique_ptr<tbPaneRows>> rows;

    // Does nothing while a load runs, since code further up the stack may still use what was
    // retired.
    void Clear()
    {
        if (loads != 0)
            return;
        // Freeing a column may retire nothing further, but move the lists out first all the same.
        auto oldColumns = std::move(columns);
        auto oldRows = std::move(rows);
    }
};

Graveyard& TheGraveyard()
{
    // One graveyard serves all ranges, so a load in one range also holds back what another
    // retires.
    static Graveyard graveyard;
    return graveyard;
}

} // namespace

// ---- The mix-in

tbLinkedData::tbLinkedData()
{
    // The first reference handed out is 1, so 0 belongs to no object.
    static intptr_t lastReference = 0;
    fReference = ++lastReference;
}

// Goes through the default constructor, so the copy has a new reference and no waiting
// notification.
tbLinkedData::tbLinkedData(const tbLinkedData&)
    : tbLinkedData()
{
}

void tbLinkedData::SetDirtyNotify(bool dirty, tbLinkedRange* range)
{
    fDirtyNotify = dirty;
    // Lowering the object's flag leaves the range's raised, because other entries may still wait.
    // Update lowers it after going through them.
    if (dirty && range)
        range->SetDirtyNotify();
}

// ---- Loads and what they keep alive

StLinkedLoad::StLinkedLoad(tbLinkedRange& range)
    : fKeep(range.weak_from_this().lock())
    , fRange(range)
    , fOutermost(TheGraveyard().loads == 0)
{
    // The clearing must come before the count goes up, as Clear refuses to work once a load is
    // counted.
    if (fOutermost)
        TheGraveyard().Clear();
    ++TheGraveyard().loads;
    ++fRange.fLoading;
}

// Frees nothing: what was retired stays until the next outermost load begins or a range is
// destroyed. The range itself is still held by fKeep while its counter goes down.
StLinkedLoad::~StLinkedLoad()
{
    --fRange.fLoading;
    --TheGraveyard().loads;
}

// With no load under way the column is freed when this call ends, as nobody takes it over from the
// parameter.
void tbLinkedRange::Retire(std::unique_ptr<tbLinkedColumn> column)
{
    if (column && TheGraveyard().loads > 0)
        TheGraveyard().columns.push_back(std::move(column));
}

void tbLinkedRange::Retire(std::unique_ptr<tbPaneRows> rows)
{
    if (rows && TheGraveyard().loads > 0)
        TheGraveyard().rows.push_back(std::move(rows));
}

// ---- Caches and the selection

void tbPaneRows::SetData(int32_t top, int32_t count, std::unique_ptr<tbRowBlock> fields,
                         std::unique_ptr<tbRowBlock> computed)
{
    fTop = top;
    fCount = count;
    fFieldData = std::move(fields);
    fComputedData = std::move(computed);
}

int32_t tbLinkedSelection::GetRowCount() const
{
    return fTable != 0 ? gEngine->CountSelectedRecords(fTable) : 0;
}

// Moves the notifier from the old table to the new one; table 0 just stops it. The old one is
// stopped first, since both use the same reference.
void tbLinkedSelection::SetNotified(tbTabulon& view, int16_t table)
{
    if (table == fTable)
        return;
    ISheetArea* area = view.GetPlugIn();
    if (fTable != 0)
        StopNotifying(area);
    fTable = table;
    if (fTable != 0) {
        // Listed in the area before the host can call with the reference.
        area->AppendNotifier(this);
        gEngine->AddSelChangeNotifier(area->GetAreaRef(), GetNotifierReference(), gEngine->CurrentTaskID(),
                                      &tbTabulon::DoEngineNotify, fTable);
    }
}

void tbLinkedSelection::StopNotifying(ISheetArea* area)
{
    area->RemoveNotifier(this);
    gEngine->KillNotifier(area->GetAreaRef(), GetNotifierReference());
}

// Reads no rows itself: it marks them for the next Update and dirties the formulas that depend on
// the columns. Without a range the waiting flag stays as it was.
void tbLinkedSelection::DoEngineNotify(tbTabulon& view, tbLinkedRange* range)
{
    if (!range)
        return;
    range->SetDirtyRows();
    view.SetTargetsOfLinkedColumnsDirty(range->GetFirstColumn(), range->GetLastColumn());
    SetDirtyNotify(false, range);
}

// ---- The range

tbLinkedRange::tbLinkedRange(int32_t firstRow)
    : fFirstRow(firstRow)
{
}

tbLinkedRange::~tbLinkedRange()
{
    // The columns belong to their headers and may outlive the range, so their pointers back to it
    // are cut.
    for (tbLinkedColumn* column : fColumns)
        column->fRange = nullptr;
    TheGraveyard().Clear();
}

// Without columns the result is kOpenBound while GetLastColumn gives 0, so the span is empty.
int32_t tbLinkedRange::GetFirstColumn() const
{
    int32_t first = kOpenBound;
    for (const tbLinkedColumn* column : fColumns)
        first = std::min(first, column->GetColumn());
    return first;
}

int32_t tbLinkedRange::GetLastColumn() const
{
    int32_t last = 0;
    for (const tbLinkedColumn* column : fColumns)
        last = std::max(last, column->GetColumn());
    return last;
}

void tbLinkedRange::SetMasterTable(int16_t table)
{
    if (table == GetMasterTable())
        return;
    fRequest.SetMasterTable(table);
    // Without a master table there is no request to build, so only the rows become dirty.
    if (table != 0)
        fDirtyFields = true;
    fDirtyRows = true;
}

// Lists the column without owning it. A column of another range leaves that one first, and adding
// it twice to the same range lists it once.
void tbLinkedRange::AddLinkedColumn(tbLinkedColumn* column)
{
    if (column->IsField() || column->IsCallBack())
        fDirtyFields = true;
    if (column->fRange && column->fRange != this)
        column->fRange->ForgetLinkedColumn(column);
    if (column->fRange != this)
        fColumns.push_back(column);
    column->fRange = this;
    fDirtyRows = true;
}

// Takes the column off the list and frees nothing; the header keeps it.
void tbLinkedRange::ForgetLinkedColumn(tbLinkedColumn* column)
{
    std::erase(fColumns, column);
    if (column->fRange == this)
        column->fRange = nullptr;
}

void tbLinkedRange::InsertCols(int32_t first, int32_t count)
{
    for (tbLinkedColumn* column : fColumns) {
        // Inserting 2 columns at 3 moves column 3 to 5 and leaves column 2 in place.
        if (column->GetColumn() >= first)
            column->SetColumn(column->GetColumn() + count);
    }
}

void tbLinkedRange::InsertRows(int32_t first, int32_t count)
{
    // Inserting at the first row itself also pushes the range down, so new rows there land above
    // it.
    if (first <= fFirstRow)
        fFirstRow += count;
}

void tbLinkedRange::DelRows(int32_t first, int32_t count)
{
    // Only the deleted rows above the range move it up: with the first row at 5, deleting 4 rows
    // from row 3 takes away 2 and leaves it at 3.
    if (first < fFirstRow)
        fFirstRow -= std::min(count, fFirstRow - first);
}

void tbLinkedRange::KillColumns(tbTabulon& view, int32_t first, int32_t count, bool shift)
{
    // Added in 64 bits, as first + count can pass the 32-bit range when a caller means everything
    // to the right.
    const int32_t last = static_cast<int32_t>(std::min<int64_t>(int64_t{first} + count - 1, kOpenBound));
    // Collected first, because forgetting a column changes the list that this loop walks.
    std::vector<tbLinkedColumn*> killed;
    for (tbLinkedColumn* column : fColumns) {
        if (column->GetColumn() >= first && column->GetColumn() <= last)
            killed.push_back(column);
        else if (shift && column->GetColumn() > last)
            column->SetColumn(column->GetColumn() - count);
    }
    for (tbLinkedColumn* column : killed) {
        // Kept in a local, since the column may be freed before the number is last used.
        const int32_t gridColumn = column->GetColumn();
        column->StopNotifying(view.GetPlugIn());
        column->DoDisposeLinkedData(*this);
        ForgetLinkedColumn(column);
        // Under the shift the header may hold a column that has moved in meanwhile: only this one goes.
        if (tbColHeader* header = view.FindColHeader(gridColumn); header && header->GetLinkedColumn() == column) {
            // The header gives up its ownership here; during a load the column lives on in the
            // graveyard.
            Retire(header->ForgetLinkedColumn());
            view.CheckDeleteVCellColumn(gridColumn);
        }
    }
}

bool tbLinkedRange::CanBeUpdated() const
{
    return std::ranges::all_of(fColumns, [](tbLinkedColumn* column) { return column->CanBeUpdated(); });
}

void tbLinkedRange::Update(tbTabulon& view)
{
    // A copy, so that the loops stay valid if a call into a column changes the list.
    const std::vector<tbLinkedColumn*> columns = fColumns;
    // Waiting notifications come first, as they can mark the rows dirty for the steps below.
    if (fDirtyNotify) {
        for (tbLinkedColumn* column : columns) {
            if (column->IsDirtyNotify())
                column->DoEngineNotify(view, this);
        }
        if (fSelection.IsDirtyNotify())
            fSelection.DoEngineNotify(view, this);
        fDirtyNotify = false;
    }
    _RebuildFields();
    // Follows the rebuild, which can drop the master table; the notifier then stops with it.
    fSelection.SetNotified(view, GetMasterTable());
    if (fDirtyRows) {
        // The rows that the sheet holds besides the range's own.
        const int32_t others = std::max(view.GetCellRowCount() - fRowCount, 0);
        if (GetMasterTable() != 0) {
            fRowCount = fSelection.GetRowCount();
            // The cached rows belong to the old selection and must be read anew.
            DropPaneRows();
        } else {
            // The first column that has rows decides, not the longest: counts of 0, 12 and 20 give
            // 12 rows.
            for (tbLinkedColumn* column : columns) {
                fRowCount = column->GetRowCount();
                if (fRowCount != 0)
                    break;
            }
        }
        // The sheet doesn't grow past its largest size for the records: those that find no row there aren't shown.
        fRowCount = std::clamp(fRowCount, 0, kMostSheetLines - others);
        fDirtyRows = false;
    }
}

// Empties the request and lets the columns add themselves again in list order, which settles their
// places. If none asks for a field or a computed entry, the range has no more use for a master
// table.
void tbLinkedRange::_RebuildFields()
{
    if (!fDirtyFields)
        return;
    if (GetMasterTable() != 0) {
        fComputedCount = 0;
        fRequest.KillFields();
        for (tbLinkedColumn* column : std::vector(fColumns))
            column->DoAddColumn(*this);
        if (fRequest.GetFieldsCount() == 0 && fComputedCount == 0)
            fRequest.SetMasterTable(0);
        else
            fDirtyRows = true;
    }
    fDirtyFields = false;
}

// Moves the cached rows out and copies the sort and the dirty flag, so that PutBack can restore
// them.
tbLinkedRangeState tbLinkedRange::TakeState()
{
    tbLinkedRangeState state;
    state.paneRows = std::move(fPaneRows);
    // A moved-from container needn't be empty, so it is cleared explicitly.
    fPaneRows.clear();
    state.sortColumn = fSortColumn;
    state.sortAscending = fSortAscending;
    state.dirtyRows = fDirtyRows;
    return state;
}

void tbLinkedRange::PutBack(tbTabulon& view, tbLinkedRangeState& state)
{
    // The columns are those of the copy, in the same order: the fields and the computed entries of the rows read so
    // far fall in the same places.
    _RebuildFields();
    fSelection.SetNotified(view, GetMasterTable());
    DropPaneRows();
    fPaneRows = std::move(state.paneRows);
    fSortColumn = state.sortColumn;
    fSortAscending = state.sortAscending;
    // Set last, because rebuilding the fields may have raised the flag.
    fDirtyRows = state.dirtyRows;
}

// Rows that were not put back are retired rather than freed, as a load may still be reading them.
tbLinkedRangeState::~tbLinkedRangeState()
{
    for (auto& [row, cache] : paneRows)
        tbLinkedRange::Retire(std::move(cache));
}

// Must run before the destructor, which has no view and so leaves the host's notifier alone.
void tbLinkedRange::DoDispose(tbTabulon& view)
{
    fSelection.SetNotified(view, 0);
    DropPaneRows();
}

void tbLinkedRange::DropPaneRows()
{
    // Retired, not just cleared: a load under way may still hold pointers into these rows.
    for (auto& [row, cache] : fPaneRows)
        Retire(std::move(cache));
    fPaneRows.clear();
}

void tbLinkedRange::GotoRecordInSelection(const tbTabulon* view, int16_t table, int32_t record)
{
    gEngine->GotoRecordInSelection(table, record);
    if (!view)
        return;
    const AreaRef area = view->GetPlugIn()->GetAreaRef();
    // With a view, the notifiers of the field columns on this table are brought in line with the
    // new current record.
    for (const tbLinkedColumn* column : fColumns) {
        if (column->IsField() && column->GetTable() == table)
            gEngine->SynchronizeNotifier(area, column->GetNotifierReference());
    }
}

// FromStream reads the same order. The sort isn't stored.
void tbLinkedRange::ToStream(VStream* stream) const
{
    stream->PutWord(kRangeVersion);
    stream->PutLong(fFirstRow);
    stream->PutLong(fRowCount);
    stream->PutLong(GetMasterTable());
    stream->PutLong(static_cast<int32_t>(fColumns.size()));
    for (const tbLinkedColumn* column : fColumns)
        column->ToStream(stream);
}

// The caller gets the columns and must keep them alive, as the range lists bare pointers. If a
// record is damaged, those read so far are freed by the throw and take themselves off the list.
std::vector<std::unique_ptr<tbLinkedColumn>> tbLinkedRange::FromStream(VStream* stream)
{
    CheckStoredVersion(stream->GetWord(), kRangeVersion);
    fFirstRow = stream->GetLong();
    fRowCount = stream->GetLong();
    if (fFirstRow < 1)
        throw TBLanguageErrorKind::kDamagedDocument;
    SetMasterTable(static_cast<int16_t>(stream->GetLong()));
    const int32_t count = stream->GetLong();
    if (count < 0 || stream->GetLastError() != kNoError)
        throw TBLanguageErrorKind::kDamagedDocument;
    std::vector<std::unique_ptr<tbLinkedColumn>> columns;
    for (int32_t k = 0; k < count; ++k) {
        const auto tag = static_cast<OSType>(stream->GetLong());
        auto column = tbLinkedColumn::FromStream(tag, stream);
        // Checked after each column, so a stream that ends early stops the loop there, however
        // large the stored count is.
        if (column->GetColumn() < 1 || stream->GetLastError() != kNoError)
            throw TBLanguageErrorKind::kDamagedDocument;
        AddLinkedColumn(column.get());
        columns.push_back(std::move(column));
    }
    return columns;
}
