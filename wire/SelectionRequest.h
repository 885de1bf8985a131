// The request and the result of `kSelectionToArrays`. Each is a header that its entries follow.
#pragma once

#include "wire/Layout.h"
#include "wire/VariableBlock.h"

namespace wire {

WIRE_RECORDS_BEGIN

/// True numbering.
struct FieldRef {
    int16_t table;
    int16_t field;
};

struct SelectionRequest {
    int32_t first; ///< Position in the selection, from 1.
    int32_t count;
    int16_t masterTable;
    int16_t fieldCount;

    static constexpr size_t SizeFor(size_t fields) { return sizeof(SelectionRequest) + fields * sizeof(FieldRef); }
    FieldRef* Fields() { return reinterpret_cast<FieldRef*>(this + 1); }
};

struct SelectionArray {
    int16_t type; ///< An array's `TypeKind`.
    int32_t count;
    void* handle; ///< Storage as `ArrayBlock` describes it.
};

struct SelectionResult {
    int16_t arrayCount;
    SelectionArray firstArray;

    static constexpr size_t SizeFor(size_t arrays)
    {
        return sizeof(SelectionResult) - sizeof(SelectionArray) + arrays * sizeof(SelectionArray);
    }
    /// One for each field, in the request's order.
    SelectionArray* Arrays() { return reinterpret_cast<SelectionArray*>(reinterpret_cast<char*>(this) + SizeFor(0)); }
};

WIRE_RECORDS_END

WIRE_OFFSET(SelectionRequest, masterTable, 8);
WIRE_SIZE(SelectionRequest, 12);
WIRE_OFFSET(SelectionArray, handle, 6);
WIRE_SIZE(SelectionArray, 10);
WIRE_OFFSET(SelectionResult, firstArray, 2);

} // namespace wire
