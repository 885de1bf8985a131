#include "text/VBasekit.h"

#include "core/memory/VMemoryMgr.h"
#include "host/VEngine.h"
#include "system/clipboard/VClipScrap.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"
#include "tests/support/core/CoreTest.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

// The sanitizer's runtime answers the bytes that are allocated and not yet freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

/// Runs the toolbox up and down `runs` times, with a second start and a second stop in each run.
void StartAndStop(int runs)
{
    const wire::StartupBlock startup{0, {}, test::RefusingHost, 0};
    for (int run = 0; run < runs; ++run) {
        InitVBasekit(startup);
        const VEngine* engine = gEngine;
        InitVBasekit(startup);
        EXPECT_EQ(gEngine, engine);
        EXPECT_TRUE(gEngine && gSystem && gScrap && gResFile);
        DeInitVBasekit();
        DeInitVBasekit();
        EXPECT_FALSE(gEngine || gSystem || gScrap || gResFile || gMemory || gHostServices || gSystemServices);
    }
}

TEST(VBasekit, StartsOnceStopsWhollyAndStartsAgain)
{
    const platform::ResFileRef resources = platform::OpenPlugInResFile();
    StartAndStop(2);
    gCallQx = nullptr;
    platform::CloseResFile(resources);
}

// The first run may fill the platform's caches for good; every later run must give back all that it takes.
TEST(VBasekit, StartingAndStoppingAgainLeaksNothing)
{
#ifdef __SANITIZE_ADDRESS__
    const platform::ResFileRef resources = platform::OpenPlugInResFile();
    StartAndStop(1);
    const size_t afterFirstRun = __sanitizer_get_current_allocated_bytes();
    StartAndStop(3);
    EXPECT_EQ(__sanitizer_get_current_allocated_bytes(), afterFirstRun);
    gCallQx = nullptr;
    platform::CloseResFile(resources);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
    GTEST_SKIP() << "needs the address sanitizer's allocator";
#endif
}

} // namespace
