/*
 * Runs the plug-in's processes as fibers that take turns, and serves the selectors that start,
 * pause and end them and tie windows to them. Yield in the main process resumes the awake fibers
 * one after another, and Yield in a fiber suspends it back into that loop. Route finds the owner
 * of an event's window, queues the event there and yields; WaitForEvent then takes it out on the
 * owner's stack. fCurrent tells both sides whose code is running.
 */
#include "workbench/processes/Processes.h"

#include "platform/base/Saturate.h"
#include "platform/graphics/Ports.h"
#include "platform/resources/Resources.h"
#include "platform/time/Clock.h"
#include "wire/Arguments.h"
#include "workbench/host/Host.h"

#include <vector>

namespace workbench {

using platform::EventRecord;
using platform::WindowRef;
using wire::EngineBlock;

namespace {

/// Whatever a process asks for: the sizes that the plug-in names date from smaller machines.
constexpr size_t kStackSize = 8 << 20;

WindowRef WindowOf(const EngineBlock& block)
{
    return static_cast<WindowRef>(block.handle);
}

} // namespace

Processes::Processes(Host& host)
{
    // The main process gets an entry but no fiber, as it runs on the thread's own stack. The entry
    // lets Count and Sleep treat it like the others, and Yield starts past it so as not to resume
    // it.
    fProcesses[kMainProcess];
    ServeScheduling(host);
    ServeWindows(host);
}

void Processes::ServeScheduling(Host& host)
{
    host.Register(wire::kNewProcess, this, &Processes::Start);
    // The process ends when its body returns, which is the next thing that it does.
    host.Register(wire::kEndProcess, [this](EngineBlock&) {
        std::erase_if(fOwners, [this](const auto& entry) { return entry.second == fCurrent; });
    });
    host.Register(wire::kFreezeProcess, [this](EngineBlock& block) { Sleep(block.param1, 0, true); });
    // Waking is a sleep of 0 ticks: it clears the frozen flag and also cuts short a sleep that is
    // still running.
    host.Register(wire::kWakeProcess, [this](EngineBlock& block) { Sleep(block.param1, 0, false); });
    host.Register(wire::kSleepProcess,
                  [this](EngineBlock& block) { Sleep(block.param1, Saturate<uint32_t>(block.param2), false); });
    host.Register(wire::kGetCurrentProcess, [this](EngineBlock& block) { block.param1 = fCurrent; });
    host.Register(wire::kGetPriorityProcess, [this](EngineBlock& block) { block.param1 = OwnerOf(fFocused); });
    host.Register(wire::kGetFreeStack,
                  [](EngineBlock& block) { block.param2 = Saturate<int32_t>(platform::StackSpace()); });
    for (const auto selector : {wire::kYield, wire::kYieldTimeSlice}) {
        host.Register(selector, [this](EngineBlock&) {
            // Noted before the switch, so that the main process finds it when it runs again.
            // Waiting for an event goes to Yield directly and doesn't set it.
            fWaiting |= fCurrent != kMainProcess;
            Yield();
        });
    }
    host.Register(wire::kWaitNextEvent, this, &Processes::WaitForEvent);
    host.Register(wire::kWaitProcessEvent, this, &Processes::WaitForEvent);

    // A process is sent only the events of its own windows, so there is none to filter out and no trap to suspend.
    host.Register(wire::kFilterEvent, [](EngineBlock& block) { block.param2 = 0; });
    for (const auto selector : {wire::kSuspendEventTrap, wire::kRestoreEventTrap, wire::kSuspendProcessEventTrap,
                                wire::kRestoreProcessEventTrap})
        host.Register(selector, [](EngineBlock&) {});
}

void Processes::ServeWindows(Host& host)
{
    host.Register(wire::kAddProcessWindow, [this](EngineBlock& block) {
        fOwners[WindowOf(block)] = int32_t(block.param1);
        fFocusable.erase(WindowOf(block));
    });
    host.Register(wire::kGetWindowProcess, [this](EngineBlock& block) { block.param1 = OwnerOf(WindowOf(block)); });
    host.Register(wire::kSetWindowFocusable, [this](EngineBlock& block) {
        if (block.flag1)
            fFocusable.insert(WindowOf(block));
        else
            fFocusable.erase(WindowOf(block));
    });
    host.Register(wire::kSetWindowFocused, [this](EngineBlock& block) { fFocused = WindowOf(block); });
    host.Register(wire::kIsWindowFocused, [this](EngineBlock& block) { block.flag1 = fFocused == WindowOf(block); });
}

void Processes::Start(EngineBlock& block)
{
    const auto entry = reinterpret_cast<wire::ProcessEntry>(block.handle);
    const auto body = [this, entry] {
        // Runs on the new fiber at its first turn, not during Start. It stands outside the try, so
        // an error of the observer's own isn't counted as the entry's.
        if (fObserver)
            fObserver(true);
        try {
            entry();
        } catch (...) {
            // A host of C frames would end here. This one lets the main process have the failure, and keeps count.
            ++fEscapedFailures;
            if (fObserver)
                fObserver(false);
            throw;
        }
        if (fObserver)
            fObserver(false);
    };
    block.param1 = ++fLastNumber;
    // The right side is evaluated first, so when the fiber can't be made the map gets no entry
    // that Yield would resume.
    fProcesses[fLastNumber].fiber = std::make_unique<platform::Fiber>(body, kStackSize);
}

bool Processes::IsAwake(const Process& process)
{
    return !process.frozen && platform::TickCount() >= process.wakeTicks;
}

void Processes::Yield()
{
    // Each process keeps its own port and resource file across a switch.
    const platform::PortScope keptPort(platform::GetGWorld());
    const platform::ResFileRef resourceFile = platform::CurResFile();

    if (fCurrent != kMainProcess) {
        fProcesses.at(fCurrent).fiber->Suspend();
    } else {
        // Goes up by number. A process started during the round has a higher number than those
        // before it, so it is reached in the same round.
        for (auto next = fProcesses.upper_bound(kMainProcess); next != fProcesses.end();) {
            auto& [number, process] = *next;
            if (IsAwake(process)) {
                fCurrent = number;
                try {
                    process.fiber->Resume();
                } catch (...) {
                    // A process that fails, for want of memory or anything else, has ended: its failure goes on to
                    // the main process, which is current again and no longer yields to it.
                    fCurrent = kMainProcess;
                    std::erase_if(fOwners, [number](const auto& entry) { return entry.second == number; });
                    fProcesses.erase(next);
                    platform::UseResFile(resourceFile);
                    throw;
                }
                fCurrent = kMainProcess;
            }
            next = process.fiber->IsFinished() ? fProcesses.erase(next) : std::next(next);
        }
    }
    platform::UseResFile(resourceFile);
}

void Processes::Sleep(intptr_t number, uint32_t ticks, bool frozen)
{
    const auto found = fProcesses.find(int32_t(number));
    if (found == fProcesses.end())
        return;
    Process& process = found->second;
    // At tick 1000 a sleep of 60 ends at tick 1060. The sum is made in 64 bits and clamped, as one
    // that wrapped round would end the sleep at once.
    process.wakeTicks = Saturate<uint32_t>(int64_t(platform::TickCount()) + ticks);
    process.frozen = frozen && number != kMainProcess;
    // Only a process that puts itself to sleep waits here; for another the fields are enough, as
    // Yield passes it over. The main process pauses a tick between rounds to leave the processor
    // free.
    while (number == fCurrent && !IsAwake(process)) {
        Yield();
        if (number == kMainProcess)
            platform::Delay(1);
    }
}

void Processes::WaitForEvent(EngineBlock& block)
{
    EventRecord& event = *static_cast<EventRecord*>(block.handle);
    if (fCurrent == kMainProcess) {
        Yield();
        block.param4 = platform::WaitNextEvent(platform::EventMask(block.param1), event, uint32_t(block.param2));
        return;
    }

    auto& events = fProcesses.at(fCurrent).events;
    // At most one turn is given up. With the queue still empty after it, the caller gets an event
    // with just the time and the mouse position filled in, and param4 is 0.
    if (events.empty())
        Yield();
    block.param4 = !events.empty();
    event = {.when = platform::TickCount(), .where = platform::GetGlobalMouse()};
    if (!events.empty()) {
        event = events.front();
        events.pop_front();
    }
}

int32_t Processes::OwnerOf(WindowRef window) const
{
    const auto owner = fOwners.find(window);
    // An entry can outlive its process or its window, so both are checked. A window without a
    // living owner counts as the main process's.
    const bool isOwned =
        owner != fOwners.end() && fProcesses.contains(owner->second) && platform::IsValidWindow(window);
    return isOwned ? owner->second : kMainProcess;
}

bool Processes::Route(const EventRecord& event)
{
    WindowRef window = nullptr;
    switch (event.what) {
    case platform::kMouseDownEvent:
        // Kept in fClicked so that the release goes to the window of the press, wherever the mouse
        // is by then.
        platform::FindWindow(event.where, &fClicked);
        window = fClicked;
        if (OwnerOf(window) == kMainProcess)
            fFocused = nullptr;
        break;
    case platform::kMouseUpEvent: window = fClicked; break;
    case platform::kKeyDownEvent:
    case platform::kAutoKeyEvent: window = fFocusable.contains(fFocused) ? fFocused : nullptr; break;
    case platform::kUpdateEvent: window = platform::GetEventWindow(event); break;
    default: break;
    }

    const int32_t owner = OwnerOf(window);
    if (owner == kMainProcess || owner == fCurrent)
        return false;
    fProcesses.at(owner).events.push_back(event);
    Yield();
    return true;
}

} // namespace workbench
