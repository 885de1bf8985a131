#include "host/tasks/VEngineTaskRunner.h"

#include "host/VEngine.h"

VEngineTaskRunner* gEngineTaskRunner = nullptr;

VEngineTaskRunner::VEngineTaskRunner(VTask* task)
    : fTask(task)
{
    while (gEngineTaskRunner)
        gEngine->GiveHand();
    gEngineTaskRunner = this;
}

VEngineTaskRunner::~VEngineTaskRunner()
{
    gEngineTaskRunner = nullptr;
}

void VEngineTaskRunner::WaitAccept()
{
    while (!fIsAccepted)
        gEngine->GiveHand();
    fIsAccepted = false;
}

void VEngineTaskRunner::Accept() noexcept
{
    gEngineTaskRunner->fIsAccepted = true;
    while (gEngineTaskRunner && gEngineTaskRunner->fIsAccepted) {
        // The new process's body, which the host calls, can't fail: a yield that had no memory is tried again.
        try {
            gEngine->GiveHand();
        } catch (...) {
        }
    }
}
