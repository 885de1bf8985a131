/*
 * Reads and changes typed arrays whose elements lie in one resizable handle. Element access goes
 * through `Address`, which checks the index against both the count and the real size of the
 * storage and gives null beyond either. Texts, pictures, pointers and rows own further handles, so
 * an element of these types is disposed of before it is replaced or cut off. `Resize` creates the
 * storage on first use and keeps the count in step with its size.
 */
#include "workbench/data/Array.h"

#include "platform/base/Saturate.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace workbench {

using wire::TypeKind;

namespace {

/// Room for a length byte and the longest text of an alpha field.
constexpr int16_t kNewSlotSize = 82;

} // namespace

// Several element types share one array type, so the way back is ambiguous: a time becomes a
// longint. Types without a case get a real array.
TypeKind Array::TypeFor(TypeKind element)
{
    switch (element) {
    case TypeKind::kAlpha:
    case TypeKind::kString: return TypeKind::kStringArray;
    case TypeKind::kText: return TypeKind::kTextArray;
    case TypeKind::kDate: return TypeKind::kDateArray;
    case TypeKind::kBoolean: return TypeKind::kBooleanArray;
    case TypeKind::kInteger: return TypeKind::kIntegerArray;
    case TypeKind::kLongint:
    case TypeKind::kTime: return TypeKind::kLongintArray;
    case TypeKind::kPicture:
    case TypeKind::kPictureField:
    case TypeKind::kBlob: return TypeKind::kPictureArray;
    case TypeKind::kPointer: return TypeKind::kPointerArray;
    default: return TypeKind::kRealArray;
    }
}

wire::VariableBlock Array::Make(TypeKind type, int32_t count)
{
    OwnedBlock made;
    made.block.type = type;
    Array(made.block).Resize(count);
    // `OwnedBlock` holds the array while `Resize` can throw; emptying it here passes the ownership
    // to the caller.
    return std::exchange(made.block, {});
}

wire::VariableBlock Array::Make(TypeKind type, std::span<const Value> elements)
{
    OwnedBlock made(Make(type, Saturate<int32_t>(elements.size())));
    // The index is raised before its use, so the values start at element 1 and element 0 stays
    // empty.
    int32_t index = 0;
    for (const Value& element : elements)
        Array(made.block).Set(++index, element);
    return std::exchange(made.block, {});
}

size_t Array::SlotSize() const
{
    int16_t size = kNewSlotSize;
    // The storage of a string array begins with the size of its slots. Without a handle, or with
    // one too short for that, the size for new arrays applies.
    if (const auto storage = platform::HandleBytes(AsHandle(fBlock->handle)); storage.size() >= sizeof size)
        std::memcpy(&size, storage.data(), sizeof size);
    // At least 1, as callers subtract the length byte from it and the unsigned result must not
    // wrap round.
    return std::max<int16_t>(size, 1);
}

size_t Array::StorageSize(int32_t count) const
{
    // One more than the count, because element 0 has a place too: a count of 3 takes four rows.
    if (fType == TypeKind::kArray2D)
        return (size_t(count) + 1) * sizeof(wire::ArrayRow);
    return wire::ArrayStorageSize(fType, count, fType == TypeKind::kStringArray ? SlotSize() : 0);
}

// Finds an element as the last piece of the storage that an array ending with it would need: row 2
// ends after three rows and so starts after two. The pointer holds only until the storage is
// resized.
char* Array::Address(int32_t index) const
{
    const platform::Handle storage = AsHandle(fBlock->handle);
    // Comes before any use of the storage, which a new block doesn't have yet.
    if (index < 0 || index > Count())
        return nullptr;
    const size_t end = StorageSize(index);
    if (end == 0 || end > size_t(platform::GetHandleSize(storage)))
        return nullptr;
    // Booleans are packed eight to a byte, so their address is that of the byte and the caller
    // picks the bit. For other types the difference of two sizes is the width of one element,
    // without whatever precedes the elements.
    const size_t width = fType == TypeKind::kBooleanArray ? 1 : StorageSize(1) - StorageSize(0);
    return *storage + end - width;
}

