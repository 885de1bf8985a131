// Makes the process run out of memory on purpose, so that a test can show what a command leaves behind when an
// allocation fails part-way. The program that holds this file has its own global operator new.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace test {

/// While one lives, the allocation after the first `count` fails with std::bad_alloc, and the others succeed.
class FailingAllocations {
public:
    explicit FailingAllocations(int64_t count);
    /// Then the allocation after the next `thenCount` fails too, as what a failure puts back may meet a second; and
    /// then, with `lastCount`, a third after as many more, as a put-back that tries twice may meet.
    FailingAllocations(int64_t count, int64_t thenCount, int64_t lastCount = INT64_MAX);
    /// The same for up to five failures, each after as many allocations as its count from the one before.
    FailingAllocations(std::initializer_list<int64_t> counts);
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    ~FailingAllocations();

    /// Whether any allocation failed meanwhile.
    bool HasFailed() const;
    /// How many failed, up to five.
    int CountFailed() const;
};

/// While one lives, every allocation after the first `count` fails, as when memory has run out and nothing gives any
/// back.
class NoMemoryLeft {
public:
    explicit NoMemoryLeft(int64_t count);
    NoMemoryLeft(const NoMemoryLeft&) = delete;
    NoMemoryLeft& operator=(const NoMemoryLeft&) = delete;
    ~NoMemoryLeft();

    /// Whether any allocation failed meanwhile.
    bool HasFailed() const;
};

namespace detail {

/// Counts one allocation, and answers whether it is the one to fail.
bool FailsNow();
/// Whether the C library's allocations count too (FailingHeap).
bool HeapCounts();
void SetHeapCounts(bool counts);

} // namespace detail

/// Whether every block that the process allocated is still reachable. Only a build with the sanitizers can tell.
bool LeaksNothing();

} // namespace test
