// The program's own malloc, calloc and realloc, in front of those of the C library or of the address sanitizer, to
// which they hand every allocation that is not to fail. free is theirs as it is.
#include "tests/area/FailingHeap.h"

#include "tests/area/FailingAllocations.h"

#include <cerrno>
#include <cstddef>

extern "C" {
#if defined(__SANITIZE_ADDRESS__)
void* __interceptor_malloc(size_t size);
void* __interceptor_calloc(size_t count, size_t size);
void* __interceptor_realloc(void* block, size_t size);
#define ZIVU_HEAP(name) __interceptor_##name
#else
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
#define ZIVU_HEAP(name) __libc_##name
#endif
}

// The sanitizers call these before their own memory is set up: nothing here may be instrumented, and nothing else is
// called before a test has made a FailingHeap.
#define ZIVU_UNINSTRUMENTED __attribute__((no_sanitize("address", "undefined")))

namespace {

bool gCounts = false;

ZIVU_UNINSTRUMENTED bool Fails()
{
    if (!__atomic_load_n(&gCounts, __ATOMIC_RELAXED) || !test::detail::FailsNow())
        return false;
    errno = ENOMEM;
    return true;
}

} // namespace

extern "C" ZIVU_UNINSTRUMENTED void* malloc(size_t size) noexcept
{
    return Fails() ? nullptr : ZIVU_HEAP(malloc)(size);
}

extern "C" ZIVU_UNINSTRUMENTED void* calloc(size_t count, size_t size) noexcept
{
    return Fails() ? nullptr : ZIVU_HEAP(calloc)(count, size);
}

// A block that shrinks to nothing is freed, which never fails.
extern "C" ZIVU_UNINSTRUMENTED void* realloc(void* block, size_t size) noexcept
{
    return (size > 0 || !block) && Fails() ? nullptr : ZIVU_HEAP(realloc)(block, size);
}

namespace test {

FailingHeap::FailingHeap()
{
    detail::SetHeapCounts(true);
    __atomic_store_n(&gCounts, true, __ATOMIC_RELAXED);
}

FailingHeap::~FailingHeap()
{
    __atomic_store_n(&gCounts, false, __ATOMIC_RELAXED);
    detail::SetHeapCounts(false);
}

} // namespace test
