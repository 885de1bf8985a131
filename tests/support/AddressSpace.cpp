#include "tests/support/AddressSpace.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace test {

rlim_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:"))
            return static_cast<rlim_t>(std::stoull(line.substr(7))) << 10;
    }
    return 0;
}

FreeHeapTakenUp::FreeHeapTakenUp()
{
#if !defined(__SANITIZE_ADDRESS__)
    // Below the size that the C library maps on its own, each size takes every free piece that holds it, until a block
    // can only come from a heap that grows; that one goes back, and the next size is half as large.
    constexpr size_t kLargest = 64 << 10;
    constexpr size_t kSmallest = sizeof(void*);
    const void* end = sbrk(0);
    for (size_t size = kLargest; size >= kSmallest; size /= 2) {
        while (void* block = std::malloc(size)) {
            if (sbrk(0) != end) {
                std::free(block);
                end = sbrk(0);
                break;
            }
            *static_cast<void**>(block) = fLast;
            fLast = block;
        }
    }
#endif
}

FreeHeapTakenUp::~FreeHeapTakenUp()
{
    while (fLast) {
        void* const before = *static_cast<void**>(fLast);
        std::free(fLast);
        fLast = before;
    }
}

} // namespace test
