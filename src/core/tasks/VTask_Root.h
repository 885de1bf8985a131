// The part of a task that doesn't depend on the host: its windows, its queue of messages and its hooks.
// Tasks are host processes, switched only when one yields, so nothing here is locked.
#pragma once

#include "core/containers/VChainListOf.h"
#include "core/tasks/VMessage.h"

class VCommand;
class VTask;

/// What a task's idle pass needs of a window. `VWindow` implements it.
class ITaskWindow {
public:
    virtual bool IsVisible() const = 0;
    virtual void DoIdleChildren(bool flag) = 0;

protected:
    ~ITaskWindow() = default;
};

enum class TaskState : int32_t {
    kAlive = 0,
    kEnded = 5, ///< Asked to end; it does so at its next turn.
};

/// Owns neither its windows nor the messages left in its queue.
class VTask_Root : public VObject {
public:
    /// A task with windows serves them from an event loop; one without calls `DoRun` repeatedly.
    VTask_Root(VObject* owner, uint32_t stackSize, bool hasWindows);

    virtual void Sleep(int32_t milliseconds) = 0;
    virtual void WakeUp() = 0;
    virtual void Run() = 0;
    virtual void Freeze() = 0;
    virtual void Kill() { fState = TaskState::kEnded; }
    /// A task killed from within its own process ends once that process is back in its loop, and then deletes
    /// itself: its owner lets it go instead of deleting it.
    bool DeletesItself() const { return fDeleteAtEnd; }
    virtual TaskState GetState() const { return fState; }
    virtual uint32_t GetStackSize() const { return fStackSize; }
    VObject* GetOwner() const { return fOwner; }

    virtual VCommand* FindCommand(int32_t /*command*/) const { return nullptr; }
    virtual bool DoCommand(VObject* /*sender*/, int32_t /*command*/, intptr_t /*data*/) { return false; }
    virtual bool DoMessage(VTask* task, VObject* sender, int32_t command, intptr_t data);
    virtual void AddMessage(VMessage* message) { fMessages.AddTail(message); }
    /// Takes the oldest message out of the queue; null when it is empty. Whoever takes a message deletes it, unless
    /// its sender waits for the answer.
    VMessage* GetMessage();

    virtual void DoInit() {}
    /// False ends the task.
    virtual bool DoRun() { return false; }
    virtual void DoIdle() {}
    virtual void DoDeInit() {}

    virtual void SetVisible(bool /*visible*/) {}
    virtual void xAddWindow(ITaskWindow* window) { fWindows.AddTail(window); }
    virtual void xDeleteWindow(ITaskWindow* window) { fWindows.Delete(window, ListDestroy::kUnlink); }
    /// Gives idle time to the visible windows.
    virtual void xIdleWindows();
    int32_t CountWindows() const { return fWindows.GetCount(); }

    /// The window when it is the task's, else null.
    template <class Window>
    Window* FindWindow(Window* window) const
    {
        return fWindows.FindPos(window) > 0 ? window : nullptr;
    }

protected:
    VChainListOf<ITaskWindow*> fWindows;
    VObject* fOwner;
    VChainListOf<VMessage*> fMessages;
    TaskState fState = TaskState::kAlive;
    bool fHasWindows;
    bool fDeleteAtEnd = false;
    uint32_t fStackSize;
    uint32_t fCaretTicks;
};
