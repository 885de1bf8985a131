// What the test program takes of its address space, for limits just above it.
#pragma once

#include <sys/resource.h>

namespace test {

/// In bytes, as a limit on the address space counts it.
rlim_t AddressSpaceInUse();

} // namespace test
