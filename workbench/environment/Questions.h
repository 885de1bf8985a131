// What the plug-in asks or tells the user through the host. All of it goes to the host's responder.
#pragma once

#include "workbench/host/Host.h"

namespace workbench {

class Questions {
public:
    explicit Questions(Host& host);

private:
    void Alert(wire::EngineBlock& block);
    void Confirm(wire::EngineBlock& block);
    void Request(wire::EngineBlock& block);
    void CreateTip(wire::EngineBlock& block);

    Host& fHost;
};

} // namespace workbench
