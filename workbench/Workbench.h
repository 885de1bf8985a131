// The whole host: its services, the plug-in that it has loaded, and its event loop.
#pragma once

#include "workbench/areas/AreaDriver.h"
#include "workbench/environment/DesignResources.h"
#include "workbench/environment/Environment.h"
#include "workbench/events/EventLoop.h"
#include "workbench/forms/FormService.h"
#include "workbench/host/DataServices.h"
#include "workbench/plugin/PlugIn.h"
#include "workbench/text/Spelling.h"

#include <memory>
#include <vector>

namespace workbench {

class AreaWindow;

/// Only one exists at a time. Change `host.GetSettings()` before `Start`.
class Workbench {
public:
    /// The database is in memory unless a path names an SQLite file. Throws SqlError when that can't be opened.
    explicit Workbench(const std::string& databasePath = {});
    ~Workbench();

    /// Loads and starts the plug-in that lies beside the program. Throws PlugInError.
    void Start();
    /// The same for an entry point that is part of this program.
    void Start(wire::PackageEntry entry);

    /// Closes every window without asking, ends the main process and stops the plug-in. It can be started again.
    void Stop();

    Host host;
    DataServices data;
    Environment environment{host};
    DesignResources design{host};
    Spelling spelling{host};
    PlugIn plugIn{host};
    EventLoop loop{host, data};
    AreaDriver areas{host, data, plugIn};
    FormService forms{*this};
    /// The windows of a script that ended without the memory to close them, which `Stop` closes.
    std::vector<std::unique_ptr<AreaWindow>> leftWindows;
};

} // namespace workbench
