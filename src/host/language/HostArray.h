// The storage of a host array, seen as elements. Nothing here reaches beyond the storage's handle, whatever the
// count says.
#pragma once

#include "host/engine/HostCalls.h"

#include <span>

/// Elements 0 to the count, or as many of them as are stored.
template <class Element>
std::span<Element> ElementsOf(const ArrayBlock& array)
{
    const std::span<uint8_t> bytes = platform::HandleBytes(AsHandle(array.handle));
    const size_t wanted = array.count < 0 ? 0 : static_cast<size_t>(array.count) + 1;
    return {reinterpret_cast<Element*>(bytes.data()), std::min(wanted, bytes.size() / sizeof(Element))};
}

/// Null for another type of array, or an index outside it.
template <class Element>
Element* ElementAt(const VariableBlock& variable, TypeKind type, int32_t index)
{
    if (variable.type != type || index < 0)
        return nullptr;
    const std::span<Element> elements = ElementsOf<Element>(variable.array);
    return static_cast<size_t>(index) < elements.size() ? &elements[index] : nullptr;
}

/// Reads an element of a text or string array; empty when there is none.
void GetArrayString(VString& text, const VariableBlock& array, int32_t index);

/// Frees the texts or pictures of the elements from `first` on, and clears those elements.
void DisposeArrayElements(TypeKind type, const ArrayBlock& array, size_t first);

/// `VEngine::SetArrayCount`, with the slot size for a string array that has no storage yet.
bool ResizeHostArray(VariableBlock& array, int32_t count, int16_t newSlotSize);

/// Whether `CopyHostArray` can copy arrays of this type: those whose elements are numbers, dates, booleans, strings,
/// texts or pictures.
bool IsCopyableHostArray(TypeKind type);

/// A copy with storage and texts or pictures of its own, which `DisposeHostArray` frees. Without the memory for it,
/// throws std::bad_alloc and leaves nothing allocated.
VariableBlock CopyHostArray(const VariableBlock& array);

/// Frees the storage of a copyable array and what its elements hold; the block is left without elements.
void DisposeHostArray(VariableBlock& array);
