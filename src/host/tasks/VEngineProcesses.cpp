// The host's processes, with their windows and events.
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "ui/events/VQxEvent.h"

namespace {

// Returns the block as it stands after the call, so that a caller can pick its answer from it:
// `GetWindowTaskID` reads `param1`, while the two focus setters ignore it.
EngineBlock CallWithWindow(wire::Selector selector, platform::Window* window, bool flag = false)
{
    EngineBlock block{};
    block.handle = window;
    block.flag1 = flag;
    CallHost(selector, block);
    return block;
}

} // namespace

int32_t VEngine::CurrentTaskID()
{
    return static_cast<int32_t>(AskHost(wire::kGetCurrentProcess).param1);
}

void VEngine::PutTaskToSleep(int32_t ticks, int32_t process)
{
    EngineBlock block{};
    // Process 0 stands for the current one, which costs one more call of the host. `VTask::Sleep`
    // relies on this for a task that has no process yet.
    block.param1 = process != 0 ? process : CurrentTaskID();
    block.param2 = ticks;
    CallHost(wire::kSleepProcess, block);
}

void VEngine::GiveHand(int32_t count)
{
    // A count of 0 or less yields once, and the loop below is then skipped. A count of 3 gives up
    // three time slices instead, with a different selector.
    if (count <= 0)
        AskHost(wire::kYield);
    for (; count > 0; --count)
        AskHost(wire::kYieldTimeSlice);
}

void VEngine::WNEDeTrap()
{
    AskHost(wire::kSuspendEventTrap);
}

void VEngine::WNEReTrap()
{
    AskHost(wire::kRestoreEventTrap);
}

void VEngine::WNETaskDeTrap()
{
    AskHost(wire::kSuspendProcessEventTrap);
}

void VEngine::WNETaskReTrap()
{
    AskHost(wire::kRestoreProcessEventTrap);
}

int32_t VEngine::GetWindowTaskID(platform::Window* window)
{
    return static_cast<int32_t>(CallWithWindow(wire::kGetWindowProcess, window).param1);
}

void VEngine::SetWindowFocusable(platform::Window* window, bool focusable)
{
    CallWithWindow(wire::kSetWindowFocusable, window, focusable);
}

void VEngine::SetWindowFocused(platform::Window* window)
{
    CallWithWindow(wire::kSetWindowFocused, window);
}

int16_t VEngine::GetPriorityTask()
{
    return static_cast<int16_t>(AskHost(wire::kGetPriorityProcess).param1);
}

int32_t VEngine::GetFreeStack(int32_t process)
{
    // The answer comes in `param2`, unlike the process numbers, which come in `param1`.
    return static_cast<int32_t>(AskHost(wire::kGetFreeStack, process).param2);
}

bool VEngine::WaitNextEvent(uint16_t mask, platform::EventRecord* event, int32_t sleepTicks)
{
    EngineBlock block{};
    block.handle = event;
    block.param1 = mask;
    block.param2 = sleepTicks;
    CallHost(wire::kWaitNextEvent, block);
    // Only the low 16 bits decide: a `param4` of 0x10000 would read as no event.
    return static_cast<int16_t>(block.param4) != 0;
}

void VEngine::ProcessPostQxEvent(VQxEvent* event, int32_t process)
{
    if (!event)
        return;
    // The host gets the address of a local copy, which lives only until this method returns. The
    // event object itself is not deleted here.
    platform::QueuedEvent queued = event->GetQueued();
    EngineBlock block{};
    block.handle = &queued;
    block.param1 = process;
    CallHost(wire::kPostEvent, block);
}

VQxEvent* VEngine::GetCurrentQxEvent()
{
    const auto* current = static_cast<const platform::QueuedEvent*>(AskHost(wire::kGetCurrentEvent).handle);
    // The caller gets a new object of its own to delete, or null when the host has no current
    // event.
    return current ? new VQxEvent(*current) : nullptr;
}
