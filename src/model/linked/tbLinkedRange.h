// The rows of the sheet in which linked columns show the host's data.
#pragma once

#include "core/VObject.h"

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
    /// Stops listening to the host.
    void DoDispose(tbTabulon& view);
};
