#include "workbench/Workbench.h"

#include "platform/base/Location.h"
#include "workbench/areas/AreaWindow.h"
#include "workbench/text/TextBoxes.h"

#include <csignal>

namespace workbench {

namespace {

constexpr std::string_view kPlugInLibrary = "libzivu.so";
constexpr std::string_view kDesignFileSuffix = ".rsrc";

} // namespace

Workbench::Workbench(const std::string& databasePath)
    : data(host, databasePath)
{
    // A file that passes the process's limit on file sizes is a write that fails, as on a full disk, and not the end
    // of the host with its unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
    ServeTextBoxes(host);
    if (!databasePath.empty()) {
        environment.folders.SetStructureFile(databasePath);
        design.SetFile(databasePath + std::string(kDesignFileSuffix));
    }
    data.processes.SetObserver([this](bool started) { plugIn.TellProcess(data.processes.Current(), started); });
}

Workbench::~Workbench()
{
    // Nothing may leave a destructor: what memory can't close now is left to the process's end.
    try {
        Stop();
    } catch (...) {
    }
}

void Workbench::Start()
{
    Start(plugIn.Load(platform::InstalledPath(kPlugInLibrary)));
}

void Workbench::Start(wire::PackageEntry entry)
{
    plugIn.Start(entry);
    plugIn.TellProcess(kMainProcess, true);
}

void Workbench::Stop()
{
    loop.CloseWindows(Closing::kForce);
    leftWindows.clear();
    plugIn.TellProcess(kMainProcess, false);
    // The processes that ended with their areas still have to run to their end.
    data.processes.Yield();
    plugIn.Stop();
}

} // namespace workbench
