// The handshake by which a new process learns which task it is to run. One task is started at a time.
#pragma once

#include "core/VObject.h"
#include "platform/resources/Resources.h"

#include <exception>
#include <utility>

class VTask;

class VEngineTaskRunner : public VObject {
public:
    /// Yields until no other runner exists, then becomes `gEngineTaskRunner`.
    explicit VEngineTaskRunner(VTask* task);
    VEngineTaskRunner(const VEngineTaskRunner&) = delete;
    VEngineTaskRunner& operator=(const VEngineTaskRunner&) = delete;
    ~VEngineTaskRunner() override;

    VTask* GetTask() const { return fTask; }
    /// The resource file that was current in the starting process.
    platform::ResFileRef GetCallerResFile() const { return fCallerResFile; }

    /// In the starting process: yields until the new one has accepted.
    void WaitAccept();
    /// In the new process: yields until the starting one has seen it. The runner is gone afterwards.
    static void Accept() noexcept;
    /// In the new process, before `Accept`: the task could not start, and its starter is to fail with this instead.
    void Fail(std::exception_ptr failure) { fFailure = std::move(failure); }
    /// In the starting process, after `WaitAccept`.
    std::exception_ptr TakeFailure() { return std::exchange(fFailure, nullptr); }

private:
    VTask* fTask;
    platform::ResFileRef fCallerResFile = platform::CurResFile();
    bool fIsAccepted = false;
    std::exception_ptr fFailure;
};

extern VEngineTaskRunner* gEngineTaskRunner;
