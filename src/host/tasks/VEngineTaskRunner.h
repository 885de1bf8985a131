// The handshake by which a new process learns which task it is to run. One task is started at a time.
#pragma once

#include "core/VObject.h"
#include "platform/resources/Resources.h"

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
    static void Accept();

private:
    VTask* fTask;
    platform::ResFileRef fCallerResFile = platform::CurResFile();
    bool fIsAccepted = false;
};

extern VEngineTaskRunner* gEngineTaskRunner;
