// The elements of host arrays.
#include "core/values/VDate.h"
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/language/HostArray.h"
#include "platform/base/Saturate.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// Reads, writes, resizes, copies and frees arrays whose elements lie packed in one host handle.
// Access goes through helpers that check the type and the index; for an element that does not
// exist, reads give zero, false or an empty text, and writes do nothing. Numbers of all three
// types pass through GetArrayReal and SetArrayReal, which go by the type of the array and not by
// that of the caller. Texts and pictures are handles of their own inside the storage, so they have
// to be freed before the storage shrinks or goes away. Pointers to elements hold only until the
// storage is resized.
constexpr int16_t kDefaultSlotSize = 80;

int32_t Truncate(double value)
{
    // A NaN has no integer value, and casting it would be undefined, so it becomes the smallest
    // integer. Values out of range stop at the nearest limit: 3e9 becomes 2147483647.
    return std::isnan(value) ? INT32_MIN : Saturate<int32_t>(value);
}

/// 0 when the array has no storage.
int16_t SlotSizeOf(const ArrayBlock& array)
{
    // Only the first number is wanted, which is the slot size at the start of the storage. A
    // negative count also gives an empty span, and so a slot size of 0.
    const std::span<int16_t> header = ElementsOf<int16_t>(array);
    return header.empty() ? 0 : std::max<int16_t>(header[0], 0);
}

/// The length byte and the room after it; empty when there is no such slot.
std::span<uint8_t> SlotAt(const VariableBlock& variable, int32_t index)
{
    // Elements run from 0 to the count, so an index equal to the count is valid.
    if (variable.type != TypeKind::kStringArray || index < 0 || index > variable.array.count)
        return {};
    const std::span<uint8_t> bytes = platform::HandleBytes(AsHandle(variable.array.handle));
    const size_t size = SlotSizeOf(variable.array);
    // With slots of 80 bytes, element 3 starts 240 bytes after the header. A slot that would pass
    // the end of the storage counts as missing.
    const size_t start = wire::kStringArrayHeaderSize + index * size;
    return start + size <= bytes.size() ? bytes.subspan(start, size) : std::span<uint8_t>();
}

uint8_t* ByteOfBit(const VariableBlock& variable, int32_t index)
{
    // ElementAt below sees only the byte's index, which is too coarse a check: with a count of 10,
    // element 11 lies in byte 1 and would be let through.
    if (index < 0 || index > variable.array.count)
        return nullptr;
    return ElementAt<uint8_t>(variable, TypeKind::kBooleanArray, index / 8);
}

uint8_t MaskOfBit(int32_t index)
{
    // Element 10 is in byte 1, and its mask is 1 << 2, which is 4.
    return static_cast<uint8_t>(1 << index % 8);
}

bool ResizeCleared(ArrayBlock& array, size_t size)
{
    const platform::Handle storage = AsHandle(array.handle);
    if (!storage) {
        array.handle = platform::NewHandleClear(static_cast<int64_t>(size));
        return array.handle != nullptr;
    }
    const size_t oldSize = platform::GetHandleSize(storage);
    if (!platform::SetHandleSize(storage, static_cast<int64_t>(size)))
        return false;
    // The address is taken from the handle again, because resizing may have moved the block. The
    // new bytes must be zero, since new texts and pictures would otherwise start with stray
    // handles that are later freed.
    if (size > oldSize)
        std::memset(*storage + oldSize, 0, size - oldSize);
    return true;
}

/// Gives every element of the copy a handle of its own, or none until its turn, so that a failure frees only what
/// was made.
template <class Element, class HandleOf>
void CopyElementHandles(VariableBlock& copy, const VariableBlock& original, HandleOf handleOf)
{
    const std::span<Element> copied = ElementsOf<Element>(copy.array);
    const std::span<Element> from = ElementsOf<Element>(original.array);
    // The storage was copied byte for byte, so up to here the elements of the copy hold the
    // original's handles. Freeing them in that state would destroy the original's texts or
    // pictures.
    for (Element& element : copied)
        handleOf(element) = nullptr;
    for (size_t index = 0; index < copied.size(); ++index) {
        // Both spans have the same length, because the copy has the same count and storage of the
        // same size.
        void* const source = handleOf(from[index]);
        if (!source)
            continue;
        handleOf(copied[index]) = platform::DuplicateHandle(AsHandle(source));
        if (!handleOf(copied[index])) {
            // Frees the elements only. The storage belongs to the caller's OwnedHandle, which
            // frees it as the exception passes through.
            DisposeArrayElements(copy.type, copy.array, 0);
            throw std::bad_alloc();
        }
    }
}

} // namespace

