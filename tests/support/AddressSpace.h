// What the test program takes of its address space, for limits just above it.
#pragma once

#include <sys/resource.h>

namespace test {

/// In bytes, as a limit on the address space counts it.
rlim_t AddressSpaceInUse();

/// While one lives, the memory that the heap holds free is taken up, every piece of it, so that what the program
/// allocates next comes from new address space, as in a program that has just started. A limit just above the address
/// space in use then bites as it does there, whatever the tests that ran before left free. It takes nothing from the
/// heap of the address sanitizer, which is its own.
class FreeHeapTakenUp {
public:
    FreeHeapTakenUp();
    FreeHeapTakenUp(const FreeHeapTakenUp&) = delete;
    FreeHeapTakenUp& operator=(const FreeHeapTakenUp&) = delete;
    ~FreeHeapTakenUp();

private:
    /// The blocks taken, each holding the address of the one before.
    void* fLast = nullptr;
};

} // namespace test
