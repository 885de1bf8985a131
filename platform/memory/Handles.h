// Relocatable blocks and plain pointers. The plug-in and the host share this one allocator,
// so either may resize or dispose of what the other made.
#pragma once

#include "platform/base/Errors.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

using Ptr = char*;

/// `*handle` is the block. Resizing may move the block, never the handle.
using Handle = char**;

constexpr OSErr nilHandleErr = -109;

/// Null when the size is negative, above 2 GiB or not to be had.
Handle NewHandle(int64_t size);
Handle NewHandleClear(int64_t size);

/// A handle that holds a copy of the bytes.
Handle NewHandleFrom(const void* bytes, int64_t size);
Handle NewHandleFrom(std::string_view bytes);

/// A copy of the handle; null for null.
Handle DuplicateHandle(Handle);

/// Does nothing for null.
void DisposeHandle(Handle);

/// 0 for null.
int32_t GetHandleSize(Handle);

/// Keeps the content; new bytes are unset. Growth takes amortised constant time. False, with the handle as it was,
/// when there is no room or a locked block would have to move.
bool SetHandleSize(Handle, int64_t size);

/// Adds bytes at the end. They may lie in the handle itself.
bool AppendToHandle(Handle, const void* bytes, int64_t size);

/// The content, until the handle is next resized; empty for null.
std::span<uint8_t> HandleBytes(Handle);
std::string_view HandleText(Handle);

/// A locked block does not move. Locks don't nest: save and restore the state.
void HLock(Handle);
void HUnlock(Handle);
constexpr uint8_t kHandleLocked = 0x80;
uint8_t HGetState(Handle);
void HSetState(Handle, uint8_t state);

Ptr NewPtr(int64_t size);
Ptr NewPtrClear(int64_t size);
void DisposePtr(void*);

/// The bytes that the machine could still give, at most 2 GiB.
int32_t FreeMem();

/// The result of the last allocation or resize.
OSErr MemError();

struct HandleDisposer {
    void operator()(Handle handle) const { DisposeHandle(handle); }
};
using OwnedHandle = std::unique_ptr<char*, HandleDisposer>;

} // namespace platform
