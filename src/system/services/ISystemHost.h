// What alerts and the system's dialogs need of the host bridge, which lives above them.
#pragma once

#include <cstdint>

class VResourceFile;

/// Implemented by VEngine, which sets `gSystemHost` for as long as it lives.
class ISystemHost {
public:
    /// Shows an item of a string list.
    virtual void Alert(VResourceFile& file, int16_t list, int16_t item) = 0;
    /// The bytes of stack that the current process has left.
    virtual int32_t GetFreeStack(int32_t wanted) = 0;
    /// Suspend and restore the host's handling of events.
    virtual void WNETaskDeTrap() = 0;
    virtual void WNETaskReTrap() = 0;
    /// Process 0 is the current one.
    virtual void PutTaskToSleep(int32_t ticks, int32_t process) = 0;
    /// Lets the host's other processes take that many turns.
    virtual void GiveHand(int32_t count) = 0;

protected:
    ~ISystemHost() = default;
};

/// Null without a host: dialogs then just run, and alerts are not shown.
extern ISystemHost* gSystemHost;

/// Keeps the host from taking events while a dialog of the system runs.
class SystemDialogScope {
public:
    SystemDialogScope()
    {
        if (gSystemHost)
            gSystemHost->WNETaskDeTrap();
    }
    SystemDialogScope(const SystemDialogScope&) = delete;
    SystemDialogScope& operator=(const SystemDialogScope&) = delete;
    ~SystemDialogScope()
    {
        if (gSystemHost)
            gSystemHost->WNETaskReTrap();
    }
};
