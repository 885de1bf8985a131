// The two sorts that the host does for the plug-in: of a table's selection, and of several arrays together.
#pragma once

#include "core/VObject.h"
#include "host/engine/HostTypes.h"

#include <vector>

class VArrayLong;
class VString;

struct VFieldSort {
    int16_t fTable;
    int16_t fField;
    bool fAscending;
};

class VSelectionSort : public VObject {
public:
    explicit VSelectionSort(int16_t table)
        : fTable(table)
    {
    }

    /// The first field added is the most significant. A field may be in a related table.
    void AddField(int16_t table, int16_t field, bool ascending) { AddField({table, field, ascending}); }
    void AddField(const VFieldSort& key) { fKeys.push_back(key); }
    void Run() const;

private:
    int16_t fTable;
    std::vector<VFieldSort> fKeys;
};

struct VArraySort {
    wire::CountedString<31> fName; ///< Without its scope prefix; perhaps with an index in braces.
    EngineVarRange fRange;
    int8_t fDirection; ///< 1 ascending, -1 descending, 0 for an array that only moves along.
};

class VMultiArraySort : public VObject {
public:
    /// Only the sign of `direction` counts.
    void AddArray(const VString& name, EngineVarRange range, int32_t direction);
    void AddArray(const VArraySort& array) { fArrays.push_back(array); }
    int32_t GetArraysCount() const { return static_cast<int32_t>(fArrays.size()); }

    /// `order` receives, for each element, the position that it had before. Its room, for every element that the
    /// arrays hold, is made before the host sorts: when it can't be, std::bad_alloc is thrown with the arrays as they
    /// were. After the sort only a host that sorted more elements than its arrays held can make it throw.
    void Run(VArrayLong* order = nullptr) const;

private:
    std::vector<VArraySort> fArrays;
};
