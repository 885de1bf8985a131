// How much more this process may allocate, so that a command can refuse a result that would not fit before it
// changes anything. The answer is an estimate: other processes take and give back memory meanwhile.
#pragma once

#include <cstdint>

namespace platform {

/// The bytes that the machine has free, within what the limit on the process's address space leaves.
int64_t RoomToAllocate();

/// Makes RoomToAllocate answer this many bytes, as on a smaller machine; a negative size asks the machine again.
void SetRoomToAllocate(int64_t bytes);

} // namespace platform
