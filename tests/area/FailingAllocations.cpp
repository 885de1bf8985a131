/*
 * Replaces the global operator new and delete with versions over malloc and free that can be told
 * to fail at a chosen allocation. The guard objects hold no state: their constructors set the
 * process-wide atomics, FailsNow counts down on them, and the destructors switch the countdown
 * off. Because that state is shared, two guards alive at once would overwrite each other's counts.
 */
#include "tests/area/FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Stands for a countdown that is off, and equals the header's default for `lastCount`, so a count
// left out brings no further failure.
constexpr int64_t kNever = INT64_MAX;

constexpr int kMostFailures = 5;

std::atomic<int64_t> gLeft{kNever};
/// The allocations between each failure and the next.
std::atomic<int64_t> gThen[kMostFailures - 1];
std::atomic<int> gFailed{0};
/// Then the allocations after the count fail, every one.
std::atomic<bool> gExhausted{false};
/// Then malloc counts each allocation, those of operator new among them.
std::atomic<bool> gHeapCounts{false};

void* Allocate(size_t size)
{
    // With a FailingHeap alive, the malloc below does the counting; asking here too would count
    // each operator new twice.
    if (!gHeapCounts.load(std::memory_order_relaxed) && test::detail::FailsNow())
        return nullptr;
    // malloc(0) may return null, which AllocateOrThrow would take for a failure.
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void Free(void* block) noexcept
{
    std::free(block);
}

} // namespace

void* operator new(size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* block) noexcept
{
    Free(block);
}
void operator delete[](void* block) noexcept
{
    Free(block);
}
void operator delete(void* block, size_t) noexcept
{
    Free(block);
}
void operator delete[](void* block, size_t) noexcept
{
    Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}

namespace test {

namespace detail {

bool FailsNow()
{
    // fetch_sub gives the value before the subtraction, so a count of 2 lets two allocations pass
    // (2, 1) and fails the third (0).
    if (gLeft.load(std::memory_order_relaxed) == kNever || gLeft.fetch_sub(1, std::memory_order_relaxed) != 0)
        return false;
    if (gExhausted.load(std::memory_order_relaxed)) {
        // Zero again makes the next allocation fail as well.
        gLeft = 0;
        gFailed = 1;
        return true;
    }
    const int failed = ++gFailed;
    // Counts {2, 0, 1} fail allocations 3, 4 and 6; the next entry is then kNever, which ends the
    // countdown.
    gLeft = failed < kMostFailures ? gThen[failed - 1].exchange(kNever) : kNever;
    return true;
}

bool HeapCounts()
{
    return gHeapCounts.load(std::memory_order_relaxed);
}

void SetHeapCounts(bool counts)
{
    gHeapCounts = counts;
}

} // namespace detail

FailingAllocations::FailingAllocations(int64_t count)
    : FailingAllocations(count, kNever)
{
}

FailingAllocations::FailingAllocations(int64_t count, int64_t thenCount, int64_t lastCount)
    : FailingAllocations({count, thenCount, lastCount})
{
}

FailingAllocations::FailingAllocations(std::initializer_list<int64_t> counts)
{
    gFailed = 0;
    for (std::atomic<int64_t>& then : gThen)
        then = kNever;
    // The first count goes last, when every later one is in place.
    const int64_t* count = counts.begin();
    // Counts past the fifth are ignored.
    for (size_t then = 1; then < counts.size() && then < kMostFailures; ++then)
        gThen[then - 1] = count[then];
    gLeft = counts.size() > 0 ? *count : kNever;
}

FailingAllocations::~FailingAllocations()
{
    gLeft = kNever;
    for (std::atomic<int64_t>& then : gThen)
        then = kNever;
}

bool FailingAllocations::HasFailed() const
{
    return gFailed > 0;
}

int FailingAllocations::CountFailed() const
{
    return gFailed;
}

NoMemoryLeft::NoMemoryLeft(int64_t count)
{
    gFailed = 0;
    gExhausted = true;
    // Set last, since this starts the countdown and the first failure reads gExhausted.
    gLeft = count;
}

NoMemoryLeft::~NoMemoryLeft()
{
    gLeft = kNever;
    gExhausted = false;
}

bool NoMemoryLeft::HasFailed() const
{
    return gFailed > 0;
}

bool LeaksNothing()
{
#if defined(__SANITIZE_ADDRESS__)
    return __lsan_do_recoverable_leak_check() == 0;
#else
    return true;
#endif
}

} // namespace test