Value Array::Get(int32_t index) const
{
    const char* address = Address(index);
    if (!address)
        return {};
    switch (fType) {
    case TypeKind::kRealArray: return At<double>(index);
    case TypeKind::kIntegerArray: return int32_t(At<int16_t>(index));
    case TypeKind::kLongintArray: return At<int32_t>(index);
    case TypeKind::kDateArray: return At<wire::DateBlock>(index);
    case TypeKind::kTextArray: return ReadText(At<wire::TextBlock>(index));
    case TypeKind::kPictureArray: return ReadPicture(At<void*>(index));
    // The length byte is held to what the slot can contain, 81 characters in one of 82 bytes, so
    // that the read stays within the element.
    case TypeKind::kStringArray: return std::string(address + 1, std::min<size_t>(uint8_t(*address), SlotSize() - 1));
    // Element 10, for example, is bit 2 of its byte.
    case TypeKind::kBooleanArray: return (uint8_t(*address) >> index % 8 & 1) != 0;
    case TypeKind::kPointerArray: {
        wire::VariableBlock pointer{};
        pointer.type = TypeKind::kPointer;
        pointer.pointer = At<void*>(index);
        return ReadBlock(pointer);
    }
    default: return {};
    }
}

void Array::Set(int32_t index, const Value& value)
{
    char* address = Address(index);
    if (!address || fType == TypeKind::kArray2D)
        return;
    // The new element's handle is made before the old one goes, so that an element that can't be set keeps its value.
    switch (fType) {
    case TypeKind::kRealArray: At<double>(index) = ToReal(value); break;
    // A value out of range goes to the nearest limit: 40000 is stored as 32767.
    case TypeKind::kIntegerArray: At<int16_t>(index) = Saturate<int16_t>(ToLong(value)); break;
    case TypeKind::kLongintArray: At<int32_t>(index) = ToLong(value); break;
    case TypeKind::kDateArray: At<wire::DateBlock>(index) = ToDate(value); break;
    case TypeKind::kTextArray: {
        const wire::TextBlock text = MakeText(ToText(value));
        DisposeElement(index);
        At<wire::TextBlock>(index) = text;
        break;
    }
    case TypeKind::kPictureArray:
    case TypeKind::kPointerArray: {
        void* const handle = fType == TypeKind::kPictureArray ? MakePicture(ToBytes(value))
                                                              : MakeBlock(ConvertTo(TypeKind::kPointer, value)).pointer;
        DisposeElement(index);
        At<void*>(index) = handle;
        break;
    }
    // `copy` returns the number of characters it has written, which becomes the length byte.
    // Longer text is cut to the slot, and to the 255 that such a byte can express.
    case TypeKind::kStringArray:
        *address = char(ToText(value).copy(address + 1, std::min<size_t>(SlotSize() - 1, UINT8_MAX)));
        break;
    // Clears the element's bit and then puts in the new one, leaving the other seven elements of
    // the byte alone.
    case TypeKind::kBooleanArray:
        *address = char((*address & ~(1 << index % 8)) | int(ToBoolean(value)) << index % 8);
        break;
    default: break;
    }
}

std::vector<Value> Array::Elements() const
{
    std::vector<Value> elements;
    for (int32_t index = 1; Address(index); ++index)
        elements.push_back(Get(index));
    return elements;
}

void Array::Resize(int32_t count)
{
    count = std::max(count, 0);
    // Elements beyond the new end are released while they can still be reached. Booleans are
    // cleared instead: their byte may stay, and old bits in it would show up as true when the
    // array grows again.
    for (int32_t index = count + 1; Address(index); ++index)
        fType == TypeKind::kBooleanArray ? Set(index, false) : DisposeElement(index);

    if (!fBlock->handle) {
        // A string array needs its slot size in place before `StorageSize` can work out the rest.
        fBlock->handle =
            HaveRoom(fType == TypeKind::kStringArray ? platform::NewHandleFrom(&kNewSlotSize, sizeof kNewSlotSize)
                                                     : platform::NewHandle(0));
    }
    const platform::Handle storage = AsHandle(fBlock->handle);
    const size_t oldSize = platform::GetHandleSize(storage);
    const size_t size = StorageSize(count);
    if (!platform::SetHandleSize(storage, int64_t(size)))
        throw std::bad_alloc();
    // Zeroed bytes are what makes new elements empty: numbers of 0, texts of no length, null
    // handles.
    if (size > oldSize)
        std::memset(*storage + oldSize, 0, size - oldSize);
    fBlock->count = count;
}

