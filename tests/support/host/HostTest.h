// Starts the workbench's services and the toolbox together, joined by the host's callback.
#pragma once

#include "host/VEngine.h"
#include "tests/support/Paths.h"
#include "tests/support/core/CoreTest.h"
#include "tests/support/workbench/ScriptedUser.h"
#include "workbench/environment/Environment.h"
#include "workbench/events/HostEvents.h"
#include "workbench/host/DataServices.h"

namespace test {

/// The workbench without a screen. Its standard folders lie in `folder`.
struct WorkbenchSession {
    explicit WorkbenchSession(const std::string& databasePath = {});
    ~WorkbenchSession();

    /// Counts the calls of a selector from now on, which is still served.
    std::shared_ptr<int> CountCalls(wire::Selector selector);

    TemporaryFolder folder;
    ScriptedUser user;
    workbench::Host host;
    workbench::DataServices data;
    workbench::Environment environment{host};
    workbench::HostEvents events{host};
};

/// While it lives the core is up, and so are `gEngine`, `gSystem` and `gResFile`.
class EngineSession {
public:
    explicit EngineSession(workbench::Host& host);
    ~EngineSession();

private:
    CoreSession fCore;
};

class HostTest : public testing::Test, public WorkbenchSession {
    EngineSession fEngine{host};
};

} // namespace test

using test::HostTest;
