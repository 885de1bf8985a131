// While it lives, what is allocated is not counted as lost at the end: for a library that leaves some of its own blocks
// behind when memory fails it partway. What is allocated outside it still is.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace test {

struct IgnoringLeaks {
#if defined(__SANITIZE_ADDRESS__)
    IgnoringLeaks()
    {
        __lsan_disable();
    }
    ~IgnoringLeaks()
    {
        __lsan_enable();
    }
#else
    IgnoringLeaks() = default;
#endif
    IgnoringLeaks(const IgnoringLeaks&) = delete;
    IgnoringLeaks& operator=(const IgnoringLeaks&) = delete;
};

} // namespace test
