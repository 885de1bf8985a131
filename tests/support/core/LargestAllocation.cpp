/*
 * Records the largest single allocation between the construction and the destruction of a
 * LargestAllocation. The hook stays installed afterwards, and gIsRecording decides whether it
 * notes anything.
 */
#include "tests/support/core/LargestAllocation.h"

#include <algorithm>
#include <atomic>

#ifdef __SANITIZE_ADDRESS__
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace test {

namespace {

std::atomic<bool> gIsRecording = false;
std::atomic<size_t> gLargest = 0;

[[maybe_unused]] void NoteAllocation(const volatile void*, size_t size)
{
    if (gIsRecording)
        gLargest = std::max(gLargest.load(), size);
}

// Frees cannot change the largest size, but the installer takes its hooks as a pair.
[[maybe_unused]] void NoteFree(const volatile void*) {}

/// The sanitizer takes a few hooks and never removes one, so there is only ever this one.
bool InstallHooksOnce()
{
#ifdef __SANITIZE_ADDRESS__
    static const bool isInstalled = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
    return isInstalled;
#else
    return false;
#endif
}

} // namespace

bool LargestAllocation::IsWatching()
{
    return InstallHooksOnce();
}

LargestAllocation::LargestAllocation()
{
    InstallHooksOnce();
    // Cleared before recording starts, so that a size noted by the hook is not wiped again.
    gLargest = 0;
    gIsRecording = true;
}

LargestAllocation::~LargestAllocation()
{
    gIsRecording = false;
}

size_t LargestAllocation::GetSize() const
{
    return gLargest;
}

} // namespace test
