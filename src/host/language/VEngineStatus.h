// A system variable of the host's that tells it how a command ended, such as OK.
#pragma once

#include "host/engine/HostTypes.h"

/// Made before the command's work, it gives the variable the value of failure, which makes the variable's room on both
/// sides of the callback: reporting the outcome afterwards needs no memory of the plug-in's. A host that can't take
/// that report after all keeps the value of failure, and the work that was done is not taken for a failure.
class VEngineStatus {
public:
    /// Throws std::bad_alloc when the host has no memory for the variable, before anything is done.
    VEngineStatus(EngineVariable variable, int32_t failure);

    void Report(int32_t outcome) noexcept;

    /// For a command that has done its work by now: what can't be told for want of memory, on either side of the
    /// callback, leaves the variable as it was, and the command is not taken for a failure.
    static void Tell(EngineVariable variable, int32_t outcome) noexcept;

private:
    explicit VEngineStatus(EngineVariable variable);

    /// False when the host refuses it.
    bool Write(int32_t value) const;

    wire::String255 fName{};
    EngineVarRange fRange = EngineVarRange::kProcess;
};
