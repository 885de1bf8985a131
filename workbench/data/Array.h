// A view of an array in the storage that the wire describes. The plug-in works on the same handles.
#pragma once

#include "workbench/data/Value.h"

#include <optional>
#include <span>
#include <vector>

namespace workbench {

/// Elements count from 0 to `Count()`; outside that, or beyond what the storage holds, nothing is read or written.
/// Whatever can't have the memory it needs throws std::bad_alloc and leaves the array as it was.
class Array {
public:
    static bool Holds(wire::TypeKind type) { return wire::IsAnArray(type) || type == wire::TypeKind::kArray2D; }

    /// The array type for elements of a variable's or a field's type.
    static wire::TypeKind TypeFor(wire::TypeKind element);

    /// A block that owns a new array of empty elements. Nothing is left allocated when it throws.
    static wire::VariableBlock Make(wire::TypeKind type, int32_t count);

    /// The same, with these as elements 1 and up.
    static wire::VariableBlock Make(wire::TypeKind type, std::span<const Value> elements);

    Array(wire::TypeKind type, wire::ArrayBlock& block)
        : fType(type)
        , fBlock(&block)
    {
    }
    explicit Array(wire::VariableBlock& variable)
        : Array(variable.type, variable.array)
    {
    }

    wire::TypeKind Type() const { return fType; }
    int32_t Count() const { return fBlock->count; }

    Value Get(int32_t index) const;
    void Set(int32_t index, const Value&);

    /// Elements 1 and up.
    std::vector<Value> Elements() const;

    /// New elements are empty.
    void Resize(int32_t count);

    /// A copy of the storage's bytes, for `Reorder`.
    std::vector<char> Storage() const;

    /// Element i takes, from the storage as it was, the element that stood at `order[i - 1] + 1`. It makes and frees
    /// nothing, so it can't fail. The elements of a two-dimensional array are rows, and stay.
    void Reorder(std::span<const char> storage, std::span<const int32_t> order);

    /// A row of a two-dimensional array, until that is next resized.
    std::optional<Array> Row(int32_t index) const;

    /// Replaces a row by the array of this block, whose handles it adopts.
    void AdoptRow(int32_t index, wire::VariableBlock& row);

    void Dispose();

private:
    size_t SlotSize() const;
    size_t StorageSize(int32_t count) const;
    char* Address(int32_t index) const;
    void DisposeElement(int32_t index);

    template <class Element>
    Element& At(int32_t index) const
    {
        return *reinterpret_cast<Element*>(Address(index));
    }

    wire::TypeKind fType;
    wire::ArrayBlock* fBlock;
};

} // namespace workbench
