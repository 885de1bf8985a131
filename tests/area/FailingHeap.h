// Has the C library's allocations take their turn among those that FailingAllocations makes fail. Texts and handles
// take their memory from the heap straight, not through operator new, and a real shortage fails them too.
#pragma once

namespace test {

/// While one lives, malloc, calloc and realloc count and fail with operator new, in the one order of the process.
/// Only the programs that hold FailingHeap.cpp have them counted.
class FailingHeap {
public:
    FailingHeap();
    FailingHeap(const FailingHeap&) = delete;
    FailingHeap& operator=(const FailingHeap&) = delete;
    ~FailingHeap();
};

} // namespace test
