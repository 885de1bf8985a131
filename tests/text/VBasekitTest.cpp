#include "text/VBasekit.h"

#include "core/memory/VMemoryMgr.h"
#include "host/VEngine.h"
#include "system/clipboard/VClipScrap.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"
#include "tests/support/core/CoreTest.h"

namespace {

TEST(VBasekit, StartsOnceStopsWhollyAndStartsAgain)
{
    const platform::ResFileRef resources = platform::OpenPlugInResFile();
    const wire::StartupBlock startup{0, {}, test::RefusingHost, 0};
    for (int run = 0; run < 2; ++run) {
        InitVBasekit(startup);
        const VEngine* engine = gEngine;
        InitVBasekit(startup);
        EXPECT_EQ(gEngine, engine);
        EXPECT_TRUE(gEngine && gSystem && gScrap && gResFile);
        DeInitVBasekit();
        DeInitVBasekit();
        EXPECT_FALSE(gEngine || gSystem || gScrap || gResFile || gMemory || gHostServices || gSystemServices);
    }
    gCallQx = nullptr;
    platform::CloseResFile(resources);
}

} // namespace
