// A task's process: its start, its main loop and its end.
//
// The host calls the process's body from frames of its own, through which nothing may unwind. A failure of the start
// goes back to the process that started the task, and fails its `Run`; one of an event, a step or the end is told to
// the user as a failed command's is, and the process goes on, or ends as it would have.
#include "host/tasks/VTask.h"

#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "host/package/VPackage.h"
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
    if (*fProcess == 0)
        return;
    runner.WaitAccept();
    if (const std::exception_ptr failure = runner.TakeFailure()) {
        // The process ends at its next turn without looking at the task again.
        *fProcess = 0;
        std::rethrow_exception(failure);
    }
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
    // The process is somewhere below its loop, in a method of the host that took the task's owner away.
    if (*fProcess == gEngine->CurrentTaskID()) {
        fDeleteAtEnd = true;
        return;
    }
    const std::weak_ptr<int32_t> process = fProcess;
    VTask::WakeUp();
    while (!process.expired() && *fProcess != 0)
        gEngine->GiveHand();
}

void VTask::_Runner() noexcept
{
    try {
        gEngine->GiveHand();
    } catch (...) {
        // The starter waits for this process all the same.
    }
    platform::UseResFile(gEngineTaskRunner->GetCallerResFile());
    gEngineTaskRunner->GetTask()->Live();
    try {
        AskHost(wire::kEndProcess);
    } catch (...) {
        // The process ends all the same, as its body returns.
    }
}

void VTask::Live() noexcept
{
    try {
        const platform::PortScope keptPort(platform::GetGWorld());
        DoInit();
    } catch (...) {
        gEngineTaskRunner->Fail(std::current_exception());
        VEngineTaskRunner::Accept();
        return;
    }
    VEngineTaskRunner::Accept();

    if (fHasWindows)
        ServeWindows();
    else
        RunSteps();

    const std::weak_ptr<int32_t> process = fProcess;
    try {
        DoDeInit();
    } catch (...) {
        TellCaughtFailure();
    }
    if (process.expired())
        return;
    *fProcess = 0;
    if (fDeleteAtEnd)
        delete this;
}

void VTask::RunSteps() noexcept
{
    try {
        while (GetState() < TaskState::kEnded && DoRun()) {}
    } catch (...) {
        // A step that failed would fail again: the task ends.
        TellCaughtFailure();
    }
}

void VTask::ServeWindows() noexcept
{
    MouseState mouse;
    while (GetState() < TaskState::kEnded) {
        // An event whose handling fails is over; the windows wait for the next one.
        try {
            platform::EventRecord event;
            WaitForEvent(event, fSleepTicks);
            if (!IsHandledByHost(event))
                DispatchEvent(event, mouse);
        } catch (...) {
            TellCaughtFailure();
        }
    }
}
