// The rows of the sheet in which linked columns show the host's data.
//
// Linked row i is grid row firstRow + i - 1: record i of the master table's current selection for field and callback
// columns, element i of the arrays for array columns. The range watches the host through notifiers; a notification
// marks flags, and `Update` acts on them. Rows of field and callback columns are read in blocks, one host call per
// gap, and kept for each pane row of the split view.
#pragma once

#include "core/VObject.h"
#include "host/requests/VSelectionToArrayRequest.h"
#include "model/SheetTypes.h"
#include "model/linked/tbLinkedData.h"
#include "model/linked/tbRowBlock.h"

#include <map>
#include <memory>
#include <vector>

class VMultiArraySort;
class VSplittedPane;
class VStream;
class tbLinkedColumn;
class tbTabulon;

/// The linked rows that one pane shows, or that one read needs.
class tbPaneRows : public VObject {
public:
    int32_t GetTop() const { return fTop; }
    int32_t GetCount() const { return fCount; }
    int32_t GetBottom() const { return fTop + fCount - 1; }
    bool IsRowInRange(int32_t row) const { return fCount > 0 && row >= fTop && row <= GetBottom(); }
    tbRowBlock* GetFieldData() const { return fFieldData.get(); }
    tbRowBlock* GetComputedData() const { return fComputedData.get(); }
    void SetData(int32_t top, int32_t count, std::unique_ptr<tbRowBlock> fields, std::unique_ptr<tbRowBlock> computed);

private:
    int32_t fTop = kOpenBound;
    int32_t fCount = 0;
    std::unique_ptr<tbRowBlock> fFieldData;
    std::unique_ptr<tbRowBlock> fComputedData;
};

/// The notifier on the master table's selection.
class tbLinkedSelection : public VObject, public tbLinkedData {
public:
    tbLinkedSelection() = default;
    tbLinkedSelection(const tbLinkedSelection&) = delete;

    int16_t GetTable() const { return fTable; }
    /// Linked row 1 is the first record of the selection.
    int32_t GetFirstRow() const { return 1; }
    int32_t GetRowCount() const;
    /// Moves the notifier to that table; 0 removes it.
    void SetNotified(tbTabulon& view, int16_t table);

    void DoEngineNotify(tbTabulon& view, tbLinkedRange* range) override;
    void StartNotifying(ISheetArea*, wire::NotifierCallback) override {}
    void StopNotifying(ISheetArea* area) override;
    LinkedDataKind GetDataKind() const override { return LinkedDataKind::kSelection; }

private:
    int16_t fTable = 0;
};

/// A linked row read for one use: the entry of its column and the rows that it covers.
struct tbLinkedRowEntry {
    tbArrayElements elements;
    int32_t top = 0;
    int32_t bottom = -1;
    /// A cache made for this read alone, freed with the entry.
    std::unique_ptr<tbPaneRows> temporary;

    /// The element that holds the row; 0 when there is none.
    int32_t IndexOf(int32_t row) const
    {
        return !elements.IsEmpty() && row >= top && row <= bottom ? row - top + 1 : 0;
    }
};

/// What a range has of the host beyond its stored record: the rows read so far, the sort mark and whether the rows
/// wait to be read again. A document that is put back takes it over, so that it is not read or sorted anew.
struct tbLinkedRangeState {
    std::map<int16_t, std::unique_ptr<tbPaneRows>> paneRows;
    int32_t sortColumn = 0;
    bool sortAscending = true;
    bool dirtyRows = false;

    tbLinkedRangeState() = default;
    tbLinkedRangeState(tbLinkedRangeState&&) = default;
    tbLinkedRangeState& operator=(tbLinkedRangeState&&) = default;
    /// The rows may still be in use by a load that is under way.
    ~tbLinkedRangeState();
};

class tbLinkedRange : public VObject, public std::enable_shared_from_this<tbLinkedRange> {
public:
    static constexpr OSType kTag = FourCC("DYNR");

