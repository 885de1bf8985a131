// How much more this process may allocate, so that a command can refuse a result that would not fit before it
// changes anything. The answer is an estimate: other processes take and give back memory meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

/// The bytes that the machine has free, within what the limit on the process's address space leaves.
int64_t RoomToAllocate();

/// Makes RoomToAllocate answer this many bytes, as on a smaller machine; a negative size asks the machine again.
void SetRoomToAllocate(int64_t bytes);

/// Throws std::bad_alloc unless a block of this many bytes can be had from the C library now; keeps nothing. For the
/// libraries that leave some of their allocations unchecked, and would crash where one failed: they are called only
/// with far more room than they take.
void RequireRoom(size_t bytes);

} // namespace platform
