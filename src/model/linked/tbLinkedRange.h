// The rows of the sheet in which linked columns show the host's data.
#pragma once

#include "core/VObject.h"
#include "model/SheetTypes.h"

class tbLinkedColumn;
class tbTabulon;

class tbLinkedRange : public VObject {
public:
    explicit tbLinkedRange(int32_t firstRow);

    int32_t GetFirstRow() const;
    int32_t GetLastRow() const;
    int32_t GetRowCount() const;
    int16_t GetMasterTable() const;
    void SetFirstRow(int32_t row);
    void SetMasterTable(int16_t table);
    int32_t GetLastColumn() const;
    /// Whether every column can be reloaded now.
    bool CanBeUpdated();

    /// The columns belong to their headers.
    void AddLinkedColumn(tbLinkedColumn* column);
    void ForgetLinkedColumn(tbLinkedColumn* column);
    void InsertCols(int32_t first, int32_t count);
    void KillColumns(tbTabulon& view, int32_t first, int32_t count, bool shift);
    bool CanBeDeleted() const;
    /// The rows count within the range.
    void SetGlobalCache(tbTabulon& view, int32_t first, int32_t last);
    void ResetGlobalCache();
    int32_t GetFirstColumn() const;
    void SetSortOrder(tbTabulon& view, bool ascending, bool sortNow);
    void SetSortColumn(tbTabulon& view, int32_t column, TBHeaderSort mode);
    /// Stops listening to the host.
    void DoDispose(tbTabulon& view);
};
