/*
 * Pairs the start of the core with its shutdown: the resource file is opened before the core
 * starts and closed only after the core is down.
 */
#include "tests/support/core/CoreTest.h"

#include "platform/intl/Keyboard.h"

namespace test {

void RefusingHost(int16_t, wire::EngineBlock* block)
{
    block->error = -1;
}

CoreSession::CoreSession(const wire::StartupBlock& startup, DialectCode dialect)
    : fResources(platform::OpenPlugInResFile())
{
    EXPECT_TRUE(InitCore(startup, dialect)) << "the core was up already";
}

CoreSession::~CoreSession()
{
    DeInitCore();
    gCallQx = nullptr;
    platform::CloseResFile(fResources);
    platform::ResetKeyboard();
}

} // namespace test