std::vector<char> Array::Storage() const
{
    const std::span<uint8_t> bytes = platform::HandleBytes(AsHandle(fBlock->handle));
    return {bytes.begin(), bytes.end()};
}

void Array::Reorder(std::span<const char> storage, std::span<const int32_t> order)
{
    // The copy has the same layout as the live storage, so an offset found in one serves for the
    // other.
    const auto offset = [this](int32_t index) { return size_t(Address(index) - *AsHandle(fBlock->handle)); };
    const auto fits = [&](int32_t index) { return Address(index) && offset(index) < storage.size(); };
    for (size_t place = 0; place < order.size(); ++place) {
        const int32_t target = int32_t(place + 1);
        // The order counts from 0 and elements from 1: with 2, 0, 1 the new elements 1, 2, 3 are
        // the old 3, 1, 2. Element 0 keeps its place.
        const int32_t source = order[place] + 1;
        if (fType == TypeKind::kArray2D || !fits(target) || !fits(source))
            continue;
        if (fType == TypeKind::kBooleanArray) {
            // The source's bit comes from the copy, but the target's byte from the live storage,
            // where its neighbours may already have been moved.
            const bool bit = (uint8_t(storage[offset(source)]) >> source % 8 & 1) != 0;
            char& byte = *Address(target);
            byte = char((byte & ~(1 << target % 8)) | int(bit) << target % 8);
        } else {
            const size_t width = StorageSize(1) - StorageSize(0);
            std::memcpy(Address(target), storage.data() + offset(source),
                        std::min(width, storage.size() - offset(source)));
        }
    }
}

std::optional<Array> Array::Row(int32_t index) const
{
    // A row that has not been given an array type yet counts as no row.
    if (fType != TypeKind::kArray2D || !Address(index) || !wire::IsAnArray(At<wire::ArrayRow>(index).type))
        return std::nullopt;
    auto& row = At<wire::ArrayRow>(index);
    // The view refers to the block inside the storage, so changes through it reach the array
    // itself.
    return Array(row.type, row.array);
}

void Array::AdoptRow(int32_t index, wire::VariableBlock& row)
{
    // A refused block is cleared, so its handles don't leak. The caller gives them up in either
    // case.
    if (fType != TypeKind::kArray2D || !Address(index) || !wire::IsAnArray(row.type))
        return ClearBlock(row);
    DisposeElement(index);
    At<wire::ArrayRow>(index) = {row.type, 0, row.array};
}

void Array::DisposeElement(int32_t index)
{
    // Each element is emptied as its handle goes, so disposing of it twice does no harm.
    if (fType == TypeKind::kTextArray)
        platform::DisposeHandle(AsHandle(std::exchange(At<wire::TextBlock>(index), {}).handle));
    else if (fType == TypeKind::kPictureArray || fType == TypeKind::kPointerArray)
        platform::DisposeHandle(AsHandle(std::exchange(At<void*>(index), nullptr)));
    else if (auto row = Row(index))
        row->Dispose();
}

void Array::Dispose()
{
    // Only texts, pictures, pointers and rows hold handles of their own: an array of numbers goes at once.
    const bool holdsHandles = fType == TypeKind::kTextArray || fType == TypeKind::kPictureArray
                              || fType == TypeKind::kPointerArray || fType == TypeKind::kArray2D;
    // Starts at 0, since element 0 can own a handle like the others.
    for (int32_t index = 0; holdsHandles && Address(index); ++index)
        DisposeElement(index);
    platform::DisposeHandle(AsHandle(fBlock->handle));
    *fBlock = {};
}

} // namespace workbench
