// A task that runs as a process of the host. Processes switch only inside calls of the host, so nothing is locked.
#pragma once

#include "core/strings/VString.h"
#include "core/tasks/VTask_Root.h"
#include "platform/graphics/Types.h"

#include <memory>

class VWindow;

namespace platform {
struct EventRecord;
struct Window;
} // namespace platform

/// Its owner deletes it, once `Kill` has returned or from within `DoDeInit`.
class VTask : public VTask_Root {
public:
    VTask(VObject* owner, uint32_t stackSize, bool hasWindows);

    // The process (VTask.cpp)

    /// Returns once the new process has been through `DoInit`, or at once when the host makes none.
    void Run() override;
    /// A task without a process puts the current one to sleep, and wakes it.
    void Sleep(int32_t milliseconds) override;
    void WakeUp() override;
    void Freeze() override;
    /// From another process, returns once the task has ended. From its own, the task ends and deletes itself when
    /// the process is back in its loop.
    void Kill() override;
    /// 0 while no process runs the task.
    int32_t GetProcess() const { return *fProcess; }

    // The windows (VTaskWindows.cpp)

    /// The owner's command, when the owner is an area.
    VCommand* FindCommand(int32_t command) const override;
    /// Shows or hides the system windows of the windows that are visible.
    void SetVisible(bool visible) override;
    /// Also tells the host that the window is this process's.
    void xAddWindow(ITaskWindow* window) override;

protected:
    VStr<255> fName;
    bool fIsLocal = false;   ///< The process's name starts with "$".
    int32_t fSleepTicks = 0; ///< The longest wait for an event.

private:
    /// What the event loop remembers from one event to the next.
    struct MouseState {
        platform::Point fLastPosition{-32000, -32000};
        platform::Window* fLastWindow = nullptr;
        bool fIsTracking = false;
    };

    /// The body of the process: nothing leaves it.
    static void _Runner() noexcept;
    void Live() noexcept;
    void RunSteps() noexcept;
    void ServeWindows() noexcept;
    void DispatchEvent(const platform::EventRecord& event, MouseState& mouse);
    VWindow* FindOwnWindow(const platform::Window* window) const;
    VWindow* FindKeyWindow() const;
    void FollowMouse(const platform::EventRecord& event, MouseState& mouse);
    void IdleWindows(bool beforeUserEvent);
    void HandleMouseDown(const platform::EventRecord& event);

    /// Shared so that another process can tell, through a weak pointer, that the task is gone.
    std::shared_ptr<int32_t> fProcess = std::make_shared<int32_t>(0);
};