void GetArrayString(VString& text, const VariableBlock& array, int32_t index)
{
    text.Clear();
    // The two lookups accept different array types, so at most one branch adds text. The length
    // byte of a slot is not relied on alone: in a slot of 80 bytes, a length of 200 still reads
    // only 79.
    if (const auto* element = ElementAt<TextBlock>(array, TypeKind::kTextArray, index))
        VEngine::ReadTextBlock(text, *element);
    else if (const std::span<uint8_t> slot = SlotAt(array, index); !slot.empty())
        text.AppendBytes({reinterpret_cast<char*>(slot.data()) + 1, std::min<size_t>(slot[0], slot.size() - 1)});
}

void DisposeArrayElements(TypeKind type, const ArrayBlock& array, size_t first)
{
    if (type == TypeKind::kTextArray) {
        const std::span<TextBlock> texts = ElementsOf<TextBlock>(array);
        for (size_t index = first; index < texts.size(); ++index)
            VEngine::ClearTextBlock(texts[index]);
    } else if (type == TypeKind::kPictureArray) {
        const std::span<void*> pictures = ElementsOf<void*>(array);
        for (size_t index = first; index < pictures.size(); ++index)
            DisposeField(pictures[index]);
    }
}

bool ResizeHostArray(VariableBlock& variable, int32_t count, int16_t newSlotSize)
{
    // Refused arrays are left exactly as they were, because nothing has been changed yet.
    if (count < 0 || variable.type == TypeKind::kPointerArray || wire::ArrayStorageSize(variable.type, 0) == 0)
        return false;
    ArrayBlock& array = variable.array;
    // A string array keeps its slot size in its own storage. The caller's size is used only when
    // there is none yet, and is ignored otherwise.
    const bool needsHeader = variable.type == TypeKind::kStringArray && SlotSizeOf(array) == 0;
    const int16_t slotSize = needsHeader ? newSlotSize : SlotSizeOf(array);

    // This must come before the resize, which would cut off the handles still to be freed. Going
    // from 5 to 3 frees elements 4 and 5, and growing frees none. If the resize then fails, the
    // count is unchanged but those elements are already empty.
    DisposeArrayElements(variable.type, array, static_cast<size_t>(count) + 1);
    if (!ResizeCleared(array, wire::ArrayStorageSize(variable.type, count, slotSize)))
        return false;
    // The last index that the old and the new array share, with a negative old count taken as 0.
    // For 10, the mask below is 2 * 4 - 1 = 7, which keeps elements 8 to 10 in byte 1 and clears
    // the other five bits.
    const int32_t kept = std::clamp(array.count, 0, count);
    // The count is set before the header is written and the bits are cleared, since both look up
    // their place by the new count.
    array.count = count;
    if (needsHeader)
        ElementsOf<int16_t>(array)[0] = slotSize;
    // Bits after the last kept element share its byte.
    if (uint8_t* byte = ByteOfBit(variable, kept))
        *byte &= static_cast<uint8_t>(2 * MaskOfBit(kept) - 1);
    return true;
}

bool IsCopyableHostArray(TypeKind type)
{
    return IsAnArray(type) && type != TypeKind::kPointerArray && wire::ArrayStorageSize(type, 0) != 0;
}

VariableBlock CopyHostArray(const VariableBlock& array)
{
    VariableBlock copy = array;
    if (!array.array.handle)
        return copy;
    platform::OwnedHandle storage(platform::DuplicateHandle(AsHandle(array.array.handle)));
    if (!storage)
        throw std::bad_alloc();
    // The copy uses the storage while the OwnedHandle still owns it, so a failure among the
    // elements frees it. It is released only once the copy is complete.
    copy.array.handle = storage.get();
    // Elements of the other types lie entirely in the storage, so duplicating that was enough.
    if (array.type != TypeKind::kTextArray && array.type != TypeKind::kPictureArray) {
        storage.release();
        return copy;
    }
    if (array.type == TypeKind::kTextArray)
        CopyElementHandles<TextBlock>(copy, array, [](TextBlock& text) -> void*& { return text.handle; });
    else
        CopyElementHandles<void*>(copy, array, [](void*& picture) -> void*& { return picture; });
    storage.release();
    return copy;
}

void DisposeHostArray(VariableBlock& array)
{
    // The elements go first, as their handles can be found only through the storage and the count.
    DisposeArrayElements(array.type, array.array, 0);
    platform::DisposeHandle(AsHandle(array.array.handle));
    array.array.handle = nullptr;
    array.array.count = 0;
}

