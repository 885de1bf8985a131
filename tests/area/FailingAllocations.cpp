#include "tests/area/FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int64_t kNever = INT64_MAX;

std::atomic<int64_t> gLeft{kNever};
std::atomic<int64_t> gThen{kNever};
std::atomic<int64_t> gLast{kNever};
std::atomic<int> gFailed{0};

void* Allocate(size_t size)
{
    if (gLeft.load(std::memory_order_relaxed) != kNever && gLeft.fetch_sub(1, std::memory_order_relaxed) == 0) {
        ++gFailed;
        gLeft = gThen.exchange(gLast.exchange(kNever));
        return nullptr;
    }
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

FailingAllocations::FailingAllocations(int64_t count)
    : FailingAllocations(count, kNever)
{
}

FailingAllocations::FailingAllocations(int64_t count, int64_t thenCount, int64_t lastCount)
{
    gFailed = 0;
    gLast = lastCount;
    gThen = thenCount;
    gLeft = count;
}

FailingAllocations::~FailingAllocations()
{
    gLeft = kNever;
    gThen = kNever;
    gLast = kNever;
}

bool FailingAllocations::HasFailed() const
{
    return gFailed > 0;
}

int FailingAllocations::CountFailed() const
{
    return gFailed;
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
