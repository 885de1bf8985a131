/*
 * Follows the toolbox's up and down notices through two full runs of the core, and through the
 * surplus start and stop calls around them, which must stay silent.
 */
#include "core/intl/VIntlMgr.h"
#include "core/memory/VMemoryMgr.h"
#include "tests/support/core/CoreTest.h"

namespace {

std::string gNotices;

void ListeningHost(int16_t selector, wire::EngineBlock* block)
{
    if (selector == wire::kToolboxRunning)
        gNotices += block->flag1 ? "up " : "down ";
    test::RefusingHost(selector, block);
}

TEST(CoreStartup, TellsTheHostOnceEachWayAndCanStartAgain)
{
    const wire::StartupBlock startup{0, {}, ListeningHost, 0};
    gCallQx = ListeningHost;
    gNotices.clear();
    DeInitCore();
    EXPECT_EQ(gNotices, "");
    for (int run = 0; run < 2; ++run) {
        const CoreSession session(startup);
        // The handle must outlive the refused second InitCore, which shows that the running memory
        // manager was kept rather than replaced.
        const VHandle leftOver = gMemory->NewHandle("abc", 3);
        EXPECT_FALSE(InitCore(startup));
        EXPECT_EQ(gMemory->GetHandleSize(leftOver), 3u);
        EXPECT_EQ(gDefaultIntl->GetDialect(), DC_ENGLISH_US);
        DeInitCore();
        EXPECT_TRUE(!gMemory && !gDefaultIntl && gCallQx == ListeningHost);
    }
    EXPECT_EQ(gNotices, "up down up down ");
}

} // namespace