bool VEngine::SetArrayCount(VariableBlock& array, int32_t count)
{
    return ResizeHostArray(array, count, kDefaultSlotSize);
}

std::unique_ptr<VValue> VEngine::GetArrayValue(const VariableBlock& array, int32_t index)
{
    // An index outside the array gives a zero, false or empty value, not null. Null is returned
    // for the types not listed here, such as picture arrays.
    switch (array.type) {
    case TypeKind::kRealArray: return std::make_unique<VReal>(GetArrayReal(array, index));
    case TypeKind::kIntegerArray: return std::make_unique<VWord>(GetArrayWord(array, index));
    case TypeKind::kLongintArray: return std::make_unique<VLong>(GetArrayLong(array, index));
    case TypeKind::kBooleanArray: return std::make_unique<VBoolean>(GetArrayBoolean(array, index));
    case TypeKind::kDateArray: {
        const auto* date = ElementAt<DateBlock>(array, TypeKind::kDateArray, index);
        return std::make_unique<VDate>(date ? *date : DateBlock{});
    }
    case TypeKind::kTextArray:
    case TypeKind::kStringArray: {
        auto text = std::make_unique<VText>();
        GetArrayString(*text, array, index);
        return text;
    }
    default: return nullptr;
    }
}

bool VEngine::GetArrayBoolean(const VariableBlock& array, int32_t index)
{
    const uint8_t* byte = ByteOfBit(array, index);
    return byte && (*byte & MaskOfBit(index));
}

int16_t VEngine::GetArrayWord(const VariableBlock& array, int32_t index)
{
    // Keeps the low 16 bits of a larger element, so 70000 in a longint array reads as 4464.
    return static_cast<int16_t>(GetArrayLong(array, index));
}

int32_t VEngine::GetArrayLong(const VariableBlock& array, int32_t index)
{
    // A double holds every 32-bit integer exactly, so longint elements come through unchanged.
    return Truncate(GetArrayReal(array, index));
}

double VEngine::GetArrayReal(const VariableBlock& array, int32_t index)
{
    // Each lookup also checks the array's type, so at most one of the three finds an element.
    if (const auto* element = ElementAt<double>(array, TypeKind::kRealArray, index))
        return *element;
    if (const auto* element = ElementAt<int32_t>(array, TypeKind::kLongintArray, index))
        return *element;
    const auto* element = ElementAt<int16_t>(array, TypeKind::kIntegerArray, index);
    return element ? *element : 0;
}

void VEngine::SetArrayBoolean(VariableBlock& array, int32_t index, bool value)
{
    if (uint8_t* byte = ByteOfBit(array, index))
        *byte = static_cast<uint8_t>(value ? *byte | MaskOfBit(index) : *byte & ~MaskOfBit(index));
}

void VEngine::SetArrayWord(VariableBlock& array, int32_t index, int16_t value)
{
    SetArrayReal(array, index, value);
}

void VEngine::SetArrayLong(VariableBlock& array, int32_t index, int32_t value)
{
    SetArrayReal(array, index, value);
}

void VEngine::SetArrayReal(VariableBlock& array, int32_t index, double value)
{
    // The array's own type picks the conversion, whichever setter was called. An array of another
    // type is left alone.
    if (auto* real = ElementAt<double>(array, TypeKind::kRealArray, index))
        *real = value;
    else if (auto* longint = ElementAt<int32_t>(array, TypeKind::kLongintArray, index))
        *longint = Truncate(value);
    else if (auto* integer = ElementAt<int16_t>(array, TypeKind::kIntegerArray, index))
        *integer = static_cast<int16_t>(Truncate(value));
}

void VEngine::SetArrayDate(VariableBlock& array, int32_t index, const DateBlock& value)
{
    if (auto* element = ElementAt<DateBlock>(array, TypeKind::kDateArray, index))
        *element = value;
}

void VEngine::SetArrayString(VariableBlock& array, int32_t index, const VString& value)
{
    if (auto* element = ElementAt<TextBlock>(array, TypeKind::kTextArray, index)) {
        // Reuses the element's handle or gives it a new one, and throws std::bad_alloc when the
        // text can't be written.
        FillTextBlock(value, *element);
    } else if (const std::span<uint8_t> slot = SlotAt(array, index); !slot.empty()) {
        wire::String255 text;
        // One byte of the slot is for the length, so a slot of 80 takes 79 bytes of text, and the
        // copy of length plus one stays inside it. Bytes after a shorter text keep their old
        // content, which readers skip because they go by the length.
        PutText(text, value, slot.size() - 1);
        std::memcpy(slot.data(), text.Bytes(), text.length + 1);
    }
}
