/*
 * Hooks of the address sanitizer feed one set of process-wide counters, which count only while
 * gWatches is above zero. The counters are shared, so making or resetting a watch also clears what
 * another living watch has seen. They are atomic because the hooks run on whichever thread
 * allocates or frees.
 */
#include "tests/support/core/AllocationWatch.h"

#include <atomic>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ZIVU_WATCHES_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZIVU_WATCHES_ALLOCATIONS 1
#endif
#endif

#ifdef ZIVU_WATCHES_ALLOCATIONS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* block);
#endif

namespace {

std::atomic<int> gWatches;
std::atomic<size_t> gLargest;
std::atomic<size_t> gTotal;
// Signed, because a block from before the watch may be freed during it: starting from 0, freeing
// an old block of 60 bytes gives -60.
std::atomic<int64_t> gHeld;
std::atomic<int64_t> gMostHeld;

#ifdef ZIVU_WATCHES_ALLOCATIONS
void OnMalloc(const volatile void*, size_t size)
{
    if (gWatches.load(std::memory_order_relaxed) == 0)
        return;
    gTotal.fetch_add(size, std::memory_order_relaxed);
    const int64_t held =
        gHeld.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) + static_cast<int64_t>(size);
    int64_t most = gMostHeld.load(std::memory_order_relaxed);
    // A failed exchange reloads most, so the loop ends once this figure is stored or another
    // thread has stored one at least as high. With held 90 and most 80, a rival's 120 stops it.
    while (held > most && !gMostHeld.compare_exchange_weak(most, held, std::memory_order_relaxed)) {}
    size_t largest = gLargest.load(std::memory_order_relaxed);
    while (size > largest && !gLargest.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {}
}

void OnFree(const volatile void* block)
{
    if (gWatches.load(std::memory_order_relaxed) == 0 || !block)
        return;
    gHeld.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(block)), std::memory_order_relaxed);
}

/// The sanitizer keeps a few hooks for the whole process, so they are installed once.
bool InstallHooks()
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
}
#endif

} // namespace

namespace test {

AllocationWatch::AllocationWatch()
{
    ++gWatches;
    Reset();
}

AllocationWatch::~AllocationWatch()
{
    --gWatches;
}

bool AllocationWatch::IsAvailable()
{
#ifdef ZIVU_WATCHES_ALLOCATIONS
    return InstallHooks();
#else
    return false;
#endif
}

size_t AllocationWatch::GetLargest() const
{
    return gLargest;
}

size_t AllocationWatch::GetTotal() const
{
    return gTotal;
}

int64_t AllocationWatch::GetMostHeld() const
{
    return gMostHeld;
}

void AllocationWatch::Reset()
{
    // Installs the hooks with the first watch, even if the test never asks whether they are
    // available.
    IsAvailable();
    gLargest = 0;
    gTotal = 0;
    gHeld = 0;
    gMostHeld = 0;
}

} // namespace test
