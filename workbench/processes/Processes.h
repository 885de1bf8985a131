// The host's processes: cooperative, each on its own stack, on the one thread.
//
// Process 1 runs the methods and the event loop. The others run only while it yields, each until it yields in turn.
#pragma once

#include "platform/events/Events.h"
#include "platform/fibers/Fiber.h"
#include "platform/windows/Windows.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

namespace wire {
struct EngineBlock;
}

namespace workbench {

class Host;

constexpr int32_t kMainProcess = 1;

class Processes {
public:
    explicit Processes(Host&);

    int32_t Current() const { return fCurrent; }

    /// The processes alive, the main one included.
    size_t Count() const { return fProcesses.size(); }

    /// Gives every other process that is awake a turn. The event loop calls this once a round.
    void Yield();

    /// Hands an event to the process whose window it is meant for, and lets that run. False when it is the main
    /// process's own.
    bool Route(const platform::EventRecord&);

    /// Whether another process has given its turn back without waiting for an event since the last call: it waits
    /// for something, often an answer that the main process gives at its idle work.
    bool TakeWaiting() { return std::exchange(fWaiting, false); }

    /// How many processes have ended with a failure that their body let out, which a host of C frames can't catch.
    int EscapedFailures() const { return fEscapedFailures; }

    /// Told of a process's start (true) and end, in that process.
    void SetObserver(std::function<void(bool started)> observer) { fObserver = std::move(observer); }

private:
    struct Process {
        std::unique_ptr<platform::Fiber> fiber;
        std::deque<platform::EventRecord> events;
        uint32_t wakeTicks = 0;
        bool frozen = false;
    };

    void ServeScheduling(Host&);
    void ServeWindows(Host&);
    void Start(wire::EngineBlock&);
    void Sleep(intptr_t process, uint32_t ticks, bool frozen);
    void WaitForEvent(wire::EngineBlock&);
    int32_t OwnerOf(platform::WindowRef) const;
    static bool IsAwake(const Process&);

    std::map<int32_t, Process> fProcesses;
    int32_t fCurrent = kMainProcess;
    int32_t fLastNumber = kMainProcess;
    std::function<void(bool)> fObserver;

    std::map<platform::WindowRef, int32_t> fOwners;
    std::set<platform::WindowRef> fFocusable;
    platform::WindowRef fFocused = nullptr;
    platform::WindowRef fClicked = nullptr;
    bool fWaiting = false;
    int fEscapedFailures = 0;
};

} // namespace workbench
