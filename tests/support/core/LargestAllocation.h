// Watches the sizes of the heap allocations that a test makes, so that it can show that damaged input asked for
// no large block. It needs the address sanitizer's allocator; elsewhere it sees nothing.
#pragma once

#include <cstddef>

namespace test {

class LargestAllocation {
public:
    /// False where allocations cannot be watched.
    static bool IsWatching();

    LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;
    ~LargestAllocation();

    /// In bytes, since construction.
    size_t GetSize() const;
};

} // namespace test
