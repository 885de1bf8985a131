// Fetches fields of a run of selected records as arrays, in one call of the host.
#pragma once

#include "core/VObject.h"
#include "host/engine/HostTypes.h"
#include "wire/SelectionRequest.h"

#include <vector>

class VSelectionToArrayRequest : public VObject {
public:
    explicit VSelectionToArrayRequest(int16_t masterTable = 0)
        : fMasterTable(masterTable)
    {
    }

    /// Also drops the fields.
    void SetMasterTable(int16_t table);
    int16_t GetMasterTable() const { return fMasterTable; }
    void AddField(int16_t table, int16_t field) { fFields.push_back({table, field}); }
    void KillFields() { fFields.clear(); }
    int16_t GetFieldsCount() const { return static_cast<int16_t>(fFields.size()); }

    /// `first` is a position in the selection, from 1. The result is the caller's, to be freed with `DisposeData`;
    /// null on failure, and std::bad_alloc without the memory for it.
    VHandle Run(int32_t first, int32_t count) const;

    /// The array of field `n`, from 1; its storage stays the result's. Undefined and empty for another `n`.
    static void GetNthArray(VHandle result, int32_t n, TypeKind& type, ArrayBlock& array);
    static void DisposeData(VHandle result);

private:
    int16_t fMasterTable;
    std::vector<wire::FieldRef> fFields;
};
