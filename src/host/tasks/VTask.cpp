// A task's process: its start, its main loop and its end.
#include "host/tasks/VTask.h"

#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "host/tasks/VEngineTaskRunner.h"
#include "platform/events/Events.h"
#include "platform/graphics/Ports.h"

namespace {

void WaitForEvent(platform::EventRecord& event, int32_t sleepTicks)
{
    const platform::PortScope keptPort(platform::GetGWorld());
    EngineBlock block{};
    block.handle = &event;
    block.param1 = wire::kEveryEvent;
    block.param2 = sleepTicks;
    CallHost(wire::kWaitProcessEvent, block);
}

bool IsHandledByHost(platform::EventRecord& event)
{
    EngineBlock block{};
    block.handle = &event;
    CallHost(wire::kFilterEvent, block);
    return block.param2 != 0;
}

} // namespace

VTask::VTask(VObject* owner, uint32_t stackSize, bool hasWindows)
    : VTask_Root(owner, stackSize, hasWindows)
{
}

void VTask::Run()
{
    VEngineTaskRunner runner(this);
    EngineBlock block{};
    block.handle = reinterpret_cast<void*>(wire::ProcessEntry{_Runner});
    block.param1 = wire::kNativeCodeTag;
    block.param3 = -static_cast<intptr_t>(GetStackSize());
    block.string.Assign((fIsLocal ? "$" : "") + fName.ToBytes());
    *fProcess = CallHost(wire::kNewProcess, block) ? static_cast<int32_t>(block.param1) : 0;
    if (*fProcess != 0)
        runner.WaitAccept();
}

void VTask::Sleep(int32_t milliseconds)
{
    gEngine->PutTaskToSleep(static_cast<int32_t>(int64_t{milliseconds} * 6 / 100), *fProcess);
}

void VTask::WakeUp()
{
    AskHost(wire::kWakeProcess, *fProcess != 0 ? *fProcess : gEngine->CurrentTaskID());
}

void VTask::Freeze()
{
    AskHost(wire::kFreezeProcess, *fProcess);
}

void VTask::Kill()
{
    VTask_Root::Kill();
    if (*fProcess == gEngine->CurrentTaskID())
        return;
    const std::weak_ptr<int32_t> process = fProcess;
    VTask::WakeUp();
    while (!process.expired() && *fProcess != 0)
        gEngine->GiveHand();
}

void VTask::_Runner()
{
    gEngine->GiveHand();
    platform::UseResFile(gEngineTaskRunner->GetCallerResFile());
    gEngineTaskRunner->GetTask()->Live();
    AskHost(wire::kEndProcess);
}

void VTask::Live()
{
    {
        const platform::PortScope keptPort(platform::GetGWorld());
        DoInit();
    }
    VEngineTaskRunner::Accept();

    if (fHasWindows)
        ServeWindows();
    else
        while (GetState() < TaskState::kEnded && DoRun()) {}

    const std::weak_ptr<int32_t> process = fProcess;
    DoDeInit();
    if (process.expired())
        return;
    *fProcess = 0;
    if (fDeleteAtEnd)
        delete this;
}

void VTask::ServeWindows()
{
    MouseState mouse;
    while (GetState() < TaskState::kEnded) {
        platform::EventRecord event;
        WaitForEvent(event, fSleepTicks);
        if (!IsHandledByHost(event))
            DispatchEvent(event, mouse);
    }
}