    /// Frees it now, or once the host calls that are under way have ended: a host method that a load runs may drop
    /// what the load still uses.
    static void Retire(std::unique_ptr<tbLinkedColumn> column);
    static void Retire(std::unique_ptr<tbPaneRows> rows);

    explicit tbLinkedRange(int32_t firstRow);
    ~tbLinkedRange() override;

    /// The document whose range this is, which decides what its columns may reach in the host; null for a range
    /// that no document holds yet.
    const tbTabulon* GetView() const { return fView; }
    void SetView(const tbTabulon* view) { fView = view; }

    int32_t GetFirstRow() const { return fFirstRow; }
    void SetFirstRow(int32_t row) { fFirstRow = row; }
    int32_t GetRowCount() const { return fRowCount; }
    /// Only for a range read from a document: the count that its stored rows were laid out for, until the next
    /// update reads the host's.
    void SetStoredRowCount(int32_t count) { fRowCount = count; }
    /// 0 when the range is empty.
    int32_t GetLastRow() const { return fRowCount > 0 ? fFirstRow + fRowCount - 1 : 0; }
    bool IsLinkedRangeRow(int32_t row) const { return row >= fFirstRow && row <= fFirstRow + fRowCount - 1; }
    /// kOpenBound and 0 without columns.
    int32_t GetFirstColumn() const;
    int32_t GetLastColumn() const;
    int16_t GetMasterTable() const { return fRequest.GetMasterTable(); }
    /// A different table drops the fields.
    void SetMasterTable(int16_t table);
    int32_t GetSubSelectionFirst() const { return fSelection.GetFirstRow(); }
    const tbLinkedSelection& GetSelection() const { return fSelection; }

    /// In the order of their adding. The columns belong to their headers.
    const std::vector<tbLinkedColumn*>& GetLinkedColumns() const { return fColumns; }
    int16_t GetFieldsCount() const { return fRequest.GetFieldsCount(); }
    void AddField(int16_t table, int16_t field) { fRequest.AddField(table, field); }
    int16_t AddComputed() { return ++fComputedCount; }
    int16_t RemoveComputed() { return --fComputedCount; }
    int16_t GetComputedCount() const { return fComputedCount; }

    void SetDirtyFields() { fDirtyFields = true; }
    void SetDirtyRows() { fDirtyRows = true; }
    bool IsDirtyRows() const { return fDirtyRows; }
    void SetDirtyNotify() { fDirtyNotify = true; }

    void AddLinkedColumn(tbLinkedColumn* column);
    /// Takes the column out of the list; it stays its header's.
    void ForgetLinkedColumn(tbLinkedColumn* column);
    void InsertCols(int32_t first, int32_t count);
    /// The range moves with its rows when whole rows go in or out above it. Rows inserted at the first row go in
    /// above it; a deletion that reaches into it leaves it at the deletion's first row.
    void InsertRows(int32_t first, int32_t count);
    void DelRows(int32_t first, int32_t count);
    /// Removes the columns of that band, which their headers then free; with `shift` those after it move left.
    void KillColumns(tbTabulon& view, int32_t first, int32_t count, bool shift);
    /// Whether every column can be reloaded now.
    bool CanBeUpdated() const;
    bool CanBeDeleted() const { return fColumns.empty() && fComputedCount == 0; }

    /// Acts on the dirty flags: notifications that waited, the request's fields, the selection's notifier and the
    /// row count.
    void Update(tbTabulon& view);
    /// Stops listening to the host, and drops the row caches.
    void DoDispose(tbTabulon& view);
    /// Takes the rows read so far out of the range, with its sort mark.
    tbLinkedRangeState TakeState();
    /// For a range read back from a copy of its document: takes over what the range of that document had, and keeps
    /// the stored row count, so that nothing is asked of the host but its notifiers.
    void PutBack(tbTabulon& view, tbLinkedRangeState& state);
    /// Makes a record of the selection current, without the field notifiers reporting it back.
    void GotoRecordInSelection(const tbTabulon* view, int16_t table, int32_t record);

    void ToStream(VStream* stream) const;
    /// Reads after the tag. The columns are added to this range, and are the caller's.
    std::vector<std::unique_ptr<tbLinkedColumn>> FromStream(VStream* stream);

