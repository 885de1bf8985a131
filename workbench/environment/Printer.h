// The printer, which one process holds at a time.
#pragma once

#include "workbench/host/Host.h"

namespace workbench {

class Printer {
public:
    explicit Printer(Host& host);

    /// The process that holds the printer; 0 while it is free.
    int32_t GetHolder() const { return fHolder; }

private:
    int32_t CurrentProcess();
    void Take(wire::EngineBlock& block);
    void Release(wire::EngineBlock& block);

    Host& fHost;
    int32_t fHolder = 0;
};

} // namespace workbench
