/*
 * Brings the core's global managers up and takes them down in reverse order, with `gCppMem`
 * doubling as the "core is up" flag.
 */
#include "core/CoreStartup.h"

#include "core/intl/VIntlManagerRoot.h"
#include "core/memory/VCppMemMgr.h"
#include "core/memory/VMemoryMgr_Slot.h"

wire::Callback gCallQx = nullptr;

namespace {

void TellHost(bool isRunning)
{
    wire::EngineBlock block{};
    block.flag1 = isRunning;
    if (gCallQx)
        gCallQx(wire::kToolboxRunning, &block);
}

} // namespace

bool InitCore(const wire::StartupBlock& startup, DialectCode dialect)
{
    if (IsCoreUp())
        return false;
    // Must precede `TellHost`, which sends nothing while this is null.
    gCallQx = startup.callback;
    TellHost(true);
    gCppMem = new VCppMemMgr;
    gMemory = new VMemoryMgr_Slot;
    VIntlManagerRoot::Init(dialect);
    return true;
}

void DeInitCore()
{
    if (!IsCoreUp())
        return;
    VIntlManagerRoot::Deinit();
    delete gMemory;
    gMemory = nullptr;
    delete gCppMem;
    gCppMem = nullptr;
    TellHost(false);
}

bool IsCoreUp()
{
    // Already true inside `InitCore` before `gMemory` and the intl manager are made.
    return gCppMem != nullptr;
}
