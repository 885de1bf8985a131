// A handle is the address of its record's first field, so the record is found without a table.

#include "platform/memory/Handles.h"

#include "platform/base/Saturate.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <unistd.h>

namespace platform {

namespace {

// `block` must stay the first member, or RecordOf's cast would miss the record. `size` is what
// callers see and never exceeds `capacity`, the size that the block was last allocated with.
struct HandleRecord {
    char* block;
    int32_t size;
    int32_t capacity;
    uint8_t state;
};

constexpr int64_t kLargestBlock = INT32_MAX;
constexpr int32_t kSmallBlock = 256;

OSErr gMemError = noErr;

HandleRecord& RecordOf(Handle handle)
{
    return *reinterpret_cast<HandleRecord*>(handle);
}

// Records success as well as failure, so that MemError doesn't keep reporting an older error.
bool Succeeded(bool success)
{
    gMemError = success ? noErr : memFullErr;
    return success;
}

bool IsBlockSize(int64_t size)
{
    return size >= 0 && size <= kLargestBlock;
}

Ptr Allocate(int64_t size, bool clear)
{
    void* block = nullptr;
    if (IsBlockSize(size)) {
        // An empty block still takes one byte, because malloc may answer null for 0 and null has
        // to mean failure here.
        const size_t bytes = std::max<size_t>(size, 1);
        block = clear ? std::calloc(bytes, 1) : std::malloc(bytes);
    }
    Succeeded(block);
    return static_cast<Ptr>(block);
}

Handle MakeHandle(int64_t size, bool clear)
{
    Ptr block = Allocate(size, clear);
    if (!block)
        return nullptr;
    // Without room for its record, the block goes back: the handle is not to be had.
    auto* record = new (std::nothrow) HandleRecord{block, int32_t(size), int32_t(size), 0};
    if (!record) {
        std::free(block);
        Succeeded(false);
        return nullptr;
    }
    return &record->block;
}

// On failure realloc leaves the old block alone, and so the record stays valid. MemError is left
// to the caller, which may try again with another size.
bool Reallocate(HandleRecord& record, int64_t capacity)
{
    void* block = std::realloc(record.block, std::max<size_t>(capacity, 1));
    if (!block)
        return false;
    record.block = static_cast<char*>(block);
    record.capacity = int32_t(capacity);
    return true;
}

} // namespace

Handle NewHandle(int64_t size)
{
    return MakeHandle(size, false);
}

Handle NewHandleClear(int64_t size)
{
    return MakeHandle(size, true);
}

Handle NewHandleFrom(const void* bytes, int64_t size)
{
    Handle handle = NewHandle(size);
    // An empty source may come with a null pointer, which memcpy must not be given.
    if (handle && size > 0)
        std::memcpy(*handle, bytes, size);
    return handle;
}

Handle NewHandleFrom(std::string_view bytes)
{
    return NewHandleFrom(bytes.data(), int64_t(bytes.size()));
}

Handle DuplicateHandle(Handle handle)
{
    return handle ? NewHandleFrom(*handle, GetHandleSize(handle)) : nullptr;
}

void DisposeHandle(Handle handle)
{
    if (!handle)
        return;
    // The block goes first: `*handle` is read from the record that the next line deletes.
    std::free(*handle);
    delete &RecordOf(handle);
}

int32_t GetHandleSize(Handle handle)
{
    return handle ? RecordOf(handle).size : 0;
}

bool SetHandleSize(Handle handle, int64_t size)
{
    if (!handle) {
        gMemError = nilHandleErr;
        return false;
    }
    if (!IsBlockSize(size))
        return Succeeded(false);

    HandleRecord& record = RecordOf(handle);
    const bool movable = !(record.state & kHandleLocked);
    if (size > record.capacity) {
        // Growing by half keeps repeated appends cheap. From a capacity of 100, a size of 101
        // reserves 150, and a size of 400 reserves 400. If the roomy block can't be had, the exact
        // size is tried.
        const int64_t roomy = std::clamp(int64_t(record.capacity) * 3 / 2, size, kLargestBlock);
        if (!movable || !(Reallocate(record, roomy) || Reallocate(record, size)))
            return Succeeded(false);
    } else if (movable && record.capacity > kSmallBlock && size < record.capacity / 4) {
        // Memory is given back only after a large drop: a capacity of 1000 shrinks for a size of
        // 249 but not for 250. A failure here is harmless, since the larger block still serves.
        Reallocate(record, size);
    }
    record.size = int32_t(size);
    return Succeeded(true);
}

bool AppendToHandle(Handle handle, const void* bytes, int64_t size)
{
    if (!handle || !IsBlockSize(size))
        return Succeeded(false);
    const int32_t end = GetHandleSize(handle);
    const auto* source = static_cast<const char*>(bytes);
    // std::less orders pointers into unrelated blocks too, where a plain < is unspecified.
    const bool isOwnContent = !std::less<>()(source, *handle) && std::less<>()(source, *handle + end);
    // Taken before the resize, which may move the block and leave `source` pointing at freed
    // memory.
    const ptrdiff_t offset = isOwnContent ? source - *handle : 0;
    if (!SetHandleSize(handle, end + size))
        return false;
    if (size > 0)
        std::memmove(*handle + end, isOwnContent ? *handle + offset : source, size);
    return true;
}

std::span<uint8_t> HandleBytes(Handle handle)
{
    return {handle ? reinterpret_cast<uint8_t*>(*handle) : nullptr, size_t(GetHandleSize(handle))};
}

std::string_view HandleText(Handle handle)
{
    return {handle ? *handle : "", size_t(GetHandleSize(handle))};
}

void HLock(Handle handle)
{
    // Replaces the whole state byte, as HUnlock does.
    HSetState(handle, kHandleLocked);
}

void HUnlock(Handle handle)
{
    HSetState(handle, 0);
}

uint8_t HGetState(Handle handle)
{
    return handle ? RecordOf(handle).state : 0;
}

void HSetState(Handle handle, uint8_t state)
{
    if (handle)
        RecordOf(handle).state = state;
}

Ptr NewPtr(int64_t size)
{
    return Allocate(size, false);
}

Ptr NewPtrClear(int64_t size)
{
    return Allocate(size, true);
}

void DisposePtr(void* pointer)
{
    std::free(pointer);
}

int32_t FreeMem()
{
    return Saturate<int32_t>(int64_t(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE));
}

OSErr MemError()
{
    return gMemError;
}

} // namespace platform
