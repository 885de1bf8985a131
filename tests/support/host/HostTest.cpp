/*
 * Builds the workbench's services around one host, and then the engine and the system object on
 * that host's startup block. HostTest has the session as a base and the engine as a member, so the
 * host exists before the engine and outlives it.
 */
#include "tests/support/host/HostTest.h"

#include "platform/files/Paths.h"
#include "system/services/VSystem.h"
#include "workbench/text/TextBoxes.h"

namespace test {

WorkbenchSession::WorkbenchSession(const std::string& databasePath)
    : data(host, databasePath)
{
    host.SetResponder(&user);
    workbench::ServeTextBoxes(host);
    platform::SetStandardFolder(platform::StandardFolder::kPreferences, folder / "Preferences");
    platform::SetStandardFolder(platform::StandardFolder::kApplicationSupport, folder / "Common");
    environment.folders.SetStructureFile(folder / "Structure");
}

WorkbenchSession::~WorkbenchSession()
{
    // The test's folders are temporary, so the global settings must not keep pointing at them.
    platform::SetStandardFolder(platform::StandardFolder::kPreferences, {});
    platform::SetStandardFolder(platform::StandardFolder::kApplicationSupport, {});
}

std::shared_ptr<int> WorkbenchSession::CountCalls(wire::Selector selector)
{
    auto count = std::make_shared<int>(0);
    // The inner Register runs while the capture is built and hands over the present handler, which
    // the new one then calls after counting. It may be empty.
    host.Register(selector, [count, serve = host.Register(selector, nullptr)](wire::EngineBlock& block) {
        ++*count;
        if (serve)
            serve(block);
    });
    return count;
}

EngineSession::EngineSession(workbench::Host& host)
    : fCore(*host.GetStartupBlock())
{
    gEngine = new VEngine(host.GetStartupBlock());
    gSystem = new VSystem;
    gSystem->BuildKindList();
}

EngineSession::~EngineSession()
{
    // The global is already null while the destructor runs.
    delete std::exchange(gEngine, nullptr);
    delete std::exchange(gSystem, nullptr);
}

} // namespace test