    // ---- The row caches (tbLinkedRangeRows.cpp)

    /// The entry of field column `index` (from 1) for the row, as the pane shows it; null pane for a single read.
    tbLinkedRowEntry GetFieldRowArray(tbTabulon* view, VSplittedPane* pane, int32_t row, int32_t index);
    /// The same for computed column `index`. Row 0 without a pane reads all rows.
    tbLinkedRowEntry GetComputedRowArray(tbTabulon* view, VSplittedPane* pane, int32_t row, int32_t index);
    /// Holds rows first to last for a copy, until ResetGlobalCache.
    void SetGlobalCache(tbTabulon& view, int32_t first, int32_t last);
    void ResetGlobalCache() { fGlobalCache.reset(); }
    /// Puts a written value into every pane cache that holds the row. The value stays the caller's.
    void UpdatePaneRowsData(int32_t row, int32_t index, const VValue* value, bool timeFlag);
    /// The host requests made so far, for those who measure.
    int32_t GetRequestCount() const { return fRequestCount; }

    // ---- Sorting (tbLinkedRangeSort.cpp)

    int32_t GetSortColumn() const { return fSortColumn; }
    bool GetSortOrder() const { return fSortAscending; }
    /// False when nothing is sorted or remembered.
    bool SetSortColumn(tbTabulon& view, int32_t column, TBHeaderSort mode);
    /// False unless it sorts.
    bool SetSortOrder(tbTabulon& view, bool ascending, bool sortNow);

private:
    friend class StLinkedLoad;

    tbLinkedColumn* _FindLinkedColumn(int32_t column) const;
    /// The request's fields and the computed indices, from the columns in list order.
    void _RebuildFields();
    void _SortColumns(tbTabulon& view);

    tbLinkedRowEntry GetRowArray(tbTabulon* view, VSplittedPane* pane, int32_t row, int32_t index, bool computed);
    /// The cache that holds the row, loaded when none does; null when the host gives nothing.
    tbPaneRows* _LoadRow(tbTabulon* view, VSplittedPane* pane, int32_t row, std::unique_ptr<tbPaneRows>& temporary);
    tbPaneRows* FindCache(int32_t row) const;
    /// One host request and one computation for rows cur to next - 1.
    bool LoadGap(tbTabulon* view, int32_t cur, int32_t count, std::unique_ptr<tbRowBlock>& fields,
                 std::unique_ptr<tbRowBlock>& computed);
    void DropPaneRows();

    VSelectionToArrayRequest fRequest;
    int16_t fComputedCount = 0;
    int32_t fFirstRow;
    int32_t fRowCount = 0;
    int32_t fSortColumn = 0;
    bool fSortAscending = true;
    tbLinkedSelection fSelection;
    std::vector<tbLinkedColumn*> fColumns;
    const tbTabulon* fView = nullptr;
    std::map<int16_t, std::unique_ptr<tbPaneRows>> fPaneRows; ///< By the pane's row in the split view.
    bool fDirtyFields = false;
    bool fDirtyRows = true;
    bool fDirtyNotify = false;
    std::unique_ptr<tbPaneRows> fGlobalCache;
    int32_t fRequestCount = 0;

    // While a load runs, a host method may drop caches or columns: they wait here until it ends.
    int32_t fLoading = 0;
    std::vector<std::unique_ptr<tbPaneRows>> fRetiredRows;
};

/// While one lives a load is under way: the range lives on, and what is retired waits.
class StLinkedLoad {
public:
    explicit StLinkedLoad(tbLinkedRange& range);
    StLinkedLoad(const StLinkedLoad&) = delete;
    StLinkedLoad& operator=(const StLinkedLoad&) = delete;
    ~StLinkedLoad();

    /// Whether no other load encloses this one.
    bool IsOutermost() const { return fOutermost; }

private:
    std::shared_ptr<tbLinkedRange> fKeep;
    tbLinkedRange& fRange;
    bool fOutermost;
};
